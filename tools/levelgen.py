#!/usr/bin/env python3
"""Writes the level files of the six chapters and the two dungeons.

    python3 tools/levelgen.py [--out resources/data/mapdata] [--report]

The output is committed as data; the build never runs this script. The same parameters always
give the same bytes, so a change to a number below shows up as a readable diff of the levels.

How the numbers were chosen
===========================

What a battle costs and pays (single-precision details left out):

* Food. The player starts with 2 food and gains one unit every 1 / (0.3 + 0.02 (f - 1)) seconds
  at food level f: 0.30/s at level 1, 0.40/s at level 6, 0.68/s at level 20. A food level costs
  8 x 1.19^f coins (10 at level 1, 46 at level 10, 259 at level 20): cheap next to what a stage
  pays from stage 4 on, so the food level is expected to climb with the stages (FOOD_LEVEL).
* Soldiers. Kind 1 costs 3 food, kind 2 costs 5, kind 3 costs 7. At level L a soldier has
  6 / 2.5 / 14 health and deals 1.25 / 1.25 / 2.0 damage a second (the hit is scaled by the attack
  interval, so the rate does not depend on it), all doubled per level above 1. The player's
  soldiers get +10 % health and +10 % damage in normal battles (more with cards); from chapter 4
  on the enemy's get +5 % of each per chapter. Kind 2 shoots from afar, kind 3 burns up to five.
* One level up doubles both health and damage, so an enemy one level above the player is worth
  four of the player's soldiers of the same kind. The enemy's level is the level file's baseLevel
  (LEVEL_OF_STAGE), and the player's soldiers are at the base level, which costs 750 / 7500 /
  75000 coins to raise to 2 / 3 / 4 in chapter 1 and twice that later. Stages 1-3 are at enemy
  level 1 and are meant to be won with no upgrades at all; stages 4-6 at level 2 need base level
  2, stages 7-9 need base level 3, stage 10 needs base level 4.
* Pay. A kill pays 12 / 16 / 20 coins x 12^(L - 1); every point of damage on the enemy egg pays
  2 / 8 / 24 / 56 coins at enemy level 1 / 2 / 3 / 4, and the egg must fall, so a won stage pays
  its whole egg: 25, 50, 100, 200, 400, 600, 1200, 1600, 2000, 4500 health for stages 1 to 10.
  The first win of stage 3 adds 600. The enemies' count therefore sets the kill pay, and the egg
  sets the rest. `--report` prints the expected pay of every stage next to the base-level price
  it has to cover.

The schedule of a stage spends an enemy "food budget": PRESSURE[stage] times the food the player
is expected to earn over the schedule (at FOOD_LEVEL[stage]), times CHAPTER_PRESSURE[chapter].
Below 1 the player out-produces the enemy; the margin shrinks stage by stage inside each band of
enemy levels and widens again where the enemy's level rises (where the player has just paid for a
new base level). A player at the matching base level fields about 1.2 times the enemy's strength
per food, so a pressure of 0.9 at the band's end still leaves room, while a player one base level
short fights at a quarter of the strength per soldier and loses from the middle of each band.

Dungeons have their own food interval, egg health and player level, and no +10 % for the player.
Their budget counts an enemy one level above the player as twice its food (not four times: in a
crowd a stronger soldier is worth about the square root of its strength ratio, and weighing it by
four left too few, too strong enemies). The enemies' mean level climbs from one level below the
player to just over half a level above it (top_mean), and the stronger ones come last in each
schedule, so the first dungeon levels are easy and the tenth asks for card bonuses.

The headless battles of tests/battle/map_balance_test.cpp play these files: stages 1-3 fall to a
player without upgrades, every stage that raises the enemy's level is lost one base level short
(whatever the food) and won at the matching base level, the last chapter's late stages also need
the second and third kinds raised, and each dungeon's tenth level is lost without cards and won
with two level-3 cards.
"""

import argparse
import json
import os
import random
import sys

# --- chapters and stages ---------------------------------------------------------------------

# Enemy race of chapters 1 to 6: the level file of stage s of chapter c is "<race>_<s>".
ENEMY_RACE = ["human", "tomb", "goblin", "zombie", "slime", "merfolk"]
# The enemy's level (baseLevel) of stages 1 to 10.
LEVEL_OF_STAGE = [1, 1, 1, 2, 2, 2, 3, 3, 3, 4]
# The food level a player is expected to have reached when playing each stage.
FOOD_LEVEL = [1, 1, 2, 4, 6, 8, 10, 13, 16, 20]
# Enemy food spent per food the player earns, stages 1 to 10.
PRESSURE = [0.45, 0.55, 0.65, 0.60, 0.72, 0.84, 0.70, 0.80, 0.90, 0.90]
# Seconds from the battle's start to the last scheduled enemy.
DURATION = [60, 70, 80, 80, 90, 100, 100, 110, 120, 140]
# Share of soldier kinds 1, 2 and 3 in each stage's schedule.
KIND_MIX = [
    (1.00, 0.00, 0.00),
    (0.85, 0.15, 0.00),
    (0.70, 0.20, 0.10),
    (0.75, 0.25, 0.00),
    (0.60, 0.25, 0.15),
    (0.55, 0.25, 0.20),
    (0.60, 0.25, 0.15),
    (0.50, 0.30, 0.20),
    (0.45, 0.30, 0.25),
    (0.40, 0.30, 0.30),
]
# Largest group that arrives at once, stages 1 to 10.
MAX_GROUP = [1, 1, 1, 1, 2, 2, 2, 2, 3, 3]
# Later chapters press a little harder on top of the enemy's own bonus from chapter 4 on.
CHAPTER_PRESSURE = [1.00, 1.05, 1.10, 1.12, 1.14, 1.16]
# Seconds before the first enemy: the player's first soldier is out by then.
FIRST_ENEMY = 6.0
# How much bigger the last wave is than the first.
RAMP = 1.5

# --- dungeons --------------------------------------------------------------------------------

DUNGEONS = [
    {
        "name": "dungenon_1",
        "level": 3,
        "foodspeed": 2.0,
        # Two hits of its strongest enemy.
        "hp": 20,
        "races": ["goblin"],
        "enemy_levels": [2, 3, 4],
        # The enemies' mean level at the tenth dungeon level.
        "top_mean": 3.5,
        "pressure": [0.35, 0.42, 0.50, 0.56, 0.62, 0.68, 0.74, 0.79, 0.83, 0.86],
        "duration": [50, 55, 60, 65, 70, 75, 80, 85, 90, 100],
        "bg": "0.28&0.22&0.16&1",
        "tree": "tree_dead",
        "decor": ["rock_1", "rock_2", "bones", "mushroom"],
    },
    {
        "name": "dungenon_2",
        "level": 4,
        "foodspeed": 1.8,
        "hp": 40,
        "races": ["zombie", "slime", "merfolk", "demon"],
        "enemy_levels": [3, 4, 5],
        "top_mean": 4.7,
        "pressure": [0.38, 0.45, 0.52, 0.58, 0.64, 0.70, 0.76, 0.82, 0.88, 0.94],
        "duration": [55, 60, 65, 70, 75, 80, 85, 90, 95, 110],
        "bg": "0.14&0.18&0.30&1",
        "tree": "tree_dead",
        "decor": ["rock_1", "puddle", "shell", "mushroom"],
    },
]

# Share of soldier kinds 1, 2 and 3 among a dungeon's enemies.
DUNGEON_KIND_MIX = (0.5, 0.3, 0.2)

# --- the look of each chapter ----------------------------------------------------------------

LOOK = {
    "human": {"bg": "0.42&0.62&0.38&1", "tree": "tree_oak", "decor": ["grass_1", "grass_2", "flower_1", "rock_1"]},
    "tomb": {"bg": "0.40&0.40&0.46&1", "tree": "tree_dead", "decor": ["grass_2", "bones", "rock_2", "rock_1"]},
    "goblin": {"bg": "0.48&0.52&0.28&1", "tree": "tree_pine", "decor": ["grass_1", "mushroom", "rock_1", "bush_1"]},
    "zombie": {"bg": "0.34&0.42&0.30&1", "tree": "tree_dead", "decor": ["puddle", "bones", "grass_2", "mushroom"]},
    "slime": {"bg": "0.30&0.56&0.52&1", "tree": "tree_pine", "decor": ["puddle", "flower_2", "bush_1", "grass_1"]},
    "merfolk": {"bg": "0.78&0.72&0.52&1", "tree": "tree_palm", "decor": ["shell", "rock_2", "flower_2", "grass_2"]},
}

# Terrain stays off the road (|y| < ROAD_HALF) and off the eggs; the map is ROAD_X wide each side.
ROAD_HALF = 0.7
ROAD_X = 3.1
FIELD_Y = 4.2
DECORATIONS = 26

FOOD_COST = [3, 5, 7]
KILL_COIN = [12, 16, 20]
EGG_COIN = [2, 8, 24, 56, 135, 340]
ENEMY_EGG_HP = [25, 50, 100, 200, 400, 600, 1200, 1600, 2000, 4500]


def food_rate(level):
    return 0.3 + 0.02 * (level - 1)


def split_kinds(count, mix):
    """Kinds for `count` enemies in the given shares, spread evenly through the schedule."""
    order = []
    given = [0, 0, 0]
    for i in range(count):
        # The kind furthest behind its share comes next.
        want = [mix[k] * (i + 1) - given[k] for k in range(3)]
        k = max(range(3), key=lambda j: (want[j], -j))
        given[k] += 1
        order.append(k + 1)
    return order


def schedule(budget, duration, mix, max_group, costs=FOOD_COST, kinds_of=None):
    """Entries (time, index, num) that spend about `budget` food by `duration` seconds."""
    average = sum(m * c for m, c in zip(mix, costs)) or costs[0]
    count = max(1, round(budget / average))
    kinds = kinds_of(count) if kinds_of else split_kinds(count, mix)
    # Group same-kind neighbours up to max_group, later groups first to grow.
    groups = []
    for k in kinds:
        if groups and groups[-1][0] == k and groups[-1][1] < max_group and len(groups) >= 2:
            groups[-1][1] += 1
        else:
            groups.append([k, 1])
    n = len(groups)
    # Wave times: the gaps shrink as the stage goes on (RAMP), the last lands on `duration`.
    weights = [1.0 + (RAMP - 1.0) * (1.0 - i / max(1, n - 1)) for i in range(n)]
    span = duration - FIRST_ENEMY
    scale = span / sum(weights[1:]) if n > 1 else 0
    entries = []
    t = FIRST_ENEMY
    for i, (k, num) in enumerate(groups):
        if i > 0:
            t += weights[i] * scale
        entries.append({"time": round(t, 1), "index": k, "num": num})
    entries[-1]["time"] = float(duration)
    return entries


def terrain(rng, decor):
    placed = {}
    for _ in range(DECORATIONS):
        name = rng.choice(decor)
        while True:
            x = rng.uniform(-ROAD_X, ROAD_X)
            y = rng.uniform(-FIELD_Y, FIELD_Y)
            if abs(y) > ROAD_HALF and not (abs(x) > 2.2 and abs(y) < 1.6):
                break
        placed.setdefault(name, []).append("%.2f,%.2f" % (x, y))
    return placed


def stage_file(chapter, stage):
    race = ENEMY_RACE[chapter - 1]
    s = stage - 1
    look = LOOK[race]
    rng = random.Random("%s_%d" % (race, stage))
    budget = PRESSURE[s] * CHAPTER_PRESSURE[chapter - 1] * food_rate(FOOD_LEVEL[s]) * DURATION[s]
    return {
        "mapName": "%s_%d" % (race, stage),
        "bgColor": look["bg"],
        "mapBg": "bg_" + race,
        "treeName": look["tree"],
        "baseLevel": LEVEL_OF_STAGE[s],
        "terrainData": terrain(rng, look["decor"]),
        "timeline": schedule(budget, DURATION[s], KIND_MIX[s], MAX_GROUP[s]),
        "dungeonsData": None,
        "isDungeons": False,
    }


def dungeon_file(d):
    rng = random.Random(d["name"])
    races = d["races"]
    # Enemy kinds: every race at every level, kinds 1 to 3.
    soldiers = []
    for level in d["enemy_levels"]:
        for race in races:
            for kind in (1, 2, 3):
                soldiers.append("%s_%d_%d" % (race, kind, level))
    lowest, highest = d["enemy_levels"][0], d["enemy_levels"][-1]
    player_rate = 1.0 / d["foodspeed"]
    timelines = []
    for n in range(10):
        # The enemies' mean level climbs from the lowest to `top_mean` over the ten levels; each
        # enemy is of the level below or above that mean, in proportion.
        mean = lowest + (d["top_mean"] - lowest) * n / 9.0
        budget = d["pressure"][n] * player_rate * d["duration"][n]
        chosen = []
        spent = 0.0
        high_share = mean - int(mean)
        given_high = 0
        i = 0
        while spent < budget or not chosen:
            high = given_high < high_share * (i + 1) - 1e-9
            level = min(highest, int(mean) + (1 if high else 0))
            given_high += 1 if high else 0
            kind = split_kinds(i + 1, DUNGEON_KIND_MIX)[-1]
            race = races[i % len(races)]
            chosen.append(soldiers.index("%s_%d_%d" % (race, kind, level)) + 1)
            # A soldier one level above the player is worth two of the player's in a crowd.
            spent += FOOD_COST[kind - 1] * 2.0 ** (level - d["level"])
            i += 1
        # The stronger enemies come last, once the player has soldiers out.
        chosen.sort(key=lambda index: int(soldiers[index - 1].split("_")[2]))
        count = len(chosen)
        span = d["duration"][n] - FIRST_ENEMY
        entries = []
        for j, index in enumerate(chosen):
            t = FIRST_ENEMY + (span * j / (count - 1) if count > 1 else 0)
            entries.append({"time": round(t, 1), "index": index, "num": 1})
        entries[-1]["time"] = float(d["duration"][n])
        timelines.append(entries)
    return {
        "mapName": d["name"],
        "bgColor": d["bg"],
        "mapBg": "bg_dungeon",
        "treeName": d["tree"],
        "baseLevel": d["level"],
        "terrainData": terrain(rng, d["decor"]),
        "timeline": None,
        "dungeonsData": {
            "level": d["level"],
            "enemySoldier": [{"name": s} for s in soldiers],
            "timelines": timelines,
            "foodspeed": d["foodspeed"],
            "hp": d["hp"],
        },
        "isDungeons": True,
    }


def dump(data):
    """JSON with one schedule entry, one enemy kind and one decoration list per line, so that a
    retuning reads as a short diff."""

    def one(value):
        return json.dumps(value, ensure_ascii=False)

    def entries(items, indent):
        pad = " " * indent
        return "[\n" + ",\n".join(pad + "  " + one(i) for i in items) + "\n" + pad + "]"

    lines = []
    for key, value in data.items():
        if key == "terrainData":
            body = ",\n".join("    %s: %s" % (one(k), one(v)) for k, v in value.items())
            text = "{\n" + body + "\n  }" if value else "{}"
        elif key == "timeline" and value:
            text = entries(value, 2)
        elif key == "dungeonsData" and value:
            parts = []
            for k, v in value.items():
                if k == "enemySoldier":
                    parts.append('    "enemySoldier": ' + entries(v, 4))
                elif k == "timelines":
                    inner = ",\n".join("      " + entries(t, 6) for t in v)
                    parts.append('    "timelines": [\n' + inner + "\n    ]")
                else:
                    parts.append("    %s: %s" % (one(k), one(v)))
            text = "{\n" + ",\n".join(parts) + "\n  }"
        else:
            text = one(value)
        lines.append("  %s: %s" % (one(key), text))
    return "{\n" + ",\n".join(lines) + "\n}\n"


def report(files):
    print("stage     lvl enemies  egg pay  kill pay  total   food-eq")
    for name, data in files:
        if data["isDungeons"]:
            continue
        stage = int(name.split("_")[1])
        level = data["baseLevel"]
        kills = sum(KILL_COIN[e["index"] - 1] * 12 ** (level - 1) * e["num"] for e in data["timeline"])
        egg = ENEMY_EGG_HP[stage - 1] * EGG_COIN[level - 1] + (600 if stage == 3 else 0)
        count = sum(e["num"] for e in data["timeline"])
        food = sum(FOOD_COST[e["index"] - 1] * e["num"] for e in data["timeline"])
        print("%-10s %d %7d %8d %9d %7d %8d" % (name, level, count, egg, kills, egg + kills, food))
    print("base level 2 / 3 / 4 costs 750 / 7500 / 75000 in chapter 1, twice that later")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "data", "mapdata"))
    parser.add_argument("--report", action="store_true", help="print the expected pay of each stage")
    args = parser.parse_args()

    files = []
    for chapter in range(1, 7):
        for stage in range(1, 11):
            files.append(("%s_%d" % (ENEMY_RACE[chapter - 1], stage), stage_file(chapter, stage)))
    for d in DUNGEONS:
        files.append((d["name"], dungeon_file(d)))

    os.makedirs(args.out, exist_ok=True)
    for name, data in files:
        with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            f.write(dump(data))
    if args.report:
        report(files)
    print("wrote %d level files to %s" % (len(files), os.path.normpath(args.out)), file=sys.stderr)


if __name__ == "__main__":
    main()
