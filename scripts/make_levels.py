#!/usr/bin/env python3
"""Writes every level's designer data: assets/scenes/levels/LevelN.json (before baking) and, where
the level sets its presets, assets/blueprints/levels/LevelN.json, for the levels in LEVELS below
(all, or those named on the command line). Each level runs along +x:
a spline of twenty or more curves carrying a tiled road, decor on both sides, coins, a finish
line and the level objects it introduces, placed from the templates of make_level_objects.py.

After running it, bake every level it wrote and rebuild the game scene:

    python3 scripts/make_levels.py
    for n in $(seq 1 12); do build/app/level_tool scenes/levels/Level$n; done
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

# Every level's shape and content. Each runs along +x; `curves` curves of `step` metres, rolling
# by up to `hill` metres after the first flat curves (0: flat). `brings` places level objects:
# (template, fraction of the track, side, height). `bridge`: the gap (m) a plank bridge spans after
# the track, with the far bank and the finish beyond it, or None. `parts`: the blueprint's presets
# left to right (None: the level keeps its hand-made blueprint). `coins`: fractions of the track where
# a run of five coins starts. `finish`: the finish line's distance along the track (None: 10 m before
# its end). `profile`: explicit node heights by x instead of generated hills; `roads`: the node
# ranges carrying a road (a gap between two ranges is open ground); `pieces`: the level's own
# hand-placed pieces, written by the function of that name below.
def level(name, curves, step, seed, brings=(), bridge=None, parts=None, hill=0.0, coins=(0.15, 0.32, 0.78),
          finish=None, profile=None, roads=None, pieces=None, width=None, start_x=None, finish_height=1.0):
    return {"name": name, "curves": curves, "step": step, "seed": seed, "brings": list(brings), "bridge": bridge,
            "parts": parts, "hill": hill, "coins": list(coins), "finish": finish, "profile": profile,
            "roads": roads, "pieces": pieces, "width": width, "start_x": start_x,
            "finish_height": finish_height}


LEVELS = [
    # A flat straight: build, launch, arrive (no coins: the first wallet is the level's reward alone).
    level("Level1", 20, 3.7, 1, coins=(), finish=44.0, width=8.0),
    # The jump: the road ends at x=10 and goes on 2 m lower from x=15.25; a first vehicle falls into
    # the gap, a merged propeller carries it over.
    level("Level2", 23, 0, 2, coins=(0.12, 0.62), finish=60.0, width=8.0,
          profile=[(-20 + 3.75 * i, 0.0) for i in range(9)] + [(15.25 + 3.911 * i, -2.0) for i in range(15)],
          roads=[("Road", 0, 8), ("Road far", 9, 23)]),
    # Soft ground: a mud stretch, a clay patch and a forward push before the finish.
    level("Level3", 20, 0, 3, coins=(0.06, 0.55), finish=65.0, width=6.0,
          profile=[(-20 + 34 / 7 * i, 0.0) for i in range(8)] + [(20.0, 0.0)] + [(26 + 54 / 11 * i, 0.0) for i in range(12)],
          roads=[("Road", 0, 7), ("Road after the mud", 9, 20)], pieces="soft_ground"),
    level("Level4", 21, 7.0, 4, [("decor/DecorStand", 0.35, -12), ("decor/DecorStand", 0.7, 12)],
          parts=[None, "StarBox", "Driver", None]),
    level("Level5", 21, 7.0, 5, [("decor/Windmill", 0.4, 16)], hill=0.2, parts=[None, "StarBox", "Driver", None]),
    level("Level6", 22, 7.0, 6, [("Crate", 0.45, 3.0), ("Crate", 0.47, -3.0)],
          parts=[None, "StarBox", "Driver", "WoodBox"]),
    level("Level7", 22, 7.0, 7, [("decor/Cloud", 0.3, 0, 18), ("decor/JigglyBush", 0.5, 11.5)], hill=0.4,
          parts=[None, "StarBox", "Driver", "WoodBox"]),
    level("Level8", 22, 7.5, 8, [("obstacles/BreakableWall", 0.6, 3.6)], bridge=4.0, parts=[None, "StarBox", "Driver", "WoodBox"]),
    level("Level9", 23, 7.5, 9, [("GravityZone", 0.0, 0)], parts=[None, "StarBox", "Driver", "StarBox"]),
    level("Level10", 23, 7.5, 10, [("obstacles/SpikeTrap", 0.5, 4.5, -0.4)], bridge=4.0,
          parts=[None, "StarBox", "Driver", "StarBox"]),
    level("Level11", 24, 7.5, 11, [("obstacles/Hammer", 0.55, 0)], hill=0.6, parts=[None, "StarBox", "Driver", "TntBox"]),
    level("Level12", 24, 7.5, 12, [("obstacles/BreakableWall", 0.7, 3.6), ("decor/Windmill", 0.3, -16),
                                   ("BalloonTow", 0.0, 0, 8)], finish_height=3.0,
          parts=[None, "StarBox", "Driver", "StarBox"]),
]
TRACK_Y = -4.5       # the road's top at the start, level with the build screen's vehicle
START_X = -20.0      # the road starts this far behind the vehicle
ROAD_WIDTH = 20.0    # the road mesh is 6 wide, widened to this by default
FLAT_CURVES = 4      # the first curves stay flat: the vehicle is built and launched there


def r3(v):
    return [round(x, 3) for x in v]


def nodes_for(row):
    """Nodes along +x: flat at first, then rolling hills (or the level's own profile); flat into a
    bridge. Each handle follows the mean slope to the neighbours, so hills run smooth."""
    if row["profile"]:
        points = list(row["profile"])
    else:
        rng = random.Random(row["seed"])
        hill, step = row["hill"], row["step"]
        x0 = row["start_x"] if row["start_x"] is not None else START_X
        points, y = [], 0.0
        for i in range(row["curves"] + 1):
            if i > FLAT_CURVES and hill > 0:
                y = max(-2 * hill, min(2 * hill, y + rng.uniform(-hill, hill)))
            points.append((x0 + i * step, y))
        if row["bridge"]:
            # The last curves run level into the bridge, so its planks hang level.
            end_y = points[-3][1]
            points[-3:] = [(x, end_y) for x, _ in points[-3:]]
    assert len(points) - 1 == row["curves"], row["name"]
    out = []
    for i, (x, y) in enumerate(points):
        px, py = points[max(0, i - 1)]
        nx, ny = points[min(len(points) - 1, i + 1)]
        handle = min(x - px if i else nx - x, nx - x if i < len(points) - 1 else x - px) / 3
        slope = (ny - py) / (nx - px) if nx != px else 0.0
        # A drop between two flat runs (the jump) keeps flat handles at both of its ends.
        if abs(py - y) > 0.5 or abs(ny - y) > 0.5:
            slope = 0.0
        out.append({"position": r3([x, y, 0]), "direction": r3([x + handle, y + slope * handle, 0]),
                    "up": [0, 1, 0], "scale": [1, 1], "roll": 0})
    return out


def level_scene(row):
    name, bridge, parts = row["name"], row["bridge"], row["parts"]
    road_width = row["width"] or ROAD_WIDTH
    lo.ids.next = 1
    nodes = nodes_for(row)
    track = lo.Track([{"position": [n["position"][0], n["position"][1] + TRACK_Y, 0],
                       "direction": [n["direction"][0], n["direction"][1] + TRACK_Y, 0]} for n in nodes])
    length_guess = track.length
    templates = {}

    def template(path):
        if path not in templates:
            keep = lo.ids.next
            lo.ids.next = 60000 + 1000 * len(templates)
            templates[path] = lo.TEMPLATES["prefabs/level/" + path]()
            lo.ids.next = keep
        return templates[path]

    lo.ids.next = 10
    camera = lo.obj("Main Camera", pos=(nodes[0]["position"][0] + length_guess / 2, 30, -120), rot=(12, 0, 0),
                    comps=[lo.comp("Camera", fieldOfView=45, farClipPlane=1000, clearMode="Skybox",
                                   skybox="materials/effects/GradientSky")])
    camera["tag"] = "MainCamera"

    lo.ids.next = 100

    def slope(piece):
        (a, b) = piece
        return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))

    def road(label, local_nodes, own_spline=False):
        # The bent mesh is what the player sees; it is driven on along a chain of straight boxes
        # laid under it: a box sliding over a triangle mesh catches on the inner edges of its
        # triangles, where the boxes' long faces run smooth.
        ground = lo.obj(label + " ground" if own_spline else "Ground", layer=lo.ROAD_LAYER, tag="Road")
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
                lo.obj("Piece%d" % k, pos=centre, rot=(0, 0, angle), scale=[round(ln, 3), 1, road_width],
                       layer=lo.ROAD_LAYER, tag="Road", comps=[lo.comp("BoxCollider", material="physics/Road")])]
        tiling = {"id": lo.ids(), "name": label, "components": [
            {"kind": "BendoraTiling", "id": lo.ids(), "fields": {
                "mesh": "meshes/track/Road", "material": "materials/Road", "physicMaterial": "physics/Road",
                "scale": [1, 1, road_width / 6.0],
                "mode": "RepeatChunks", "updateInPlayMode": True, "generateCollider": False, "Tag": "Road",
                "layer": lo.ROAD_LAYER}}]}
        if own_spline:
            # A stretch of its own: the tiling bends along this part of the track only.
            tiling["components"].insert(0, {"kind": "Spline", "id": lo.ids(),
                                            "fields": {"nodes": local_nodes, "isLoop": False}})
        return tiling, ground

    def roads():
        if not row["roads"]:
            return list(road("Road", nodes))
        out = []
        for label, i0, i1 in row["roads"]:
            out += road(label, nodes[i0:i1 + 1], own_spline=True)
        return out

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
        {"kind": "SplineProgress", "id": lo.ids()}], "children": [*roads(), decor_templates, decor]}

    placed = []

    def put(path, label, distance, side=0.0, height=0.0):
        pos, yaw = track.at(distance, side, height)
        placed.append(lo.instance(template(path), label, pos, yaw))
        return placed[-1]

    lo.ids.next = 30000
    # Coins in runs of five along the driving line, clear of the obstacles.
    for g, f in enumerate(row["coins"]):
        for k in range(5):
            put("Coin", "Coin %d.%d" % (g, k), f * track.length + 2.2 * k, 0, 1.2)
    for i, item in enumerate(row["brings"]):
        path, frac, side = item[0], item[1], item[2]
        height = item[3] if len(item) > 3 else 0.0
        put(path, path.split("/")[-1] + (" %d" % i if i else ""), max(frac * track.length, 0.0), side, height)
    objects = [camera, track_obj]
    if row["pieces"]:
        lo.ids.next = 50000
        objects += PIECES[row["pieces"]](track)
    finish_at = row["finish"] if row["finish"] is not None else track.length - 10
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
                "segmentWeight": 8, "breakJointForce": 400000, "segmentSpace": 0.1,
                "springForce": 5000, "springDamper": 500}}]})
        finish_at = None
        finish = lo.instance(template("FinishLine"), "FinishLine", [x1 + 14, wy, 0], 90.0)
        placed.append(finish)
    if finish_at is not None:
        # Widened to span the whole road.
        put("FinishLine", "FinishLine", finish_at)["scale"] = [round(max(road_width / 8.0, 1.0), 3),
                                                             row["finish_height"], 1]
    objects += placed
    scene = {"kind": "Scene", "format": 1, "name": name, "objects": objects}
    blueprint = parts and {"kind": "Blueprint", "fields": {"Width": len(parts), "Height": 1,
                                                           "Parts": [("parts/preset/" + p) if p else None for p in parts]}}
    return scene, blueprint


def soft_ground(track):
    """Level 3's surfaces: 12 m of mud in the road's gap from x=14 (chunks that give under a
    vehicle, over a floor, with a ramp back up to the road), a clay patch at x=30 and a forward
    push at x=37."""
    y = TRACK_Y
    collider = lo.comp("GenerateCustomCollider", maxImpulse=1.0, friction=0.3, breakForce=6.0, wheelCoupling=0.5)
    mud_nodes = [{"position": [0, 0, 0], "direction": [4, 0, 0], "up": [0, 1, 0], "scale": [1, 1], "roll": 0},
                 {"position": [12, 0, 0], "direction": [16, 0, 0], "up": [0, 1, 0], "scale": [1, 1], "roll": 0}]
    segment = {"StartMesh": "meshes/track/RoadSoft", "FillerMesh": "meshes/track/RoadSoft",
               "EndMesh": "meshes/track/RoadSoft", "StartEndSegment": [0, 2], "translate": [0, 0, 0],
               "rotate": [0, 0, 0], "scale": [1, 1, 1], "customComponents": [{"ref": collider["id"]}]}
    mud = lo.obj("Mud", pos=(14, y, 0), comps=[
        lo.comp("Spline", nodes=mud_nodes, isLoop=False), lo.comp("CustomSegments", segments=[segment])], children=[
        lo.obj("Templates", active=False, children=[lo.obj("Mud", comps=[collider])]),
        lo.obj("Road", comps=[lo.comp("BendoraTiling", mesh="meshes/track/RoadSoft", material="materials/Mud",
                                      physicMaterial="physics/Wood", generateCollider=True, updateInPlayMode=True,
                                      mode="RepeatChunks", layer=lo.ROAD_LAYER, Tag="Road")]),
        # The chunks give way under a heavy vehicle: it sinks onto the floor and climbs the ramp out.
        lo.obj("Floor", pos=(6, -0.35, 0), layer=lo.ROAD_LAYER, comps=[lo.comp("BoxCollider", size=[12, 0.5, 6])]),
        lo.obj("Ramp", pos=(11.51, -0.1495, 0), rot=(0, 0, 5.711), layer=lo.ROAD_LAYER,
               comps=[lo.comp("BoxCollider", size=[1.005, 0.2, 6])])])
    clay = lo.obj("Clay", pos=(30, y + 0.05, 0), scale=[4, 0.1, 6], comps=[
        *lo.mesh("box", "materials/Clay"), lo.comp("BoxCollider", size=[1, 1, 1]),
        lo.comp("Clay", clayForce=8.0, clayDistanceSeparate=1.6)])
    push = lo.obj("Push", pos=(37, y, 0), children=[
        lo.obj("Field", pos=(0, 1.5, 0), rot=(0, 0, 90), comps=[lo.comp("BoxCollider", isTrigger=True, size=[3, 6, 6]),
                                                                 lo.comp("ForceField", force=40.0)]),
        lo.visual("Pad", "box", "materials/Boost", pos=(0, 0.01, 0), scale=(6, 0.02, 6))])
    return [mud, clay, push]


PIECES = {"soft_ground": soft_ground}


def write(path, doc):
    full = os.path.join(ROOT, path)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    only = set(sys.argv[1:])
    for row in LEVELS:
        if only and row["name"] not in only:
            continue
        scene, blueprint = level_scene(row)
        write("scenes/levels/%s.json" % row["name"], scene)
        if blueprint:
            write("blueprints/levels/%s.json" % row["name"], blueprint)
        print("wrote", row["name"])


if __name__ == "__main__":
    main()
