#!/usr/bin/env python3
"""Writes the challenge levels (assets/Game/HurryUp, Limit, Hardest) and the routes that prove each one
can be won (tests/data/challenge/Routes.json). Rerun after changing a layout; the limits below are set
from the times and rope lengths the playtester measured (the "result" of its saved plays in
tools/playtest/plays), with the margin shrinking as levels go on. A new layout: generate it, prove it
with `playtest --save tools/playtest/plays Game/HurryUp Game/Limit`, rerun this, prove again. Levels
without a saved play fall back to the proof test's measurements (measured.json)."""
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
# along before it lands on the safe house's ring. Hazards stay clear of the route and of the people
# hanging under it.
def layout(kind, side, step):
    s = side  # 1: burning house on the left, -1: on the right
    fx, fy, tx, ty = -1.5 * s, 1.6, 1.5 * s, -3.1
    objects, route = [], []
    if kind == "open":
        fy, ty = 0.9, -2.9
    elif kind == "wall":
        objects.append(wall("Barrier", 0.25 * s, 0.2, 0.5, 2.6))
        route = [[-0.6 * s, -1.75]]
    elif kind == "ledge":
        # A ledge over the safe house: the rope goes round its open end.
        fy, ty = 2.0, -3.2
        objects.append(wall("Ledge", 0.65 * s, -0.2, 2.4, 0.4))
        route = [[-1.45 * s, -1.0]]
    elif kind == "gate":
        # Two walls with a gap to thread.
        objects.append(wall("WallTop", 0.2 * s, 1.55, 0.45, 1.9))
        objects.append(wall("WallBottom", 0.2 * s, -2.2, 0.45, 1.5))
        route = [[-0.35 * s, -0.35], [0.75 * s, -0.35]]
    # Hazards, more of them further on.
    if step >= 1:
        objects.append(thorn("ThornFloor", 0.6 * s if kind != "gate" else -0.4 * s, -4.3))
    if step >= 2:
        objects.append(mine("Mine", -2.3 * s, -1.0))
    if step >= 3:
        objects.append(saw("Saw", 2.45 * s, 0.8, 2.45 * s, 1.7 * s, 0.8))
    if step >= 4:
        # On the safe house's wall, below the saw's track (the band at the top is the HUD's).
        objects.append(thorn("ThornWall", 2.45 * s, -0.9, 90 * s))
    return (fx, fy, s), (tx, ty, -s), objects, route


KINDS = ["open", "wall", "ledge", "gate"]


def screen_level(index, variant=0):
    """The layout of the index-th time-limit level (0-based): kinds cycle, hazards grow."""
    kind = KINDS[(index + variant) % 4] if index >= 2 else ("open" if index == 0 else "wall")
    side = (1 if (index // 2) % 2 == 0 else -1) * (-1 if variant else 1)
    step = min(4, index // 4)
    return layout(kind, side, step)


def time_limit(index, measured):
    """Seconds allowed: the measured win (a drag straight along the route) with a margin for a player
    to think, both shrinking from the first level to the last."""
    t = index / 19.0
    return int(measured * (1.5 - 0.4 * t) + (8.0 - 5.0 * t) + 0.999)


def length_limit(index, measured):
    """Rope allowed: the measured route's rope with a spare that shrinks to six per cent."""
    t = index / 19.0
    return round(measured * (1.5 - 0.44 * t), 1)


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


def hurry_up(routes, measured):
    for i in range(20):
        fire, safe, objects, route = screen_level(i)
        count, need = people(i)
        name = "Level_%d" % (i + 1)
        key = "HurryUp/" + name
        limit = time_limit(i, measured[key][0]) if key in measured else 60
        comp = {"type": "LevelHurryUp", "humanInHouseFire": count, "humanNeedHelp": need, "limitTime": limit}
        write(os.path.join(ROOT, "assets/Game/HurryUp", name + ".json"), base_level(name, comp, fire, safe, objects))
        routes["HurryUp/" + name] = [route]


def limit(routes, measured):
    for i in range(20):
        fire, safe, objects, route = rope_level(i)
        count, need = people(i)
        name = "Level_%d" % (i + 1)
        key = "Limit/" + name
        length = length_limit(i, measured[key][1]) if key in measured else 30
        comp = {"type": "LevelLimit", "humanInHouseFire": count, "humanNeedHelp": need, "limitDistance": length}
        write(os.path.join(ROOT, "assets/Game/Limit", name + ".json"), base_level(name, comp, fire, safe, objects))
        routes["Limit/" + name] = [route]


# The rope-limit levels have layouts of their own, where the rope's length is the puzzle: shelves and
# bars across the straight line between the houses, so the rope must wrap round an end, and from the
# sixth level on there are two or more ways round of different lengths while the spare rope shrinks.
# Coordinates are for the burning house on the left; odd levels are mirrored. Each entry is a list of
# bars (x0, x1, y): a bar reaching past the view's edge is a shelf on that wall. Bars stay off the safe
# house's counter (x 0.9..2.1, y -1.25..-0.35 here) and the burning house's platform.
EDGE = 2.9
BAR = 0.35
ROPE_LAYOUTS = [
    # One shelf: a single way round.
    [(-0.5, EDGE, 0.5)],
    [(-EDGE, 0.8, -0.5)],
    [(-0.9, EDGE, 0.1)],
    [(-EDGE, 1.5, -0.2)],
    [(-1.3, EDGE, 0.6)],
    # One bar with a way round either end.
    [(-1.5, 1.0, 0.4)],
    [(-1.0, 1.6, 0.0)],
    [(-1.7, 1.2, 0.6)],
    [(-0.8, 1.75, -0.3)],
    [(-1.6, 1.7, 0.2)],
    # Two shelves from opposite walls: the rope zigzags between them.
    [(-0.3, EDGE, 0.9), (-EDGE, 0.5, -1.0)],
    [(-EDGE, 0.9, 0.85), (-0.2, EDGE, -0.3)],
    [(0.0, EDGE, 1.0), (-EDGE, 0.8, -0.7)],
    [(-EDGE, 1.1, 0.85), (0.3, EDGE, -0.3)],
    [(-0.6, EDGE, 0.8), (-EDGE, 0.8, -0.8)],
    # Two bars, each with a way round either end: four ways, one of them short enough.
    [(-1.4, 0.9, 0.85), (-0.7, 1.7, -0.3)],
    [(-0.9, 1.6, 0.9), (-1.6, 0.6, -0.9)],
    [(-1.7, 0.5, 0.85), (-1.0, 1.75, -0.3)],
    [(-0.5, 1.75, 1.0), (-1.75, 0.4, -0.6)],
    [(-1.5, 1.2, 0.85), (-1.2, 1.75, -0.3)],
]
# How far past a bar's end the rope's way goes (the handle's radius and a margin).
CLEAR = 0.45


def rope_length(points):
    return sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(points, points[1:]))


def rope_route(bars, start, end):
    """The shortest way past each bar in turn, round one end or the other (ends on a wall are closed)."""
    best = None
    for choice in range(1 << len(bars)):
        points = []
        for k, (x0, x1, y) in enumerate(bars):
            left = not (choice >> k) & 1
            if (left and x0 <= -EDGE) or (not left and x1 >= EDGE):
                break
            x = round(x0 - CLEAR, 3) if left else round(x1 + CLEAR, 3)
            # Past the end above the bar, then down beside it, so the handle never rubs its corner.
            points += [[x, round(y + BAR / 2 + 0.4, 3)], [x, round(y - BAR / 2 - 0.4, 3)]]
        else:
            length = rope_length([start] + points + [end])
            if best is None or length < best[0]:
                best = length, points
    return best[1]


def rope_level(index):
    s = 1 if index % 2 == 0 else -1
    fx, fy, tx, ty = -1.5 * s, 1.6, 1.5 * s, -3.1
    bars = [(x0 * s, x1 * s, y) if s > 0 else (x1 * s, x0 * s, y) for x0, x1, y in ROPE_LAYOUTS[index]]
    objects = []
    for k, (x0, x1, y) in enumerate(bars):
        objects.append(wall("Bar_%d" % (k + 1), round((x0 + x1) / 2, 3), y, round(x1 - x0, 3), BAR))
    if index >= 5:
        objects.append(thorn("ThornFloor", 0.6 * s, -4.3))
    start, end = anchor(fx, fy, s, False), anchor(tx, ty, -s, True)
    route = rope_route(bars, start, end)
    return (fx, fy, s), (tx, ty, -s), objects, route


# Multi-part levels: houses climb in a zigzag, PART_RISE apart; each part may add a barrier between
# its houses that the rope must go round, and hazards beside the way.
PART_RISE = 3.4


def hardest(routes):
    for i in range(20):
        parts = 2 if i < 6 else (3 if i < 14 else 4)
        start = 10 + i // 5
        children = []
        part_list = []
        part_routes = []
        xs = [-1.5 if (k % 2 == 0) else 1.5 for k in range(parts + 1)]
        if i % 2 == 1:
            xs = [-x for x in xs]
        ys = [-3.4 + PART_RISE * k for k in range(parts + 1)]
        children.append(house("HouseFire", xs[0], ys[0], 1 if xs[0] < 0 else -1, False))
        alive = start
        for k in range(parts):
            x0, y0, x1, y1 = xs[k], ys[k], xs[k + 1], ys[k + 1]
            facing = 1 if x1 < 0 else -1
            hname = "HouseSafe_%d" % (k + 1)
            children.append(house(hname, x1, y1, facing, True))
            route = []
            # (level 2's second part too: without it the level is level 1 mirrored)
            hard = (i + k) % 3 == 2 and (i >= 3 or i == 1)
            if hard:
                # A post between the houses: the rope passes under its lower end.
                mx = (x0 + x1) / 2
                children.append(wall("Post_%d" % (k + 1), mx, y0 + 2.2, 0.4, 1.6))
                route = [[mx + (0.5 if x1 > x0 else -0.5), y0 + 1.05]]
            if i >= 2:
                # Thorns on the far wall, clear of the rope.
                side = -1 if x1 > x0 else 1
                children.append(thorn("Thorn_%d" % (k + 1), round(2.45 * side, 3), round(y0 + 2.2, 3), 90 * side))
            if i >= 8 and k % 2 == 1:
                # Under the far end of the safe house's platform, away from both of its ropes.
                children.append(mine("Mine_%d" % (k + 1), round(x1 * 1.2, 3), round(y1 - 0.9, 3)))
            alive_need = max(1, alive - (1 if i >= 10 else 2) if k == 0 else alive - (0 if i >= 14 else 1))
            part_list.append({"houseSafe": "#" + hname, "blocks": [], "humanNeedHelp": alive_need})
            alive = alive_need
            part_routes.append(route)
        name = "Level_%d" % (i + 1)
        comp = {"type": "LevelHardest", "houseFire": "#HouseFire", "levelParts": part_list, "humanInHouseFire": start}
        write(os.path.join(ROOT, "assets/Game/Hardest", name + ".json"),
              {"name": name, "components": [comp], "children": children})
        routes["Hardest/" + name] = part_routes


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


def main():
    # What the playtester measured; where it has no play yet, the proof test's "measured <mode>/<level>
    # time T rope R" lines kept as {"<mode>/<level>": [T, R]} in measured.json.
    measured = {}
    path = os.path.join(os.path.dirname(__file__), "measured.json")
    if os.path.exists(path):
        measured = json.load(open(path))
    measured.update(playtester_measured())
    routes = {}
    hurry_up(routes, measured)
    limit(routes, measured)
    hardest(routes)
    write(os.path.join(ROOT, "tests/data/challenge/Routes.json"), routes)


if __name__ == "__main__":
    main()
