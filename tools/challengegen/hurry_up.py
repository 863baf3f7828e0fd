#!/usr/bin/env python3
"""Writes the time-limit levels (assets/Game/HurryUp), their winning routes and, from the second level on,
a careless route that loses (the tempting short way, which leads the people into a hazard). Rerun after
changing a layout; the time limits are set from the playtester's saved plays (tools/playtest/plays), with
the margin shrinking as levels go on. A new layout: generate it, prove it with
`playtest --save tools/playtest/plays Game/HurryUp`, rerun this, prove again."""
import os

from common import ROOT, base_level, measured_plays, mine, people, thorn, wall, write, write_routes


def strip(name, x, y, width, rotation=0):
    """A thorn strip of the given width (the template's is 1)."""
    o = thorn(name, x, y, rotation)
    o["components"] = [{"type": "SpriteRenderer", "size": [width, 0.3]},
                       {"type": "BoxCollider2D", "size": [round(width - 0.04, 3), 0.22]}]
    return o


def blade(name, x, y):
    """A saw spinning in place."""
    return {"prefab": "prefabs/danger/DangerChainsaw", "name": name, "position": [x, y]}


def laser(name, x, y, rotation):
    """A steady beam from (x, y) along `rotation` degrees to the first barrier."""
    return {"prefab": "prefabs/danger/DangerLazeEngine", "name": name, "position": [x, y], "rotation": rotation}


def track(name, a, b, velocity, start=0.0):
    """A saw running back and forth between the points a and b."""
    return {"prefab": "prefabs/danger/MoveDanger", "name": name, "position": [0, 0],
            "components": [{"type": "MoveDanger", "startPoint": start, "velocity": velocity}],
            "children": [{"name": "PointA", "position": list(a)}, {"name": "PointB", "position": list(b)},
                         {"name": "Danger", "position": list(a)}]}


def wheel(name, x, y, radius, speed):
    """A saw going round (x, y) at the given radius, `speed` degrees a second."""
    return {"prefab": "prefabs/danger/RotationDanger", "name": name, "position": [x, y],
            "components": [{"type": "RotationDanger", "radius": round(radius * 10, 3), "startRotation": 0,
                            "rotation": speed}],
            "children": [{"name": "Danger", "position": [radius, 0.0]}]}


TOP_FIRE = 1.0  # highest place of the burning house


def level(fire, safe, objects, win, lost):
    """fire and safe are the houses' places; each faces the other. win and lost are the points the rope's
    end is dragged through before it lands: the safe way, and the tempting one that kills."""
    s = 1 if fire[0] < safe[0] else -1
    # The burning house's flames reach 2 above it: keep them under the HUD's band by moving it all down.
    dy = min(0.0, TOP_FIRE - fire[1])

    def down(p):
        return [p[0], round(p[1] + dy, 3)]

    for o in objects:
        o["position"] = down(o["position"])
    win = [down(p) for p in win]
    lost = [down(p) for p in lost] if lost is not None else None
    return (fire[0], round(fire[1] + dy, 3), s), (safe[0], round(safe[1] + dy, 3), -s), objects, win, lost


# Each level its own puzzle: the short way is guarded by a hazard, the safe way is longer (and so slower,
# which is what the clock is about). Later levels ask for more corners and more decisions.
LEVELS = [
    # 1: open sky, nothing in the way: the clock on its own.
    level((-1.5, 0.9), (1.5, -2.9), [], [], None),
    # 2: a wall with thorns on its top: under it, not over.
    level((-1.5, 1.2), (1.5, -3.0),
          [wall("Wall", 0.1, -0.6, 0.4, 3.0), strip("ThornTop", 0.1, 1.05, 0.6)],
          [[-0.55, -2.6], [0.75, -2.6]], [[0.1, 1.6], [0.9, 1.3]]),
    # 3: a slab in the way; a saw waits past its near end.
    level((1.5, 1.4), (-1.5, -3.1),
          [wall("Slab", 0.1, 0.0, 1.5, 0.5), blade("Saw", -0.75, -0.05)],
          [[1.75, -0.7]], [[-1.2, 0.8]]),
    # 4: a floor with two gaps; a beam closes the near one.
    level((-1.5, 1.0), (1.5, -3.5),
          [wall("FloorEdge", -2.625, -0.3, 0.45, 0.35), wall("FloorLeft", -1.025, -0.3, 0.85, 0.35),
           wall("FloorRight", 1.8, -0.3, 2.1, 0.35), laser("Beam", -0.6, -0.3, 0)],
          [[-1.92, 0.4], [-1.92, -1.2]], []),
    # 5: a ledge over the safe side; a saw rides up and down past its near end.
    level((1.5, 1.6), (-1.5, -3.0),
          [wall("Ledge", 0.85, 0.5, 2.3, 0.4), track("SawTrack", (-0.48, 0.54), (-0.63, -0.11), 0.5)],
          [[2.42, 1.2], [2.42, -0.3]], [[-0.2, 1.3], [-0.9, 1.1], [-0.9, 0.2]]),
    # 6: two shelves in a Z; a saw sits in the near gap of the lower one.
    level((-1.5, 1.0), (1.5, -4.1),
          [wall("ShelfUpper", -0.975, 0.3, 3.75, 0.4), wall("ShelfLower", 0.5, -1.0, 2.8, 0.4),
           blade("Saw", 2.35, -1.0)],
          [[1.4, 0.9], [1.4, -0.35], [-1.5, -0.35], [-1.5, -1.8]], [[1.4, 0.9], [1.4, -0.35], [2.4, -0.35], [2.4, -1.8]]),
    # 7: a tall wall with a beam under it: over the top.
    level((1.5, 1.3), (-1.5, -3.3),
          [wall("WallTall", -0.1, 0.3, 0.4, 3.8), wall("Footing", -0.1, -4.15, 1.4, 0.3),
           laser("BeamDown", -0.1, -1.6, -90), mine("Mine", 0.45, -2.0), mine("Mine_2", 0.6, -3.0)],
          [[0.55, 2.85], [-0.75, 2.85]], [[0.7, -2.0], [-0.6, -2.0]]),
    # 8: a wall with a window; a beam across the window.
    level((1.5, 0.6), (-1.5, -2.6),
          [wall("WallUpper", -0.05, 2.25, 0.4, 1.5), wall("WallLower", -0.05, -0.5, 0.4, 2.2),
           laser("BeamWindow", -0.05, 1.5, -90)],
          [[0.6, -2.1], [-0.6, -2.1]], [[0.6, 1.05], [-0.75, 1.05]]),
    # 9: a slanted plank; thorns below its low end and a saw on the short way.
    level((-1.5, 1.6), (1.5, -3.4),
          [wall("Plank", 0.5, -0.2, 3.0, 0.35) | {"rotation": 30}, mine("MineBelow", -0.45, -1.4),
           blade("Saw", 0.3, -2.3)],
          [[2.3, 1.0], [2.3, 0.0]], [[-1.4, -0.6], [-1.3, -1.6]]),
    # 10: a shelf and a slab: right of both; a saw past the shelf's far end, a beam past the slab's.
    level((1.5, 1.7), (-1.5, -3.5),
          [wall("Shelf", 0.1, 1.0, 1.8, 0.35), wall("Slab", 0.3, -1.3, 1.6, 0.35),
           blade("Saw", -1.0, 0.2), laser("BeamUp", -0.3, -1.125, 90)],
          [[1.6, 1.3], [1.65, -1.9]], [[-0.3, 1.6], [-1.3, 1.5], [-1.3, 0.0]]),
    # 11: a long shelf and a floor with a hole below its end; a beam across the hole.
    level((1.5, 1.6), (-1.5, -3.6),
          [wall("ShelfHigh", 1.0, 0.8, 3.7, 0.35), wall("FloorLeft", -2.3, -0.9, 1.1, 0.35),
           wall("FloorRight", 0.05, -0.9, 1.9, 0.35), laser("BeamHole", -1.75, -0.9, 0)],
          [[-1.4, 1.5], [-1.3, 0.2], [-0.3, -0.05], [1.5, -0.05], [1.5, -1.6]],
          [[-1.4, 1.5], [-1.35, 0.2], [-1.35, -1.5]]),
    # 12: a wall with two windows: a beam across the lower one, thorns on the sill of the upper one.
    level((-1.6, 0.4), (1.5, -2.6),
          [wall("WallTop", -0.05, 2.6, 0.35, 0.8), wall("WallMiddle", -0.05, 0.45, 0.35, 1.5),
           wall("WallBottom", -0.05, -2.45, 0.35, 2.3), laser("BeamLow", -0.05, -0.3, -90),
           strip("ThornSill", -0.05, 1.35, 0.5)],
          [[-0.65, -4.1], [0.55, -4.1]], [[-0.65, 1.7], [0.55, 1.7]]),
    # 13: over the wall is short, but a saw wheel turns past its top.
    level((1.5, 1.0), (-1.5, -3.4),
          [wall("Wall", -0.2, -0.7, 0.35, 3.8), wheel("SawWheel", -0.9, 2.0, 0.6, 150),
           mine("Mine", -0.75, 0.2)],
          [[0.5, -3.3], [-0.3, -3.5], [-1.1, -3.3]], [[0.3, 1.7], [-0.7, 1.7]]),
    # 14: a cross in the middle: round its left and bottom, away from the saw and the thorny top.
    level((-1.5, 1.0), (1.4, -3.8),
          [wall("CrossBar", 0.0, -0.6, 2.2, 0.3), wall("CrossPost", 0.0, -0.6, 0.3, 2.4),
           blade("Saw", 1.25, -0.6), strip("ThornTop", 0.0, 0.75, 0.5), mine("Mine", 0.5, -1.15)],
          [[-1.6, -0.2], [-1.6, -1.2], [-0.3, -2.4], [0.3, -2.6]], [[0.6, 0.9], [1.7, -0.2], [1.7, -1.0]]),
    # 15: the safe house under a roof and behind a wall with a beamed window: round the wall's foot.
    level((1.5, 1.2), (-1.5, -3.2),
          [wall("Roof", -1.5, -0.2, 2.7, 0.35), wall("WallUpper", -0.325, -0.65, 0.35, 0.5),
           wall("WallLower", -0.325, -2.35, 0.35, 0.9), laser("BeamWindow", -0.325, -0.9, -90),
           track("SawLow", (-1.0, -3.95), (1.0, -3.95), 0.7)],
          [[0.3, -3.35], [-0.95, -3.35]], [[0.2, -1.35], [-1.0, -1.2], [-1.5, -1.5]]),
    # 16: two slabs in a row: left of the first is thorny, right of the second a saw and a mine.
    level((1.5, 1.5), (-1.5, -3.6),
          [wall("SlabHigh", 0.3, 0.6, 1.5, 0.35), wall("SlabLow", 0.0, -0.95, 1.2, 0.35),
           strip("ThornCorner", -0.2, 0.9, 0.6), blade("Saw", 0.8, -1.6), mine("Mine", 0.0, -2.0)],
          [[1.6, 0.9], [1.6, -0.2], [-1.3, -0.3], [-1.3, -1.6]], [[-0.8, 1.3], [-1.3, -0.3], [-1.3, -1.6]]),
    # 17: a slab with a saw past its near end, then a floor with a beamed gap: right of both.
    level((1.5, 1.0), (-1.5, -3.9),
          [wall("Slab", 0.55, 0.3, 1.4, 0.35), wall("FloorLeft", -1.875, -1.0, 1.95, 0.35),
           wall("FloorMiddle", 0.8, -1.0, 1.4, 0.35), wall("FloorRight", 2.675, -1.0, 0.35, 0.35),
           blade("Saw", -0.35, -0.15), laser("BeamGap", -0.9, -1.0, 0), mine("Mine", 0.5, -0.55)],
          [[1.9, 0.9], [1.95, -0.4], [2.0, -1.8]], [[-0.6, 1.2], [-0.45, -0.4], [-0.4, -1.6]]),
    # 18: two shelves with holes on the straight way (a beam, a saw): round their ends instead.
    level((-1.5, 1.0), (1.5, -4.4),
          [wall("ShelfLeft", -1.75, 0.0, 2.2, 0.35), wall("ShelfRight", 0.625, 0.0, 0.75, 0.35),
           wall("LedgeLeft", -0.575, -1.4, 0.85, 0.35), wall("LedgeRight", 1.8, -1.4, 2.1, 0.35),
           laser("BeamHole", -0.65, 0.0, 0), blade("SawHole", 0.3, -1.75)],
          [[1.5, 0.6], [1.5, -0.7], [-1.5, -0.7], [-1.5, -2.2]], [[-0.2, 0.7], [-0.2, -0.7], [0.3, -0.7], [0.3, -2.2]]),
    # 19: a wall with a beamed window and a saw running under it: over its top.
    level((1.5, 1.0), (-1.5, -3.8),
          [wall("WallUpper", -0.1, 1.25, 0.35, 0.7), wall("WallLower", -0.1, -0.5, 0.35, 1.0),
           laser("BeamWindow", -0.1, 0.9, -90), track("SawUnder", (-0.1, -1.55), (0.8, -1.55), 1.0)],
          [[0.5, 2.2], [-0.7, 2.2], [-0.9, 0.5]], [[0.6, 0.45], [-0.7, 0.45]]),
    # 20: three in a row: a slab (saw past its right), a floor (beam in the near hole), a post (thorny top).
    level((-1.5, 1.0), (1.5, -4.2),
          [wall("Slab", -0.1, 0.2, 1.5, 0.35), wall("FloorLeft", -2.325, -1.3, 1.05, 0.35),
           wall("FloorMiddle", -0.3, -1.3, 1.2, 0.35), wall("FloorRight", 2.025, -1.3, 1.65, 0.35),
           wall("Post", 0.0, -2.6, 0.3, 1.0), blade("Saw", 0.95, -0.15), laser("BeamHole", 0.3, -1.3, 0),
           strip("ThornPost", 0.0, -1.95, 0.5), mine("Mine", 0.75, -0.75)],
          [[-1.35, 0.2], [-1.35, -1.3], [-1.35, -2.0], [-0.5, -3.6], [0.5, -3.6]],
          [[1.1, 0.6], [0.75, -1.3], [0.6, -1.9]]),
]


def time_limit(index, measured):
    """Seconds allowed: the measured win with a margin for a player to think, both shrinking from the
    first level to the last."""
    t = index / 19.0
    return int(measured * (1.5 - 0.4 * t) + (8.0 - 5.0 * t) + 0.999)


def make(routes, measured):
    for i, (fire, safe, objects, route, lost) in enumerate(LEVELS):
        count, need = people(i)
        name = "Level_%d" % (i + 1)
        key = "HurryUp/" + name
        limit = time_limit(i, measured[key][0]) if key in measured else 60
        comp = {"type": "LevelHurryUp", "humanInHouseFire": count, "humanNeedHelp": need, "limitTime": limit}
        write(os.path.join(ROOT, "assets/Game/HurryUp", name + ".json"), base_level(name, comp, fire, safe, objects))
        routes[key] = [route]
        if lost is not None:
            routes[key + "/lost"] = [lost]


def main():
    routes = {}
    make(routes, measured_plays())
    write_routes("HurryUp", routes)


if __name__ == "__main__":
    main()
