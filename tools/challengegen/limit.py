#!/usr/bin/env python3
"""Writes the rope-limit levels (assets/Game/Limit) and their winning routes. Rerun after changing a
layout; the rope limits are set from the playtester's saved plays (tools/playtest/plays), with the
spare shrinking as levels go on. A new layout: generate it, prove it with
`playtest --save tools/playtest/plays Game/Limit`, rerun this, prove again."""
import os

from common import ROOT, anchor, base_level, measured_plays, people, thorn, wall, write, write_routes


def length_limit(index, measured):
    """Rope allowed: the measured route's rope with a spare that shrinks to six per cent."""
    t = index / 19.0
    return round(measured * (1.5 - 0.44 * t), 1)


def make(routes, measured):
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


def main():
    routes = {}
    make(routes, measured_plays())
    write_routes("Limit", routes)


if __name__ == "__main__":
    main()
