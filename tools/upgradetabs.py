#!/usr/bin/env python3
"""Writes the station and ingredient upgrade tabs of every restaurant, one
template per restaurant and side under assets/Templates, with a button per
station or ingredient of its definition (assets/RestaurantsData), in the
definition's order; restaurant 1's station tab starts with the toaster, then
the plates, which its upgrade pointers point at in that order."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
FIRST_STATIONS = {1: [110, 100]}


def rect(x=0, y=0, w=100, h=100):
    return {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def text(name, x, y, value, size=36, w=420, h=60):
    return {"name": name, "components": [rect(x, y, w, h),
                                         {"type": "Text", "text": value, "fontSize": size, "color": "#FFFFFF",
                                          "raycastTarget": False}]}


def row(name, y, caption):
    # A caption and its value; the row is what the tab shows or hides.
    return {"name": name + "Row", "components": [rect(0, y, 620, 60)],
            "children": [text("Caption", -260, 0, caption, 32, 300), text(name, 40, 0, "", 32, 240)]}


def button(root, side, item_id, i, count):
    path = f"{root}/Buttons/Btn{item_id}"
    step = min(170, 1300 // max(count, 1))
    x = -((count - 1) * step) // 2 + i * step
    kind = "machine" if side == "Machine" else "ingredient"
    fields = {
        "Machine": {"type": "MachineBtnController", "machineId": item_id, "machineImage": path + "/Picture",
                    "machineSprites": [f"{kind}_{item_id}_{l}" for l in (1, 2, 3)]},
        "Ingredient": {"type": "IngredientBtnController", "ingredientId": item_id, "igredientImage": path + "/Picture",
                       "ingredientSprites": [f"{kind}_{item_id}_{l}" for l in (1, 2, 3)]},
    }[side]
    fields.update({"mysteryBox": path + "/Box", "levels": [f"{path}/Pips/Pip{p}" for p in range(3)],
                   "focusFrame": path + "/Focus", "recommendTag": path + "/Recommended",
                   "openBoxEffect": f"{root}/BoxOpenEffect"})
    handler = "MachineBtnController.OnSelectMachine" if side == "Machine" else "IngredientBtnController.OnSelectIngredient"
    return {
        "name": f"Btn{item_id}",
        "components": [rect(x, 0, 150, 150), {"type": "Image", "color": "#7A5230"},
                       {"type": "Button", "transition": "ColorTint", "onClick": [{"target": path, "method": handler}]},
                       {"type": "Animator", "states": [{"name": "Idle", "duration": 1, "loop": True},
                                                       {"name": "Pressed", "duration": 0.15, "next": "Idle"}]},
                       fields],
        "children": [
            {"name": "Focus", "components": [rect(0, 0, 170, 170), {"type": "Image", "color": "#FFD54F80",
                                                                      "raycastTarget": False}], "active": False},
            {"name": "Picture", "components": [rect(0, 10, 120, 120), {"type": "Image", "raycastTarget": False}],
             "active": False},
            {"name": "Pips", "components": [rect(0, -60, 120, 24)], "active": False,
             "children": [{"name": f"Pip{p}", "components": [rect(-36 + 36 * p, 0, 24, 24),
                                                             {"type": "Image", "color": "#FFD54F",
                                                              "raycastTarget": False}]} for p in range(3)]},
            {"name": "Box", "components": [rect(0, 0, 140, 140),
                                           {"type": "SkeletonGraphic",
                                            "animations": [{"name": "click_open", "duration": 0.7},
                                                           {"name": "idle", "duration": 0.5}]}],
             "active": False},
            {"name": "Recommended", "components": [rect(0, 80, 150, 36), {"type": "Image", "color": "#D32F2F",
                                                                           "raycastTarget": False}],
             "active": False, "children": [text("Text", 0, 0, "Recommended", 24, 150, 36)]},
        ],
    }


def tab(number, side, ids):
    root = f"{side}UpgradeTab{number}"
    controller = {"Machine": "MachineUpgradeController", "Ingredient": "IngredientUpgradeController"}[side]
    detail = f"{root}/Detail"
    fields = {"type": controller, "detailPanel": detail, "costPanel": detail + "/Cost",
              "upgradeBtn": detail + "/Upgrade", "rewardAudio": "upgrade", "tapParticle": f"{root}/TapEffect",
              "upgradeEffect": f"{root}/UpgradeEffect"}
    if side == "Machine":
        rows = [row("Count", 90, "Stations"), row("CountAfter", 30, "After upgrade"), row("Cook", -30, "Cook time"),
                row("CookAfter", -90, "After upgrade")]
        fields.update({"machinesBtn": [f"{root}/Buttons/Btn{i}" for i in ids], "machineName": detail + "/Name",
                       "currentMachineCount": detail + "/CountRow/Count",
                       "upgradedMachineCount": detail + "/CountAfterRow/CountAfter",
                       "currentCookDuration": detail + "/CookRow/Cook",
                       "upgradedCookDuration": detail + "/CookAfterRow/CookAfter",
                       "upgradePriceText": detail + "/Cost/Price", "machineHelpingHand": f"{root}/MachineHand",
                       "upgradeHelpingHand": f"{root}/UpgradeHand"})
        if number in FIRST_STATIONS:
            # The pointers of the first upgrades (tools/pointergen.py).
            fields.update({"breadMachineUpgradeTutorial": "@BreadUpgradePointer",
                           "plateUpgradeTutorial": "@PlateUpgradePointer"})
    else:
        rows = [row("Gold", 60, "Gold value"), row("GoldAfter", 0, "After upgrade")]
        fields.update({"ingredientBtns": [f"{root}/Buttons/Btn{i}" for i in ids], "ingredientName": detail + "/Name",
                       "currentGoldValue": detail + "/GoldRow/Gold", "upgradedGoldValue": detail + "/GoldAfterRow/GoldAfter",
                       "upgradeCostText": detail + "/Cost/Price"})
    effect = lambda name, colour: {"name": name, "components": [rect(0, 0, 160, 160),
                                                                {"type": "Image", "color": colour,
                                                                 "raycastTarget": False}], "active": False}
    hand = lambda name: {"name": name, "components": [rect(0, 0, 90, 90), {"type": "Image", "sprite": "hand",
                                                                           "raycastTarget": False}], "active": False}
    children = [
        {"name": "Buttons", "components": [rect(0, 170, 1400, 200)],
         "children": [button(root, side, i, n, len(ids)) for n, i in enumerate(ids)]},
        {"name": "Detail", "components": [rect(0, -170, 1000, 380), {"type": "Image", "color": "#5B3A29"}],
         "active": False,
         "children": [text("Name", 0, 150, "", 44, 700)] + rows + [
             {"name": "Cost", "components": [rect(300, -150, 240, 60)], "active": False,
              "children": [text("Caption", -70, 0, "Price", 30, 100), text("Price", 60, 0, "", 30, 140)]},
             {"name": "Upgrade", "components": [rect(300, -60, 260, 90), {"type": "Image", "color": "#3E8E5E"},
                                                {"type": "Button", "transition": "ColorTint",
                                                 "onClick": [{"target": root, "method": controller + ".OnClickUpgrade"}]},
                                                {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
              "active": False, "children": [text("Text", 0, 0, "Upgrade", 36, 260, 90)]}]},
        effect("TapEffect", "#FFFFFF80"), effect("UpgradeEffect", "#FFD54FA0"), effect("BoxOpenEffect", "#FFF59DA0"),
    ]
    if side == "Machine":
        children += [hand("MachineHand"), hand("UpgradeHand")]
    return {"object": {"name": root, "components": [rect(0, -60, 1500, 760), fields], "children": children}}


def main():
    for path in sorted((ASSETS / "RestaurantsData").glob("res_config_*.json")):
        d = json.loads(path.read_text())
        number = d["id"]
        stations = [m["id"] for m in d["machines"]]
        first = [i for i in FIRST_STATIONS.get(number, []) if i in stations]
        stations = first + [i for i in stations if i not in first]
        ingredients = [i["id"] for i in d["ingredients"]]
        for side, ids in (("Machine", stations), ("Ingredient", ingredients)):
            out = ASSETS / "Templates" / f"{side}UpgradeTab{number}.json"
            out.write_text(json.dumps(tab(number, side, ids), indent=1) + "\n")


if __name__ == "__main__":
    main()
