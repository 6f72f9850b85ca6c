#!/usr/bin/env python3
"""Writes the sample track's designer data: the road and plank source meshes (glTF), the scene
assets/scenes/SampleTrack.json and the short surface test track assets/scenes/SurfaceTrack.json
(mud, a clay patch and a force field), both before baking. Run it again to start them over, then
bake with: build/app/level_tool scenes/SampleTrack; build/app/level_tool scenes/SurfaceTrack"""
import base64, json, math, os, struct, random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write_gltf(path, positions, normals, uv0, uv1, indices):
    def pack(fmt, rows):
        return b"".join(struct.pack(fmt, *r) for r in rows)
    blobs = [pack("<3f", positions), pack("<3f", normals), pack("<2f", uv0), pack("<2f", uv1),
             pack("<I", [(i,) for i in indices])]
    data, views, offset = b"", [], 0
    for b in blobs:
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(b)})
        data += b
        offset += len(b)
    lo = [min(p[k] for p in positions) for k in range(3)]
    hi = [max(p[k] for p in positions) for k in range(3)]
    n = len(positions)
    accessors = [
        {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3", "min": lo, "max": hi},
        {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": n, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5126, "count": n, "type": "VEC2"},
        {"bufferView": 4, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
    ]
    doc = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
           "nodes": [{"mesh": 0, "name": os.path.basename(path).split(".")[0]}],
           "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "TEXCOORD_1": 3},
                                       "indices": 4}]}],
           "buffers": [{"byteLength": len(data),
                        "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
           "bufferViews": views, "accessors": accessors}
    with open(path, "w") as f:
        json.dump(doc, f)


def slab(length, width, thickness, sections, axis, top_marker, floor_depth=None):
    """A box `length` long along `axis` ('x' or 'z'), cut into `sections` slices so it bends.
    Each face has its own vertices, so a triangle's first vertex carries its face's uv2 marker
    (top_marker on the top face, 1 elsewhere: ordinary). With `floor_depth`, an ordinary inner
    floor that far below the top holds up what sinks through a soft top."""
    P, N, U0, U1, I = [], [], [], [], []

    def place(a, y, s):  # a: along the length, s: across
        return (a, y, s) if axis == "x" else (s, y, a)

    def quad(corners, normal, marker):
        base = len(P)
        for (c, uv) in corners:
            P.append(c)
            N.append(normal)
            U0.append((uv[0], 1.0 - uv[1]))
            # glTF's texture v runs downward; the mesh loader turns it round.
            U1.append((0.0, 1.0 - marker))
        # Counter-clockwise seen from outside in glTF's right-handed frame.
        a, b, c, _ = [x[0] for x in corners]
        ab = [b[k] - a[k] for k in range(3)]
        ac = [c[k] - a[k] for k in range(3)]
        cr = (ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0])
        if sum(cr[k] * normal[k] for k in range(3)) > 0:
            I.extend([base, base + 1, base + 2, base, base + 2, base + 3])
        else:
            I.extend([base, base + 2, base + 1, base, base + 3, base + 2])

    h = width / 2
    up = place(0, 1, 0)
    down = place(0, -1, 0)
    left, right = place(0, 0, -1), place(0, 0, 1)
    for i in range(sections):
        a0, a1 = length * i / sections, length * (i + 1) / sections
        u0, u1 = a0 / length, a1 / length
        quad([(place(a0, 0, -h), (u0, 0)), (place(a1, 0, -h), (u1, 0)), (place(a1, 0, h), (u1, 1)),
              (place(a0, 0, h), (u0, 1))], up, top_marker)
        quad([(place(a0, -thickness, -h), (u0, 0)), (place(a0, -thickness, h), (u0, 1)),
              (place(a1, -thickness, h), (u1, 1)), (place(a1, -thickness, -h), (u1, 0))], down, 1.0)
        quad([(place(a0, 0, -h), (u0, 0)), (place(a0, -thickness, -h), (u0, 1)),
              (place(a1, -thickness, -h), (u1, 1)), (place(a1, 0, -h), (u1, 0))], left, 1.0)
        quad([(place(a0, 0, h), (u0, 0)), (place(a1, 0, h), (u1, 0)), (place(a1, -thickness, h), (u1, 1)),
              (place(a0, -thickness, h), (u0, 1))], right, 1.0)
        if floor_depth is not None:
            f = -floor_depth
            quad([(place(a0, f, -h), (u0, 0)), (place(a1, f, -h), (u1, 0)), (place(a1, f, h), (u1, 1)),
                  (place(a0, f, h), (u0, 1))], up, 1.0)
    return P, N, U0, U1, I


def meshes():
    d = os.path.join(ROOT, "meshes", "track")
    os.makedirs(d, exist_ok=True)
    write_gltf(os.path.join(d, "Road.gltf"), *slab(4, 6, 0.5, 4, "x", 1.0))
    # The soft stretch: its top faces carry 0.3 in the second UV channel; wheels sink through them
    # onto an inner floor 0.15 lower and climb out where the ordinary road starts again.
    write_gltf(os.path.join(d, "RoadSoft.gltf"), *slab(4, 6, 0.5, 4, "x", 0.3, floor_depth=0.15))
    write_gltf(os.path.join(d, "Plank.gltf"), *slab(0.9, 3, 0.15, 1, "z", 1.0))


def material(name, colour):
    with open(os.path.join(ROOT, "materials", name + ".json"), "w") as f:
        f.write('{ "kind": "Material", "shader": "Lit", "properties": { "_Color": "%s" } }\n' % colour)


def track_nodes():
    """Hills along +x in the plane of play (z = 0), where vehicles drive: a node every 14 m, each
    with a level tangent."""
    rng = random.Random(11)
    nodes, x, y, step = [], 0.0, 0.0, 14.0
    for i in range(21):
        nodes.append({"position": [round(x, 3), round(y, 3), 0.0],
                      "direction": [round(x + step / 3, 3), round(y, 3), 0.0]})
        y = max(-6.0, min(6.0, y + rng.uniform(-1.5, 1.2)))
        x += step
    return nodes


def scene():
    nodes = track_nodes()
    last = nodes[-1]["position"]
    lastdir = nodes[-1]["direction"]
    fwd = [lastdir[0] - last[0], 0, lastdir[2] - last[2]]
    ln = math.hypot(fwd[0], fwd[2])
    fwd = [fwd[0] / ln, 0, fwd[2] / ln]
    b0 = [last[0] + fwd[0] * 1.0, last[1], last[2] + fwd[2] * 1.0]
    b1 = [b0[0] + fwd[0] * 18, b0[1], b0[2] + fwd[2] * 18]
    r = lambda v: [round(x, 3) for x in v]
    cx = sum(n["position"][0] for n in nodes) / len(nodes)
    objects = [
        # The whole level seen from the side, as the vehicle drives it.
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [round(cx, 1), 40, -235],
         "rotation": [6, 0, 0],
         "components": [{"kind": "Camera", "id": 2,
                         "fields": {"fieldOfView": 50, "farClipPlane": 1000, "backgroundColor": [0.45, 0.62, 0.8, 1],
                                    "clearMode": "Skybox", "skybox": "materials/effects/GradientSky"}},
                        {"kind": "QorPostProcessing", "id": 3, "fields": {
                            "smoothness": 0.25, "intensity": 0.45, "vignetteColor": [0.05, 0.08, 0.15, 1],
                            "contrast": 1.08, "saturation": 1.1, "brightness": 1.02,
                            "_lutMat": "materials/effects/ScreenGrading"}}]},
        # The level's sky gradient and the fog that fills its low ground.
        {"id": 4, "name": "Sky and Fog",
         "components": [{"kind": "FogSettings", "id": 5, "fields": {
                             "TopCollor": [0.3, 0.52, 0.85, 1], "BottomCollor": [0.86, 0.9, 0.94, 1],
                             "UpVector": [0, 1, 0], "Exponent": 0.6}},
                        {"kind": "FogController", "id": 6, "fields": {
                             "FogOffset": [0, 1, 0], "FogAxis": [0, -1, 0], "FogScale": 0.2}}]},
        {"id": 10, "name": "Templates", "active": False, "children": [
            {"id": 11, "name": "Tree", "children": [
                {"id": 12, "name": "Trunk", "position": [0, 1, 0], "scale": [0.5, 1, 0.5],
                 "components": [{"kind": "MeshFilter", "id": 13, "fields": {"sharedMesh": "builtin:cylinder"}},
                                {"kind": "MeshRenderer", "id": 14, "fields": {"materials": ["materials/Trunk"]}}]},
                {"id": 15, "name": "Crown", "position": [0, 3, 0], "scale": [2.6, 2.6, 2.6],
                 "components": [{"kind": "MeshFilter", "id": 16, "fields": {"sharedMesh": "builtin:sphere"}},
                                {"kind": "MeshRenderer", "id": 17, "fields": {"materials": ["materials/Leaves"]}}]}]},
            {"id": 20, "name": "Rock", "scale": [1.6, 1.0, 1.3],
             "components": [{"kind": "MeshFilter", "id": 21, "fields": {"sharedMesh": "builtin:sphere"}},
                            {"kind": "MeshRenderer", "id": 22, "fields": {"materials": ["materials/Rock"]}}]},
            {"id": 25, "name": "Marker", "scale": [0.4, 2.0, 0.4],
             "components": [{"kind": "MeshFilter", "id": 26, "fields": {"sharedMesh": "builtin:box"}},
                            {"kind": "MeshRenderer", "id": 27, "fields": {"materials": ["materials/Yellow"]}}]},
            # Stamped onto the soft stretch's chunks: its top faces become mud that wheels sink into
            # and drag in.
            {"id": 28, "name": "Mud", "components": [{"kind": "GenerateCustomCollider", "id": 29, "fields": {
                "maxImpulse": 1.0, "friction": 0.3, "breakForce": 6.0, "wheelCoupling": 0.5}}]}]},
        # The scene's link between the soft track and the wheels, with the dirt switch.
        {"id": 30, "name": "Physics", "components": [{"kind": "PhysicsController", "id": 31},
                                                     {"kind": "RewardDirt", "id": 32}]},
        {"id": 100, "name": "Track",
         "components": [
             {"kind": "Spline", "id": 101, "fields": {"nodes": nodes, "isLoop": False}},
             {"kind": "CustomSegments", "id": 102, "fields": {"segments": [
                 {"StartMesh": "meshes/track/RoadSoft", "FillerMesh": "meshes/track/RoadSoft",
                  "EndMesh": "meshes/track/RoadSoft", "StartEndSegment": [24, 33],
                  "customComponents": [{"ref": 29}]}]}}],
         "children": [
             {"id": 110, "name": "Road",
              "components": [{"kind": "BendoraTiling", "id": 111, "fields": {
                  "mesh": "meshes/track/Road", "material": "materials/Road", "physicMaterial": "physics/Wood",
                  "mode": "RepeatChunks", "updateInPlayMode": True, "generateCollider": True, "Tag": "Road",
                  "layer": 10}}]},
             {"id": 120, "name": "Soft Markers",
              "components": [{"kind": "TemplatePlacer", "id": 121, "fields": {"spline": {"ref": 101}, "placers": [
                  {"Template": {"ref": 25}, "Count": 6, "MinMaxPlacing": [96, 136], "UseNormalPlacing": True,
                   "NormalOffset": [-3.6, 1, 0]}]}}]},
             # Two rows of decor on the far side of the road, clear of the view of the vehicle.
             {"id": 130, "name": "Decor",
              "components": [{"kind": "TemplateRandomPlacer", "id": 131, "fields": {"spline": {"ref": 101}, "placers": [
                  {"Templates": [{"ref": 11}, {"ref": 20}], "Density": 0.09, "UseFullLength": True,
                   "UseNormalPlacing": True, "NormalOffset": [-17, -0.5, 0],
                   "RandomTransform": {"Position": [3, 0, 3], "Euler": [0, 180, 0], "Scale": [0.3, 0.3, 0.3]}},
                  {"Templates": [{"ref": 11}, {"ref": 11}, {"ref": 20}], "Density": 0.09, "UseFullLength": True,
                   "UseNormalPlacing": True, "NormalOffset": [-9, -0.5, 0],
                   "RandomTransform": {"Position": [3, 0, 3], "Euler": [0, 180, 0], "Scale": [0.3, 0.3, 0.3]}}]}}]}]},
        {"id": 200, "name": "Bridge",
         "components": [
             {"kind": "Spline", "id": 201, "fields": {"nodes": [
                 {"position": r(b0), "direction": r([b0[0] + fwd[0] * 6, b0[1], b0[2] + fwd[2] * 6])},
                 {"position": r(b1), "direction": r([b1[0] + fwd[0] * 6, b1[1], b1[2] + fwd[2] * 6])}]}},
             {"kind": "Bridge", "id": 202, "fields": {
                 "spline": {"ref": 201}, "segment": "meshes/track/Plank", "material": "materials/Plank",
                 "segmentWeight": 8, "breakJointForce": 40000, "segmentSpace": 0.1,
                 "springForce": 10, "springDamper": 1}}]},
    ]
    doc = {"kind": "Scene", "format": 1, "name": "SampleTrack", "objects": objects}
    with open(os.path.join(ROOT, "scenes", "SampleTrack.json"), "w") as f:
        json.dump(doc, f, indent=1)


def surface_track():
    """A straight 60 m road along +x: mud on chunks 4 to 6, a clay patch at x = 34 and a force
    field over x = 46 to 52 that pushes bodies forward along the road."""
    def shape_object(oid, name, position, scale, mesh, material_path, extra=()):
        return {"id": oid, "name": name, "position": position, "scale": scale,
                "components": [{"kind": "MeshFilter", "id": oid + 1, "fields": {"sharedMesh": mesh}},
                               {"kind": "MeshRenderer", "id": oid + 2, "fields": {"materials": [material_path]}},
                               *extra]}
    nodes = [{"position": [x, 0.0, 0.0], "direction": [x + 10.0, 0.0, 0.0]} for x in (0.0, 30.0, 60.0)]
    objects = [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [30, 6, -38], "rotation": [8, 0, 0],
         "components": [{"kind": "Camera", "id": 2, "fields": {"fieldOfView": 50, "farClipPlane": 500,
                                                              "backgroundColor": [0.45, 0.62, 0.8, 1]}}]},
        {"id": 10, "name": "Templates", "active": False, "children": [
            {"id": 11, "name": "Mud", "components": [{"kind": "GenerateCustomCollider", "id": 12, "fields": {
                "maxImpulse": 1.0, "friction": 0.3, "breakForce": 6.0, "wheelCoupling": 0.5}}]}]},
        {"id": 20, "name": "Physics", "components": [{"kind": "PhysicsController", "id": 21},
                                                     {"kind": "RewardDirt", "id": 22}]},
        {"id": 100, "name": "Track",
         "components": [
             {"kind": "Spline", "id": 101, "fields": {"nodes": nodes, "isLoop": False}},
             {"kind": "CustomSegments", "id": 102, "fields": {"segments": [
                 {"StartMesh": "meshes/track/RoadSoft", "FillerMesh": "meshes/track/RoadSoft",
                  "EndMesh": "meshes/track/RoadSoft", "StartEndSegment": [4, 6], "customComponents": [{"ref": 12}]}]}}],
         "children": [
             {"id": 110, "name": "Road",
              "components": [{"kind": "BendoraTiling", "id": 111, "fields": {
                  "mesh": "meshes/track/Road", "material": "materials/Road", "physicMaterial": "physics/Wood",
                  "mode": "RepeatChunks", "updateInPlayMode": True, "generateCollider": True, "Tag": "Road",
                  "layer": 10}}]}]},
        # Sticky ground: a thin slab lying on the road.
        shape_object(200, "Clay Patch", [34, 0.05, 0], [4, 0.1, 6], "builtin:box", "materials/Clay", [
            {"kind": "BoxCollider", "id": 203, "fields": {}},
            {"kind": "Clay", "id": 204, "fields": {"clayForce": 8.0, "clayDistanceSeparate": 1.6}}]),
        # A push forward along the road: the volume's up axis points back along −x.
        {"id": 300, "name": "Force Field", "position": [49, 1.5, 0], "rotation": [0, 0, 90],
         "components": [{"kind": "BoxCollider", "id": 301, "fields": {"isTrigger": True, "size": [3, 6, 6]}},
                        {"kind": "ForceField", "id": 302, "fields": {"force": 40.0}}]},
        # Where the field acts, drawn on the road.
        shape_object(310, "Field Pad", [49, 0.01, 0], [6, 0.02, 6], "builtin:box", "materials/Boost"),
    ]
    doc = {"kind": "Scene", "format": 1, "name": "SurfaceTrack", "objects": objects}
    with open(os.path.join(ROOT, "scenes", "SurfaceTrack.json"), "w") as f:
        json.dump(doc, f, indent=1)


def surface_templates():
    """Surfaces for levels to place, under assets/prefabs/level/surfaces/: a 12 m mud stretch along
    +x (its own short track of soft chunks, built in play, so its surface tables register; the
    level leaves a gap in its road for it, its top at the object's height), a clay patch and a
    force field pushing forward along +x. A level using mud or clay also needs the scene's
    physics controller (the game scene holds one)."""
    def write(name, root):
        d = os.path.join(ROOT, "prefabs", "level", "surfaces")
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, name + ".json"), "w") as f:
            json.dump({"kind": "Template", "object": root}, f, indent=1)
            f.write("\n")

    length = 12.0
    write("MudStretch", {
        "id": 1, "name": "MudStretch",
        "components": [
            {"kind": "Spline", "id": 2, "fields": {"nodes": [
                {"position": [0.0, 0.0, 0.0], "direction": [length / 3, 0.0, 0.0]},
                {"position": [length, 0.0, 0.0], "direction": [length + length / 3, 0.0, 0.0]}], "isLoop": False}},
            {"kind": "CustomSegments", "id": 3, "fields": {"segments": [
                {"StartMesh": "meshes/track/RoadSoft", "FillerMesh": "meshes/track/RoadSoft",
                 "EndMesh": "meshes/track/RoadSoft", "StartEndSegment": [0, int(length / 4) - 1],
                 "customComponents": [{"ref": 6}]}]}}],
        "children": [
            {"id": 4, "name": "Templates", "active": False, "children": [
                {"id": 5, "name": "Mud", "components": [{"kind": "GenerateCustomCollider", "id": 6, "fields": {
                    "maxImpulse": 1.0, "friction": 0.3, "breakForce": 6.0, "wheelCoupling": 0.5}}]}]},
            {"id": 7, "name": "Road", "components": [{"kind": "BendoraTiling", "id": 8, "fields": {
                "mesh": "meshes/track/RoadSoft", "material": "materials/Mud", "physicMaterial": "physics/Wood",
                "mode": "RepeatChunks", "updateInPlayMode": True, "generateCollider": True, "Tag": "Road",
                "layer": 10}}]},
            # One floor under the whole stretch, a little above the chunks' own inner floors: what
            # sinks through the soft top slides on it, and never meets the seam between two chunks'
            # floors (a box sliding over that seam caught its edge and stopped dead).
            {"id": 9, "name": "Floor", "position": [length / 2, -0.35, 0], "layer": 10,
             "components": [{"kind": "BoxCollider", "id": 10, "fields": {"size": [length, 0.5, 6.0]}}]},
            # Up from that floor onto the road over the last metre: a slider climbs out, where the
            # step of the floor's depth would stop it.
            {"id": 11, "name": "Ramp", "position": [length - 0.49, -0.1495, 0], "rotation": [0, 0, 5.711], "layer": 10,
             "components": [{"kind": "BoxCollider", "id": 12, "fields": {"size": [1.005, 0.2, 6.0]}}]}]})
    write("ClayPatch", {
        "id": 1, "name": "ClayPatch", "scale": [4, 0.1, 6],
        "components": [{"kind": "MeshFilter", "id": 2, "fields": {"sharedMesh": "builtin:box"}},
                       {"kind": "MeshRenderer", "id": 3, "fields": {"materials": ["materials/Clay"]}},
                       {"kind": "BoxCollider", "id": 4, "fields": {}},
                       {"kind": "Clay", "id": 5, "fields": {"clayForce": 8.0, "clayDistanceSeparate": 1.6}}]})
    # The volume's up axis points back along -x, so it pushes forward; the pad shows where.
    write("ForceField", {
        "id": 1, "name": "ForceField",
        "children": [
            {"id": 2, "name": "Field", "position": [0, 1.5, 0], "rotation": [0, 0, 90],
             "components": [{"kind": "BoxCollider", "id": 3, "fields": {"isTrigger": True, "size": [3, 6, 6]}},
                            {"kind": "ForceField", "id": 4, "fields": {"force": 40.0}}]},
            {"id": 5, "name": "Pad", "position": [0, 0.01, 0], "scale": [6, 0.02, 6],
             "components": [{"kind": "MeshFilter", "id": 6, "fields": {"sharedMesh": "builtin:box"}},
                            {"kind": "MeshRenderer", "id": 7, "fields": {"materials": ["materials/Boost"]}}]}]})


if __name__ == "__main__":
    meshes()
    for name, colour in [("Road", "#5A5A60"), ("Trunk", "#6B4A2B"), ("Leaves", "#3F8F3A"), ("Rock", "#8A8A84"),
                         ("Plank", "#9A6B3A"), ("Clay", "#B0643A"), ("Boost", "#3FC6E0"), ("Mud", "#5B4128")]:
        material(name, colour)
    scene()
    surface_track()
    surface_templates()
