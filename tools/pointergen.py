#!/usr/bin/env python3
"""Writes the menu's tutorial pointer templates (the two station-upgrade
pointers, the level-map Play pointer, the key-box pointer, the booster
pointer), the menu's hint hand and a level's ready-to-cook popup. A pointer
dims the screen, frames the one control it teaches with a tap area that
forwards the tap, and shows a hand and a line of text beside it. The places
are those of the detail panel's layout (assets/Templates/DetailPanel.json and
the upgrade tabs). Run from the repository root."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from templatelib import node, rect, write  # noqa: E402

DIM = "#000000A0"
FRAME = "#FFD54F50"


def text(name, value, pos, size=(1400, 70), font=40, color="#FFFFFF"):
    return node(name, [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                         "raycastTarget": False}])


def dim():
    # Takes every tap that misses the highlight.
    return node("Dim", [rect(stretch=True), {"type": "Image", "color": DIM}])


def highlight(name, pos, size, target, method):
    return node(name, [rect(pos, size), {"type": "Image", "color": FRAME},
                       {"type": "Button", "transition": "ColorTint",
                        "onClick": [{"target": target, "method": method}]}])


def hand(name, pos):
    return node(name, [rect(pos, (90, 90)), {"type": "Image", "sprite": "Hand", "raycastTarget": False}])


def overlay_canvas():
    # A pointer made at the scene root draws over the menu with the menu's own
    # canvas settings, so that a world point of the menu is the same here.
    return [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 500},
            {"type": "CanvasScaler", "referenceResolution": [1920, 1080]}, {"type": "GraphicRaycaster"}]


# Where the detail panel puts restaurant 1's station row and Upgrade button
# (canvas units from the centre): the row is 70 below the pointers' y of 160.
STATION_ROW_SHIFT = -70
UPGRADE_BUTTON = (300, -310)


def station_pointer(name, cls, ref_x, caption, extra):
    steps = [
        node("ClickMachine", [rect((0, STATION_ROW_SHIFT), stretch=True)],
             [dim(), highlight("Mask", (ref_x, 160), (180, 180), name, cls + ".OnClickMachine"),
              hand("Hand", (ref_x, 160)), text("Text", caption, (0, 330))], active=False),
        node("Upgrade", [rect(stretch=True)],
             [dim(), highlight("Mask", UPGRADE_BUTTON, (290, 120), name, cls + ".OnClickUpgrade"),
              hand("Hand", (UPGRADE_BUTTON[0] + 60, UPGRADE_BUTTON[1] - 60)),
              text("Text", "Upgrade it: this one is on the house", (0, -430))], active=False),
    ]
    fields = {"type": cls, "clickMachinePanel": name + "/ClickMachine", "upgradePanel": name + "/Upgrade",
              "mask1": name + "/ClickMachine/Mask", "hand1": name + "/ClickMachine/Hand",
              "mask2": name + "/Upgrade/Mask", "hand2": name + "/Upgrade/Hand", "refX": ref_x,
              "popUpClip": "popup_open"}
    fields.update(extra)
    write(name, node(name, [rect(stretch=True), fields], steps, active=False))


station_pointer("BreadUpgradePointer", "BreadMachineUpgradeTutorial", -170,
                "Tap the toaster to see its upgrade", {"plateUpgradeTut": "@PlateUpgradePointer"})
station_pointer("PlateUpgradePointer", "PlateUpgradeTutorial", 0, "Now the plates: more room for dishes", {})

# The level map's Play pointer, a child of the detail panel (stretched over the
# screen): first the map with the next level, then Play.
MAP = (-300, -50)
PLAY = (400, -310)
write("Level6_2Pointer", node("Level6_2Pointer", [rect(stretch=True),
                                                  {"type": "Level6_2TutorialPanel", "popUpClip": "popup_open",
                                                   "children": ["Level6_2Pointer/LevelStep", "Level6_2Pointer/PlayStep",
                                                                "Level6_2Pointer/PlayText"]}],
                              [node("LevelStep", [rect(stretch=True)],
                                    [dim(), highlight("Mask", MAP, (760, 695), "Level6_2Pointer",
                                                      "Level6_2TutorialPanel.OnClickLevelBtnTut"),
                                     hand("Hand", (MAP[0] + 60, MAP[1] - 60)),
                                     text("Text", "A new level is open: tap it", (0, 470))], active=False),
                               node("PlayStep", [rect(stretch=True)],
                                    [dim(), highlight("Mask", PLAY, (380, 140), "Level6_2Pointer",
                                                      "Level6_2TutorialPanel.OnClickPlay"),
                                     hand("Hand", (PLAY[0] + 70, PLAY[1] - 60))], active=False),
                               text("PlayText", "Tap Play to start it", (400, -160))], active=False))

# The key-box pointer, made at the scene root and moved onto the box.
write("KeyBoxPointer", node("KeyBoxPointer", overlay_canvas() + [
    {"type": "MysteryBoxTutorialPanel", "popUpClip": "popup_open", "mask": "KeyBoxPointer/Mask",
     "hand": "KeyBoxPointer/Hand", "children": ["KeyBoxPointer/Dim", "KeyBoxPointer/Text"]}],
                            [dim(), highlight("Mask", (0, 0), (200, 200), "KeyBoxPointer", "MysteryBoxTutorialPanel.OnClick"),
                             hand("Hand", (51, -67)), text("Text", "Every key is in: open the box", (0, 300))],
                            active=False))

# The booster pointer of the level-select panel: the highlight goes over the
# booster button it is made for (the pointer moves it there, the hand and the
# text with it); its tap is the button's own. The dim takes every other tap.
BOOSTER = 130
write("ItemSelectPointer", node("ItemSelectPointer", [rect(stretch=True),
                                                      {"type": "ItemSelectTutorialPanel", "popUpClip": "popup_open",
                                                       "children": ["ItemSelectPointer/Mask", "ItemSelectPointer/Hand",
                                                                    "ItemSelectPointer/Text"]}],
                                [dim(), highlight("Mask", (0, 0), (BOOSTER, BOOSTER), "ItemSelectPointer",
                                                  "ItemSelectTutorialPanel.OnClick"),
                                 hand("Hand", (50, -60)),
                                 text("Text", "Boosters help: tap this one", (-150, 250), (760, 70))],
                                active=False))

# The menu's idle hint hand.
write("MenuHintHand", node("Hand", [rect((0, 0), (100, 100)), {"type": "InstructionCanvasController",
                                                               "Hand": "Hand/Image"}],
                           [node("Image", [rect((0, 0), (90, 90)), {"type": "Image", "sprite": "Hand",
                                                                      "raycastTarget": False}])]))

# A level's ready-to-cook popup: a line over the counter, gone at the tap.
write("ReadyDerodirPopup", node("ReadyDerodirTutorial", overlay_canvas() + [
    {"type": "ReadyDerodirTutorial", "readyDerodirTutorial": "ReadyDerodirTutorial/Popup"}],
                                [node("Popup", [rect(stretch=True)],
                                      [node("Tap", [rect(stretch=True), {"type": "Image", "color": "#00000060"},
                                                    {"type": "Button", "transition": "None",
                                                     "onClick": [{"target": "ReadyDerodirTutorial",
                                                                  "method": "ReadyDerodirTutorial.OnClickReadyTut"}]}],
                                            [text("Text", "Customers are waiting: tap a tray to start cooking",
                                                  (0, 200), (1200, 80), 48),
                                             text("Hint", "Tap to go on", (0, 100), (600, 60), 32, "#FFE082")])],
                                      active=False)]))

# The station-tab pointer: nothing in the game makes one; a scene may hold a
# copy. Its whole screen is the tap, once its highlight shows.
STATION_TAB = (0, 460)
write("ToolPanelPointer", node("ToolPanelPointer", overlay_canvas() + [
    {"type": "Image", "color": "#00000000"},
    {"type": "Button", "transition": "None",
     "onClick": [{"target": "ToolPanelPointer", "method": "ToolPanelTutorial.OnClick"}]},
    {"type": "ToolPanelTutorial", "popUpClip": "popup_open",
     "children": ["ToolPanelPointer/Dim", "ToolPanelPointer/Hand", "ToolPanelPointer/Text"]}],
                               [node("Dim", [rect(stretch=True), {"type": "Image", "color": DIM,
                                                                   "raycastTarget": False}]),
                                hand("Hand", (STATION_TAB[0] + 50, STATION_TAB[1] - 60)),
                                text("Text", "Upgrade your stations here", (0, 300))], active=False))
