#!/usr/bin/env python3
"""Writes the offers' templates: the starter pack's icon and three panels, the
timed packs' sale button and 24 stage panels, the flash sale's controller and
twelve panels. Each panel's contents and price come from the catalogue
assets/iap_packs.json. Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from templatelib import animator, button, node, prop, rect, text, write  # noqa: E402

P = "com.quil.game.voza.derodir.tolvenari."
CATALOGUE = {p["id"]: p for p in json.load(open("assets/iap_packs.json"))["packs"]}
ITEM_NAMES = {100000: "Anti-overcook", 100100: "Extra customers", 100200: "Extra seconds", 100300: "Second chance",
              101000: "Pudding", 102000: "Ice cream", 110000: "Double coin", 120000: "Instant cook",
              130000: "Auto-serve"}


def contents(pack):
    lines = []
    if pack["rubyAmount"] > 0:
        lines.append(f"{pack['rubyAmount']} rubies")
    if pack["unlimitedEnergyTime"] > 0:
        lines.append(f"{pack['unlimitedEnergyTime']} min unlimited energy")
    if len(set(pack["itemIds"])) >= 9:
        lines.append(f"{pack['itemAmounts'][0]} of every booster")
    else:
        lines += [f"{a} x {ITEM_NAMES.get(i, i)}" for i, a in zip(pack["itemIds"], pack["itemAmounts"])]
    return "\n".join(lines)


def price(value):
    return f"${value:.2f}"


def panel(name, controller, title, tag, pack, old_price, countdown=True, extra=()):
    """A full-screen dimmed panel with a window: title, tag, contents, the
    countdown, the prices, Buy and Close."""
    kind = controller["type"]
    window = [
        text("Title", title, (0, 225), (700, 70), 56, "#FFE082"),
        text("Tag", tag, (0, 165), (700, 50), 44, "#FF7043"),
        text("Contents", contents(pack), (0, 65), (700, 140), 34),
        text("NewPrice", price(pack["price"]), (120, -115), (260, 60), 44, "#A5D6A7"),
        text("OldPrice", price(old_price) if old_price else "", (-120, -115), (260, 60), 34, "#B0BEC5"),
        button("BuyButton", "Buy", (-130, -210), (220, 80), name, f"{kind}.OnClickPurchase", color="#43A047"),
        button("CloseButton", "Close", (130, -210), (220, 80), name, f"{kind}.OnHide", color="#A33A3A"),
        prop("ItemProp", "#FFB300"),
    ]
    if countdown:
        window.insert(3, text("Countdown", "", (0, -40), (700, 50), 30, "#FFFFFF"))
    controller = dict(controller)
    controller.setdefault("NewPriceText", f"{name}/Window/NewPrice")
    controller.setdefault("OldPriceText", f"{name}/Window/OldPrice")
    if countdown:
        controller.setdefault("countDownText", f"{name}/Window/Countdown")
    return node(name, [rect(stretch=True), {"type": "Image", "color": "#000000A0"}, animator(), controller],
                [node("Window", [rect((0, 0), (820, 560)), {"type": "Image", "color": "#24476B"}],
                      window + list(extra))])


# ---- starter pack ----

STARTER = [("StarterPackPanel80", P + "starterpack", "Starter pack", "80% off"),
           ("StarterPackPanel90", P + "starterpack90", "Starter pack", "90% off"),
           ("AppreciationPackPanel", P + "appreciationpack", "Thank-you pack", "90% off")]
for name, pid, title, tag in STARTER:
    pack = CATALOGUE[pid]
    write(name, panel(name, {"type": "StarterPackPanelController", "packId": pid}, title, tag, pack,
                      pack["price"] * (5 if "80" in tag else 10)))

write("StarterPack", node("StarterPack", [
    rect((840, 330), (150, 150)),
    {"type": "StarterPackController", "popUpClip": "popup_open", "itemProp": "StarterPack/ItemProp",
     "starterPackBtn": "StarterPack/Icon", "starterPackCountdown": "StarterPack/Icon/Countdown",
     "saleTag": "StarterPack/Icon/SaleTag",
     "starterPackPanels": ["@" + n for n, _, _, _ in STARTER], "rubyAmount": 200}], [
    node("Icon", [rect((0, 0), (150, 150)), {"type": "Image", "color": "#E65100"},
                  {"type": "Button", "transition": "ColorTint",
                   "onClick": [{"target": "StarterPack", "method": "StarterPackController.OnClickOpenPanel"}]},
                  {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}], [
        text("Label", "Starter", (0, 40), (150, 40), 30),
        text("SaleTag", "80%\noff", (0, -5), (150, 60), 26, "#FFE082"),
        text("Countdown", "", (0, -55), (150, 36), 24)], active=False),
    prop("ItemProp", "#FFB300")]))

# ---- timed packs ----

STAGES = [("", "originPacks", "originPacksId", "Special offer"),
          ("_sale1", "salePacksLevel1", "saleLevel1PacksId", "Sale: 20% off"),
          ("_sale2", "salePacksLevel2", "saleLevel2PacksId", "Last chance: 40% off")]
logic = {"type": "PacksLogicController", "packIcons": ["SaleButton/OriginIcon", "SaleButton/SaleIcon"],
         "saleBtn": "SaleButton", "countDownText": "SaleButton/OriginIcon/Countdown"}
for suffix, templates, ids, title in STAGES:
    logic[templates], logic[ids] = [], []
    for slot in range(1, 9):
        pid = P + f"pack{slot}{suffix}"
        name = f"TimedPack{slot}{suffix.replace('_sale', 'Sale')}"
        pack = CATALOGUE[pid]
        write(name, panel(name, {"type": "PackPanelController", "packId": pid, "oldPackId": P + f"pack{slot}",
                                 "rubyAmount": pack["rubyAmount"],
                                 "unlimitedEnergyTime": pack["unlimitedEnergyTime"], "itemIds": pack["itemIds"],
                                 "itemAmounts": pack["itemAmounts"], "itemProp": f"{name}/Window/ItemProp"},
                          title, f"Pack {slot}", pack,
                          CATALOGUE[P + f"pack{slot}"]["price"] if suffix else None))
        logic[templates].append("@" + name)
        logic[ids].append(pid)


def pack_icon(name, label, color):
    return node(name, [rect((0, 0), (150, 150)), {"type": "Image", "color": color},
                       {"type": "Button", "transition": "ColorTint",
                        "onClick": [{"target": "SaleButton", "method": "PacksLogicController.OnClickOpenPackPanel"}]},
                       {"type": "ButtonClickAudio", "btnClickAudio": "button_click"},
                       animator([{"name": "Effect", "duration": 0.5, "next": "Idle"}])],
                [text("Countdown", "", (0, -55), (150, 36), 22), text("Label", label, (0, 20), (150, 60), 30)],
                active=False)


write("SaleButton", node("SaleButton", [rect((660, 330), (150, 150)), logic],
                         [pack_icon("OriginIcon", "Offer", "#6A1B9A"), pack_icon("SaleIcon", "Sale", "#C62828")]))

# ---- flash sale ----

# Sets by booster: anti-overcook and the rest, extra seconds, second chance, auto-serve.
flash = {"type": "FlashSaleController"}
for s in range(4):
    key = f"FS_0{s + 1}"
    flash[key] = []
    for tier in range(3):
        n = 3 * s + tier + 1
        pid = P + f"flashsale{n}"
        name = f"FlashSalePanel{n}"
        pack = CATALOGUE[pid]
        quit_panel = node("QuitPanel", [rect((0, 0), (820, 560)), {"type": "Image", "color": "#102030F0"}], [
            text("Question", "Leave the flash sale?", (0, 60), (700, 80), 40),
            button("Leave", "Leave", (-130, -80), (220, 80), name, "FlashSalePanelController.OnHide", color="#A33A3A"),
            button("Stay", "Stay", (130, -80), (220, 80), name, "FlashSalePanelController.OnHideQuitPanel")],
            active=False)
        write(name, panel(name, {"type": "FlashSalePanelController", "packId": pid,
                                 "rubyAmount": pack["rubyAmount"], "unlimitedEnergyTime": pack["unlimitedEnergyTime"],
                                 "itemIds": pack["itemIds"], "itemAmounts": pack["itemAmounts"],
                                 "itemProp": f"{name}/Window/ItemProp", "quitPanel": f"{name}/Window/QuitPanel",
                                 "packValue": pack["price"]},
                          "Flash sale", ITEM_NAMES[pack["itemIds"][0]], pack, pack["price"] * 2, countdown=False,
                          extra=[quit_panel]))
        flash[key].append("@" + name)
write("FlashSale", node("FlashSale", [flash]))
