#!/usr/bin/env python3
"""Writes the shop's templates (the panel, its ruby panels, the free-ruby popup,
the free-booster pointer, the store overlay) from one description, so that
rows differ only in their values. Run from the repository root."""
import json

P = "com.quil.game.voza.derodir.tolvenari."
ITEMS = [100000, 110000, 120000, 130000]
ITEM_NAMES = {100000: "Anti-overcook", 110000: "Double coin", 120000: "Instant cook", 130000: "Auto-serve"}


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return r


def node(name, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def text(name, value, pos, size=(400, 60), font=40, color="#FFFFFF"):
    return node(name, [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                         "raycastTarget": False}])


def button(name, label, pos, size, target, method, arg=None, color="#3A7BD5"):
    binding = {"target": target, "method": method}
    if arg is not None:
        binding["arg"] = arg
    return node(name, [rect(pos, size), {"type": "Image", "color": color},
                       {"type": "Button", "transition": "ColorTint", "onClick": [binding]},
                       {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
                [text("Text", label, (0, 0), size, 34)])


def animator():
    return {"type": "Animator", "updateMode": "UnscaledTime",
            "states": [{"name": "Idle", "duration": 1, "loop": True},
                       {"name": "Appear", "duration": 0.3, "next": "Idle"},
                       {"name": "Disappear", "duration": 0.15}]}


def prop(name, color):
    return node(name, [rect((0, 0), (40, 40)), {"type": "Image", "color": color, "raycastTarget": False}],
                active=False)


def write(name, obj):
    with open(f"assets/Templates/{name}.json", "w") as f:
        json.dump({"object": obj}, f, indent=2)
        f.write("\n")


def ruby_row(root, path, name, amount, product, pos, energy=0):
    full = f"{path}/{name}"
    return node(name, [rect(pos, (300, 160)), {"type": "Image", "color": "#5B2A86"},
                       {"type": "ShopRubyBtnController", "productId": P + product,
                        "rubyPropTemplate": f"{full}/GemProp", "rubyAmount": amount, "limitedEnergy": energy}],
                [text("Amount", f"{amount} rubies", (0, 40), (280, 50), 36, "#FFE082"),
                 button("BuyButton", "Buy", (0, -40), (200, 60), full, "ShopRubyBtnController.OnClickPurchase"),
                 prop("GemProp", "#E0457B")])


RUBIES = [(60, "ruby60"), (330, "ruby330"), (700, "ruby700"), (1500, "ruby1500"), (4000, "ruby4000"),
          (10000, "ruby10000")]


def ruby_panel(name, tiers, more):
    rows = [ruby_row(name, name, f"Ruby{i}", a, p, (-330 + 330 * (i % 3), 90 - 190 * (i // 3)))
            for i, (a, p) in enumerate(tiers)]
    if more:
        rows.append(button("ShowMore", "More", (0, -300), (240, 60), f"{name}/Ruby0",
                           "ShopRubyBtnController.OnClickShowMore", color="#2E8B57"))
    write(name, node(name, [rect((0, -40), (1000, 700))], rows, active=False))


# One ruby panel per payer class: payers see the larger tiers first.
ruby_panel("ShopRubyPanel0", RUBIES[:3], True)
ruby_panel("ShopRubyPanel1", RUBIES[:3], True)
ruby_panel("ShopRubyPanel2", RUBIES[:3], True)
ruby_panel("ShopRubyPanel3", RUBIES[1:4], True)
ruby_panel("ShopRubyPanel4", RUBIES[3:6], True)
ruby_panel("ShopRubyPanelFullWithAds", RUBIES, False)
ruby_panel("ShopRubyPanelFullWithoutAds", RUBIES, False)

S = "Shop/Panel"
BUNDLES = [("bundle_small", 100, 30, [100000, 110000], [3, 3]),
           ("bundle_medium", 300, 60, [100000, 110000, 120000], [5, 5, 5]),
           ("bundle_large", 700, 120, ITEMS, [10, 10, 10, 10])]
packs = []
for i, (product, ruby, minutes, ids, counts) in enumerate(BUNDLES):
    full = f"{S}/Packages/Pack{i}"
    packs.append(node(f"Pack{i}", [rect((-330 + 330 * i, 80), (300, 300)), {"type": "Image", "color": "#2F5D50"},
                                   {"type": "ShopPackController", "productId": P + product,
                                    "rubyPropTemplate": f"{full}/GemProp", "itemPropTemplate": f"{full}/ItemProp",
                                    "rubyIcon": "Shop/Panel/Header/RubyIcon", "itemIcon": "Shop/Panel/Header/ItemIcon",
                                    "rubyAmount": ruby, "limitedEnergy": minutes, "itemIds": ids, "itemCounts": counts}],
                      [text("Title", product.replace("bundle_", "").capitalize() + " bundle", (0, 110), (280, 50), 36),
                       text("Contents", f"{ruby} rubies, {minutes} min, {sum(counts)} boosters", (0, 30), (280, 90), 26),
                       button("BuyButton", "Buy", (0, -100), (200, 60), full, "ShopPackController.OnClickPurchase"),
                       prop("GemProp", "#E0457B"), prop("ItemProp", "#F2C14E")]))
packs.append(node("RemoveAds", [rect((-200, -200), (360, 110)), {"type": "Image", "color": "#6B4226"},
                                {"type": "ShopRemoveAds", "productId": P + "removeads"}],
                  [text("Title", "No ads", (-80, 0), (180, 50), 34),
                   button("BuyButton", "Buy", (100, 0), (140, 60), f"{S}/Packages/RemoveAds",
                          "ShopRemoveAds.OnClickPurchase")]))
packs.append(node("FreeRuby", [rect((200, -200), (360, 110)), {"type": "Image", "color": "#24476B"}],
                  [node("Watch", [rect((0, 0), (320, 80)), {"type": "Image", "color": "#3A7BD5"},
                                  {"type": "Button", "transition": "ColorTint",
                                   "onClick": [{"target": f"{S}/Packages/FreeRuby", "method": "ShopVideoController.OnClickClaim"}]},
                                  {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
                        [text("Text", "Free rubies", (0, 0), (300, 60), 32)])]))
packs[-1]["components"].append({"type": "ShopVideoController", "statusText": f"{S}/Packages/FreeRuby/Watch/Text",
                                "watchBtn": f"{S}/Packages/FreeRuby/Watch"})
boosters = []
for i, item in enumerate(ITEMS):
    full = f"{S}/Items/Booster{item}"
    boosters.append(node(f"Booster{item}", [rect((-330 + 220 * i, 60), (200, 300)), {"type": "Image", "color": "#3D3D5C"},
                                            {"type": "ShopItemBtnController", "itemId": item,
                                             "itemIcon": f"{full}/Icon", "itemCount": f"{full}/Count",
                                             "costText": f"{full}/BuyButton/Text", "itemProp": f"{full}/Prop",
                                             "rubyIcon": f"{full}/RubySign", "buyBtn": f"{full}/BuyButton",
                                             "canClaimFree": True, "freeItemTutorialPanel": "@FreeItemTutorialPanel"}],
                         [node("Icon", [rect((0, 60), (110, 110)), {"type": "Image", "color": "#F2C14E"}]),
                          text("Name", ITEM_NAMES[item], (0, 130), (200, 40), 26),
                          text("Count", "0", (60, 10), (80, 40), 30, "#FFE082"),
                          node("RubySign", [rect((-70, -100), (30, 30)), {"type": "Image", "color": "#E0457B"}]),
                          button("BuyButton", "", (10, -100), (140, 60), full, "ShopItemBtnController.OnClickBuy"),
                          prop("Prop", "#F2C14E")]))
tabs = [("PackagesTab", "Bundles", "OnClickPackagePanel"), ("ItemsTab", "Boosters", "OnClickItemPanel"),
        ("RubyTab", "Rubies", "OnClickRubyPanel")]
panel = node("Panel", [rect(stretch=True), {"type": "Image", "color": "#101830E8"}, animator()], [
    node("Header", [rect((0, 420), (1200, 100))],
         [text("Title", "Shop", (0, 0), (400, 90), 64, "#FFE082"),
          node("RubyIcon", [rect((420, 0), (50, 50)), {"type": "Image", "color": "#E0457B"}]),
          node("ItemIcon", [rect((500, 0), (50, 50)), {"type": "Image", "color": "#F2C14E"}])]),
    *[button(n, label, (-330 + 330 * i, 320), (300, 80), "Shop", f"ShopController.{m}") for i, (n, label, m) in enumerate(tabs)],
    button("CloseButton", "X", (620, 420), (100, 100), "Shop", "ShopController.OnHide", color="#A33A3A"),
    node("Packages", [rect((0, -60), (1100, 700))], packs),
    node("Items", [rect((0, -60), (1100, 700))], boosters, active=False),
    node("RubyContainer", [rect((0, 0), (1100, 700))]),
], active=False)
write("Shop", node("Shop", [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 500},
                            {"type": "CanvasScaler", "referenceResolution": [1920, 1080]}, {"type": "GraphicRaycaster"},
                            {"type": "ShopController", "popUpClip": "popup_open", "shopPanel": S,
                             "itemPanel": f"{S}/Items",
                             "rubyPanelTemplates": [f"@ShopRubyPanel{c}" for c in range(5)],
                             "rubyPanelFullWithoutAds": "@ShopRubyPanelFullWithoutAds",
                             "rubyPanelFullWithAds": "@ShopRubyPanelFullWithAds",
                             "rubyPanelContainer": f"{S}/RubyContainer",
                             "freeRubyPanelTemplate": "@FreeRubyPanel"}], [panel]))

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
