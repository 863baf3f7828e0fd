"""What the challenge level makers share: the pieces a level is built from, the people counts, the
measured plays the limits are set from, and the writing of levels and routes. Each mode has its own
maker (hurry_up.py, limit.py, hardest.py), which writes assets/Game/<mode> and the routes that prove
each of its levels can be won (tests/data/challenge/routes/<mode>.json)."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIRE_ANCHOR = 0.62, 0.8   # reel, on the side facing the other house
SAFE_ANCHOR = 0.45, 1.0   # target ring


def house(name, x, y, facing, safe):
    ax, ay = SAFE_ANCHOR if safe else FIRE_ANCHOR
    neo = {"name": "RopeNeo", "position": [round(ax * facing, 3), ay]}
    if safe:
        neo["components"] = [{"type": "RopeNeo", "state": "Safe"}]
    return {"prefab": "prefabs/House", "name": name, "position": [x, y], "children": [neo]}


def anchor(x, y, facing, safe):
    ax, ay = SAFE_ANCHOR if safe else FIRE_ANCHOR
    return [round(x + ax * facing, 3), round(y + ay, 3)]


def wall(name, x, y, w, h):
    return {"name": name, "layer": "Barrier", "position": [x, y],
            "components": [{"type": "BoxCollider2D", "size": [w, h]},
                           {"type": "SpriteRenderer", "sprite": "sprites/house/Wall", "drawMode": "Sliced",
                            "size": [w, h], "sortingLayer": "Default"}]}


def thorn(name, x, y, rotation=0):
    o = {"prefab": "prefabs/danger/DangerThorn", "name": name, "position": [x, y]}
    if rotation:
        o["rotation"] = rotation
    return o


def mine(name, x, y):
    return {"prefab": "prefabs/danger/DangerMine", "name": name, "position": [x, y]}


def saw(name, x, y, ax, bx, velocity, start=0.0):
    """A saw running between (ax, y) and (bx, y), in level coordinates."""
    return {"prefab": "prefabs/danger/MoveDanger", "name": name, "position": [0, 0],
            "components": [{"type": "MoveDanger", "startPoint": start, "velocity": velocity}],
            "children": [{"name": "PointA", "position": [ax, y]}, {"name": "PointB", "position": [bx, y]},
                         {"name": "Danger", "position": [ax, y]}]}


# One screen's layouts: the houses, the barriers and hazards, and the route the rope's end is dragged
# along before it lands on the safe house's ring. Hazards stay clear of the winning route and of the
# people waiting; from the second level on one guards the careless route, the tempting short way.

def base_level(name, component, fire, safe, objects):
    (fx, fy, ff), (tx, ty, tf) = fire, safe
    children = [house("HouseFire", fx, fy, ff, False), house("HouseSafe", tx, ty, tf, True)] + objects
    component = dict({"houseFire": "#HouseFire", "houseSafe": "#HouseSafe"}, **component)
    return {"name": name, "components": [component], "children": children}


def people(index):
    """People and need: more people to send, fewer to spare, as levels go on."""
    count = 8 + index // 4          # 8..12
    spare = 2 if index < 8 else (1 if index < 16 else 0)
    return count, count - spare


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def playtester_measured():
    """The time and rope of the playtester's saved play of each challenge level (its "result"), as
    {"<mode>/<level>": [T, R]}: the limits are set from what the playtester measured."""
    out = {}
    plays = os.path.join(ROOT, "tools/playtest/plays/Game")
    for mode in ("HurryUp", "Limit"):
        folder = os.path.join(plays, mode)
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            play = json.load(open(os.path.join(folder, name)))
            result = play.get("result")
            if result:
                out[mode + "/" + os.path.splitext(name)[0]] = [result["time"], result["rope"]]
    return out



def measured_plays():
    """What the playtester measured; where it has no play yet, the proof test's "measured <mode>/<level>
    time T rope R" lines kept as {"<mode>/<level>": [T, R]} in measured.json."""
    measured = {}
    path = os.path.join(os.path.dirname(__file__), "measured.json")
    if os.path.exists(path):
        measured = json.load(open(path))
    measured.update(playtester_measured())
    return measured


def write_routes(mode, routes):
    write(os.path.join(ROOT, "tests/data/challenge/routes", mode + ".json"), routes)
