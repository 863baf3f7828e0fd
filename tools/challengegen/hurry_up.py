#!/usr/bin/env python3
"""Writes the time-limit levels (assets/Game/HurryUp) and their winning routes. Rerun after changing a
layout; the time limits are set from the playtester's saved plays (tools/playtest/plays), with the
margin shrinking as levels go on. A new layout: generate it, prove it with
`playtest --save tools/playtest/plays Game/HurryUp`, rerun this, prove again."""
import os

from common import ROOT, base_level, measured_plays, mine, people, saw, thorn, wall, write, write_routes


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


def make(routes, measured):
    for i in range(20):
        fire, safe, objects, route = screen_level(i)
        count, need = people(i)
        name = "Level_%d" % (i + 1)
        key = "HurryUp/" + name
        limit = time_limit(i, measured[key][0]) if key in measured else 60
        comp = {"type": "LevelHurryUp", "humanInHouseFire": count, "humanNeedHelp": need, "limitTime": limit}
        write(os.path.join(ROOT, "assets/Game/HurryUp", name + ".json"), base_level(name, comp, fire, safe, objects))
        routes["HurryUp/" + name] = [route]



def main():
    routes = {}
    make(routes, measured_plays())
    write_routes("HurryUp", routes)


if __name__ == "__main__":
    main()
