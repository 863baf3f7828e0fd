#!/usr/bin/env python3
"""Writes the multi-part levels (assets/Game/Hardest), their winning routes (one list of points per
part) and, from the second level on, a careless route that loses. A new layout: generate it, prove it
with `playtest --save tools/playtest/plays Game/Hardest`.

The houses climb in a zigzag, RISE apart. In a trapped part a hazard sits on the straight line between
the two anchors, where a rope laid the short way takes the people, and a peg stands off the line on
the side away from the safe house's platform: the rope wrapped round the peg keeps the people clear.
Later levels have more parts, more trapped parts and fewer people to spare."""
import math
import os

from common import FIRE_ANCHOR, ROOT, SAFE_ANCHOR, house, mine, thorn, wall, write, write_routes

# Low enough that the safe house's counter stays under the HUD's bar once the camera has climbed to
# 0.75 above the middle of a part's two houses.
RISE = 2.5
# The first part is framed as the later ones: the view starts centred on 0.
FIRST_FIRE_Y = -(RISE / 2 + 0.75)
# Room the rope's handle needs past a peg's side (its radius and a margin).
HANDLE_CLEAR = 0.62
LEVELS = 20


def r3(v):
    return round(v + 0.0, 3)


def saw_at(name, x, y):
    return {"prefab": "prefabs/danger/DangerChainsaw", "name": name, "position": [r3(x), r3(y)]}


def mace_at(name, x, y):
    return {"prefab": "prefabs/danger/DangerMace", "name": name, "position": [r3(x), r3(y)]}


def laser(name, x, y, rotation):
    return {"prefab": "prefabs/danger/DangerLazeEngine", "name": name, "position": [r3(x), r3(y)],
            "rotation": r3(rotation)}


def bow(name, x, y, rotation, reach, delay, start):
    return {"prefab": "prefabs/danger/DangerBow", "name": name, "position": [r3(x), r3(y)], "rotation": r3(rotation),
            "components": [{"type": "DangerBow", "timeDelay": delay, "startTimeDelay": start,
                            "arowDistance": r3(reach), "arowVelocity": 5}]}


ARCHER_PLACES = [(-0.12, -0.55), (0.1, -0.5), (-0.2, -0.45), (0.16, -0.45)]


def archer(name, f, t, p, delay, start, place):
    """A bow beyond the line, beside the hazard, shooting at the peg (which stops the arrows)."""
    dt, off = ARCHER_PLACES[place]
    e = f.at(t + dt, off)
    dx, dy = p[0] - e[0], p[1] - e[1]
    d = math.hypot(dx, dy)
    mount = e[0] - dx / d * 0.3, e[1] - dy / d * 0.3
    return [wall(name + "_Mount", r3(mount[0]), r3(mount[1]), 0.22, 0.22),
            bow(name, e[0], e[1], math.degrees(math.atan2(dy, dx)), d, delay, start)]


def track_saw(name, a, b, velocity, start):
    """A saw running to and fro between the points a and b."""
    return {"prefab": "prefabs/danger/MoveDanger", "name": name, "position": [0, 0],
            "components": [{"type": "MoveDanger", "startPoint": start, "velocity": velocity}],
            "children": [{"name": "PointA", "position": [r3(a[0]), r3(a[1])]},
                         {"name": "PointB", "position": [r3(b[0]), r3(b[1])]},
                         {"name": "Danger", "position": [r3(a[0]), r3(a[1])]}]}


def rotor(name, x, y, radius, speed, start):
    """A saw circling a pivot, radius in tenths of a unit."""
    return {"prefab": "prefabs/danger/RotationDanger", "name": name, "position": [r3(x), r3(y)],
            "components": [{"type": "RotationDanger", "radius": radius, "rotation": speed,
                            "startRotation": start}],
            "children": [{"name": "Danger", "position": [r3(radius / 10.0), 0]}]}


class Frame:
    """A part's straight line, from the starting anchor a to the safe anchor b."""

    def __init__(self, a, b):
        self.a, self.b = a, b
        dx, dy = b[0] - a[0], b[1] - a[1]
        self.length = math.hypot(dx, dy)
        self.u = dx / self.length, dy / self.length
        # The normal pointing away from the safe house's platform (upward, toward the starting side).
        n = -self.u[1], self.u[0]
        if n[1] < 0:
            n = -n[0], -n[1]
        self.n = n

    def at(self, t, off=0.0):
        """The point a fraction t along the line, moved off it by `off` along the normal."""
        return (self.a[0] + self.u[0] * self.length * t + self.n[0] * off,
                self.a[1] + self.u[1] * self.length * t + self.n[1] * off)

    def angle(self, v):
        return math.degrees(math.atan2(v[1], v[0]))


# What sits on the straight line, level by level and trapped part by trapped part.
#   saw, mace, thorn: a still hazard there; laser: a beam from a block beyond the line up to the peg;
#   track: a saw running across the line; rotor: a saw circling a pivot beside the line;
#   mines: three mines along the line.
KINDS = ["saw", "thorn", "laser", "mace", "track", "rotor", "mines"]


def hazard(kind, name, f, t, peg_off):
    """The hazard objects of one trapped part (the line's point at t, the peg peg_off above it)."""
    h = f.at(t)
    nx, ny = f.n
    if kind == "saw":
        return [saw_at(name, *h)]
    if kind == "mace":
        return [mace_at(name, *f.at(t - 0.06)), mace_at(name + "_2", *f.at(t + 0.06))]
    if kind == "thorn":
        # Across the line, its points toward the people coming up.
        o = thorn(name, r3(h[0]), r3(h[1]), r3(f.angle(f.n)))
        return [o]
    if kind == "laser":
        # The engine on a block just beyond the line, shooting toward the peg, which stops the beam.
        e = f.at(t, -0.6)
        block = f.at(t, -0.8)
        return [wall(name + "_Mount", r3(block[0]), r3(block[1]), 0.24, 0.24),
                laser(name, e[0], e[1], f.angle(f.n))]
    if kind == "track":
        # Up and down the line itself.
        a, b = f.at(t - 0.12), f.at(t + 0.12)
        return [track_saw(name, a, b, 1.2, 0.3)]
    if kind == "rotor":
        return [rotor(name, h[0], h[1], 2.5, 160, 90)]
    if kind == "mines":
        return [mine(name + "_%d" % (j + 1), r3(f.at(t + d)[0]), r3(f.at(t + d)[1]))
                for j, d in enumerate((-0.14, 0.0, 0.14))]
    raise ValueError(kind)


def plan(i):
    """Parts, people, spare and the trapped parts (part index -> kind) of level i."""
    parts = 2 if i < 5 else (3 if i < 12 else 4)
    start = 10 + i // 4
    spare = 3 if i < 4 else (2 if i < 9 else (1 if i < 15 else 0))
    if i == 0:
        traps = {}
    elif i < 5:
        traps = {(i + 1) % 2: KINDS[(i - 1) % len(KINDS)]}
    elif i < 12:
        count = 1 if i < 8 else 2
        first = i % 3
        traps = {(first + j) % parts: KINDS[(i + 2 * j) % len(KINDS)] for j in range(count)}
    else:
        count = 3 if i < 16 else 4
        first = i % 4
        traps = {(first + j) % parts: KINDS[(i + 3 * j) % len(KINDS)] for j in range(count)}
    return parts, start, spare, traps


def seg_distance(p, q, a, b):
    """The least distance between the segments pq and ab."""
    def point(c, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = dx * dx + dy * dy
        t = 0.0 if d == 0 else max(0.0, min(1.0, ((c[0] - a[0]) * dx + (c[1] - a[1]) * dy) / d))
        return math.hypot(c[0] - a[0] - t * dx, c[1] - a[1] - t * dy)

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    if (cross(p, q, a) > 0) != (cross(p, q, b) > 0) and (cross(a, b, p) > 0) != (cross(a, b, q) > 0):
        return 0.0
    return min(point(p, a, b), point(q, a, b), point(a, p, q), point(b, p, q))


def shapes(objects):
    """Where each hazard can reach, as (point, point, radius) capsules."""
    out = []
    for o in objects:
        prefab = o.get("prefab", "")
        at = tuple(o.get("position", [0, 0]))
        turn = math.radians(o.get("rotation", 0))
        along = math.cos(turn), math.sin(turn)
        if prefab.endswith("DangerChainsaw"):
            out.append((at, at, 0.36))
        elif prefab.endswith(("DangerMace", "DangerMine")):
            out.append((at, at, 0.2))
        elif prefab.endswith("DangerThorn"):
            out.append(((at[0] - along[0] * 0.48, at[1] - along[1] * 0.48),
                        (at[0] + along[0] * 0.48, at[1] + along[1] * 0.48), 0.11))
        elif prefab.endswith("DangerLazeEngine"):
            out.append((at, (at[0] + along[0] * 1.2, at[1] + along[1] * 1.2), 0.06))
        elif prefab.endswith("MoveDanger"):
            a, b = o["children"][0]["position"], o["children"][1]["position"]
            out.append((tuple(a), tuple(b), 0.36))
        elif prefab.endswith("DangerBow"):
            # The arrows stop at the peg's near face.
            reach = o["components"][0]["arowDistance"] - 0.45
            out.append((at, at, 0.37))
            out.append((at, (at[0] + along[0] * reach, at[1] + along[1] * reach), 0.1))
        elif prefab.endswith("RotationDanger"):
            out.append((at, at, o["components"][0]["radius"] / 10.0 + 0.36))
    return out


def check(name, ropes, lines, pegs, objects, handles):
    """Warns where a winning rope passes near a hazard or a rope's handle would meet a peg."""
    hazards = shapes(objects)
    problems = []
    for k, rope in enumerate(ropes):
        for p, q in zip(rope, rope[1:]):
            for a, b, r in hazards:
                if seg_distance(p, q, a, b) < r + 0.4:
                    problems.append("part %d's rope passes %.2f from a hazard at %s" %
                                    (k + 1, seg_distance(p, q, a, b) - r, a))
    blocks = [(tuple(o["position"]), o["components"][0]["size"][0] / 2, o["components"][0]["size"][1] / 2)
              for o in objects if o.get("layer") == "Barrier"]
    for k, rope in enumerate(ropes):
        for c, hx, hy in blocks:
            corners = [(c[0] - hx, c[1] - hy), (c[0] + hx, c[1] - hy), (c[0] + hx, c[1] + hy),
                       (c[0] - hx, c[1] + hy)]
            if any(math.hypot(c[0] - o[0][0], c[1] - o[0][1]) < 1e-3 for o in pegs[k]):
                continue
            for p, q in zip(rope, rope[1:]):
                d = min(seg_distance(p, q, corners[j], corners[(j + 1) % 4]) for j in range(4))
                if d < 0.62:
                    problems.append("part %d's rope passes %.2f from a block at %s" % (k + 1, d, c))
    for k, path in enumerate(handles):
        for c, hx, hy in blocks:
            corners = [(c[0] - hx, c[1] - hy), (c[0] + hx, c[1] - hy), (c[0] + hx, c[1] + hy),
                       (c[0] - hx, c[1] + hy)]
            if any(math.hypot(c[0] - o[0][0], c[1] - o[0][1]) < 1e-3 for o in pegs[k]):
                continue
            for p, q in zip(path, path[1:]):
                d = min(seg_distance(p, q, corners[j], corners[(j + 1) % 4]) for j in range(4))
                if d < 0.56:
                    problems.append("part %d's handle passes %.2f from a block at %s" % (k + 1, d, c))
    for k, (a, b, trapped) in enumerate(lines):
        for c, hx, hy in blocks:
            corners = [(c[0] - hx, c[1] - hy), (c[0] + hx, c[1] - hy), (c[0] + hx, c[1] + hy),
                       (c[0] - hx, c[1] + hy)]
            d = min(seg_distance(a, b, corners[j], corners[(j + 1) % 4]) for j in range(4))
            if d < 0.62:
                problems.append("part %d's straight rope passes %.2f from a peg at %s" % (k + 1, d, c))
        if trapped and not any(seg_distance(a, b, p, q) < r + 0.1 for p, q, r in hazards):
            problems.append("part %d's straight rope meets no hazard" % (k + 1))
    return ["%s: %s" % (name, p) for p in problems]


def level(i, variant, without=(), archers=None):
    """Level i as (level object, winning routes, careless routes or None, problems found); kinds in
    `without` give way to a saw on a track."""
    parts, start, spare, traps = plan(i)
    traps = {k: ("track" if kind in without else kind) for k, kind in traps.items()}
    name = "Level_%d" % (i + 1)
    children = []
    part_list = []
    won, lost = [], None
    ropes, lines, pegs = [], [], []
    # The houses' distance from the middle, part by part, so no two levels share a layout.
    spread = [1.45 + 0.05 * ((i * 3 + k * 5) % 6) for k in range(parts + 1)]
    s0 = -1 if i % 2 == 0 else 1
    sides = [s0 * (1 if k % 2 == 0 else -1) for k in range(parts + 1)]
    xs = [r3(sides[k] * spread[k]) for k in range(parts + 1)]
    ys = [r3(FIRST_FIRE_Y + RISE * k) for k in range(parts + 1)]
    children.append(house("HouseFire", xs[0], ys[0], -sides[0], False))
    for k in range(parts):
        hname = "HouseSafe_%d" % (k + 1)
        children.append(house(hname, xs[k + 1], ys[k + 1], -sides[k + 1], True))
        ax, ay = FIRE_ANCHOR if k == 0 else SAFE_ANCHOR
        a = (xs[k] - sides[k] * ax, ys[k] + ay)
        sx, sy = SAFE_ANCHOR
        b = (xs[k + 1] - sides[k + 1] * sx, ys[k + 1] + sy)
        f = Frame(a, b)
        route = []
        careless = None
        rope = [a, b]
        pegs.append([])
        kind = traps.get(k)
        if kind:
            # Where along the line and how far off it, different for every level and part.
            t = 0.44 + 0.04 * ((i + 2 * k) % 4) + (0.04 * (variant - 3) if variant > 3 else -0.03 * variant)
            off = 1.2 + 0.05 * ((i + k + variant) % 4) + (0.15 if kind == "rotor" else 0.0)
            hx = 0.2 + 0.05 * ((i + 3 * k) % 3)
            hy = 0.2 + 0.05 * ((2 * i + k) % 3)
            # The peg's top stays below the safe anchor, so the handle passes over it on its way there.
            t = min(t, (b[1] - a[1] - f.n[1] * off - hy - 0.3) / (b[1] - a[1]))
            p = f.at(t, off)
            children.append(wall("Peg_%d" % (k + 1), r3(p[0]), r3(p[1]), r3(2 * hx), r3(2 * hy)))
            children += hazard(kind, "%s_%d" % (kind.capitalize(), k + 1), f, t, off)
            if archers is not None and 10 <= i < 19 and kind in ("saw", "thorn", "mace", "mines"):
                children += archer("Bow_%d" % (k + 1), f, t, p, 0.8 + 0.1 * (k % 3), 0.2 * k, archers)
            # Round the peg's outer side: past its lower corner, then over its top.
            side = 1 if f.n[0] > 0 else -1
            x = p[0] + side * (hx + HANDLE_CLEAR)
            route = [[r3(x), r3(p[1] - hy)], [r3(x), r3(p[1] + hy + HANDLE_CLEAR + 0.1)]]
            careless = []
            pegs[-1].append((p, hx, hy))
            rope = [a, (p[0] + side * hx, p[1] - hy), (p[0] + side * hx, p[1] + hy), b]
        ropes.append(rope)
        lines.append((a, b, bool(kind)))
        need = start - min(spare, (spare * (k + 1) + parts - 1) // parts)
        part_list.append({"houseSafe": "#" + hname, "blocks": [], "humanNeedHelp": need})
        if careless is not None and lost is None:
            lost = [list(r) for r in won] + [careless]
        won.append(route)
    handles = [[ropes[k][0]] + [tuple(w) for w in won[k]] + [ropes[k][-1]] for k in range(parts)]
    problems = check(name, ropes, lines, pegs, children, handles)
    comp = {"type": "LevelHardest", "houseFire": "#HouseFire", "levelParts": part_list,
            "humanInHouseFire": start}
    return {"name": name, "components": [comp], "children": children}, won, lost, problems


def make(routes):
    for i in range(LEVELS):
        # Hazards and pegs nearer the start until nothing of one part is in another's way.
        choices = [((), place) for place in range(len(ARCHER_PLACES))]
        choices += [((), None), (("laser",), None), (("laser", "rotor"), None)]
        for without, archers in choices:
            for variant in range(7):
                doc, won, lost, problems = level(i, variant, without, archers)
                if not problems:
                    break
            if not problems:
                break
        for p in problems:
            print(p)
        name = doc["name"]
        write(os.path.join(ROOT, "assets/Game/Hardest", name + ".json"), doc)
        routes["Hardest/" + name] = won
        if lost is not None:
            routes["Hardest/" + name + "/lost"] = lost


def main():
    routes = {}
    make(routes)
    write_routes("Hardest", routes)


if __name__ == "__main__":
    main()
