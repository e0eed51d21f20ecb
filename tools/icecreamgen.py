#!/usr/bin/env python3
"""Writes the templates of the ice-cream truck (the menu's truck panel, its two
tutorial overlays, a globe truck, the level's ice-cream button) and of the
achievement list (the panel and its row). Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from templatelib import node, rect, text, write  # noqa: E402


def image(name, pos, size, sprite=None, color=None, children=(), active=True, raycast=False):
    img = {"type": "Image"}
    if sprite:
        img["sprite"] = sprite
    if color:
        img["color"] = color
    if not raycast:
        img["raycastTarget"] = False
    return node(name, [rect(pos, size), img], children, active)


def button(name, label, pos, size, target, method, color="#3A7BD5", children=(), active=True):
    return node(name, [rect(pos, size), {"type": "Image", "color": color},
                       {"type": "Button", "transition": "ColorTint", "onClick": [{"target": target, "method": method}]},
                       {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
                [text("Text", label, (0, 0), size, 34)] + list(children), active)


def animator():
    return {"type": "Animator", "updateMode": "UnscaledTime",
            "states": [{"name": "Idle", "duration": 1, "loop": True},
                       {"name": "Appear", "duration": 0.3, "next": "Idle"},
                       {"name": "Disappear", "duration": 0.2}]}


SKINS = [str(i) for i in range(1, 8)]
TRUCK_ANIMATIONS = [{"name": n, "duration": d} for n, d in
                    [("full", 1), ("idle", 1), ("idle-claim", 1), ("click_claim", 0.8)]]
VENDOR_ANIMATIONS = [{"name": n, "duration": 1} for n in ["idle", "idle2", "idle3"]]


def skeleton(name, pos, size, skeleton_name, animations, skins=None, animation="idle", active=True):
    comp = {"type": "SkeletonGraphic", "skeletonName": skeleton_name, "animations": animations,
            "animationName": animation, "loop": True, "unscaledTime": True}
    if skins:
        comp["skins"] = skins
        comp["initialSkinName"] = skins[0]
    return node(name, [rect(pos, size), comp], active=active)


def truck_panel():
    root = "IceCreamTruck"
    panel = f"{root}/Panel"
    window = f"{panel}/Window"
    show = f"{root}/UpgradeShow"
    levels = ["TruckLevel1", "TruckLevel2", "TruckLevel3", "TruckLevel4", "TruckLevel5", "TruckLevel6",
              "TruckLevel7"]
    steps = [image(f"Step{i}", (-330 + 110 * i, 0), (96, 28), color="#F06292",
                   children=[image("Mark", (0, 40), (40, 40), sprite="IceCream", active=False)])
             for i in range(7)]
    column = lambda name, title, x: node(name, [rect((x, 60), (300, 300))], [
        text("Title", title, (0, 110), (300, 50), 34, "#FFE082"),
        text("Claim", "5", (0, 40), (300, 50), 36), text("Storage", "20", (0, -20), (300, 50), 36),
        text("Wait", "04h00'", (0, -80), (300, 50), 36)])
    controller = {
        "type": "IceCreamController",
        "IceCreamUpgradePanel": panel, "animator": panel,
        "BtnCountDown": f"{window}/CountDown", "BtnClaim": f"{window}/ClaimButton",
        "btnUpgrade": f"{window}/UpgradeButton", "btnMax": f"{window}/Max",
        "quatityIceCream": f"{window}/Stock", "upgradeCost": f"{window}/UpgradeButton/Price",
        "timeUpgrade": f"{window}/Time",
        "crr_claimIce": f"{window}/Now/Claim", "crr_storgeIce": f"{window}/Now/Storage",
        "crr_timeupgrade": f"{window}/Now/Wait",
        "next_claimIce": f"{window}/Next/Claim", "next_storgeIce": f"{window}/Next/Storage",
        "next_timeUpgrade": f"{window}/Next/Wait",
        "claimTxt": f"{window}/ClaimButton/Text",
        "progressBarElement": [f"{window}/LevelBar/Step{i}" for i in range(7)],
        "progressLevel": [f"{window}/LevelBar/Step{i}/Mark" for i in range(7)],
        "iceCreamIcon": f"{window}/ReadyIcon",
        "EffectUpgradeIceCream": show, "EffectCar": f"{show}/Truck", "EffectHuman": f"{show}/Vendor",
        "machineSkeleton": f"{window}/Truck", "imgEffectLevel": f"{show}/Level", "sprEffectLevel": levels,
        "iceCreamClaimTemplate": "@IceCreamClaimTutorial", "iceCreamUpgradeTemplate": "@IceCreamUpgradeTutorial",
        "upgradeSfx": "upgrade",
    }
    window_node = node("Window", [rect((0, 0), (1300, 820)), {"type": "Image", "color": "#5B3A29"}], [
        text("Title", "Ice-cream truck", (0, 350), (900, 80), 54, "#FFE082"),
        button("CloseButton", "X", (600, 360), (80, 80), root, "IceCreamController.OnHide", "#C0392B"),
        skeleton("Truck", (-380, 140), (360, 260), "IceCreamTruck", TRUCK_ANIMATIONS, SKINS, "idle"),
        image("ReadyIcon", (-380, 300), (80, 80), sprite="IceCream", active=False),
        text("Stock", "0/20", (-380, -30), (360, 60), 44),
        column("Now", "Now", 120, ), column("Next", "Next level", 440),
        node("Labels", [rect((-90, 60), (220, 300))], [
            text("Claim", "Batch", (0, 40), (220, 50), 30, "#FFCC80"),
            text("Storage", "Storage", (0, -20), (220, 50), 30, "#FFCC80"),
            text("Wait", "Wait", (0, -80), (220, 50), 30, "#FFCC80")]),
        node("LevelBar", [rect((0, -150), (800, 60))],
             [image(f"Slot{i}", (-330 + 110 * i, 0), (96, 28), color="#3E2723") for i in range(7)] + steps),
        image("CountDown", (-220, -290), (300, 90), color="#7F8C8D",
              children=[text("Text", "Next batch", (0, 0), (300, 90), 30)]),
        text("Time", "", (-220, -370), (400, 50), 34, "#FFE082"),
        button("ClaimButton", "Claim", (-220, -290), (300, 90), root, "IceCreamController.OnBtnClaimClick",
               "#27AE60", active=False),
        button("UpgradeButton", "Upgrade", (260, -290), (340, 90), root, "IceCreamController.OnBtnUpgradeClick",
               "#8E44AD", children=[image("RubyIcon", (110, -70), (44, 44), sprite="Ruby"),
                                    text("Price", "150", (20, -70), (160, 44), 32, "#FFE082")]),
        text("Max", "MAX", (260, -290), (340, 90), 50, "#FFE082"),
    ])
    show_node = node("UpgradeShow", [rect(stretch=True), {"type": "Image", "color": "#000000C0"}], [
        skeleton("Truck", (-120, 0), (460, 320), "IceCreamTruck", TRUCK_ANIMATIONS, SKINS, "idle-claim"),
        skeleton("Vendor", (260, -20), (200, 260), "IceCreamVendor", VENDOR_ANIMATIONS),
        image("Level", (0, 260), (140, 140), sprite=levels[0]),
        text("Text", "Truck upgraded!", (0, -260), (900, 80), 54, "#FFE082"),
    ], active=False)
    panel_node = node("Panel", [rect(stretch=True), {"type": "Image", "color": "#000000A0"}, animator()],
                      [window_node], active=False)
    write("IceCreamTruck", node(root, [rect(stretch=True), controller], [panel_node, show_node]))


def tutorial(name, hint, at):
    write(name, node(name, [rect(stretch=True), {"type": "Image", "color": "#00000080"}], [
        text("Hint", hint, (0, at[1] + 150), (1100, 70), 40, "#FFE082"),
        image("Hand", (at[0] + 90, at[1] - 60), (90, 90), sprite="Hand"),
        node("Button", [rect(at, (340, 100)), {"type": "Image", "color": "#FFFFFF30"}, {"type": "Button"},
                        {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}]),
    ]))


def globe_truck(zone):
    """The truck, its vendor and its badge on one zone of the globe."""
    path = f"Earth/Map/{zone}/IceCreamCar"
    car = node("IceCreamCar", [rect((-20, 770), (190, 140)),
                               {"type": "SkeletonGraphic", "skeletonName": "IceCreamTruck",
                                "animations": TRUCK_ANIMATIONS, "animationName": "idle", "loop": True,
                                "skins": SKINS, "initialSkinName": "1"},
                               {"type": "Button", "onClick": [{"target": f"Earth/Map/{zone}",
                                                               "method": "RestaurantCollection.OnClickIceCreamCar"}]},
                               {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
               [skeleton("Vendor", (90, -20), (80, 110), "IceCreamVendor", VENDOR_ANIMATIONS),
                image("Badge", (70, 70), (56, 56), sprite="IceCream", active=False)], active=False)
    return car, path


def patch(path, change):
    with open(path) as f:
        doc = json.load(f)
    change(doc)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def globe_trucks(doc):
    for zone in doc["object"]["children"][0]["children"]:
        car, path = globe_truck(zone["name"])
        zone["children"] = [c for c in zone["children"] if c["name"] != "IceCreamCar"] + [car]
        collection = next(c for c in zone["components"] if c["type"] == "RestaurantCollection")
        collection.update({"iceCreamCar": path, "icecreamHuman": f"{path}/Vendor", "iceCreamNoti": f"{path}/Badge"})


def level_canvas(doc):
    canvas = doc["objects"][0]
    canvas["children"] = [c for c in canvas["children"] if c["name"] != "IceCreamButton"]
    # Before the panels, so that they cover it.
    at = next(i for i, c in enumerate(canvas["children"]) if c["name"] == "PausePanel")
    canvas["children"].insert(at, {"name": "IceCreamButton", "template": "IceCreamButton"})


def level_button():
    root = "IceCreamButton"
    write(root, node(root, [rect((-840, 180), (150, 150)), {"type": "Image", "sprite": "ItemIceCream"},
                            {"type": "IceCreamItem", "itemQuantity": f"{root}/Badge/Count",
                             "iceCreamProp": f"{root}/Prop"}], [
        image("Badge", (50, -50), (70, 50), color="#B0306A", children=[text("Count", "0", (0, 0), (70, 50), 32)]),
        node("Prop", [{"type": "SpriteRenderer", "sprite": "IceCream", "size": [0.6, 0.6]}], active=False),
    ]))


def achievement_row():
    root = "AchivementRow"
    stars = [f"{root}/Stars/Star{i}" for i in range(3)]
    # Anchored to the top of the list's content, which lays the rows out downwards.
    top = dict(rect((0, -80), (1100, 150)), anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    write(root, node(root, [top, {"type": "Image", "color": "#6D4C41"},
                            {"type": "ItemAchivement", "imgMedal": f"{root}/Medal",
                             "sprMedals": ["MedalNone", "MedalBronze", "MedalSilver", "MedalGold"],
                             "imgStars": stars, "sprStarBackGround": "StarOff", "sprStarEnable": "StarOn",
                             "txtName": f"{root}/Name", "txtDes": f"{root}/Des", "txtRuby": f"{root}/Reward/Ruby",
                             "txtComplete": f"{root}/Progress/Text", "BtnClaim": f"{root}/ClaimButton",
                             "BtnClaimDisable": f"{root}/ClaimDisabled", "progressBar": f"{root}/Progress/Fill",
                             "imgRuby": f"{root}/Reward/RubyIcon", "Reward": f"{root}/Reward"}], [
        image("Medal", (-480, 0), (110, 110), sprite="MedalNone"),
        node("Stars", [rect((-480, -62), (120, 30))],
             [image(f"Star{i}", (-36 + 36 * i, 0), (32, 32), sprite="StarOff") for i in range(3)]),
        text("Name", "", (-130, 40), (560, 50), 36, "#FFE082"),
        text("Des", "", (-130, -5), (560, 40), 26),
        node("Progress", [rect((-130, -48), (500, 30)), {"type": "Image", "color": "#3E2723",
                                                         "raycastTarget": False}], [
            node("Fill", [rect(stretch=True), {"type": "Image", "color": "#F9A825", "imageType": "Filled",
                                               "fillMethod": "Horizontal", "fillAmount": 0,
                                               "raycastTarget": False}]),
            text("Text", "0/0", (0, 0), (500, 30), 24)]),
        node("Reward", [rect((250, 0), (160, 60))], [
            image("RubyIcon", (-40, 0), (50, 50), sprite="Ruby"), text("Ruby", "0", (30, 0), (100, 50), 34)]),
        button("ClaimButton", "Claim", (440, 0), (180, 80), root, "ItemAchivement.OnBtnClaimClick", "#27AE60",
               active=False),
        image("ClaimDisabled", (440, 0), (180, 80), color="#7F8C8D",
              children=[text("Text", "Claim", (0, 0), (180, 80), 34, "#BDBDBD")]),
    ]))


def achievement_panel():
    root = "AchivementPanel"
    write(root, node(root, [rect(stretch=True), {"type": "Image", "color": "#000000A0"}, animator(),
                            {"type": "AchivementPanel", "Anim": root, "pfEtemAchivement": "@AchivementRow",
                             "Conten": f"{root}/Window/List/Content"}], [
        node("Window", [rect((0, 0), (1240, 900)), {"type": "Image", "color": "#5B3A29"}], [
            text("Title", "Achievements", (0, 400), (900, 80), 54, "#FFE082"),
            button("CloseButton", "X", (580, 410), (80, 80), root, "AchivementPanel.OnHide", "#C0392B"),
            node("List", [rect((0, -40), (1140, 780)), {"type": "Image", "color": "#4E342E"},
                          {"type": "RectMask2D"}, {"type": "ScrollRect", "content": f"{root}/Window/List/Content",
                                                   "horizontal": False}], [
                node("Content", [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [1100, 780],
                                  "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}])]),
        ]),
    ], active=False))


if __name__ == "__main__":
    truck_panel()
    tutorial("IceCreamClaimTutorial", "Your first ice creams are ready: claim them!", (-220, -290))
    tutorial("IceCreamUpgradeTutorial", "Upgrade the truck for bigger batches", (260, -290))
    level_button()
    patch("assets/Templates/WorldGlobe.json", globe_trucks)
    patch("assets/Templates/LevelCanvas.json", level_canvas)
    achievement_row()
    achievement_panel()
