#!/usr/bin/env python3
"""Writes the rope-limit levels (assets/Game/Limit) and their winning routes. Rerun after changing a
layout; the rope limits are set from the playtester's saved plays (tools/playtest/plays), with the
spare shrinking as levels go on. A new layout: generate it, prove it with
`playtest --save tools/playtest/plays Game/Limit`, rerun this, prove again."""
import os

from common import ROOT, base_level, measured_plays, people, wall, write, write_routes


def length_limit(index, measured):
    """Rope allowed: the measured route's rope with a spare that shrinks to six per cent."""
    t = index / 19.0
    return round(measured * (1.5 - 0.44 * t), 1)


def make(routes, measured):
    for i in range(20):
        fire, safe, objects, ways = rope_level(i)
        count, need = people(i)
        name = "Level_%d" % (i + 1)
        key = "Limit/" + name
        length = length_limit(i, measured[key][1]) if key in measured else 30
        comp = {"type": "LevelLimit", "humanInHouseFire": count, "humanNeedHelp": need, "limitDistance": length}
        write(os.path.join(ROOT, "assets/Game/Limit", name + ".json"), base_level(name, comp, fire, safe, objects))
        for suffix, route in ways.items():
            routes[key + suffix] = [route]


# The rope-limit levels have layouts of their own, where the rope's length is the puzzle: bars across
# the straight line between the houses, so the rope must wrap round an end, with two or more ways round
# of different lengths while the spare rope shrinks. From the second level on, the way that tempts (the
# shortest) is guarded: a laser or a row of thorns from a bar's end out past the view's edge, or a saw in
# a gap through a bar. People who slide that way die, so the player must take a longer way and still stay
# within the rope. Coordinates are for the burning house on the left; odd levels are mirrored.
#
# A bar is (x0, x1, y, left, right, gap): `left`/`right` guard that end ("laser", "thorns" or None), a
# bar reaching past WALL is a shelf on that wall; `gap` is None or (x, "saw"/None), an opening through
# the bar. Bars are listed top to bottom, at least BAR_STEP apart so the handle fits between them. Each
# level names its winning way and its careless way: one letter a bar, L or R (round that end) or G
# (through its gap). Bars and hazards stay off the safe house's counter (x 0.9..2.1, y -1.25..-0.35
# here) and the burning house's platform (x -2.6..-0.4 above y 1.18).
WALL = 4.0
BAR = 0.35
GAP = 0.8
N = None
ROPE_LAYOUTS = [
    # One shelf: a single way round, nothing in the way.
    ([(-0.5, WALL, 0.5, N, N, N)], "L", None),
    # One bar: the near end is guarded, the far one is free.
    ([(-1.7, 0.7, 0.3, N, "laser", N)], "L", "R"),
    ([(-0.6, 2.0, 0.0, "thorns", N, N)], "R", "L"),
    ([(-1.5, 1.9, 0.4, N, N, (0.1, "saw"))], "L", "G"),
    # A shelf high on the right and a bar under it.
    ([(-0.4, WALL, 0.95, N, N, N), (-1.9, 0.4, -0.2, N, "laser", N)], "LL", "LR"),
    # Two bars: four ways, one or two of them guarded, one too long for the rope.
    ([(-0.3, 2.0, 1.0, "laser", N, N), (-2.2, 1.2, -0.15, N, N, N)], "RR", "LR"),
    ([(-0.6, 1.8, 0.7, "laser", N, N), (-1.8, 0.4, -0.5, N, N, N)], "RR", "LR"),
    ([(-1.7, 1.5, 0.6, N, "thorns", N), (-0.6, 0.6, -0.6, "laser", N, N)], "LR", "RR"),
    ([(-1.6, 0.6, 0.85, N, "thorns", N), (-0.4, 0.75, -0.3, "laser", N, N)], "LR", "RR"),
    ([(-1.2, 1.6, 0.8, "laser", N, (0.2, "saw")), (-2.2, 0.5, -0.5, N, N, N)], "RR", "GR"),
    # A saw in a gap through the upper bar makes the straight way tempting.
    ([(-2.0, 0.8, 0.85, "laser", N, (-0.6, "saw")), (-1.6, 0.75, -0.3, N, N, N)], "RR", "GR"),
    # Three bars: eight ways, the short ones guarded, the long ones past the rope's end.
    ([(-2.0, 0.8, 0.85, N, "thorns", N), (-0.6, 0.7, -0.3, "laser", N, N), (-1.9, 0.4, -1.45, N, N, N)],
     "LRR", "RRR"),
    ([(-1.3, 1.3, 0.85, "laser", N, N), (-2.0, 0.2, -0.3, "thorns", N, N), (-WALL, 0.3, -1.45, N, N, N)],
     "RRR", "LRR"),
    ([(-0.9, 1.9, 0.85, N, "laser", (0.5, "saw")), (-1.8, 0.6, -0.3, "thorns", N, N), (-2.0, 0.3, -1.45, N, N, N)],
     "LRR", "GRR"),
    ([(-2.0, 0.3, 0.85, N, "laser", N), (-0.7, 0.7, -0.3, "thorns", N, N), (-1.4, 0.5, -1.45, N, N, N)],
     "LRR", "RRR"),
    # Gaps through the bars too: twelve ways and more, one within the rope.
    ([(-1.5, 1.8, 0.85, "laser", N, (0.1, "saw")), (-2.0, 0.7, -0.3, "thorns", N, (-0.9, N)),
      (-WALL, -0.5, -1.45, N, N, N)], "RRR", "GRR"),
    ([(-0.8, 1.6, 0.85, "thorns", N, N), (-1.7, 0.7, -0.3, "laser", N, (-0.5, "saw")), (-2.0, 0.4, -1.45, N, N, N)],
     "RRR", "LGR"),
    ([(-1.9, 0.9, 0.85, "laser", N, (-0.6, "saw")), (-1.0, 0.7, -0.3, "thorns", N, N),
      (-2.0, 0.5, -1.45, N, N, (-0.9, N))], "RRR", "GRR"),
    ([(-1.2, 2.0, 0.85, "thorns", N, N), (-2.0, 0.5, -0.3, "laser", N, (-1.0, "saw")), (-1.6, 0.3, -1.45, N, N, N)],
     "RRR", "LGR"),
    ([(-1.6, 1.2, 0.85, "laser", N, (-0.2, "saw")), (-2.0, 0.7, -0.3, N, N, (-0.5, "saw")),
      (-1.3, 0.5, -1.45, N, N, (-0.5, "saw"))], "RRR", "GGR"),
]
# How far past a bar's end the handle goes (its radius and a margin).
CLEAR = 0.45


def bar_pieces(x0, x1, gap):
    """The bar's solid stretches: one, or two either side of its gap."""
    if gap is None:
        return [(x0, x1)]
    return [(x0, gap[0] - GAP / 2), (gap[0] + GAP / 2, x1)]


def guard(name, kind, x, y, outward):
    """A laser or thorns from a bar's end at x out past the wall on side `outward` (+1 right, -1 left)."""
    if kind == "laser":
        o = {"prefab": "prefabs/danger/DangerLazeEngine", "name": name, "position": [x, y]}
        if outward < 0:
            o["rotation"], o["scale"] = 180, [1, -1]
        return o
    length = round(WALL + 0.3 - abs(x), 3)
    middle = round(x + outward * length / 2, 3)
    return {"prefab": "prefabs/danger/DangerThorn", "name": name, "position": [middle, y],
            "components": [{"type": "SpriteRenderer", "size": [length, 0.3]},
                           {"type": "BoxCollider2D", "size": [round(length - 0.04, 3), 0.22]}]}


def handle_route(bars, way):
    """Where the handle is dragged: past each bar in turn, round the end (or through the gap) the way
    names, above the bar and then below it, so the handle never rubs a corner."""
    points = []
    for (x0, x1, y, _, _, gap), side in zip(bars, way):
        x = {"L": x0 - CLEAR, "R": x1 + CLEAR, "G": gap[0] if gap else 0}[side]
        points += [[round(x, 3), round(y + BAR / 2 + 0.4, 3)], [round(x, 3), round(y - BAR / 2 - 0.4, 3)]]
    return points


def rope_level(index):
    s = 1 if index % 2 == 0 else -1
    fx, fy, tx, ty = -1.5 * s, 1.6, 1.5 * s, -3.1
    layout, win, lost = ROPE_LAYOUTS[index]
    objects = []
    for k, (x0, x1, y, left, right, gap) in enumerate(layout):
        for p, (a, b) in enumerate(bar_pieces(x0, x1, gap)):
            name = "Bar_%d" % (k + 1) + ("" if gap is None else "_%d" % (p + 1))
            objects.append(wall(name, round((a + b) / 2 * s, 3), y, round(b - a, 3), BAR))
        for kind, x, outward, side in ((left, x0, -1, "Left"), (right, x1, 1, "Right")):
            if kind:
                objects.append(guard("Guard_%d_%s" % (k + 1, side), kind, round(x * s, 3), y, outward * s))
        if gap is not None and gap[1] == "saw":
            objects.append({"prefab": "prefabs/danger/DangerChainsaw", "name": "Saw_%d" % (k + 1),
                            "position": [round(gap[0] * s, 3), y]})

    def mirrored(points):
        return [[round(x * s, 3), y] for x, y in points]

    routes = {"": mirrored(handle_route(layout, win))}
    if lost:
        routes["/lost"] = mirrored(handle_route(layout, lost))
    return (fx, fy, s), (tx, ty, -s), objects, routes


def main():
    routes = {}
    make(routes, measured_plays())
    write_routes("Limit", routes)


if __name__ == "__main__":
    main()
