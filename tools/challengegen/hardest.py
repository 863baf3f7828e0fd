#!/usr/bin/env python3
"""Writes the multi-part levels (assets/Game/Hardest) and their winning routes, one list of points per
part. A new layout: generate it, prove it with `playtest --save tools/playtest/plays Game/Hardest`."""
import os

from common import ROOT, house, mine, thorn, wall, write, write_routes


PART_RISE = 3.4


def make(routes):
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



def main():
    routes = {}
    make(routes)
    write_routes("Hardest", routes)


if __name__ == "__main__":
    main()
