#!/usr/bin/env python3
"""Writes the tutorial scenes (assets/Scenes/Restaurant<S>_<k>.json) from the restaurants' play scenes.

    python3 tools/tutorialscenes.py           # (re)writes the scenes of the table
    python3 tools/tutorialscenes.py --check   # writes nothing; exits 1 when a scene is missing or differs

A tutorial scene is its restaurant's play scene (assets/Scenes/Restaurant<S>.json, read as it stands) with:
- its GameController and the kitchen's CustomerFactory marked as a tutorial level (`isTut`);
- the goal board switched off (the chain starts the level itself);
- the scripted customer, who walks in at once with the order the chain serves, and, for the chains that teach
  two dishes, a second customer whose object stays inactive until the chain brings it in;
- the step runner, its fields pointing at the kitchen's trays, stations and plates;
- the runner's panels (a copy of the "TutorialPanel" template each, hidden), whose buttons call the runner.

One row of SCENES per scene. To add a scene, add a row: the scene's name, its play scene, the runner (one of the
RUNNERS), the runner's level objects by field and the panels' texts in step order; the scripted order and, for
two customers, the second order; `ready` adds the "ready to cook" popup. Rows for runners not listed in RUNNERS need an entry there first: the runner's
panel fields (in the order their panels are shown) and the handler of each panel.
"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES_DIR = os.path.join(ROOT, "assets", "Scenes")
TEMPLATES_DIR = os.path.join(ROOT, "assets", "Templates")

# Per runner: its panels in the order they show, each (panel field, index or None for a named field, handler
# as "Class.Method", what the panel's hand points at: a field of the runner, or "customer" / "second" for the
# seat of the first or the second customer). The runner class holds every field.
def _array(field, steps):
    return [(field, i, h, t) for i, (h, t) in enumerate(steps)]


REFERENCE = "MachineTutorialController"
_REFERENCE_FIRST = [(REFERENCE + ".OnClickOrderTut", "customer"), (REFERENCE + ".OnClickHolderTut", "ingredientHolder"),
                    (REFERENCE + ".OnClickMachineTut", "machine")]
_REFERENCE_LAST = [(REFERENCE + ".OnClickIngredientTut", "ingredientTopping"),
                   (REFERENCE + ".OnClickFoodTut", "servePlate")]


def _named(cls, steps):
    return [(field, None, cls + "." + h, t) for field, h, t in steps]


def _steps(cls, steps):
    return [(cls + "." + h, t) for h, t in steps]


RUNNERS = {
    "MachineTutorialController": _array("tutorialPanels", _REFERENCE_FIRST + _REFERENCE_LAST),
    "MachineTutorialController16": _array("tutorialPanels", _REFERENCE_FIRST + _REFERENCE_LAST[1:]),
    "MachineTutorialRestaurant6": _array("tutorialPanels", _REFERENCE_FIRST + _REFERENCE_LAST) + _array(
        "tutorialPanels_2", _steps("MachineTutorialRestaurant6", [
            ("OnClickOrderTut_2", "second"), ("OnClickMachineTut_2", "mousseMachine"),
            ("OnClickFoodTut_2", "mouseServePlate")])),
    "ApplePieTutController": _array("tutorialPanels", _steps("ApplePieTutController", [
        ("OnClickOrderTut", "customer"), ("OnClickHolderTut", "ingredientHolder"), ("OnClickMachineTut", "machine"),
        ("OnClickToppingTut", "ingredientTopping"), ("OnClickIngredientTut", "servePlate")])),
    "FoieGrasMachineTutorialController": _array("tutorialPanels", _steps("FoieGrasMachineTutorialController", [
        ("OnClickOrderTut", "customer"), ("OnClickHolderTut", "ingredientHolder"), ("OnClickMachineTut", "machine"),
        ("OnClickFoodTut", "servePlate")])),
    "KingCrabTutController": _array("tutorialPanels", _steps("KingCrabTutController", [
        ("OnClickOrderTut", "customer"), ("OnClickKingCrabHolderTut", "ingredientHolder"),
        ("OnClickMachineTut", "machine"), ("OnClickGiaViTut", "ingredientTopping"), ("OnClickFoodTut", "servePlate")])),
    "CheeseCakeTutController": _array("tutorialPanels", _steps("CheeseCakeTutController", [
        ("OnClickOrderTut", "customer"), ("OnClickHolderTut", "ingredientHolder"), ("OnClickFoodTut", "servePlate")])),
    "OrangeMachineTutorial": _named("OrangeMachineTutorial", [
        ("orderTutPanel", "OnClickOrderTut", "customer"), ("MachineTutPanel", "OnClickMachineTut", "Machine"),
        ("FoodTutPanel", "OnClickFoodTut", "servePlate")]),
    "YakitoriTutorialController": _named("YakitoriTutorialController", [
        ("orderTutPanel", "OnClickOrderTut", "customer"),
        ("IngredientHolderTutPanel", "OnClickHolderTut", "ingredientHolder"),
        ("FoodTutPanel", "OnClickFoodTut", "servePlate")]),
    "PizzaMachineTutorialController": _array("tutorialPanels", _steps("PizzaMachineTutorialController", [
        ("OnClickOrderTut", "customer"), ("OnClickToppingTut", "ingredientTopping"),
        ("OnClickHolderTut", "pizzaPlate"), ("OnClickMachineTut", "pizzaMachine")])),
    "BurgerTutorialController": _named("BurgerTutorialController", [
        ("orderTut", "OnClickOrderTut", "customer"), ("bunTut", "OnClickBunTut", "bunMachine"),
        ("steakTut", "OnClickSteakTut", "steakHolder"), ("steakmachineTut", "OnClickSteakMachineTut", "steakMachine"),
        ("burgerTut", "OnClickBurgerTut", "servePlate")]),
    "AsparagusMachineTutorialController": _array("tutorialPanels", _steps("AsparagusMachineTutorialController", [
        ("OnClickOrderTut", "customer"), ("OnclickAsparagusMachine", "asparagusMachine"),
        ("OnClickHolderTut", "ingredientHolder"), ("OnClickChickenMachineTut", "machine"),
        ("OnClickIngredientTut", "ingredientTopping"), ("OnClickAsparagusFood", "asparagusServePlate"),
        ("OnClickFoodTut", "FoodservePlate")])),
    "MachineTutorialRestaurant10": _array("grillPorkTutPanel", _steps("MachineTutorialRestaurant10", [
        ("OnClickOrderTut", "customer"), ("OnClickBunTut", "bunMachine"), ("OnClickGrillPorkHolderTut", "GrillporkHolder"),
        ("OnClickGrillPorkMachineTut", "grillPorkMachine"), ("OnGrillPorkFoodTut", "kebabServePlate")])) + _array(
        "matchaTutPanel", _steps("MachineTutorialRestaurant10", [
            ("OnClickOrderMatchaTut", "second"), ("OnClickMachineTut", "matchaMachine"),
            ("OnClickMatchaFoodTut", "matchaServePlate")])),
    "FirstPlayTutorial": _named("FirstPlayTutorial", [
        ("characterTut", "OnClickCharacterPanel", "customer"), ("orderTut", "OnClickOrderTut", "customer"),
        ("breadTut", "OnClickBreadTut", "breadHolder"), ("breadMachineTut", "OnClickBreadMachineTut", "breadMachine"),
        ("jamTut", "OnClickJamTut", "jamTopping"), ("sandwichJamTut", "OnClickSandwichJameTut", "servePlate")]),
    "IceCreamTutorialController": _named("IceCreamTutorialController", [
        ("orderTut", "OnClickOrderTut", "customer"),
        ("iceCreamMachineTut", "OnClickIceCreamMachineTut", "iceCreamMachine"),
        ("iceCreamTut", "OnClickIceCreamTut", "servePlate")]),
    "IceCreamSelectTutorial": _named("IceCreamSelectTutorial", [
        ("characterTutPanel", "OnClickCharacterTut", "customer"),
        ("iceCreamTutPanel", "OnClickUseIceCream", "iceCreamItem"), ("AutoTutPanel", "OnClickAutoTut", "customer")]),
    "PuddingTutorialController": _named("PuddingTutorialController", [
        ("puddingTutorialPanel", "OnClickUsePudding", "puddingItem")]),
    "ComboTutorialController": _named("ComboTutorialController", [
        ("characterTutorial", "OnClickCharacterTut", "customer"), ("coffeTutorial", "OnClickCoffeCup", "drinks"),
        ("breadTutorial", "OnClickBread", "breadPlate"), ("jamTutorial", "OnClickBreadJam", "jamPlate"),
        ("comboTutorial", "OnClickComboTut", "customer")]),
    "HauChickenTutController": _array("tutorialPanels", _steps("BaseMachineTutController", [
        ("OnClickOrderTut", "customer"), ("OnClickHolderTut", "ingredientHolderChicken"),
        ("OnClickMachineTut", "machineChicken")])) + _array("tutorialPanels_2", _steps("HauChickenTutController", [
            ("OnClickOrderTut_2", "second"), ("OnClickHolderTut_2", "ingredientHolderHau"),
            ("OnClickMachineTut_2", "machineHau")])),
}

# Canvas units (of the level canvas's 1920 x 1080) per world unit of the kitchen (the camera shows 10 units
# of height), and where the hand sits beside what it points at.
CANVAS_PER_UNIT = 108
HAND_OFFSET = (80, 70)
# The panel's window (its centre and size in the template) is drawn over the hand: a hand that would sit under
# it points from below what it shows instead.
WINDOW_AT, WINDOW_SIZE, HAND_SIZE = (0, 60), (1100, 200), 70
SEAT, SECOND_SEAT = "Kitchen/Seat2", "Kitchen/Seat3"
# The scripted customers start this far left of their seats, so that they are seated by the first panel.
WALK_IN = 1.5

# The level canvas's booster buttons a runner may point at: the canvas path, and the template that places it.
BOOSTERS = {"IceCreamButton": "IceCreamButton", "PuddingButton": "PuddingButton"}

K = "Kitchen/"
P1 = K + "Plates/Plate1"


def hand_beside(at):
    """The hand's place beside what it points at (canvas units), clear of the panel's window where it can be."""
    def hidden(hand):
        return (abs(hand[0] - WINDOW_AT[0]) < (WINDOW_SIZE[0] + HAND_SIZE) / 2 and
                abs(hand[1] - WINDOW_AT[1]) < (WINDOW_SIZE[1] + HAND_SIZE) / 2)
    beside = [at[0] + HAND_OFFSET[0], at[1] + HAND_OFFSET[1]]
    below = [at[0] + HAND_OFFSET[0], at[1] - HAND_OFFSET[1]]
    return below if hidden(beside) and not hidden(below) else beside


def reference(scene, play, holder, machine, topping, plate, order, dish, runner=REFERENCE):
    texts = ["A customer wants " + dish + "!", "Tap the tray to start the station.",
             "Done! Tap the station to put the food on the plate.", "Tap the topping to add it.",
             "Tap the plate to serve the customer."]
    fields = {"ingredientHolder": K + holder, "machine": K + machine, "servePlate": plate}
    if topping:
        fields["ingredientTopping"] = K + topping
    if runner == "MachineTutorialController16":
        texts = texts[:3] + texts[4:]
    return dict(scene=scene, play=play, runner=runner, fields=fields, texts=texts, order=order)


def orange(scene, play, machine, plate, order, dish):
    return dict(scene=scene, play=play, runner="OrangeMachineTutorial",
                fields={"Machine": K + machine, "servePlate": K + plate}, order=order,
                texts=["A customer wants " + dish + "!", "Tap the station to start it.",
                       "It fills the cup by itself. Tap it to serve."])


def burger(scene, play, buns, holder, grill, order, dish):
    return dict(scene=scene, play=play, runner="BurgerTutorialController",
                fields={"bunMachine": K + buns, "steakHolder": K + holder, "steakMachine": K + grill,
                        "servePlate": P1}, order=order,
                texts=["A customer wants " + dish + "!", "Tap the dispenser to put a bun on the plate.",
                       "Tap the tray to start the grill.", "Done! Tap the grill to add it to the bun.",
                       "Tap the plate to serve the customer."])


def cheese(scene, play, holder, machine, plate, order, dish):
    return dict(scene=scene, play=play, runner="CheeseCakeTutController",
                fields={"ingredientHolder": K + holder, "machine": K + machine, "servePlate": K + plate},
                order=order, texts=["A customer wants " + dish + "!", "Tap the tray to start the station.",
                                    "It fills the plates by itself. Tap a plate to serve."])


def yakitori(scene, play, machine_id, holder, plate, order, dish):
    return dict(scene=scene, play=play, runner="YakitoriTutorialController",
                fields={"machineId": machine_id, "ingredientHolder": K + holder, "servePlate": K + plate},
                order=order, texts=["A customer wants " + dish + "!", "Tap the tray to start the station.",
                                    "It fills the plate by itself. Tap it to serve."])


SCENES = [
    dict(scene="Restaurant1_1", play="Restaurant1", runner="FirstPlayTutorial",
         fields={"breadHolder": K + "BreadTray", "breadMachine": K + "Toasters/Toaster1", "jamTopping": K + "JamTray",
                 "servePlate": P1}, order=[1105], ready=True,
         texts=["Welcome to your restaurant! Let's cook together.", "A customer wants a jam toast!",
                "Tap the bread to put it in the toaster.", "Toasted! Tap the toaster to put the bread on the plate.",
                "Tap the jam to add it.", "Tap the plate to serve the customer."]),
    dict(scene="Restaurant1_2", play="Restaurant1", runner="ComboTutorialController",
         fields={"breadPlate": P1, "jamPlate": K + "Plates/Plate2"}, pointers={"drinks": K + "CoffeeGroup"},
         prefill={"Plates/Plate1": "Foods/Toast", "Plates/Plate2": "Foods/JamToast"}, order=[1000, 1100, 1105],
         texts=["Serve a customer's whole order quickly, one dish after another, for a combo!",
                "The coffee is ready. Tap it to serve.", "Now the toast.", "And the jam toast.",
                "Three in a row: a combo! Combos earn extra gold."]),
    dict(scene="Restaurant1_3", play="Restaurant1", runner="IceCreamSelectTutorial",
         fields={"iceCreamItem": "Canvas/IceCreamButton", "customer": "TutorialCustomer"}, order=[1105],
         patience=0.4, tutorial_boosters=["IceCreamButton"],
         texts=["This customer is running out of patience!", "Tap the ice cream to give it to the customer.",
                "An ice cream fills the customer's patience again."]),
    dict(scene="Restaurant1_4", play="Restaurant1", runner="PuddingTutorialController",
         fields={"puddingItem": "Canvas/PuddingButton", "iceCreamItem": "Canvas/IceCreamButton"}, order=[1105],
         boosters=["PuddingButton"], tutorial_boosters=["IceCreamButton"],
         texts=["Tap the pudding: for a while, customers wait without losing patience."]),
    dict(scene="Restaurant3_1", play="Restaurant3", runner="IceCreamTutorialController",
         fields={"iceCreamMachine": K + "IceCreamMachineGroup/IceCreamMachine",
                 "servePlate": K + "IceCreamCups/IceCreamCup1"}, order=[3112],
         texts=["A customer wants an ice cream!", "Tap the ice-cream station to start it.",
                "It fills the cup by itself. Tap it to serve."]),
    reference("Restaurant16_1", "Restaurant16", "ChickenTray", "ChickenGrills/ChickenGrill1", None, P1, [16841],
              "a chicken flatbread", runner="MachineTutorialController16"),
    reference("Restaurant16_2", "Restaurant16", "VeggieTray", "VeggieGrills/VeggieGrill1", None, P1, [16842],
              "a veggie flatbread", runner="MachineTutorialController16"),
    dict(scene="Restaurant17_1", play="Restaurant17", runner="PizzaMachineTutorialController",
         fields={"ingredientTopping": K + "CheeseTray", "pizzaMachine": K + "Oven/Slot1",
                 "pizzaPlate": K + "PizzaPlates/PizzaPlate1", "pizzaHolder": K + "DoughTray"}, order=[17044],
         texts=["A customer wants a cheese pizza!", "Tap the cheese to put it on the pizza base.",
                "Tap the pizza to put it in the oven.", "Baked! Tap the oven to serve the customer."]),
    orange("Restaurant17_2", "Restaurant17", "Cocktail/Station", "Cocktail/Glass1", [17900], "a fruit cocktail"),
    dict(scene="Restaurant18_1", play="Restaurant18", runner="HauChickenTutController",
         fields={"ingredientHolderChicken": K + "ChickenTray", "machineChicken": K + "Spits/Spit1",
                 "machineHau": K + "Spits/Spit1", "ingredientHolderHau": K + "HauTray"},
         order=[18900], second=[18800],
         texts=["A customer wants a roast chicken!", "Tap the chicken to put it on the spit.",
                "Done! Tap the spit to serve the customer.", "Another customer wants a hau!",
                "Tap the hau to put it on the spit.", "Done! Tap the spit to serve."]),
    orange("Restaurant18_2", "Restaurant18", "HerbalTeaGroup/HerbalTea", "TeaPlates/TeaPlate1", [18100],
           "a herbal tea"),
    reference("Restaurant7_1", "Restaurant7", "LobsterTray", "Lobsters/Lobster1", "LemonButterTray", P1, [7148],
              "a lobster with lemon butter"),
    dict(scene="Restaurant7_2", play="Restaurant7", runner="KingCrabTutController",
         fields={"ingredientHolder": K + "CrabTray", "machine": K + "CrabRow/Crab1",
                 "ingredientTopping": K + "SeasoningTray", "servePlate": P1}, order=[7449],
         texts=["A customer wants a seasoned king crab!", "Tap the crabs to start the pot.",
                "Done! Tap the pot to put the crab on the plate.", "Tap the seasoning to add it.",
                "Tap the plate to serve the customer."]),
    orange("Restaurant7_3", "Restaurant7", "ChowderGroup/Chowder", "ChowderPlates/ChowderPlate1", [7700],
           "a chowder"),
    dict(scene="Restaurant8_1", play="Restaurant8", runner="ApplePieTutController",
         fields={"ingredientHolder": K + "PieTray", "machine": K + "Oven/Pie1", "ingredientTopping": K + "CreamTray",
                 "servePlate": P1}, order=[8151],
         texts=["A customer wants an apple pie with cream!", "Tap the tray to bake a pie.",
                "Done! Tap the oven to put the pie on the plate.", "Tap the cream to add it.",
                "Tap the plate to serve the customer."]),
    orange("Restaurant8_2", "Restaurant8", "JuicePressGroup/JuicePress", "JuicePlates/JuicePlate1", [8400],
           "a juice"),
    cheese("Restaurant8_4", "Restaurant8", "CheesecakeTray", "CheesecakeGroup/Cheesecake",
           "CheesecakePlates/CheesecakePlate1", [8700], "a cheesecake"),
    dict(scene="Restaurant9_1", play="Restaurant9", runner="FoieGrasMachineTutorialController",
         fields={"ingredientHolder": K + "FoieGrasTray", "machine": K + "FoieGrasPans/FoieGrasPan1",
                 "servePlate": P1}, order=[9000],
         texts=["A customer wants foie gras!", "Tap the tray to start the pan.",
                "Done! Tap the pan to put it on the plate.", "Tap the plate to serve the customer."]),
    dict(scene="Restaurant9_2", play="Restaurant9", runner="AsparagusMachineTutorialController",
         fields={"ingredientHolder": K + "StewChickenTray", "machine": K + "StewPots/StewPot1",
                 "asparagusMachine": K + "AsparagusSteamerGroup/AsparagusSteamer",
                 "ingredientTopping": K + "MushroomSauceTray", "FoodservePlate": P1,
                 "asparagusServePlate": K + "AsparagusPlates/AsparagusPlate1"}, order=[9300, 9654],
         texts=["A customer wants asparagus and a stew chicken!", "Tap the steamer to start it.",
                "Tap the tray to start the stew pot.", "Done! Tap the pot to put the chicken on the plate.",
                "Tap the sauce to add it.", "The asparagus is ready. Tap it to serve.",
                "Tap the plate to serve the chicken."]),
    reference("Restaurant9_3", "Restaurant9", "CroissantTray", "CroissantOvens/CroissantOven1", "ButterTray", P1,
              [9855], "a buttered croissant"),
    dict(scene="Restaurant10_1", play="Restaurant10", runner="MachineTutorialRestaurant10",
         fields={"grillPorkMachine": K + "KebabGrills/KebabGrill1", "matchaMachine": K + "MatchaMakers/Matcha",
                 "bunMachine": K + "PitaDispenser", "GrillporkHolder": K + "KebabTray", "kebabServePlate": P1,
                 "matchaServePlate": K + "MatchaCups/Cup1"}, order=[10157], second=[10400],
         texts=["A customer wants a kebab!", "Tap the dispenser to put a pita on the plate.",
                "Tap the meat to start the grill.", "Done! Tap the grill to add the meat.",
                "Tap the plate to serve the customer.", "Another customer wants a matcha!",
                "Tap the matcha maker to start it.", "It fills the cup by itself. Tap it to serve."]),
    orange("Restaurant10_2", "Restaurant10", "TeaPots/TeaPot", "TeaCups/Cup1", [10700], "a black tea"),
    burger("Restaurant2_1", "Restaurant2", "BurgerBuns", "SteakTray", "SteakGrills/SteakGrill1", [2106],
           "a burger"),
    orange("Restaurant2_2", "Restaurant2", "FryerGroup/Fryer", "FriesPlates/FriesPlate1", [2000], "fries"),
    reference("Restaurant3_2", "Restaurant3", "WaffleTray", "WaffleIrons/WaffleIron1", "SyrupTray", P1, [3111],
              "a waffle with syrup"),
    reference("Restaurant3_3", "Restaurant3", "CrepeTray", "CrepePans/CrepePan1", "BananaTray", P1, [3216],
              "a banana crepe"),
    reference("Restaurant4_1", "Restaurant4", "SashimiTray", "SashimiBoards/Board1", "WasabiTray", P1, [4159],
              "sashimi with wasabi"),
    yakitori("Restaurant4_2", "Restaurant4", 420, "MisoTray", "MisoBowls/Bowl1", [4400], "a miso soup"),
    yakitori("Restaurant5_1", "Restaurant5", 510, "SkewerTray", "SkewerPlate", [5100], "a yakitori skewer"),
    reference("Restaurant5_2", "Restaurant5", "TakoyakiTray", "TakoyakiPans/TakoyakiPan", "SauceTray",
              K + "TakoyakiPlates/Plate1", [5462], "takoyaki with sauce"),
    dict(reference("Restaurant6_1", "Restaurant6", "SpongeTray", "CakeOvens/Oven1", "StrawberryTray", P1, [6164],
                   "a strawberry cake", runner="MachineTutorialRestaurant6"),
         second=[6400], untappable=["MousseChiller"],
         extra={"mousseMachine": K + "MousseChiller", "mouseServePlate": K + "MousseCups/Cup1"},
         more=["Another customer wants a mousse!", "Tap the chiller to start it.",
               "It fills the cup by itself. Tap it to serve."]),
    orange("Restaurant11_1", "Restaurant11", "CurryPots/CurryPot", "Plates/Plate1", [11100], "a curry"),
    orange("Restaurant11_2", "Restaurant11", "NaanOvens/NaanOven", "Plates/Plate1", [11400], "a naan"),
    burger("Restaurant12_1", "Restaurant12", "TortillaDispenser", "FishTray", "FishGrills/FishGrill1", [12169],
           "a fish taco"),
    orange("Restaurant12_2", "Restaurant12", "CoconutPresses/CoconutPress", "CoconutCups/Cup1", [12400],
           "a coconut drink"),
    reference("Restaurant12_3", "Restaurant12", "CornTray", "CornGrills/CornGrill1", "ButterTray", P1, [12771],
              "a buttered corn"),
    cheese("Restaurant13_1", "Restaurant13", "FondueTray", "FonduePot", "FondueBowls/Bowl1", [13100],
           "a cheese fondue"),
    reference("Restaurant14_1", "Restaurant14", "LobsterTray", "LobsterGrills/Lobster1", "HerbButterTray", P1,
              [14176], "a lobster with herb butter"),
]


def kitchen_paths(kitchen):
    """Every object path of a kitchen template, with its world position (the parents' offsets added)."""
    paths = {}

    def walk(o, prefix, origin):
        path = prefix + "/" + o["name"] if prefix else o["name"]
        local = o.get("position", [0, 0, 0])
        at = [origin[i] + local[i] for i in range(3)]
        paths[path] = at
        for child in o.get("children", []):
            walk(child, path, at)

    walk(kitchen, "", [0, 0, 0])
    return paths


def booster_position(name):
    with open(os.path.join(TEMPLATES_DIR, BOOSTERS[name] + ".json")) as f:
        template = json.load(f)["object"]
    return next(c["anchoredPosition"] for c in template["components"] if c["type"] == "RectTransform")


def customer(name, order, seat, entrance, position, active, patience=None):
    o = {"template": "Customer", "name": name, "position": position,
         "components": [{"type": "SkeletonAnimation", "skeletonName": "CustomerBoy"},
                        {"type": "CustomerController", "isTut": True, "foodOrders": order, "seatTarget": seat,
                         "exitTarget": entrance}]}
    if patience is not None:
        o["components"][1]["waitTimePercent"] = patience
    if not active:
        o["active"] = False
    return o


def find(o, path):
    for name in path.split("/"):
        o = next(c for c in o.get("children", []) if c["name"] == name)
    return o


def build(row):
    with open(os.path.join(SCENES_DIR, row["play"] + ".json")) as f:
        scene = json.load(f)
    objects = scene["objects"]
    kitchen_entry = next(o for o in objects if o.get("name") == "Kitchen")
    with open(os.path.join(TEMPLATES_DIR, kitchen_entry["template"] + ".json")) as f:
        template = json.load(f)
    kitchen = template["object"] if "object" in template else template["objects"][0]
    paths = kitchen_paths(kitchen)

    runner = row["runner"]
    fields = dict(row["fields"])
    fields.update(row.get("extra", {}))
    boosters = {"Canvas/" + name: name for name in BOOSTERS}
    for field, value in fields.items():
        if isinstance(value, str) and value not in paths and value not in boosters and value != "TutorialCustomer":
            sys.exit("%s: %s = %s is not an object of %s" % (row["scene"], field, value, kitchen_entry["template"]))

    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "GameController":
                c["isTut"] = True
    overrides = kitchen_entry.setdefault("overrides", {})
    overrides["CustomerFactory"] = {"components": [{"type": "CustomerFactory", "isTut": True}]}
    for n, (plate, food) in enumerate(sorted(row.get("prefill", {}).items())):
        # A plate that holds its food from the start: a copy of the kitchen's food, where the plate is.
        served = dict(find(kitchen, food), name="Prefilled%d" % n, position=paths[K + plate])
        objects.append(served)
        overrides[plate] = {"components": [{"type": "ServePlateController", "activeFood": served["name"]}]}
    for name in row.get("untappable", []):
        overrides[name] = {"components": [{"type": "BoxCollider2D", "enabled": False}]}

    canvas = next(o for o in objects if o.get("name") == "Canvas")
    canvas.setdefault("overrides", {})["GoalBoard"] = {"active": False}
    for name in row.get("boosters", []):
        canvas.setdefault("children", []).append({"template": BOOSTERS[name], "name": name})
    for name in row.get("tutorial_boosters", []):
        # Held by the runner until its step lets the player use it.
        canvas["overrides"][name] = {"components": [{"type": "IceCreamItem", "isTut": True}]}
    texts = row["texts"] + row.get("more", [])
    steps = RUNNERS[runner]
    if len(steps) != len(texts):
        sys.exit("%s: %d panels for %d texts" % (row["scene"], len(steps), len(texts)))
    panels = []
    for n, ((field, index, handler, target), text) in enumerate(zip(steps, texts)):
        name = "TutorialPanel%d" % n
        if fields.get(target) in boosters:
            hand = hand_beside(booster_position(boosters[fields[target]]))
        else:
            where = paths[{"customer": SEAT, "second": SECOND_SEAT}.get(target) or row.get("pointers", {}).get(target)
                          or fields[target]]
            hand = hand_beside([round(where[0] * CANVAS_PER_UNIT), round(where[1] * CANVAS_PER_UNIT)])
        panels.append({"template": "TutorialPanel", "name": name, "overrides": {
            "Hand": {"components": [{"type": "RectTransform", "anchoredPosition": hand}]},
            "Window/Text": {"components": [{"type": "Text", "text": text}]},
            "Window/Button": {"components": [{"type": "Button", "onClick": [
                {"target": "Tutorial", "method": handler}]}]}}})
        path = "Canvas/" + name
        if index is None:
            fields[field] = path
        else:
            fields.setdefault(field, [])
            fields[field].append(path)
    canvas.setdefault("children", []).extend(panels)

    entrance = K + "EntranceLeft"
    for seat in (SEAT, SECOND_SEAT):
        if seat not in paths:
            sys.exit("%s: the kitchen has no %s" % (row["scene"], seat))

    def near(seat):
        return [paths[seat][0] - WALK_IN, paths[seat][1], paths[seat][2]]

    objects.append(customer("TutorialCustomer", row["order"], SEAT, entrance, near(SEAT), True, row.get("patience")))
    if "second" in row:
        objects.append(customer("SecondCustomer", row["second"], SECOND_SEAT, entrance, near(SECOND_SEAT), False))
        fields["customerController"] = "SecondCustomer"
    if row.get("ready"):
        # The one-time "ready to cook" popup of the first level.
        objects.append({"template": "ReadyDerodirPopup", "name": "ReadyDerodirTutorial"})
    runner_component = {"type": runner}
    runner_component.update(fields)
    objects.append({"name": "Tutorial", "components": [runner_component]})
    return json.dumps(scene, indent=2) + "\n"


def named_scenes():
    """The tutorial scenes the game loads by name: the level map's table, and the first start's scene."""
    with open(os.path.join(ROOT, "src", "menu", "LevelStart.cpp")) as f:
        names = re.findall(r'\{\s*\d+,\s*\d+,\s*"(Restaurant\d+_\d+)"\s*\}', f.read())
    with open(os.path.join(ROOT, "src", "data", "DataController.cpp")) as f:
        names += re.findall(r'scene = "(Restaurant\d+_\d+)"', f.read())
    return names


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    generated = {row["scene"] for row in SCENES}
    missing = [name for name in named_scenes() if name not in generated]
    if missing:
        print("scenes the game loads that no row of tools/tutorialscenes.py makes: " + ", ".join(missing))
        return 1
    for row in SCENES:
        text = build(row)
        path = os.path.join(SCENES_DIR, row["scene"] + ".json")
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(row["scene"])
        else:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        print("tutorial scenes out of step with tools/tutorialscenes.py: " + ", ".join(stale))
        print("run python3 tools/tutorialscenes.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
