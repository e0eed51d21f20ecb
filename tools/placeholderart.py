#!/usr/bin/python3
"""Draws the game's placeholder art: one PNG under assets/Sprites for every
sprite name that the scenes and templates use, and one per stage
("<skeleton>_<animation>") of every skeleton, so that a stage the skeleton
plays shows as art (a toaster toasting, its toast ready, burned).

Each sprite gets a simple shape and colour by its kind (food by dish, station,
tray, plate, customer and mood, button, panel, icon, currency) and, where a
shape alone cannot tell it, a short label. Sizes suit the 1280 x 720 window.
Files are small palette PNGs, written only when their pixels change, and PNGs
that no scene uses any more are removed.

    tools/placeholderart.py          # writes assets/Sprites
    tools/placeholderart.py --check  # lists what is missing or out of step

Needs Python's imaging library (Debian: python3-pil) and the DejaVu fonts;
the game itself only reads the PNGs."""
import hashlib
import io
import json
import pathlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
OUT = ASSETS / "Sprites"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Fields that hold sprite names; the others named like them refer to objects.
NOT_SPRITES = {"machineSprite", "spriteRenderer", "spriteMask", "ingredientSprite", "foodSprite", "itemSprite",
               "highlightSprite", "tickIconSprite", "panelSprite"}
STAGES = ("idle", "lv1", "lv2", "lv3", "lv4", "doing", "on", "off", "idle_2", "idle_binh")
# Sprite lists named otherwise.
NAMED_LISTS = {"frontBars", "starBackgrounds", "imageEneryIcons", "musicIconOn", "musicIconOff", "sfxIconOn",
               "sfxIconOff", "vibrationIconOn", "vibrationIconOff", "sprMedals",
               "sprStarBackGround", "sprStarEnable", "sprEffectLevel", "backgroundImages"}
SKELETONS = {"SkeletonAnimation", "SkeletonGraphic", "SkeletonAnimator"}
# The stations whose held food burns: their third and fourth stages are burned food.
BURNING = {"CakeMachine", "BreadMachine", "WhippedCreamMachine", "CroissantMachine", "LobsterMachine",
           "GrillPorkMachine", "SausageMachine", "SausageMachineLevel", "ServePlatePizzaController", "WaffleMachine",
           "StewchickenMachine", "CrabMachineLevelController", "ApplePieMachineController",
           "HauChickenMachineController", "PizzaMachine", "PizzaMachineController", "YakitoriMachineController"}


def is_sprite_field(key):
    return key not in NOT_SPRITES and (re.search(r"[sS]prite", key) is not None or key in NAMED_LISTS)


def scene_files():
    return sorted((ASSETS / "Scenes").glob("*.json")) + sorted((ASSETS / "Templates").glob("*.json"))


def collect():
    """The sprite names in use, and per skeleton its animations and whether
    a body sprite is drawn under it on its own object."""
    names, skeletons = set(), {}

    def walk(node, comp=None, key=None, parent_types=frozenset()):
        if isinstance(node, dict):
            comps = node.get("components")
            types = parent_types
            if isinstance(comps, list):
                types = frozenset(c.get("type") for c in comps)
                bodies = [c for c in comps if c.get("type") == "SpriteRenderer"]
                for c in comps:
                    if c.get("type") in SKELETONS:
                        skel = c.get("skeletonName") or node.get("name")
                        if not skel:
                            continue
                        entry = skeletons.setdefault(skel, {"animations": set(), "body": False, "burns": False})
                        entry["burns"] = entry["burns"] or bool((types | parent_types) & BURNING)
                        entry["animations"].update(a["name"] for a in c.get("animations", []) if "name" in a)
                        if c.get("animationName"):
                            entry["animations"].add(c["animationName"])
                        entry["body"] = entry["body"] or bool(bodies)
            kind = node.get("type", comp)
            for k, v in node.items():
                walk(v, kind, k, types if k == "children" else parent_types)
        elif isinstance(node, list):
            for v in node:
                walk(v, comp, key, parent_types)
        elif isinstance(node, str) and key and comp not in SKELETONS and is_sprite_field(key) and node:
            names.add(node)

    for path in scene_files():
        walk(json.loads(path.read_text()))
    # Customers named in a scene take their animations from the template; a
    # station's skeleton that lists none plays the station stages.
    moods = skeletons.get("Customer", {}).get("animations", set())
    for skel, info in skeletons.items():
        if skel.startswith("Customer"):
            info["animations"] |= moods
        elif not info["animations"] and (info["body"] or info["burns"]):
            info["animations"] = set(STAGES)
    return names, skeletons


# ---- colours and words ------------------------------------------------------------------------

def words(name):
    return re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])|\d+", name)


def hue_of(name):
    h = int(hashlib.md5(name.encode()).hexdigest()[:6], 16)
    return h % 360


def hsv(h, s, v, a=255):
    import colorsys
    r, g, b = colorsys.hsv_to_rgb(h / 360.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255), a)


def darker(c, f=0.6):
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


FOOD_COLOURS = {
    "toast": (222, 170, 92), "bread": (222, 178, 110), "jam": (200, 30, 60), "butter": (250, 226, 120),
    "egg": (255, 215, 60), "bacon": (170, 60, 50), "coffee": (110, 70, 40), "cheese": (250, 200, 50),
    "lettuce": (110, 190, 70), "burger": (190, 120, 60), "bun": (220, 160, 80), "hot": (200, 90, 60),
    "dog": (200, 90, 60), "mustard": (230, 200, 30), "fries": (250, 210, 70), "soda": (160, 60, 40),
    "ice": (220, 240, 255), "cream": (255, 250, 235), "waffle": (220, 160, 70), "syrup": (170, 90, 20),
    "chocolate": (100, 55, 30), "crepe": (240, 200, 130), "banana": (250, 225, 80),
    "strawberry": (235, 60, 80), "milkshake": (250, 190, 210), "sashimi": (250, 120, 100),
    "wasabi": (130, 200, 60), "ginger": (250, 190, 170), "miso": (190, 140, 70), "tofu": (250, 248, 235),
    "tea": (170, 120, 40), "green": (120, 180, 70), "black": (90, 50, 30), "honey": (240, 180, 40),
    "takoyaki": (200, 140, 70), "sauce": (120, 60, 30), "bonito": (210, 150, 120), "yakitori": (170, 90, 50),
    "ramune": (120, 200, 240), "croissant": (230, 170, 80), "cake": (250, 220, 180), "sponge": (250, 220, 140),
    "puff": (240, 200, 140), "mousse": (200, 140, 100), "mint": (150, 230, 180), "pie": (210, 150, 80),
    "cheesecake": (250, 230, 170), "berry": (150, 40, 110), "lemonade": (250, 240, 120),
    "lemon": (250, 235, 80), "lobster": (230, 80, 50), "crab": (230, 100, 60), "chowder": (240, 230, 200),
    "crackers": (220, 190, 120), "steak": (140, 60, 40), "fish": (200, 200, 210), "taco": (230, 190, 90),
    "salsa": (220, 60, 40), "kebab": (170, 100, 60), "yogurt": (250, 250, 240), "pita": (230, 200, 140),
    "tortilla": (240, 210, 150), "curry": (220, 150, 40), "naan": (230, 190, 120), "garlic": (245, 240, 220),
    "chai": (200, 150, 100), "kulfi": (250, 230, 190), "corn": (250, 210, 50), "coconut": (240, 240, 230),
    "water": (180, 220, 250), "fondue": (250, 210, 90), "roast": (160, 90, 50), "gravy": (120, 70, 40),
    "cocoa": (120, 70, 40), "marshmallow": (255, 240, 245), "foie": (220, 170, 150), "gras": (220, 170, 150),
    "fig": (130, 60, 110), "stew": (170, 90, 50), "chicken": (230, 170, 100), "asparagus": (120, 170, 70),
    "wine": (130, 20, 50), "pizza": (240, 190, 90), "pepperoni": (200, 50, 40), "mushroom": (200, 180, 160),
    "veggie": (100, 180, 70), "margherita": (230, 60, 50), "flatbread": (230, 190, 120), "herb": (90, 160, 70),
    "seasoned": (200, 80, 50), "seasoning": (200, 80, 50), "soup": (230, 160, 80), "crouton": (220, 180, 100),
    "cocktail": (250, 130, 160), "fruit": (250, 150, 60), "juice": (250, 170, 40), "matcha": (140, 190, 80),
    "hau": (220, 150, 90), "pudding": (250, 200, 90), "dessert": (250, 180, 200), "drink": (120, 200, 240),
    "spit": (170, 110, 60), "skewer": (170, 110, 60), "tips": (120, 170, 70), "dough": (245, 225, 180),
    "raw": (240, 200, 180), "cooked": (210, 140, 60), "burned": (50, 40, 35), "king": (230, 90, 60),
    "orange": (250, 150, 40), "chips": (240, 200, 80), "sausage": (190, 90, 60), "mould": (200, 200, 210),
}

# What the base of a dish looks like, by the word that names it.
BASES = [
    ("pizza", "disc"), ("toast", "slice"), ("bread", "slice"), ("naan", "flat"), ("pita", "flat"),
    ("tortilla", "flat"), ("flatbread", "flat"), ("crepe", "flat"), ("taco", "taco"), ("burger", "burger"),
    ("bun", "burger"), ("dog", "hotdog"), ("fries", "fries"), ("waffle", "waffle"), ("cake", "cake"),
    ("cheesecake", "cake"), ("pie", "cake"), ("mousse", "cup"), ("pudding", "cup"), ("kulfi", "cone"),
    ("ice", "cone"), ("cream", "cone"), ("tea", "mug"), ("coffee", "mug"), ("cocoa", "mug"), ("chai", "mug"),
    ("matcha", "mug"), ("soda", "glass"), ("ramune", "bottle"), ("lemonade", "glass"), ("juice", "glass"),
    ("milkshake", "glass"), ("water", "glass"), ("cocktail", "glass"), ("wine", "wineglass"),
    ("drink", "glass"), ("soup", "bowl"), ("chowder", "bowl"), ("curry", "bowl"), ("miso", "bowl"),
    ("fondue", "bowl"), ("stew", "bowl"), ("yakitori", "skewer"), ("kebab", "skewer"), ("skewer", "skewer"),
    ("spit", "skewer"), ("takoyaki", "balls"), ("sashimi", "sashimi"), ("croissant", "croissant"),
    ("puff", "puff"), ("lobster", "crab"), ("crab", "crab"), ("fish", "fish"), ("steak", "steak"),
    ("roast", "steak"), ("chicken", "steak"), ("hau", "steak"), ("foie", "steak"), ("corn", "corn"),
    ("asparagus", "sticks"), ("egg", "egg"), ("coconut", "coconut"),
]


def food_colour(word, fallback):
    return FOOD_COLOURS.get(word.lower(), fallback) + (255,)


# ---- drawing ----------------------------------------------------------------------------------

def font(px):
    return ImageFont.truetype(FONT, px)


def label(draw, box, text, colour=(255, 255, 255, 255), max_px=22, shadow=True):
    """A short label centred in box, shrunk to fit, on up to two lines."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    parts = text.split(" ")
    candidates = [text]
    if len(parts) > 1:
        mid = max(1, len(parts) // 2)
        candidates.append(" ".join(parts[:mid]) + "\n" + " ".join(parts[mid:]))
    for px in range(max_px, 7, -1):
        f = font(px)
        for t in candidates:
            bx = draw.multiline_textbbox((0, 0), t, font=f, align="center", spacing=1)
            tw, th = bx[2] - bx[0], bx[3] - bx[1]
            if tw <= w and th <= h:
                at = (x0 + (w - tw) / 2 - bx[0], y0 + (h - th) / 2 - bx[1])
                if shadow:
                    draw.multiline_text((at[0] + 1, at[1] + 1), t, font=f, fill=(0, 0, 0, 150), align="center",
                                        spacing=1)
                draw.multiline_text(at, t, font=f, fill=colour, align="center", spacing=1)
                return


def nice(name):
    """A readable short name: words split, levels and numbers dropped."""
    w = [x for x in words(name) if not re.fullmatch(r"Lv|\d+", x)]
    return " ".join(w) if w else name


def canvas(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def rounded(draw, box, radius, fill, outline=None, width=3):
    draw.rounded_rectangle(box, radius=radius, fill=fill, outline=outline, width=width)


def food_shape(draw, kind, box, main, toppings):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    edge = darker(main, 0.55)
    if kind == "disc":
        draw.ellipse(box, fill=main, outline=edge, width=3)
        draw.ellipse((x0 + w * 0.1, y0 + h * 0.1, x1 - w * 0.1, y1 - h * 0.1), fill=(220, 60, 40, 255))
    elif kind == "slice":
        draw.rounded_rectangle((x0 + w * 0.1, y0 + h * 0.2, x1 - w * 0.1, y1), radius=6, fill=main,
                               outline=edge, width=3)
        draw.ellipse((x0 + w * 0.05, y0, x0 + w * 0.55, y0 + h * 0.45), fill=main, outline=edge, width=3)
        draw.ellipse((x0 + w * 0.45, y0, x1 - w * 0.05, y0 + h * 0.45), fill=main, outline=edge, width=3)
        draw.rectangle((x0 + w * 0.12, y0 + h * 0.2, x1 - w * 0.12, y0 + h * 0.4), fill=main)
    elif kind in ("flat", "taco", "croissant"):
        draw.ellipse((x0, y0 + h * 0.25, x1, y1 - h * 0.1), fill=main, outline=edge, width=3)
    elif kind == "burger":
        draw.pieslice((x0, y0, x1, y1 - h * 0.2), 180, 360, fill=main, outline=edge, width=3)
        draw.rounded_rectangle((x0, y0 + h * 0.62, x1, y1), radius=8, fill=main, outline=edge, width=3)
        draw.rectangle((x0 + 3, y0 + h * 0.42, x1 - 3, y0 + h * 0.62), fill=(120, 60, 40, 255))
    elif kind == "hotdog":
        draw.rounded_rectangle((x0, y0 + h * 0.35, x1, y1 - h * 0.1), radius=int(h * 0.25), fill=main,
                               outline=edge, width=3)
        draw.rounded_rectangle((x0 - 2 + w * 0.05, y0 + h * 0.3, x1 - w * 0.05, y0 + h * 0.55),
                               radius=int(h * 0.12), fill=(190, 80, 60, 255))
    elif kind == "fries":
        for i in range(6):
            fx = x0 + w * (0.2 + 0.11 * i)
            draw.rectangle((fx, y0, fx + w * 0.07, y0 + h * 0.6), fill=(250, 210, 70, 255))
        draw.polygon([(x0 + w * 0.1, y0 + h * 0.4), (x1 - w * 0.1, y0 + h * 0.4), (x1 - w * 0.2, y1),
                      (x0 + w * 0.2, y1)], fill=(220, 40, 40, 255))
    elif kind == "waffle":
        draw.rounded_rectangle(box, radius=8, fill=main, outline=edge, width=3)
        for i in range(1, 4):
            draw.line((x0 + w * i / 4, y0, x0 + w * i / 4, y1), fill=edge, width=2)
            draw.line((x0, y0 + h * i / 4, x1, y0 + h * i / 4), fill=edge, width=2)
    elif kind == "cake":
        draw.rectangle((x0, y0 + h * 0.3, x1, y1), fill=main, outline=edge, width=3)
        draw.ellipse((x0, y0 + h * 0.15, x1, y0 + h * 0.45), fill=main, outline=edge, width=3)
    elif kind in ("cup", "mug", "glass", "bottle", "wineglass"):
        if kind == "mug":
            draw.rounded_rectangle((x1 - w * 0.3, y0 + h * 0.3, x1, y0 + h * 0.7), radius=8, outline=(240, 240,
                                   240, 255), width=5)
            draw.rounded_rectangle((x0, y0 + h * 0.15, x1 - w * 0.2, y1), radius=8, fill=(245, 245, 245, 255),
                                   outline=(160, 160, 160, 255), width=3)
            draw.ellipse((x0 + 5, y0 + h * 0.12, x1 - w * 0.2 - 5, y0 + h * 0.32), fill=main)
        elif kind == "wineglass":
            draw.pieslice((x0 + w * 0.15, y0 - h * 0.2, x1 - w * 0.15, y0 + h * 0.6), 0, 180, fill=main,
                          outline=(200, 220, 230, 255), width=3)
            draw.line((cx, y0 + h * 0.6, cx, y1 - 3), fill=(200, 220, 230, 255), width=4)
            draw.line((x0 + w * 0.3, y1 - 3, x1 - w * 0.3, y1 - 3), fill=(200, 220, 230, 255), width=4)
        elif kind == "bottle":
            draw.rounded_rectangle((x0 + w * 0.25, y0 + h * 0.3, x1 - w * 0.25, y1), radius=10, fill=main,
                                   outline=edge, width=3)
            draw.rectangle((cx - w * 0.08, y0, cx + w * 0.08, y0 + h * 0.32), fill=main, outline=edge)
        else:
            draw.polygon([(x0 + w * 0.1, y0 + h * 0.1), (x1 - w * 0.1, y0 + h * 0.1), (x1 - w * 0.2, y1),
                          (x0 + w * 0.2, y1)], fill=main, outline=edge)
            draw.line((x0 + w * 0.1, y0 + h * 0.1, x1 - w * 0.1, y0 + h * 0.1), fill=(255, 255, 255, 200),
                      width=3)
    elif kind == "cone":
        draw.polygon([(x0 + w * 0.25, cy), (x1 - w * 0.25, cy), (cx, y1)], fill=(210, 150, 80, 255),
                     outline=(150, 100, 50, 255))
        draw.ellipse((x0 + w * 0.2, y0 + h * 0.1, x1 - w * 0.2, cy + h * 0.1), fill=main, outline=edge, width=2)
    elif kind == "bowl":
        draw.chord((x0, y0 - h * 0.1, x1, y1), 0, 180, fill=(240, 240, 240, 255), outline=(150, 150, 150, 255),
                   width=3)
        draw.ellipse((x0 + 3, y0 + h * 0.3, x1 - 3, y0 + h * 0.6), fill=main, outline=edge, width=2)
    elif kind == "skewer":
        draw.line((x0, y1 - h * 0.2, x1, y0 + h * 0.2), fill=(200, 170, 120, 255), width=4)
        for i in range(3):
            t = 0.25 + 0.25 * i
            px, py = x0 + w * t, y1 - h * 0.2 - (h * 0.6) * t
            draw.ellipse((px - w * 0.13, py - h * 0.13, px + w * 0.13, py + h * 0.13), fill=main, outline=edge,
                         width=2)
    elif kind == "balls":
        for i, (bx, by) in enumerate([(0.3, 0.35), (0.7, 0.35), (0.5, 0.7)]):
            draw.ellipse((x0 + w * (bx - 0.2), y0 + h * (by - 0.2), x0 + w * (bx + 0.2), y0 + h * (by + 0.2)),
                         fill=main, outline=edge, width=2)
    elif kind == "sashimi":
        for i in range(3):
            sx = x0 + w * (0.1 + 0.28 * i)
            draw.rounded_rectangle((sx, y0 + h * 0.3, sx + w * 0.25, y1 - h * 0.15), radius=6, fill=main,
                                   outline=(255, 255, 255, 255), width=2)
    elif kind == "crab":
        draw.ellipse((x0 + w * 0.15, y0 + h * 0.25, x1 - w * 0.15, y1 - h * 0.1), fill=main, outline=edge,
                     width=3)
        draw.ellipse((x0, y0, x0 + w * 0.3, y0 + h * 0.3), fill=main, outline=edge, width=2)
        draw.ellipse((x1 - w * 0.3, y0, x1, y0 + h * 0.3), fill=main, outline=edge, width=2)
    elif kind == "fish":
        draw.ellipse((x0, y0 + h * 0.25, x1 - w * 0.2, y1 - h * 0.25), fill=main, outline=edge, width=3)
        draw.polygon([(x1 - w * 0.25, cy), (x1, y0 + h * 0.25), (x1, y1 - h * 0.25)], fill=main, outline=edge)
    elif kind == "corn":
        draw.ellipse((x0 + w * 0.25, y0, x1 - w * 0.25, y1), fill=main, outline=edge, width=3)
    elif kind == "sticks":
        for i in range(4):
            sx = x0 + w * (0.2 + 0.18 * i)
            draw.line((sx, y1, sx + w * 0.05, y0), fill=main, width=int(max(3, w * 0.08)))
    elif kind == "egg":
        draw.ellipse((x0, y0 + h * 0.1, x1, y1 - h * 0.1), fill=(255, 255, 250, 255), outline=(200, 200, 200,
                     255), width=2)
        draw.ellipse((cx - w * 0.2, cy - h * 0.2, cx + w * 0.2, cy + h * 0.2), fill=main)
    elif kind == "coconut":
        draw.ellipse(box, fill=(130, 90, 50, 255), outline=(80, 50, 30, 255), width=3)
        draw.ellipse((x0 + w * 0.2, y0 + h * 0.1, x1 - w * 0.2, y0 + h * 0.4), fill=(250, 250, 240, 255))
    elif kind == "puff":
        draw.ellipse((x0, y0 + h * 0.2, x1, y1), fill=main, outline=edge, width=3)
        draw.ellipse((x0 + w * 0.2, y0, x1 - w * 0.2, y0 + h * 0.5), fill=main, outline=edge, width=3)
    else:  # steak and anything else: a rounded piece
        draw.rounded_rectangle((x0, y0 + h * 0.2, x1, y1 - h * 0.1), radius=int(h * 0.3), fill=main,
                               outline=edge, width=3)
    # Toppings: a band of each over the top of the base.
    for i, t in enumerate(toppings[:3]):
        ty = y0 + h * (0.3 + 0.15 * i)
        draw.rounded_rectangle((x0 + w * 0.2, ty, x1 - w * 0.2, ty + h * 0.12), radius=5, fill=t,
                               outline=darker(t, 0.6), width=1)


def dish_parts(name):
    ws = [w.lower() for w in words(name) if not re.fullmatch(r"Lv|\d+", w)]
    base = None
    for key, kind in BASES:
        if key in ws or any(w.startswith(key) for w in ws):
            base = (key, kind)
            break
    if base is None:
        base = (ws[-1] if ws else name.lower(), "piece")
    main = food_colour(base[0], hsv(hue_of(name), 0.5, 0.85)[:3])
    toppings = [food_colour(w, hsv(hue_of(w), 0.6, 0.9)[:3]) for w in ws if not w.startswith(base[0])]
    return base[1], main, toppings


def draw_food(name, size=96):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    kind, main, toppings = dish_parts(name)
    food_shape(d, kind, (8, 8, size - 8, size - 8), main, toppings)
    return img


STATION_WORDS = ("Toaster", "Grill", "Oven", "Pot", "Machine", "Fryer", "Pan", "Press", "Cooler", "Fountain",
                 "Maker", "Steamer", "Board", "Urn", "Barrel", "Shaker", "Blender", "Chiller", "Tureen", "Station",
                 "Iron", "Dispenser", "Body", "Mould", "Peel", "Mouth", "Fan", "Matcha", "TeaPot", "Blender",
                 "ShavedIce", "Kulfi", "Wine", "Puff", "Roast", "Waffle", "Dessert", "Cocoa", "Juice", "Soda")


def draw_station(name, size=128, with_label=True, opening=True):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    body = hsv(hue_of(nice(name)), 0.35, 0.75)
    rounded(d, (6, 14, size - 6, size - 6), 14, body, darker(body, 0.5), 4)
    if opening:
        d.rounded_rectangle((20, 26, size - 20, size * 0.55), radius=8, fill=(45, 40, 40, 255))
    level = re.search(r"Lv(\d)$", name)
    if level:
        for i in range(int(level.group(1))):
            cx = 22 + i * 16
            d.regular_polygon((cx, size - 16, 6), 5, fill=(255, 215, 0, 255))
    if with_label:
        label(d, (12, size * 0.6, size - 12, size - 22 if level else size - 12), nice(name), max_px=20)
    return img


def draw_tray(name, size=112):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    rounded(d, (4, 20, size - 4, size - 10), 12, (150, 110, 70, 255), (90, 60, 35, 255), 4)
    ingredient = re.sub(r"(Tray|Raw|Buns?|Dispenser)?(Lv)?\d*$", "", name) or name
    ingredient = re.sub(r"Tray$", "", ingredient)
    kind, main, toppings = dish_parts(ingredient)
    food_shape(d, kind if kind != "piece" else "piece", (22, 14, size - 22, size * 0.68), main, toppings)
    label(d, (6, size * 0.68, size - 6, size - 12), nice(ingredient), max_px=18)
    return img


def draw_vessel(name, size=96):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    low = name.lower()
    if "glass" in low or "cup" in low or "mug" in low or "bottle" in low:
        d.polygon([(20, 12), (size - 20, 12), (size - 28, size - 8), (28, size - 8)], fill=(220, 240, 250, 160),
                  outline=(150, 180, 200, 255))
    elif "bowl" in low:
        d.chord((8, -10, size - 8, size - 10), 0, 180, fill=(250, 250, 250, 255), outline=(160, 160, 160, 255),
                width=3)
    else:
        d.ellipse((4, 22, size - 4, size - 14), fill=(250, 250, 250, 255), outline=(170, 170, 180, 255), width=4)
        d.ellipse((20, 32, size - 20, size - 24), outline=(215, 215, 225, 255), width=3)
    return img


def draw_counter(name):
    w, h = 640, 192
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    wood = hsv(28 + hue_of(name) % 20, 0.55, 0.68)
    rounded(d, (2, 2, w - 2, h - 2), 30, wood, darker(wood, 0.5), 8)
    d.rectangle((16, 20, w - 16, 30), fill=darker(wood, 0.8))
    return img


def draw_customer(name, mood, size=128):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    shirt = hsv(hue_of(name), 0.55, 0.8)
    faces = {"happy": (120, 210, 110), "discomfort": (250, 200, 80), "frustrating": (235, 90, 70)}
    skin = faces.get(mood, (245, 205, 170)) + (255,)
    d.rounded_rectangle((size * 0.2, size * 0.52, size * 0.8, size - 2), radius=18, fill=shirt,
                        outline=darker(shirt, 0.5), width=3)
    d.ellipse((size * 0.25, size * 0.06, size * 0.75, size * 0.56), fill=skin, outline=darker(skin, 0.6), width=3)
    ex = (size * 0.4, size * 0.6)
    for x in ex:
        d.ellipse((x - 4, size * 0.25, x + 4, size * 0.33), fill=(40, 30, 30, 255))
    mouth = (size * 0.38, size * 0.36, size * 0.62, size * 0.48)
    if mood == "happy":
        d.arc(mouth, 10, 170, fill=(60, 30, 30, 255), width=4)
    elif mood == "frustrating":
        d.arc((mouth[0], mouth[1] + 8, mouth[2], mouth[3] + 8), 200, 340, fill=(60, 30, 30, 255), width=4)
        d.line((size * 0.33, size * 0.2, size * 0.45, size * 0.24), fill=(60, 30, 30, 255), width=3)
        d.line((size * 0.67, size * 0.2, size * 0.55, size * 0.24), fill=(60, 30, 30, 255), width=3)
    elif mood == "discomfort":
        d.line((mouth[0], mouth[1] + 8, mouth[2], mouth[1] + 4), fill=(60, 30, 30, 255), width=4)
    else:
        d.line((mouth[0] + 4, mouth[1] + 6, mouth[2] - 4, mouth[1] + 6), fill=(60, 30, 30, 255), width=3)
    return img


def draw_coin(colour, symbol, size=64):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse((3, 3, size - 3, size - 3), fill=colour, outline=darker(colour, 0.55), width=4)
    label(d, (8, 8, size - 8, size - 8), symbol, (255, 255, 255, 255), max_px=30)
    return img


def draw_ruby(size=64, label_text=None):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size
    d.polygon([(s * 0.5, s * 0.95), (s * 0.05, s * 0.38), (s * 0.25, s * 0.1), (s * 0.75, s * 0.1),
               (s * 0.95, s * 0.38)], fill=(220, 30, 70, 255), outline=(130, 10, 40, 255))
    d.polygon([(s * 0.3, s * 0.38), (s * 0.5, s * 0.15), (s * 0.7, s * 0.38), (s * 0.5, s * 0.7)],
              fill=(250, 110, 140, 255))
    if label_text:
        label(d, (2, s * 0.55, s - 2, s - 2), label_text, max_px=16)
    return img


def draw_heart(size=64):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size
    d.ellipse((s * 0.08, s * 0.12, s * 0.52, s * 0.56), fill=(230, 50, 80, 255))
    d.ellipse((s * 0.48, s * 0.12, s * 0.92, s * 0.56), fill=(230, 50, 80, 255))
    d.polygon([(s * 0.1, s * 0.42), (s * 0.9, s * 0.42), (s * 0.5, s * 0.92)], fill=(230, 50, 80, 255))
    return img


def draw_key(size=64):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    gold = (250, 200, 40, 255)
    d.ellipse((4, 4, 30, 30), outline=gold, width=7)
    d.line((26, 26, 58, 58), fill=gold, width=8)
    d.line((46, 46, 54, 38), fill=gold, width=6)
    return img


def draw_badge(name, colour, text, size=80, shape="circle"):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    if shape == "circle":
        d.ellipse((3, 3, size - 3, size - 3), fill=colour, outline=darker(colour, 0.5), width=4)
    else:
        rounded(d, (3, 3, size - 3, size - 3), 16, colour, darker(colour, 0.5), 4)
    label(d, (8, 8, size - 8, size - 8), text, max_px=28)
    return img


def draw_button(name, colour, w=192, h=80):
    # Mid-toned: white labels read on it and a widget's own tint still shows.
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rounded(d, (2, 2, w - 2, h - 2), 22, colour, darker(colour, 0.55), 5)
    return img


def draw_panel(name, w=512, h=384, colour=(250, 236, 205, 255)):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rounded(d, (2, 2, w - 2, h - 2), max(12, min(w, h) // 8), colour, (150, 100, 60, 255), max(4, min(w, h) // 40))
    return img


def draw_bar(colour, w=256, h=32):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), fill=colour)
    d.rectangle((0, 0, w - 1, h * 0.35), fill=tuple(int(c + (255 - c) * 0.35) for c in colour[:3]) + (255,))
    return img


def draw_clock(colour, size=64):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse((2, 2, size - 2, size - 2), fill=colour, outline=darker(colour, 0.5), width=4)
    d.line((size / 2, size / 2, size / 2, 12), fill=(255, 255, 255, 255), width=4)
    d.line((size / 2, size / 2, size - 18, size / 2), fill=(255, 255, 255, 255), width=4)
    return img


def draw_star_fx(colour=(255, 240, 120, 255), size=96):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    d.regular_polygon((size / 2, size / 2, size * 0.45), 5, fill=colour, outline=(230, 170, 30, 255))
    return img


def draw_hand(size=96):
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    skin = (250, 215, 180, 255)
    d.rounded_rectangle((30, 6, 50, 60), radius=10, fill=skin, outline=(150, 110, 80, 255), width=3)
    d.rounded_rectangle((24, 42, 84, 90), radius=18, fill=skin, outline=(150, 110, 80, 255), width=3)
    return img


def draw_level_button(name, size=96):
    colours = {"Current": (250, 180, 40), "Focus": (255, 230, 120), "Locked": (150, 150, 150),
               "Played": (110, 190, 90), "On": (250, 200, 40), "Off": (170, 170, 170)}
    colour = next((c for k, c in colours.items() if k in name), (200, 160, 120)) + (255,)
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    if "Plate" in name:
        d.ellipse((4, 4, size - 4, size - 4), fill=(250, 250, 250, 255), outline=colour, width=6)
    elif name.startswith("Win"):
        d.regular_polygon((size / 2, size / 2, size * 0.45), 5, fill=colour, outline=darker(colour, 0.6))
    else:
        d.ellipse((4, 4, size - 4, size - 4), fill=colour, outline=darker(colour, 0.5), width=5)
        if "Locked" in name:
            d.rounded_rectangle((size * 0.35, size * 0.45, size * 0.65, size * 0.7), radius=4, fill=(80, 80, 80,
                                255))
            d.arc((size * 0.38, size * 0.28, size * 0.62, size * 0.55), 180, 360, fill=(80, 80, 80, 255), width=5)
    return img


def draw_stage(skeleton, animation, info):
    """A skeleton's stage: over its own body sprite, only the food and the
    signs of its state; without one, the whole station or figure."""
    anims = info["animations"]
    low = skeleton.lower()
    if skeleton.startswith("Customer") or skeleton == "Chef":
        mood = {"happy": "happy", "happy_out": "happy", "discomfort": "discomfort",
                "frustrating": "frustrating"}.get(animation, "calm")
        return draw_customer(skeleton, mood)
    stations = {"lv1", "lv2", "lv3", "lv4", "doing", "on", "off", "idle_2", "idle_binh"}
    if not (set(anims) & stations) or low in ("trashbin", "aeroplane", "flyingkey", "key", "hand", "box"):
        return draw_misc_stage(skeleton, animation)
    size = 128
    if info["body"]:
        img = canvas(size, size)
    else:
        img = draw_station(skeleton, size, with_label=True)
    d = ImageDraw.Draw(img)
    burns = info["burns"]
    stage = {"lv1": "cook", "doing": "cook", "off": "cook", "lv2": "ready", "on": "ready",
             "lv3": "burned" if burns else "ready", "lv4": "burned" if burns else "ready"}.get(animation, "empty")
    if skeleton.endswith("Body"):
        stage = "cook" if stage == "cook" else "empty"
    if stage == "empty":
        return img
    kind, main, toppings = dish_parts(re.sub(r"\d+$", "", skeleton))
    food_box = (30, 18, size - 30, 76)
    if stage == "cook":
        pale = tuple(int(c + (255 - c) * 0.45) for c in main[:3]) + (255,)
        food_shape(d, kind, food_box, pale, [])
        for i in range(3):  # heat rising
            x = 40 + i * 24
            d.arc((x - 8, 0, x + 8, 20), 90, 270, fill=(255, 255, 255, 230), width=3)
        d.rounded_rectangle((20, 84, size - 20, 110), radius=10, fill=(240, 140, 30, 235))
        label(d, (22, 84, size - 22, 110), "COOKING", max_px=16)
    elif stage == "ready":
        food_shape(d, kind, food_box, main, toppings)
        d.rounded_rectangle((20, 84, size - 20, 110), radius=10, fill=(60, 170, 70, 240))
        label(d, (22, 84, size - 22, 110), "READY", max_px=18)
    else:
        food_shape(d, kind, food_box, (55, 45, 40, 255), [])
        for i in range(3):  # smoke
            x = 40 + i * 24
            d.ellipse((x - 9, 0, x + 9, 18), fill=(90, 90, 90, 200))
        d.rounded_rectangle((20, 84, size - 20, 110), radius=10, fill=(30, 30, 30, 240))
        label(d, (22, 84, size - 22, 110), "BURNED", (255, 120, 90, 255), max_px=16)
    return img


def draw_misc_stage(skeleton, animation):
    low = skeleton.lower()
    if low == "trashbin":
        img = canvas(112, 112)
        d = ImageDraw.Draw(img)
        d.polygon([(24, 30), (88, 30), (80, 108), (32, 108)], fill=(120, 130, 140, 255), outline=(60, 65, 70, 255))
        lid = (18, 14, 94, 30) if animation != "on" else (30, 0, 104, 16)
        d.rounded_rectangle(lid, radius=6, fill=(90, 100, 110, 255))
        return img
    if "key" in low:
        return draw_key(96)
    if low == "hand":
        return draw_hand()
    if low == "box":
        img = draw_badge(skeleton, (200, 120, 60, 255), "", 96, "box")
        return img
    if "banner" in low:
        img = draw_panel(skeleton, 256, 96, (250, 200, 60, 255))
        label(ImageDraw.Draw(img), (16, 10, 240, 86), "You win!" if "Win" in skeleton else "Try again", (90, 50,
              20, 255), max_px=34, shadow=False)
        return img
    if "loading" in low:
        img = canvas(64, 64)
        ImageDraw.Draw(img).arc((4, 4, 60, 60), 0, 270, fill=(255, 255, 255, 255), width=8)
        return img
    if low == "aeroplane":
        img = canvas(96, 64)
        d = ImageDraw.Draw(img)
        d.ellipse((4, 22, 92, 42), fill=(240, 240, 245, 255), outline=(120, 120, 130, 255), width=2)
        d.polygon([(40, 30), (60, 30), (44, 4)], fill=(200, 60, 60, 255))
        d.polygon([(40, 34), (60, 34), (44, 60)], fill=(200, 60, 60, 255))
        return img
    return draw_station(skeleton, 128, with_label=True, opening=False)


# ---- kinds by name ----------------------------------------------------------------------------

def draw(name):
    low = name.lower()
    m = re.fullmatch(r"machine_(\d+)_(\d)", name)
    if m:
        return draw_station("Station Lv" + m.group(2), 128, with_label=False)
    m = re.fullmatch(r"ingredient_(\d+)_(\d)", name)
    if m:
        img = draw_tray("Ingredient", 112)
        d = ImageDraw.Draw(img)
        for i in range(int(m.group(2))):
            d.regular_polygon((18 + i * 16, 12, 7), 5, fill=(255, 215, 0, 255))
        return img
    m = re.fullmatch(r"booster_(\d+)(_locked)?", name)
    if m:
        text = {"100000": "No burn", "110000": "x2 Coin", "120000": "Fast", "130000": "Auto"}.get(m.group(1), "?")
        return draw_badge(name, (120, 120, 120, 255) if m.group(2) else (90, 130, 230, 255), text)
    if name in ("Coin", "RewardGold", "GoalGold", "ObjectiveGold"):
        return draw_coin((250, 190, 30, 255), "$")
    if name == "CoinDouble":
        return draw_coin((250, 190, 30, 255), "x2")
    if name in ("Ruby", "RewardRuby", "ruby_icon"):
        return draw_ruby()
    if name == "DailyBigRuby":
        return draw_ruby(96)
    if name.startswith("RubyPack"):
        return draw_ruby(96, "Pack " + str(int(name[-1]) + 1))
    if name in ("Heart", "GoalHeart", "ObjectiveHeart"):
        return draw_heart()
    if name in ("GoalDish", "ObjectiveDish", "Dish", "Food", "StationFood"):
        return draw_food("Dish Plate")
    if name in ("Key",):
        return draw_key()
    if name == "RewardUnlimitedEnergy":
        return draw_badge(name, (60, 170, 240, 255), "\u221e")
    if name in ("Tick", "tick", "AdsRewardTick"):
        return draw_badge(name, (70, 180, 80, 255), "\u2713")
    if name == "Cross":
        return draw_badge(name, (220, 60, 50, 255), "\u2717")
    if name in ("Plus", "plus"):
        return draw_badge(name, (70, 180, 80, 255), "+", 64)
    if name.startswith("StarPlate"):
        return draw_level_button("WinPlate" + ("Off" if "Locked" in name else "On"), 80)
    if name in ("Lock", "OvenLocked", "BoosterLocked"):
        return draw_level_button("LevelLocked")
    if name.startswith("Level") or re.fullmatch(r"Win(Plate)?(On|Off)", name):
        return draw_level_button(name)
    if name in ("Clock", "ClockDerodir", "LimitClock", "LimitTime"):
        return draw_clock((60, 170, 90, 255))
    if name == "ClockHolding":
        return draw_clock((240, 180, 30, 255))
    if name == "ClockBurning":
        return draw_clock((220, 50, 40, 255))
    if name in ("LimitCustomer", "LimitCustomers"):
        return draw_customer("Limit", "calm", 64)
    if name.startswith(("Condition", "No")) or name in ("ConditionIcon", "Shield"):
        text = {"ConditionNoBurn": "No burn", "NoBurn": "No burn", "ConditionNoThrow": "No bin",
                "NoThrow": "No bin", "ConditionNoLeave": "All served", "NoUnserved": "All served",
                "NoCustomerLost": "All served"}.get(name, nice(name))
        return draw_badge(name, (200, 70, 60, 255), text)
    if name in ("ObjectiveIcon", "LimitIcon"):
        return draw_badge(name, (90, 130, 230, 255), "")
    if name.startswith(("Item", "Booster")) or name in ("AntiOverCook", "InstantCook", "AutoServe", "DoubleCoin",
                                                         "AddCustomers", "AddSeconds", "SecondChance", "Pudding"):
        base = name.replace("Item", "").replace("Booster", "")
        text = {"AntiOverCook": "No burn", "InstantCook": "Fast", "AutoServe": "Auto", "DoubleCoin": "x2 Coin",
                "ExtraCustomers": "+Guests", "AddCustomers": "+Guests", "ExtraSeconds": "+Time",
                "AddSeconds": "+Time", "SecondChance": "2nd try", "Pudding": "Pudding",
                "IceCream": "Ice cream"}.get(base, nice(base))
        return draw_badge(name, (90, 130, 230, 255), text)
    if name in ("ObjectiveBar",):
        return draw_bar((90, 200, 80, 255))
    if name in ("ComboBar",):
        return draw_bar((240, 140, 40, 255))
    if name in ("EnergyBar",):
        return draw_bar((60, 170, 240, 255))
    if name.startswith("Bar"):
        colour = {"BarPlenty": (80, 200, 80), "BarMiddling": (240, 200, 40), "BarLittle": (230, 70, 50)}[name]
        return draw_bar(colour + (255,), 128, 24)
    if name in ("Button", "PlayButton", "RestaurantButton", "ZonesButton", "SwitchZone", "Recommend", "VyxAdsIcon"):
        colour = {"PlayButton": (80, 170, 90), "ZonesButton": (70, 140, 210), "SwitchZone": (70, 140, 210),
                  "RestaurantButton": (215, 170, 120)}.get(name, (90, 140, 200)) + (255,)
        return draw_button(name, colour)
    if name in ("PanelBoard", "DetailPanel", "KeyPanel", "ComingSoon", "OrderBoard"):
        return draw_panel(name, 160 if name == "OrderBoard" else 512, 96 if name == "OrderBoard" else 384)
    if "Banner" in name or name == "ExtraJobMark":
        img = draw_panel(name, 256, 80, (250, 200, 60, 255))
        return img
    if name in ("Sparkle", "BoxOpenFx", "KeyLevelFx", "UnlockEffect", "Dot"):
        return draw_star_fx((255, 80, 60, 255) if name == "Dot" else (255, 240, 120, 255), 48 if name == "Dot"
                            else 96)
    if name in ("Hand", "hand"):
        return draw_hand()
    if name == "LoadingWheel":
        return draw_misc_stage("Loading", "")
    if name in ("Globe", "Sea"):
        img = canvas(512, 512)
        ImageDraw.Draw(img).ellipse((4, 4, 508, 508), fill=(60, 140, 220, 255), outline=(30, 80, 150, 255), width=10)
        return img
    if name.startswith("Island"):
        img = canvas(128, 96)
        ImageDraw.Draw(img).ellipse((4, 10, 124, 92), fill=(110, 190, 90, 255), outline=(200, 180, 120, 255),
                                    width=6)
        return img
    if name == "Cloud":
        img = canvas(128, 72)
        d = ImageDraw.Draw(img)
        for box in ((4, 24, 64, 68), (34, 4, 98, 64), (64, 24, 124, 68)):
            d.ellipse(box, fill=(255, 255, 255, 230))
        return img
    if re.fullmatch(r"Restaurant\d+", name):
        img = draw_panel(name, 192, 144, hsv(hue_of(name), 0.35, 0.9))
        label(ImageDraw.Draw(img), (10, 10, 182, 134), "Restaurant " + name[10:], (80, 50, 30, 255), 26, False)
        return img
    if name == "KeyBox" or name == "RewardItemBox" or name in ("PieBinClosed", "PieBinOpen"):
        return draw_badge(name, (200, 120, 60, 255), "", 96, "box")
    if "Counter" in name or name == "Counter":
        return draw_counter(name)
    if name in ("Chair",):
        img = canvas(96, 64)
        d = ImageDraw.Draw(img)
        rounded(d, (6, 6, 90, 58), 14, (170, 90, 60, 255), (100, 50, 30, 255), 4)
        return img
    if name in ("Tray",):
        return draw_vessel("Plate")
    if re.search(r"(Plate|Bowl|Cup|Glass|Mug)(Lv\d)?$", name) and not name.startswith("Pizza"):
        return draw_vessel(name)
    if name.startswith("PizzaPlate"):
        img = draw_vessel("Plate")
        food_shape(ImageDraw.Draw(img), "disc", (22, 30, 74, 76), (240, 200, 120, 255), [])
        return img
    m = re.fullmatch(r"Pie(Raw|Cooked|Burned|)(Lv)?(\d)", name)
    if m:
        colour = {"Raw": (245, 215, 170), "Cooked": (210, 140, 60), "Burned": (55, 45, 40), "": (210, 140, 60)}
        img = canvas(96, 96)
        food_shape(ImageDraw.Draw(img), "cake", (10, 12, 86, 86), colour[m.group(1)] + (255,), [])
        return img
    if re.search(r"Tray(Lv)?\d*$", name) or re.search(r"(Raw|Dispenser)Lv\d$", name) or name in ("HotDogBuns",
                                                                                                  "BurgerBuns"):
        return draw_tray(name)
    if name.endswith(("Lv1", "Lv2", "Lv3")) and any(w in name for w in STATION_WORDS):
        return draw_station(name)
    if any(name.endswith(w) or name.startswith(w) for w in STATION_WORDS) and not re.search(
            r"Lv\d$", name) and name not in ("Waffle", "Puff", "Roast", "Juice", "Soda", "Wine", "Matcha", "Kulfi",
                                            "Cocoa", "Dessert", "Dessert1", "Dessert2"):
        return draw_station(name)
    if re.search(r"Lv\d$", name):  # an ingredient's pictures by level (BunLv1, JamLv2, ...)
        return draw_tray(name)
    return draw_food(name)


def png_bytes(img):
    # A palette keeps the files small; the alpha channel goes through the palette.
    q = img.quantize(colors=48, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    out = io.BytesIO()
    q.save(out, "PNG", optimize=True)
    return out.getvalue()


def wanted():
    names, skeletons = collect()
    art = {}
    for name in sorted(names):
        art[name] = lambda n=name: draw(n)
    for skel, info in sorted(skeletons.items()):
        for anim in sorted(info["animations"]):
            art[f"{skel}_{anim}"] = lambda s=skel, a=anim, i=info: draw_stage(s, a, i)
        # What it shows before it plays anything, or when it plays nothing.
        if skel not in art:
            art[skel] = lambda s=skel, i=info: draw_stage(s, "idle", i)
    return art


def main():
    check = "--check" in sys.argv[1:]
    art = wanted()
    OUT.mkdir(parents=True, exist_ok=True)
    stale, written = [], 0
    for name, make in art.items():
        path = OUT / (name + ".png")
        path.parent.mkdir(parents=True, exist_ok=True)
        data = png_bytes(make())
        if path.exists() and path.read_bytes() == data:
            continue
        if check:
            stale.append(name)
        else:
            path.write_bytes(data)
            written += 1
    extra = sorted(p for p in OUT.glob("*.png") if p.stem not in art)
    if check:
        for name in stale:
            print("missing or out of step: " + name + ".png")
        for p in extra:
            print("not used: " + p.name)
        return 1 if stale or extra else 0
    for p in extra:
        p.unlink()
    print(f"{len(art)} sprites, {written} written, {len(extra)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
