#!/usr/bin/env python3
"""Writes the later levels' designer data: assets/scenes/levels/LevelN.json (before baking) and
assets/blueprints/levels/LevelN.json for every level in LEVELS below. Each level runs along +x:
a spline of more than twenty curves carrying a tiled road, decor on both sides, coins, a finish
line and the level objects it introduces, placed from the templates of make_level_objects.py.

After running it, bake every level it wrote and rebuild the game scene:

    python3 scripts/make_levels.py
    for n in $(seq 4 12); do build/app/level_tool scenes/levels/Level$n; done
    python3 scripts/make_game_scene.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_level_objects as lo  # noqa: E402  (the templates and their placement)

ROOT = lo.ROOT

# One row per level: name, number of curves, curve length (m), hill height (m), seed,
# what it brings (level objects, each placed at a fraction of the track), the gap a bridge spans after the
# track (m) or None (no level has one yet: the planks drop a sliding vehicle), the blueprint's width and its preset parts (left to right).
LEVELS = [
    ("Level4", 21, 7.0, 0.6, 4, [("decor/DecorStand", 0.35, -12), ("decor/DecorStand", 0.7, 12)], None,
     4, [None, "StarBox", "Driver", None]),
    ("Level5", 21, 7.0, 0.8, 5, [("decor/Windmill", 0.4, 16)], None,
     4, [None, "StarBox", "Driver", None]),
    ("Level6", 22, 7.0, 1.0, 6, [("Crate", 0.45, 3.0), ("Crate", 0.47, -3.0)], None,
     4, [None, "StarBox", "Driver", "WoodBox"]),
    ("Level7", 22, 7.0, 1.1, 7, [("decor/Cloud", 0.3, 0, 18), ("decor/JigglyBush", 0.5, 11.5)], None,
     4, [None, "StarBox", "Driver", "WoodBox"]),
    ("Level8", 22, 7.5, 1.2, 8, [("obstacles/BreakableWall", 0.6, 3.6)], None,
     4, [None, "StarBox", "Driver", "WoodBox"]),
    ("Level9", 23, 7.5, 1.3, 9, [("GravityZone", 0.0, 0)], None,
     4, [None, "StarBox", "Driver", "StarBox"]),
    ("Level10", 23, 7.5, 1.4, 10, [("obstacles/SpikeTrap", 0.5, 4.5, -0.4)], None,
     4, [None, "StarBox", "Driver", "StarBox"]),
    ("Level11", 24, 7.5, 1.5, 11, [("obstacles/Hammer", 0.55, 0)], None,
     4, [None, "StarBox", "Driver", "TntBox"]),
    ("Level12", 24, 7.5, 1.6, 12, [("obstacles/BreakableWall", 0.7, 3.6),
                                   ("decor/Windmill", 0.3, -16)], None,
     4, [None, "StarBox", "Driver", "StarBox"]),
]
TRACK_Y = -4.5       # the road's top at the start, level with the build screen's vehicle
START_X = -20.0      # the road starts this far behind the vehicle
ROAD_WIDTH = 20.0    # the road mesh is 6 wide, widened to this: room for a vehicle that drifts sideways
HILL_SCALE = 0.0     # hills are off: a box-built vehicle sliding under a propeller's push
                     # leaves the ground over a crest and breaks where it lands (wheels will take them)
FLAT_CURVES = 4      # the first curves stay flat: the vehicle is built and launched there


def r3(v):
    return [round(x, 3) for x in v]


def nodes_for(curves, step, hill, seed, bridge):
    """Nodes along +x: flat at first, then rolling hills; flat across the bridge's span."""
    rng = random.Random(seed)
    ys, y = [], 0.0
    for i in range(curves + 1):
        if i > FLAT_CURVES:
            y = max(-2 * hill, min(2 * hill, y + rng.uniform(-hill, hill) * HILL_SCALE))
        ys.append(y)
    out = []
    for i, y in enumerate(ys):
        x = START_X + i * step
        # The handle follows the mean slope to the neighbours, so hills run smooth.
        prev_y = ys[max(0, i - 1)]
        next_y = ys[min(len(ys) - 1, i + 1)]
        slope = (next_y - prev_y) / (2 * step)
        out.append({"position": r3([x, y, 0]), "direction": r3([x + step / 3, y + slope * step / 3, 0]),
                    "up": [0, 1, 0], "scale": [1, 1], "roll": 0})
    return out


def level_scene(spec):
    name, curves, step, hill, seed, brings, bridge, width, parts = spec
    lo.ids.next = 1
    length_guess = curves * step
    nodes = nodes_for(curves, step, hill, seed, bridge)
    if bridge:
        # The last curves run level into the bridge, so its planks hang level.
        end_y = nodes[-3]["position"][1]
        for n in nodes[-3:]:
            n["position"][1] = end_y
            n["direction"][1] = end_y
    track = lo.Track([{"position": [n["position"][0], n["position"][1] + TRACK_Y, 0],
                       "direction": [n["direction"][0], n["direction"][1] + TRACK_Y, 0]} for n in nodes])
    templates = {}

    def template(path):
        if path not in templates:
            keep = lo.ids.next
            lo.ids.next = 60000 + 1000 * len(templates)
            templates[path] = lo.TEMPLATES["prefabs/level/" + path]()
            lo.ids.next = keep
        return templates[path]

    lo.ids.next = 10
    camera = lo.obj("Main Camera", pos=(START_X + length_guess / 2, 30, -120), rot=(12, 0, 0),
                    comps=[lo.comp("Camera", fieldOfView=45, farClipPlane=1000, clearMode="Skybox",
                                   skybox="materials/effects/GradientSky")])
    camera["tag"] = "MainCamera"

    lo.ids.next = 100

    def slope(piece):
        (a, b) = piece
        return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))

    def road(label, local_nodes):
        # The bent mesh is what the player sees; it is driven on along a chain of straight boxes
        # laid under it: a box sliding over a triangle mesh catches on the inner edges of its
        # triangles, where the boxes' long faces run smooth.
        ground = lo.obj("Ground", layer=lo.ROAD_LAYER, tag="Road")
        samples = lo.Track(local_nodes).samples
        pieces, last = [], 0
        for k in range(1, len(samples)):
            if samples[k][0] - samples[last][0] >= 1.5 or k == len(samples) - 1:
                a, b = samples[last][1], samples[k][1]
                # A run of pieces at one slope is one box: a box sliding over the seam between two
                # boxes is knocked sideways by their edges.
                if pieces and abs(slope(pieces[-1]) - slope((a, b))) < 0.2:
                    pieces[-1] = (pieces[-1][0], b)
                else:
                    pieces.append((a, b))
                last = k
        for k, (a, b) in enumerate(pieces):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx))
            nx, ny = -dy / ln, dx / ln
            centre = [(a[0] + b[0]) / 2 - nx * 0.5, (a[1] + b[1]) / 2 - ny * 0.5, 0]
            ground["children"] = ground.get("children", []) + [
                lo.obj("Piece%d" % k, pos=centre, rot=(0, 0, angle), scale=[round(ln, 3), 1, ROAD_WIDTH], layer=lo.ROAD_LAYER,
                       tag="Road", comps=[lo.comp("BoxCollider", material="physics/Road")])]
        return {"id": lo.ids(), "name": label, "components": [
            {"kind": "BendoraTiling", "id": lo.ids(), "fields": {
                "mesh": "meshes/track/Road", "material": "materials/Road", "physicMaterial": "physics/Road",
                "scale": [1, 1, ROAD_WIDTH / 6.0],
                "mode": "RepeatChunks", "updateInPlayMode": True, "generateCollider": False, "Tag": "Road",
                "layer": lo.ROAD_LAYER}}]}, ground

    spline_id = lo.ids()
    decor_templates = lo.obj("Decor Templates", active=False, children=[
        lo.obj("Tree", children=[lo.visual("Trunk", "cylinder", "materials/Trunk", pos=(0, 1, 0), scale=(0.5, 1, 0.5)),
                                 lo.visual("Crown", "sphere", "materials/Leaves", pos=(0, 3, 0), scale=(2.6, 2.6, 2.6))]),
        lo.visual("Rock", "sphere", "materials/Rock", scale=(1.6, 1.0, 1.3))])
    tree, rock = decor_templates["children"]
    decor = lo.obj("Decor", comps=[{"kind": "TemplateRandomPlacer", "id": lo.ids(), "fields": {
        "spline": {"ref": spline_id}, "placers": [
            {"Templates": [lo.ref(tree), lo.ref(rock)], "Density": 0.08, "UseFullLength": True,
             "UseNormalPlacing": True, "NormalOffset": [16, -0.5, 0],
             "RandomTransform": {"Position": [3, 0, 2], "Euler": [0, 180, 0], "Scale": [0.3, 0.3, 0.3]}},
            {"Templates": [lo.ref(tree), lo.ref(tree), lo.ref(rock)], "Density": 0.08, "UseFullLength": True,
             "UseNormalPlacing": True, "NormalOffset": [-16, -0.5, 0],
             "RandomTransform": {"Position": [3, 0, 2], "Euler": [0, 180, 0], "Scale": [0.3, 0.3, 0.3]}}]}}])
    track_obj = {"id": lo.ids(), "name": "Track", "position": [0, TRACK_Y, 0], "components": [
        {"kind": "Spline", "id": spline_id, "fields": {"nodes": nodes, "isLoop": False}},
        {"kind": "SplineProgress", "id": lo.ids()}], "children": [*road("Road", nodes), decor_templates, decor]}

    placed = []

    def put(path, label, distance, side=0.0, height=0.0):
        pos, yaw = track.at(distance, side, height)
        placed.append(lo.instance(template(path), label, pos, yaw))
        return placed[-1]

    lo.ids.next = 30000
    # Coins in runs of five along the driving line, clear of the obstacles.
    coin_at = [0.15, 0.32, 0.78]
    for g, f in enumerate(coin_at):
        for k in range(5):
            put("Coin", "Coin %d.%d" % (g, k), f * track.length + 2.2 * k, 0, 1.2)
    for i, item in enumerate(brings):
        path, frac, side = item[0], item[1], item[2]
        height = item[3] if len(item) > 3 else 0.0
        put(path, path.split("/")[-1] + (" %d" % i if i else ""), max(frac * track.length, 0.0), side, height)
    objects = [camera, track_obj]
    finish_at = track.length - 10
    if bridge:
        # A gap after the track's end, the bridge across it, and the far bank with the finish.
        end = nodes[-1]["position"]
        x0, x1, y = end[0], end[0] + bridge, end[1]
        bank = [{"position": r3([x1 + k * 12.0, y, 0]), "direction": r3([x1 + k * 12.0 + 4, y, 0]), "up": [0, 1, 0],
                 "scale": [1, 1], "roll": 0} for k in range(3)]
        objects.append({"id": lo.ids(), "name": "Far Bank", "position": [0, TRACK_Y, 0], "components": [
            {"kind": "Spline", "id": lo.ids(), "fields": {"nodes": bank, "isLoop": False}}],
            "children": [*road("Road", bank)]})
        wy = y + TRACK_Y
        bridge_spline = lo.ids()
        objects.append({"id": lo.ids(), "name": "Bridge", "components": [
            {"kind": "Spline", "id": bridge_spline, "fields": {"nodes": [
                {"position": r3([x0 - 0.5, wy, 0]), "direction": r3([x0 + 4, wy, 0])},
                {"position": r3([x1 + 0.5, wy, 0]), "direction": r3([x1 + 5, wy, 0])}]}},
            {"kind": "Bridge", "id": lo.ids(), "fields": {
                "spline": {"ref": bridge_spline}, "segment": "meshes/track/Plank", "material": "materials/Plank",
                "segmentWeight": 8, "breakJointForce": 40000, "segmentSpace": 0.1,
                "springForce": 10, "springDamper": 1}}]})
        finish_at = None
        finish = lo.instance(template("FinishLine"), "FinishLine", [x1 + 14, wy, 0], 90.0)
        placed.append(finish)
    if finish_at is not None:
        # Widened to span the whole road.
        put("FinishLine", "FinishLine", finish_at)["scale"] = [round(ROAD_WIDTH / 8.0, 3), 1, 1]
    objects += placed
    scene = {"kind": "Scene", "format": 1, "name": name, "objects": objects}
    blueprint = {"kind": "Blueprint", "fields": {"Width": width, "Height": 1,
                                                  "Parts": [("parts/preset/" + p) if p else None for p in parts]}}
    return scene, blueprint


def write(path, doc):
    full = os.path.join(ROOT, path)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for spec in LEVELS:
        scene, blueprint = level_scene(spec)
        write("scenes/levels/%s.json" % spec[0], scene)
        write("blueprints/levels/%s.json" % spec[0], blueprint)
        print("wrote", spec[0])


if __name__ == "__main__":
    main()
