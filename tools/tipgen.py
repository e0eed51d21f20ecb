#!/usr/bin/env python3
"""Writes the one-time gameplay tips (assets/Tips/, one text per tip named by
its object name) and their popup templates (assets/Templates/Tip*.json) from
one description. Run from the repository root; the registry's list of tips
is in Templates/GameServices.json."""
import json

# Message types of the bus.
ON_GAME_START, ON_CONDITION_VIOLATE, HEART_GOAL, ON_FOOD_ORDER, ON_OPEN_LEVEL_SELECT, ON_FOOD_BURNED = 0, 11, 12, 101, 201, 301

# Object name, kind, id, message type, the kind's own values, popup template.
TIPS = [
    ("Condition 1", "ConditionTutorial", 301, ON_GAME_START, {"condition": 1}, "TipConditionPanel"),
    ("Condition 2", "ConditionTutorial", 302, ON_GAME_START, {"condition": 2}, "TipConditionPanel"),
    ("Condition 3", "ConditionTutorial", 303, ON_GAME_START, {"condition": 3}, "TipConditionPanel"),
    ("Time Limit 1", "TimeLimitTutorial", 304, ON_GAME_START, {"limit": 1}, "TipConditionPanel"),
    ("Violation 1", "ConditionViolateTutorial", 305, ON_CONDITION_VIOLATE, {"condition": 1}, "TipViolationPanel"),
    ("Violation 2", "ConditionViolateTutorial", 306, ON_CONDITION_VIOLATE, {"condition": 2}, "TipViolationPanel"),
    ("Violation 3", "ConditionViolateTutorial", 307, ON_CONDITION_VIOLATE, {"condition": 3}, "TipViolationPanel"),
    ("Food 1000", "FoodTutorial", 308, ON_FOOD_ORDER, {"foodId": 1000}, "TipWaterPanel"),
    ("Food 1115", "FoodTutorial", 309, ON_FOOD_ORDER, {"foodId": 1115}, "TipFoodPanel1115"),
    ("Food 1165", "FoodTutorial", 310, ON_FOOD_ORDER, {"foodId": 1165}, "TipFoodPanel1165"),
    ("Food 1130", "FoodTutorial", 311, ON_FOOD_ORDER, {"foodId": 1130}, "TipFoodPanel"),
    ("Toss", "FoodTossTutorial", 312, ON_FOOD_BURNED, {}, "TipTossPanel"),
    ("Heart", "HeartGoalTutorial", 313, HEART_GOAL, {}, "TipHeartPanel"),
    ("Play 1-2", "PlayBtnTutorial", 201, ON_OPEN_LEVEL_SELECT, {"chapter": 1, "level": 2}, "TipPlayPointer"),
]


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return r


def node(name, comps=(), children=(), active=True, position=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = list(position)
    n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def text(name, value, pos, size=(900, 160), font=40):
    return node(name, [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": "#FFFFFF",
                                         "raycastTarget": False}])


def tap_button(name, root, method, pos=(0, 0), size=(0, 0), stretch=True, color="#00000040"):
    return node(name, [rect(pos, size, stretch), {"type": "Image", "color": color},
                       {"type": "Button", "transition": "None", "onClick": [{"target": root, "method": method}]}])


def overlay(children, order=80):
    return node("Panel", [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
                          {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                          {"type": "GraphicRaycaster"}], children)


def message_box(label="", pos=(0, 300)):
    return node("Box", [rect(pos, (1000, 200)), {"type": "Image", "color": "#3B2A20E6", "raycastTarget": False}],
                [text("Message", label, (0, 0), (940, 180))])


def mask(name="Mask", size=(2.2, 2.2)):
    # A world highlight over the level, drawn above it.
    return node(name, [{"type": "SpriteRenderer", "sprite": "TipMask", "size": list(size), "sortingOrder": 90,
                        "color": "#FFE08270"}], position=(0, 0, -1))


def popup(name, controller, children):
    return {"object": {"name": name, "active": False, "components": [controller], "children": children}}


def templates():
    t = {}
    t["TipConditionPanel"] = popup("TipConditionPanel", {
        "type": "ConditionTutorialPanelController", "tutorialMessage": "TipConditionPanel/Panel/Box/Message",
        "popUpClip": "popup_open"}, [overlay([
            tap_button("Shade", "TipConditionPanel", "ConditionTutorialPanelController.OnClick"),
            message_box(pos=(0, 0)), text("Hint", "Tap to go on", (0, -160), (600, 60), 30)])])
    t["TipViolationPanel"] = popup("TipViolationPanel", {
        "type": "ConditionViolatePanelController", "mask": "TipViolationPanel/Mask",
        "tutorialMessage": "TipViolationPanel/Panel/Box/Message", "popUpClip": "popup_open"}, [
        mask(), overlay([tap_button("Shade", "TipViolationPanel", "ConditionViolatePanelController.OnClick"),
                         message_box(), text("Hint", "Tap to go on", (0, 160), (600, 60), 30)])])

    # The dish's order bubble is at the top of the screen: the text goes below it.
    def food(name, kind, method, extra=None, label="A new dish! Look at this order.", children=()):
        comp = {"type": kind, "popUpClip": "popup_open", "mask": name + "/Mask"}
        comp.update(extra or {})
        return popup(name, comp, [mask(), overlay([tap_button("Shade", name, method), message_box(label, (0, 40))] +
                                                  list(children))])

    t["TipFoodPanel"] = food("TipFoodPanel", "CommonFoodTutorialPanel", "CommonFoodTutorialPanel.OnClick")
    # The two-step dishes: the step highlight starts on the first topping's tray and moves to the
    # second's (canvas points of Restaurant1's trays); the indexes count the scene's active trays.
    for dish, trays, at, then, words in ((1115, [0, 1], (-475, -356), (-259, -356), "jam, then butter"),
                                          (1165, [2, 3], (-43, -356), (173, -356), "egg, then bacon")):
        name = "TipFoodPanel%d" % dish
        t[name] = food(name, "CommonFoodTutorialPanel", "CommonFoodTutorialPanel.OnClickLong",
                       {"longTut": True, "Mask": name + "/Panel/Step", "pos": list(then), "id": trays},
                       "A new dish! It takes %s: tap to add them." % words,
                       [node("Step", [rect(at, (170, 110)), {"type": "Image", "color": "#FFD54F70",
                                                               "raycastTarget": False}])])
    t["TipWaterPanel"] = food("TipWaterPanel", "WaterFoodTutorialPanel", "WaterFoodTutorialPanel.OnClick",
                              label="A drink! Tap to pour one.")
    t["TipTossPanel"] = popup("TipTossPanel", {
        "type": "FoodTossTutorialPanel", "popUpClip": "popup_open", "mask": "TipTossPanel/Mask",
        "focusBtn": "TipTossPanel/FocusBtn"}, [
        mask(),
        node("FocusBtn", [{"type": "BoxCollider2D", "size": [2, 2]},
                          {"type": "TapEvents", "onSelect": [{"target": "TipTossPanel",
                                                              "method": "FoodTossTutorialPanel.OnClick"}]},
                          {"type": "SpriteRenderer", "sprite": "TipMask", "size": [2, 2], "sortingOrder": 95,
                           "color": "#FFFFFF00"}], position=(0, 0, -2)),
        overlay([message_box("The food burned! Tap the station twice to throw it away.")])])
    t["TipHeartPanel"] = popup("TipHeartPanel", {
        "type": "HeartTutorialPanel", "popUpClip": "popup_open", "mask": "TipHeartPanel/Mask",
        "tutorialMessage": "TipHeartPanel/Panel/Box/Message"}, [
        node("Mask", [{"type": "SpriteRenderer", "sprite": "TipMask", "size": [2.2, 2.2], "sortingOrder": 90}],
             position=(0, -20, -1)),
        overlay([tap_button("Shade", "TipHeartPanel", "HeartTutorialPanel.OnClick"), message_box(pos=(0, 40)),
                 text("Hint", "Tap to go on", (0, -100), (600, 60), 30)])])
    # Under the menu's camera canvas: the level map's Play button is at (400, -310).
    play = "TipPlayPointer"
    t[play] = {"object": {"name": play, "active": False, "components": [
        rect(stretch=True), {"type": "PlayBtnTutorialPanel", "popUpClip": "popup_open",
                             "children": [play + "/Shade", play + "/Focus", play + "/Hand", play + "/Box"]}],
        "children": [
            node("Shade", [rect(stretch=True), {"type": "Image", "color": "#00000066"}], active=False),
            node("Focus", [rect((400, -310), (380, 140)), {"type": "Image", "color": "#FFE08250"},
                           {"type": "Button", "transition": "ColorTint",
                            "onClick": [{"target": play, "method": "PlayBtnTutorialPanel.OnClick"}]}],
                 active=False),
            node("Hand", [rect((560, -420), (120, 120)), {"type": "Image", "sprite": "TipHand",
                                                          "raycastTarget": False}], active=False),
            node("Box", [rect((0, 120), (900, 140)), {"type": "Image", "color": "#3B2A20E6",
                                                       "raycastTarget": False}],
                 [text("Message", "Tap Play to start the level!", (0, 0), (860, 120))], active=False)]}}
    return t


def tip(name, kind, tid, message, own, panel):
    asset = {"kind": kind, "id": tid, "messageType": message, "isCompleted": False}
    asset.update(own)
    asset["tutorialPanel"] = "@" + panel
    return asset


def main():
    for name, text_ in templates().items():
        with open("assets/Templates/%s.json" % name, "w") as f:
            json.dump(text_, f, indent=2)
            f.write("\n")
    for entry in TIPS:
        with open("assets/Tips/%s.json" % entry[0], "w") as f:
            json.dump(tip(*entry), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
