#!/usr/bin/env python3
"""Writes the shop's templates (the menu's and a level's shop with their ruby
panels, the free-ruby popup, the free-booster pointer, the store overlay) and
the ruby buttons of the level's ruby shop from one description, so that rows
differ only in their values. Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from templatelib import animator, button, node, prop, rect, text, write  # noqa: E402

P = "com.quil.game.voza.derodir.tolvenari."
ITEMS = [100000, 110000, 120000, 130000]
ITEM_NAMES = {100000: "Anti-overcook", 110000: "Double coin", 120000: "Instant cook", 130000: "Auto-serve"}


def ruby_row(path, name, amount, product, pos, in_game, energy=0):
    full = f"{path}/{name}"
    return node(name, [rect(pos, (300, 160)), {"type": "Image", "color": "#5B2A86"},
                       {"type": "ShopRubyBtnController", "productId": P + product,
                        "rubyPropTemplate": f"{full}/GemProp", "rubyAmount": amount, "limitedEnergy": energy,
                        "isInGame": in_game}],
                [text("Amount", f"{amount} rubies", (0, 40), (280, 50), 36, "#FFE082"),
                 button("BuyButton", "Buy", (0, -40), (200, 60), full, "ShopRubyBtnController.OnClickPurchase"),
                 prop("GemProp", "#E0457B")])


RUBIES = [(60, "ruby60"), (330, "ruby330"), (700, "ruby700"), (1500, "ruby1500"), (4000, "ruby4000"),
          (10000, "ruby10000")]
# The tiers a payer class sees first: payers see the larger ones.
CLASS_TIERS = [RUBIES[:3], RUBIES[:3], RUBIES[:3], RUBIES[1:4], RUBIES[3:6]]


def ruby_panel(name, tiers, more, in_game):
    rows = [ruby_row(name, f"Ruby{i}", a, p, (-330 + 330 * (i % 3), 90 - 190 * (i // 3)), in_game)
            for i, (a, p) in enumerate(tiers)]
    if more:
        rows.append(button("ShowMore", "More", (0, -300), (240, 60), f"{name}/Ruby0",
                           "ShopRubyBtnController.OnClickShowMore", color="#2E8B57"))
    # Opaque, so that the bundles of the shop's own content do not show through.
    write(name, node(name, [rect((0, -60), (1100, 700)), {"type": "Image", "color": "#18223F"}], rows, active=False))


BUNDLES = [("bundle_small", 100, 30, [100000, 110000], [3, 3]),
           ("bundle_medium", 300, 60, [100000, 110000, 120000], [5, 5, 5]),
           ("bundle_large", 700, 120, ITEMS, [10, 10, 10, 10])]


def shop(root, cls, in_game):
    """The menu's shop ("Shop", its own canvas) or a level's ("ShopInGame", a
    panel of the level's canvas): the same tabs and rows; only the menu's has
    the free-ruby video and the free first boosters (whose pointer needs the
    menu's overlay canvas)."""
    panels = "ShopInGameRubyPanel" if in_game else "ShopRubyPanel"
    for c, tiers in enumerate(CLASS_TIERS):
        ruby_panel(f"{panels}{c}", tiers, True, in_game)
    ruby_panel(f"{panels}FullWithAds", RUBIES, False, in_game)
    ruby_panel(f"{panels}FullWithoutAds", RUBIES, False, in_game)
    S = f"{root}/Panel"
    packs = []
    for i, (product, ruby, minutes, ids, counts) in enumerate(BUNDLES):
        full = f"{S}/Packages/Pack{i}"
        packs.append(node(f"Pack{i}", [rect((-330 + 330 * i, 80), (300, 300)), {"type": "Image", "color": "#2F5D50"},
                                       {"type": "ShopPackController", "productId": P + product,
                                        "rubyPropTemplate": f"{full}/GemProp", "itemPropTemplate": f"{full}/ItemProp",
                                        "rubyIcon": f"{S}/Header/RubyIcon", "itemIcon": f"{S}/Header/ItemIcon",
                                        "rubyAmount": ruby, "limitedEnergy": minutes, "itemIds": ids,
                                        "itemCounts": counts, "isInGame": in_game}],
                          [text("Title", product.replace("bundle_", "").capitalize() + " bundle", (0, 110), (280, 50), 36),
                           text("Contents", f"{ruby} rubies, {minutes} min, {sum(counts)} boosters", (0, 30), (280, 90), 26),
                           button("BuyButton", "Buy", (0, -100), (200, 60), full, "ShopPackController.OnClickPurchase"),
                           prop("GemProp", "#E0457B"), prop("ItemProp", "#F2C14E")]))
    packs.append(node("RemoveAds", [rect((0 if in_game else -200, -200), (360, 110)), {"type": "Image", "color": "#6B4226"},
                                    {"type": "ShopRemoveAds", "productId": P + "removeads"}],
                      [text("Title", "No ads", (-80, 0), (180, 50), 34),
                       button("BuyButton", "Buy", (100, 0), (140, 60), f"{S}/Packages/RemoveAds",
                              "ShopRemoveAds.OnClickPurchase")]))
    if not in_game:
        packs.append(node("FreeRuby", [rect((200, -200), (360, 110)), {"type": "Image", "color": "#24476B"},
                                       {"type": "ShopVideoController", "statusText": f"{S}/Packages/FreeRuby/Watch/Text",
                                        "watchBtn": f"{S}/Packages/FreeRuby/Watch"}],
                          [node("Watch", [rect((0, 0), (320, 80)), {"type": "Image", "color": "#3A7BD5"},
                                          {"type": "Button", "transition": "ColorTint",
                                           "onClick": [{"target": f"{S}/Packages/FreeRuby",
                                                        "method": "ShopVideoController.OnClickClaim"}]},
                                          {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
                                [text("Text", "Free rubies", (0, 0), (300, 60), 32)])]))
    boosters = []
    for i, item in enumerate(ITEMS):
        full = f"{S}/Items/Booster{item}"
        row = {"type": "ShopItemBtnController", "itemId": item, "itemIcon": f"{full}/Icon", "itemCount": f"{full}/Count",
               "costText": f"{full}/BuyButton/Text", "itemProp": f"{full}/Prop", "rubyIcon": f"{full}/RubySign",
               "buyBtn": f"{full}/BuyButton", "canClaimFree": not in_game}
        if not in_game:
            row["freeItemTutorialPanel"] = "@FreeItemTutorialPanel"
        boosters.append(node(f"Booster{item}", [rect((-330 + 220 * i, 60), (200, 300)),
                                                {"type": "Image", "color": "#3D3D5C"}, row],
                             [node("Icon", [rect((0, 60), (110, 110)), {"type": "Image", "color": "#F2C14E"}]),
                              text("Name", ITEM_NAMES[item], (0, 130), (200, 40), 26),
                              text("Count", "0", (60, 10), (80, 40), 30, "#FFE082"),
                              node("RubySign", [rect((-70, -100), (30, 30)), {"type": "Image", "color": "#E0457B"}]),
                              button("BuyButton", "Locked", (10, -100), (140, 60), full,
                                     "ShopItemBtnController.OnClickBuy"),
                              prop("Prop", "#F2C14E")]))
    tabs = [("PackagesTab", "Bundles", "OnClickPackagePanel"), ("ItemsTab", "Boosters", "OnClickItemPanel"),
            ("RubyTab", "Rubies", "OnClickRubyPanel")]
    panel = node("Panel", [rect(stretch=True), {"type": "Image", "color": "#101830E8"}, animator()], [
        node("Header", [rect((0, 420), (1200, 100))],
             [text("Title", "Shop", (0, 0), (400, 90), 64, "#FFE082"),
              node("RubyIcon", [rect((420, 0), (50, 50)), {"type": "Image", "color": "#E0457B"}]),
              node("ItemIcon", [rect((500, 0), (50, 50)), {"type": "Image", "color": "#F2C14E"}])]),
        *[button(n, label, (-330 + 330 * i, 320), (300, 80), root, f"{cls}.{m}") for i, (n, label, m) in enumerate(tabs)],
        button("CloseButton", "X", (620, 420), (100, 100), root, f"{cls}.OnHide", color="#A33A3A"),
        node("Packages", [rect((0, -60), (1100, 700))], packs),
        node("Items", [rect((0, -60), (1100, 700)), {"type": "Image", "color": "#18223F"}], boosters, active=False),
        node("RubyContainer", [rect((0, 0), (1100, 700))]),
    ], active=False)
    controller = {"type": cls, "popUpClip": "popup_open", "shopPanel": S, "itemPanel": f"{S}/Items",
                  "rubyPanelTemplates": [f"@{panels}{c}" for c in range(5)],
                  "rubyPanelFullWithoutAds": f"@{panels}FullWithoutAds",
                  "rubyPanelFullWithAds": f"@{panels}FullWithAds", "rubyPanelContainer": f"{S}/RubyContainer"}
    if in_game:
        write(root, node(root, [rect(stretch=True), controller], [panel]))
    else:
        controller["freeRubyPanelTemplate"] = "@FreeRubyPanel"
        write(root, node(root, [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 500},
                                {"type": "CanvasScaler", "referenceResolution": [1920, 1080]},
                                {"type": "GraphicRaycaster"}, controller], [panel]))


shop("Shop", "ShopController", False)
shop("ShopInGame", "ShopInGameController", True)


def buy_ruby(path, name, amount, product, pos, size, sprite=None):
    """A popup's ruby button: the whole row buys; the grant closes the popup."""
    full = f"{path}/{name}"
    look = {"type": "Image", "sprite": sprite} if sprite else {"type": "Image", "color": "#5B2A86"}
    return node(name, [rect(pos, size), look,
                       {"type": "Button", "transition": "ColorTint",
                        "onClick": [{"target": full, "method": "BuyRubyBtnController.OnClickPurchase"}]},
                       {"type": "ButtonClickAudio", "btnClickAudio": "button_click"},
                       {"type": "BuyRubyBtnController", "productId": P + product, "rubyAmount": amount,
                        "rootPanel": "GamePlayBuyRuby", "isInGame": True, "isMiniShop": True}],
                [text("Amount", str(amount), (0, 0), size, 34, "#FFE082")])


def fill_level_ruby_shop():
    """Puts the ruby buttons into the level's ruby shop: a first and a second
    pack per payer class, three rows in each class's ruby panel and every tier
    in the full shop. The rest of the template stays as it is."""
    path = "assets/Templates/GamePlayBuyRuby.json"
    doc = json.load(open(path))
    window = next(c for c in doc["object"]["children"] if c["name"] == "Window")
    by_name = {c["name"]: c for c in window["children"]}
    W = "GamePlayBuyRuby/Window"
    for row, slot in (("First", 0), ("Second", 1)):
        group = by_name[f"{row}Packs"]
        for c, entry in enumerate(group["children"]):
            amount, product = CLASS_TIERS[c][slot]
            rt = next(x for x in entry["components"] if x["type"] == "RectTransform")
            sprite = next(x for x in entry["components"] if x["type"] == "Image").get("sprite")
            made = buy_ruby(f"{W}/{row}Packs", entry["name"], amount, product, rt["anchoredPosition"],
                            rt["sizeDelta"], sprite)
            made["active"] = entry.get("active", True)
            made = {k: made[k] for k in ("name", "active", "components", "children")}
            group["children"][c] = made
    for c, panel in enumerate(by_name["RubyPanels"]["children"]):
        keep = [x for x in panel["children"] if not x["name"].startswith("Ruby")]
        rows = [buy_ruby(f"{W}/RubyPanels/{panel['name']}", f"Ruby{i}", a, p, (-300 + 300 * i, 10), (260, 150))
                for i, (a, p) in enumerate(CLASS_TIERS[c])]
        panel["children"] = keep + rows
    full = by_name["ShopFull"]
    title = next(x for x in full["children"] if x["name"] == "Title")
    next(x for x in title["components"] if x["type"] == "RectTransform")["anchoredPosition"] = [0, 240]
    full["children"] = [title] + [buy_ruby(f"{W}/ShopFull", f"Ruby{i}", a, p, (-300 + 300 * (i % 3), 80 - 200 * (i // 3)),
                                           (260, 160)) for i, (a, p) in enumerate(RUBIES)]
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


fill_level_ruby_shop()

write("FreeRubyPanel", node("FreeRubyPanel", [rect(stretch=True), {"type": "Image", "color": "#000000A0"}, animator(),
                                              {"type": "FreeRubyPanelController", "popUpClip": "popup_open",
                                               "adsName": "shopRewardRuby", "videoRewardBtn": "FreeRubyPanel/Window/Watch"}],
                            [node("Window", [rect((0, 0), (700, 420)), {"type": "Image", "color": "#24476B"}],
                                  [text("Title", "Free rubies", (0, 130), (600, 80), 56, "#FFE082"),
                                   text("Description", "Watch a video for 3 to 5 rubies", (0, 40), (600, 60), 32),
                                   button("Watch", "Watch", (-130, -110), (220, 80), "FreeRubyPanel",
                                          "FreeRubyPanelController.OnClickClaim"),
                                   button("CloseButton", "Close", (130, -110), (220, 80), "FreeRubyPanel",
                                          "FreeRubyPanelController.OnHide", color="#A33A3A")])]))

write("FreeItemTutorialPanel", node("FreeItemTutorialPanel",
                                    [rect((0, -380), (520, 110)), {"type": "Image", "color": "#2E8B57"},
                                     {"type": "Button", "transition": "ColorTint",
                                      "onClick": [{"target": "FreeItemTutorialPanel", "method": "FreeItemTutorialPanel.OnClick"}]},
                                     {"type": "FreeItemTutorialPanel", "popUpClip": "popup_open"}],
                                    [text("Text", "Tap: your first boosters are free", (0, 0), (500, 90), 30)],
                                    active=False))

write("StoreOverlay", node("StoreOverlay", [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1000},
                                            {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
                           [node("Backdrop", [rect(stretch=True), {"type": "Image", "color": "#101018E0"}]),
                            text("Title", "Store: confirm the purchase", (0, 140), (1200, 100), 64, "#FFFFFF"),
                            text("Product", "", (0, 40), (1400, 80), 36, "#FFE082"),
                            node("BuyButton", [rect((-180, -120), (300, 110)), {"type": "Image", "color": "#2E8B57"},
                                               {"type": "Button", "transition": "ColorTint"}],
                                 [text("Text", "Buy", (0, 0), (300, 110), 48)]),
                            node("CancelButton", [rect((180, -120), (300, 110)), {"type": "Image", "color": "#A33A3A"},
                                                  {"type": "Button", "transition": "ColorTint"}],
                                 [text("Text", "Cancel", (0, 0), (300, 110), 48)])]))
