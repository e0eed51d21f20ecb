#!/usr/bin/env python3
"""Writes the level definitions of restaurants 1 to 17 (assets/LevelsData/level_<chapter>_<id>.json).

Run from anywhere, with the plain python3 standard library:

    python3 tools/levelgen.py           # (re)writes the files
    python3 tools/levelgen.py --check   # writes nothing; exits 1 when a file is missing or differs

The output is deterministic: the same restaurant definitions always give the same bytes. Level counts,
sections and unlock levels come from assets/RestaurantsData/res_config_<n>.json; the dishes, which no asset
lists, are the menu below (the content check's kMenus holds the same recipes). Restaurant 1, where every
player starts, is tuned level by level in the small table FIRST_RESTAURANT (what each level asks for, its limit
and its condition); waves, objectives and food shares come from the same rules as everywhere else.

The choices, per restaurant of N levels and sections ending at levelProgressLock:
- key 2 on the first level of every section from the second on;
- gold on levels 1-5, tutorial levels, section openers, the last level and odd levels; otherwise hearts on
  levels divisible by 4 and dishes on the rest;
- customers as the limit up to the first section's end, then the clock, except for hearts (counted per customer);
- six wave strings on tutorial levels and from the third section on (the second three are the busier ones, and
  are played once the player has reached level 12 of the restaurant);
- customer-limited passes have exactly `limit` customers, and their waves hold enough dishes for the objective;
- no "no customer unserved" condition in a restaurant's first third, nor on its clocked levels;
- customers 5 s apart (4 s in the last pass) in a restaurant's first third, 4 s in its second, 3 s in its last,
  but on tutorial levels, restaurant 1's hand-tuned first levels and passes with "no customer unserved";
- the objectives follow the difficulty curve measured by tools/balance (tools/balance_measure.json, see MEASURE):
  the waves are made from the rules above alone, so a new measure changes only the objectives.
"""

import hashlib
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESTAURANTS = os.path.join(ROOT, "assets", "RestaurantsData")
LEVELS = os.path.join(ROOT, "assets", "LevelsData")
FIRST_CHAPTER, LAST_CHAPTER = 1, 17

# Orderable dishes per chapter: id and ingredient ids in the order they are added. A dish's type (its wave
# digit) is its number of ingredients. Bases that are never ordered (flatbread, dough, buns) are left out.
MENUS = {
    1: [(1100, [1100]), (1105, [1100, 5]), (1115, [1100, 5, 10]), (1000, [1000]), (1130, [1100, 30]),
        (1165, [1100, 30, 35])],
    2: [(16841, [16800, 41]), (16842, [16800, 42]), (16884, [16800, 41, 43]), (16885, [16800, 42, 43])],
    3: [(17044, [17000, 44]), (17089, [17000, 44, 45]), (17090, [17000, 44, 46]), (17135, [17000, 44, 45, 46]),
        (17900, [17900])],
    4: [(18900, [18900]), (18800, [18800]), (18100, [18100]), (18147, [18100, 47])],
    5: [(7100, [7100]), (7148, [7100, 48]), (7400, [7400]), (7449, [7400, 49]), (7700, [7700]), (7750, [7700, 50])],
    6: [(8100, [8100]), (8151, [8100, 51]), (8400, [8400]), (8700, [8700]), (8752, [8700, 52])],
    7: [(9000, [9000]), (9053, [9000, 53]), (9300, [9300]), (9600, [9600]), (9654, [9600, 54]),
        (9710, [9600, 54, 56]), (9950, [9950]), (9855, [9800, 55])],
    8: [(10157, [10100, 57]), (10215, [10100, 57, 58]), (10400, [10400]), (10700, [10700])],
    9: [(2106, [2100, 6]), (2113, [2100, 6, 7]), (2114, [2100, 6, 8]), (2121, [2100, 6, 7, 8]), (2000, [2000]),
        (2300, [2300]), (2231, [2200, 31]), (2263, [2200, 31, 32])],
    10: [(3112, [3112]), (3126, [3112, 14]), (3100, [3100]), (3111, [3100, 11]), (3125, [3100, 11, 14]),
         (3000, [3000]), (3300, [3300]), (3216, [3200, 16]), (3233, [3200, 16, 17]), (3251, [3200, 16, 17, 18])],
    11: [(4100, [4100]), (4159, [4100, 59]), (4219, [4100, 59, 60]), (4400, [4400]), (4461, [4400, 61]),
         (4700, [4700])],
    12: [(5100, [5100]), (5400, [5400]), (5462, [5400, 62]), (5525, [5400, 62, 63]), (5700, [5700])],
    13: [(6100, [6100]), (6164, [6100, 64]), (6229, [6100, 64, 65]), (6400, [6400]), (6466, [6400, 66]),
         (6700, [6700])],
    14: [(11100, [11100]), (11167, [11100, 67]), (11400, [11400]), (11468, [11400, 68]), (11700, [11700]),
         (11900, [11900])],
    15: [(12169, [12100, 69]), (12239, [12100, 69, 70]), (12400, [12400]), (12900, [12900]), (12700, [12700]),
         (12771, [12700, 71])],
    16: [(13100, [13100]), (13172, [13100, 72]), (13400, [13400]), (13473, [13400, 73]), (13700, [13700]),
         (13774, [13700, 74]), (13900, [13900]), (13975, [13900, 75])],
    17: [(14100, [14100]), (14176, [14100, 76]), (14400, [14400]), (14477, [14400, 77]), (14600, [14600]),
         (14800, [14800]), (14878, [14800, 78]), (14950, [14950])],
}

# Levels played in a tutorial scene. Their spawner drops the last token of the wave for the scripted customer,
# and only does so when a level has six wave strings.
TUTORIALS = {
    1: {1, 8, 10, 13}, 2: {1, 5}, 3: {1, 16}, 4: {1, 21}, 5: {1, 5, 15}, 6: {1, 5, 15}, 7: {1, 8, 30}, 8: {1, 5}, 9: {1, 3},
    10: {1, 5, 11}, 11: {1, 3}, 12: {1, 8}, 13: {1}, 14: {1, 3}, 15: {1, 5, 18}, 16: {1}, 17: {1},
}

GOLD, HEARTS, DISHES = 1, 2, 3
SECONDS, CUSTOMERS = 1, 2
PASS_SCALE = (1.0, 1.15, 1.3)
# Share of a wave's gold (or dishes) a customer-limited pass asks for, and the most a later pass may ask.
WAVE_SHARE, WAVE_SHARE_MAX = 0.75, 0.85
# Share of what a time-limited pass could earn if every customer arriving at the interval were served.
TIME_SHARE = 0.55
HEART_SHARE = 0.6

# Restaurant 1, level by level: what it asks for (G gold, H hearts, D dishes), its limit (C customers per pass,
# T seconds), its condition per pass (0 none, 1 no burned food, 2 no thrown food, 3 no customer unserved) and,
# where given, the gold the first pass asks for (the waves then grow until they pay for it). Gold only in the
# first five levels and no condition before level 6; the clock from level 11 on, where the second key is won.
# Levels 1 to 3 pay for the first upgrades of the plates (120) and the toaster (100).
FIRST_RESTAURANT = {
    1: ("G", "C", (6, 6, 7), "000", 45),
    2: ("G", "C", (4, 5, 5), "000", 35),
    3: ("G", "C", (5, 5, 6), "000", 50),
    4: ("G", "C", (6, 6, 7), "000"),
    5: ("G", "C", (6, 7, 7), "000"),
    6: ("G", "C", (7, 7, 8), "011"),
    7: ("H", "C", (7, 7, 8), "000"),
    8: ("G", "C", (6, 7, 7), "000"),
    9: ("D", "C", (7, 8, 8), "022"),
    10: ("G", "C", (7, 8, 8), "000"),
    11: ("G", "T", 90, "111"),
    12: ("H", "C", (8, 8, 9), "033"),
    13: ("G", "T", 90, "000"),
    14: ("D", "T", 95, "222"),
    15: ("G", "T", 100, "001"),
    16: ("H", "C", (8, 9, 9), "333"),
    17: ("G", "T", 100, "011"),
    18: ("D", "T", 105, "000"),
    19: ("G", "T", 105, "222"),
    20: ("H", "C", (9, 9, 10), "111"),
    21: ("G", "T", 110, "000"),
    22: ("D", "T", 110, "333"),
    23: ("G", "T", 110, "022"),
    24: ("H", "C", (9, 10, 10), "111"),
    25: ("G", "T", 115, "003"),
    26: ("D", "T", 115, "222"),
    27: ("H", "C", (10, 10, 11), "011"),
    28: ("G", "T", 120, "333"),
    29: ("D", "T", 120, "022"),
    30: ("G", "T", 120, "111"),
}
# Patience of the first levels, while the player learns the kitchen.
FIRST_LEVELS_WAIT = [40, 35, 30]

# The difficulty curve. tools/balance measures what every level earns (gold, hearts, dishes served) when the
# scripted player plays it on the record the campaign player had on reaching it, quick (0.25 s reaction) and
# slow (1.0 s), at two seeds, and writes it to MEASURE with what the campaign player's own first attempt
# earned. The first pass's objective is then sized from those figures: at most QUICK_SHARE of the quick
# player's worst figure, so that the quick player (and the campaign player) always wins; in a restaurant's
# first EASY_END of levels at most EASY_SHARE of the slow player's worse seed (the slow player wins too);
# after that from RAMP_FROM of the slow player's worse seed growing evenly to HARD_SHARE of its better seed
# at the last level, so that the slow player wins less and less. Customers also come faster in each third
# (customer_intervals), which a quick player keeps up with and a slow one does not. Levels without a measure
# (and restaurant 1's first levels, played on a record without upgrades) keep the objective of the rules
# below.
MEASURE = os.path.join(ROOT, "tools", "balance_measure.json")
QUICK, SLOW = "0.25", "1"
QUICK_SHARE = 0.88
EASY_END, EASY_SHARE, HARD_SHARE = 1 / 3, 0.9, 1.05
RAMP_FROM = 1.0
# Hearts are few, and a slow player's count varies from one record to the next by one or two.
EASY_HEARTS_SHARE = 0.7
# Restaurant 1's levels up to here are tuned by hand for a player without upgrades.
FIRST_RESTAURANT_KEPT = 19
MIN_INTERVAL = 3


class Random:
    """splitmix64: tiny, and its sequence never changes with the Python version."""

    def __init__(self, *seed):
        self.state = 0
        for part in seed:
            self.state = (self.state * 1000003 + part) & 0xFFFFFFFFFFFFFFFF
            self.next()

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def chance(self, p):
        return self.next() % 10000 < int(p * 10000)

    def below(self, n):
        return self.next() % n

    def weighted(self, choices):
        total = sum(w for _, w in choices)
        pick = self.below(total)
        for value, weight in choices:
            if pick < weight:
                return value
            pick -= weight
        raise AssertionError("no weights")


def round_half_up(x):
    return int(math.floor(x + 0.5))


def round5(x):
    return max(5, 5 * round_half_up(x / 5))


class Restaurant:
    def __init__(self, record):
        self.chapter = record["id"]
        self.lock = record["levelProgressLock"]
        self.levels = self.lock[-1]
        self.unlock = {g["id"]: g["unlock"] for g in record["ingredients"]}
        self.gold = {g["id"]: g["golds"][0] for g in record["ingredients"]}
        self.dishes = []
        for order, (dish, ingredients) in enumerate(MENUS[self.chapter]):
            missing = [i for i in ingredients if i not in self.unlock]
            if missing or sum(ingredients) != dish:
                sys.exit(f"levelgen: dish {dish} of chapter {self.chapter} does not match its restaurant "
                         f"(missing {missing}, ingredients add up to {sum(ingredients)})")
            self.dishes.append({
                "id": dish, "type": len(ingredients), "order": order,
                "unlock": max(self.unlock[i] for i in ingredients),
                "gold": sum(self.gold[i] for i in ingredients),
            })
        self.time_from = self.lock[0] + 1  # about a third in: the second section plays against the clock
        self.zone = 1 if self.chapter <= 4 else 2 if self.chapter <= 8 else 3 if self.chapter <= 13 else 4

    def open_dishes(self, level):
        return [d for d in self.dishes if d["unlock"] <= level]

    def section_starts(self):
        return {last + 1 for last in self.lock[:-1]}

    def late(self, level):
        return len(self.lock) > 2 and level > self.lock[1]


def newest(dishes):
    return max(dishes, key=lambda d: (d["unlock"], d["order"]))


def food_percents(dishes, level):
    """The newest dish of every type with a choice gets 60 % just after it opens, then 50 or 40 %."""
    pieces = []
    for t in sorted({d["type"] for d in dishes}):
        of_type = [d for d in dishes if d["type"] == t]
        if len(of_type) < 2:
            continue
        dish = newest(of_type)
        share = 60 if level - dish["unlock"] <= 1 else 50 if level % 2 else 40
        pieces.append((dish["id"], share))
    if not pieces:  # every type has one dish: name the newest, which takes its type whole anyway
        pieces.append((newest(dishes)["id"], 100))
    return "-".join(f"{dish}_{share}" for dish, share in pieces)


def pool_gold(wave, dishes, percents):
    """The gold of a wave's dishes: the order pool follows the shares exactly, so this is what serving it all pays."""
    shares = {int(p.split("_")[0]): int(p.split("_")[1]) for p in percents.split("-")}
    total = 0
    for t in range(1, 5):
        wanted = sum(token.count(str(t)) for token in wave.split("_"))
        of_type = [d for d in dishes if d["type"] == t]
        if not wanted:
            continue
        listed = sum(shares.get(d["id"], 0) for d in of_type)
        unlisted = [d for d in of_type if d["id"] not in shares]
        rest = (100 - listed) / len(unlisted) if unlisted else 0
        added = 0
        for i, d in enumerate(of_type):
            if i == len(of_type) - 1:
                n = max(0, wanted - added)
            else:
                n = int((shares[d["id"]] if d["id"] in shares else rest) / 100 * wanted)
            added += n
            total += n * d["gold"]
    return total


def dish_count(wave):
    return sum(len(token) for token in wave.split("_"))


def type_weights(dishes, level):
    """Types weigh by their dishes; a dish that opened in the last three levels weighs more, to be tried out."""
    types = {}
    for d in dishes:
        fresh = level - d["unlock"] <= 2 and d["unlock"] > 1
        types[d["type"]] = types.get(d["type"], 0) + 2 + (3 if fresh else 0)
    return sorted(types.items())


def make_wave(rng, tokens, dishes, level, progress, busy):
    """A list of customers, each the sorted digits of the dish types it orders; later and busier waves order more."""
    choices = type_weights(dishes, level)
    two = 0.1 + 0.3 * progress + (0.1 if busy else 0.0)
    three = (0.04 + 0.1 * progress + (0.04 if busy else 0.0)) if progress > 0.25 else 0.0
    wave = []
    for _ in range(tokens):
        roll = rng.below(10000) / 10000
        size = 3 if roll < three else 2 if roll < three + two else 1
        wave.append("".join(sorted(str(rng.weighted(choices)) for _ in range(size))))
    # The newest dish's type shows up in every wave, so the station that just opened gets used.
    fresh_type = str(newest(dishes)["type"])
    if not any(fresh_type in token for token in wave):
        wave[rng.below(tokens)] = fresh_type
    return wave


def fill_wave(rng, wave, dishes, level, measure, needed):
    """Adds dishes to the smallest orders until the wave pays for its pass's objective (or every order is full)."""
    choices = type_weights(dishes, level)
    while WAVE_SHARE_MAX * measure("_".join(wave)) < needed:
        smallest = min(len(token) for token in wave)
        if smallest >= 3:
            break
        candidates = [i for i, token in enumerate(wave) if len(token) == smallest]
        i = candidates[rng.below(len(candidates))]
        wave[i] = "".join(sorted(wave[i] + str(rng.weighted(choices))))
    return "_".join(wave)


def scaled(base, rounding):
    return [rounding(base * s) for s in PASS_SCALE]


def customer_intervals(r, level, condition, tutorial):
    """Seconds between customers: 5 (4 in the last pass) in a restaurant's first third, one less in its second
    and two less in its last, so that a slow player falls behind towards the end while a quick one keeps up.
    A pass where one customer lost ends the level keeps the first third's pace: at the faster ones even the
    quick player loses one now and then, and the level becomes a draw. So does a level that teaches a
    station, which a player meets before buying its upgrades."""
    calm = [5, 5, 4]
    if tutorial or (r.chapter == 1 and level <= FIRST_RESTAURANT_KEPT):
        return calm
    third = min(2, 3 * (level - 1) // max(1, r.levels - 1))
    first = 5 - third
    paced = [first, first, max(MIN_INTERVAL, first - 1)]
    return [c if kind == 3 else p for c, p, kind in zip(calm, paced, condition)]


def level_record(r, level):
    dishes = r.open_dishes(level)
    tutorial = level in TUTORIALS.get(r.chapter, set())
    progress = (level - 1) / (r.levels - 1)
    rng = Random(r.chapter, level)

    tuned = FIRST_RESTAURANT.get(level) if r.chapter == 1 else None
    if tuned:
        objective_type = {"G": GOLD, "H": HEARTS, "D": DISHES}[tuned[0]]
        timed = tuned[1] == "T"
    elif level <= 5 or tutorial or level in r.section_starts() or level == r.levels or level % 2:
        objective_type = GOLD
    else:
        objective_type = HEARTS if level % 4 == 0 else DISHES
    if not tuned:
        timed = level >= r.time_from and objective_type != HEARTS
    key = 2 if level in r.section_starts() else 1

    # Limits: customers grow by one every five levels (one more in the last two zones), time by 5 s every
    # three levels of the clock sections; both as restaurant 1's table has them.
    if tuned and timed:
        limit = [tuned[2]] * 3
        tokens = [8] * 3
    elif tuned:
        limit = list(tuned[2])
        tokens = limit
    elif timed:
        seconds = min(90 + 5 * ((level - r.time_from) // 3), 120)
        limit = [seconds] * 3
        tokens = [8 + (1 if r.late(level) else 0)] * 3
    else:
        n = min(5 + level // 5 + (1 if r.zone >= 3 else 0), 10 + (1 if r.zone >= 3 else 0))
        limit = [n, n + level % 2, n + 1]
        tokens = limit

    percents = food_percents(dishes, level)
    six = tutorial or (r.late(level) and r.chapter > 1)
    waves = [make_wave(rng, tokens[i % 3], dishes, level, progress, i >= 3) for i in range(6 if six else 3)]

    def gold(wave):
        return pool_gold(wave, dishes, percents)

    ceiling = [None] * 3
    if objective_type == HEARTS:
        ceiling = [limit[i] - 1 if not timed else None for i in range(3)]
        objective = [min(v, limit[i] - 1) for i, v in enumerate(scaled(HEART_SHARE * limit[0], round_half_up))]
        waves = ["_".join(w) for w in waves]
    elif timed:
        # Waves follow one another until the clock runs out: the objective is a share of what customers
        # arriving at the interval would pay (or order) over the whole time.
        waves = ["_".join(w) for w in waves]
        measure = gold if objective_type == GOLD else dish_count
        per_customer = sum(measure(w) for w in waves) / sum(len(w.split("_")) for w in waves)
        objective = None  # once the interval is known, below
    else:
        # Only the first wave comes: each pass asks for a share of its own wave, which grows orders until it can
        # pay for the pass's objective.
        measure = gold if objective_type == GOLD else dish_count
        rounding = round5 if objective_type == GOLD else round_half_up
        first = [measure("_".join(waves[i])) for i in range(0, len(waves), 3)]
        objective = scaled(tuned[4] if tuned and len(tuned) > 4 else WAVE_SHARE * min(first), rounding)
        waves = [fill_wave(rng, w, dishes, level, measure, objective[i % 3]) for i, w in enumerate(waves)]
        ceiling = [WAVE_SHARE_MAX * min(measure(w) for w in waves[i::3]) for i in range(3)]
        ceiling = [5 * int(c // 5) if objective_type == GOLD else int(c) for c in ceiling]
        objective = [min(o, c) for o, c in zip(objective, ceiling)]

    # Conditions from level 6 on, about two levels in five, never while a tutorial teaches a station.
    condition = [0, 0, 0]
    if tuned:
        condition = [int(c) for c in tuned[3]]
    elif level >= 6 and not tutorial and rng.chance(0.4):
        kind = 1 + rng.below(3)
        # One customer lost ends the level: not in the first third, nor against the clock, where customers
        # keep coming to the end and even a quick player loses one now and then.
        if kind == 3 and (timed or 3 * (level - 1) <= r.levels - 1):
            kind = 1
        condition = [kind] * 3 if rng.chance(0.5) else [0, kind, kind]

    intervals = customer_intervals(r, level, condition, tutorial)
    if objective is None:
        base = TIME_SHARE * limit[0] / intervals[0] * per_customer
        objective = scaled(base, round5 if objective_type == GOLD else round_half_up)

    growth = 1 + 0.2 * (r.chapter - 1)
    record = {
        "chapter": r.chapter,
        "id": level,
        "key": key,
        "objectiveType": [objective_type] * 3,
        "objective": objective,
        "limitType": [SECONDS if timed else CUSTOMERS] * 3,
        "limit": limit,
        "conditionType": condition,
        "experiences": [round_half_up(e * growth) for e in (50, 40, 30)],
        "waves": waves,
        "foodSpawnPercents": [percents] * 3,
        "customerSpeed": [2.5, 2.5, 2.75],
        "customerIntervals": intervals,
        "customerWaitTime": FIRST_LEVELS_WAIT if r.chapter == 1 and level <= 5 else [30, 28, 25],
    }
    if not (r.chapter == 1 and level <= FIRST_RESTAURANT_KEPT):
        record["objective"] = curve_objectives(r, level, record, objective_type, ceiling, tutorial)
    return record


def load_measure():
    try:
        with open(MEASURE, encoding="utf-8") as f:
            return json.load(f)["levels"]
    except FileNotFoundError:
        return {}
    except (OSError, ValueError, KeyError, TypeError) as error:
        sys.exit(f"levelgen: {os.path.relpath(MEASURE, ROOT)} is unreadable ({error}); write it again with tools/balance")


_measure = None


def shape(record):
    """The digest tools/balance keeps of the level it measured: its definition but the objectives."""
    definition = {k: v for k, v in record.items() if k != "objective"}
    return hashlib.sha1(json.dumps(definition, sort_keys=True).encode()).hexdigest()[:12]


def measured(record, objective_type):
    """What the quick and the slow player earned at each seed, in the objective's unit; None when unmeasured,
    or when the level has changed since it was measured (other waves, limits, pace or conditions)."""
    global _measure
    if _measure is None:
        _measure = load_measure()
    entry = _measure.get(f"{record['chapter']}_{record['id']}")
    if not isinstance(entry, dict) or entry.get("shape") != shape(record):
        return None
    unit = {GOLD: 0, HEARTS: 1, DISHES: 2}[objective_type]
    try:
        quick, slow = [e[unit] for e in entry[QUICK]], [e[unit] for e in entry[SLOW]]
        if "campaign" in entry:  # the campaign player's own first attempt: it must win it too
            quick.append(entry["campaign"][unit])
    except (TypeError, KeyError, IndexError):
        return None
    if not quick or not slow or min(quick) <= 0:  # a play that did not end gives no figure
        return None
    return quick, slow


def curve_objectives(r, level, record, objective_type, ceiling, tutorial):
    """The objectives resized from the measure (see MEASURE), which plays the first pass. A level that teaches
    a station keeps the first pass's objective of the rules above after the first third. The later passes
    (played again with more upgrades) ask at least as much as the first and at most what the rules above
    asked, or the first pass's objective grown by the pass scale, since no measure says more."""
    objective = record["objective"]
    figures = measured(record, objective_type)
    if figures is None:
        return objective
    quick, slow = figures
    progress = (level - 1) / (r.levels - 1)
    low, high = min(slow), max(slow)
    if progress <= EASY_END:
        want = min(objective[0], (EASY_HEARTS_SHARE if objective_type == HEARTS else EASY_SHARE) * low)
    elif tutorial:
        want = objective[0]
    else:
        along = (progress - EASY_END) / (1 - EASY_END)
        want = RAMP_FROM * low + (HARD_SHARE * high - RAMP_FROM * low) * along
    want = min(want, QUICK_SHARE * min(quick))
    if ceiling[0] is not None:
        want = min(want, ceiling[0])
    first = max(5, 5 * int(want // 5)) if objective_type == GOLD else max(1, int(want))
    rounding = round5 if objective_type == GOLD else round_half_up
    out = [first] + [max(first, min(objective[i], rounding(first * PASS_SCALE[i]))) for i in (1, 2)]
    return [o if c is None else max(1, min(o, c)) for o, c in zip(out, ceiling)]


def text_of(record):
    """The layout of the hand-written files: one key a line, arrays on one line."""
    def value(v):
        if isinstance(v, list):
            return "[" + ", ".join(value(x) for x in v) + "]"
        return json.dumps(v)
    lines = [f"  {json.dumps(k)}: {value(v)}" for k, v in record.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for chapter in range(FIRST_CHAPTER, LAST_CHAPTER + 1):
        with open(os.path.join(RESTAURANTS, f"res_config_{chapter}.json"), encoding="utf-8") as f:
            r = Restaurant(json.load(f))
        for level in range(1, r.levels + 1):
            path = os.path.join(LEVELS, f"level_{chapter}_{level}.json")
            text = text_of(level_record(r, level))
            old = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    old = f.read()
            if old == text:
                continue
            stale.append(os.path.relpath(path, ROOT))
            if not check:
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    if check:
        for path in stale:
            print(f"levelgen: {path} is missing or out of date")
        return 1 if stale else 0
    print(f"levelgen: {len(stale)} file(s) written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
