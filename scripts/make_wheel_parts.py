#!/usr/bin/env python3
"""Writes the wheel parts' designer data: the wheel templates of every merge level
(assets/prefabs/parts/Wheel{0,1,2}.json), the brake-dust effect (assets/BrakeDust.json) and the
wheel's road sound (assets/sounds/wheel_road.wav).

A wheel template keeps what the part root already carries (its layer, body, part fields, a
"Mount" child and the "Level" label) and gets, below the mount, a "Wheel" child: the wheel's own
body held to the root's body by a fixed joint, a capsule across the road (a line of contact, so
a vehicle on two wheels does not tip over sideways), the wheel controller, and a "Visual" child
(tyre, hub and spokes) that the controller spins. The root's collider becomes a plate in front
of the wheel, for picking on the build screen, clear of the ground and of the wheel. Run it again after a template changes elsewhere: it rewrites only the wheel's own parts."""
import json, math, os, random, struct, wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Width of every tyre (m): the straight part of the wheel's capsule.
TYRE_WIDTH = 0.5

# Per merge level: tyre radius (m), brake strength (N), tyre material.
LEVELS = [
    {"radius": 0.425, "brake": 8.0, "material": "materials/parts/Wheel0"},
    {"radius": 0.45, "brake": 12.0, "material": "materials/parts/Wheel1"},
    {"radius": 0.475, "brake": 16.0, "material": "materials/parts/Wheel2"},
]


class Ids:
    def __init__(self, start):
        self.n = start

    def __call__(self):
        self.n += 1
        return self.n


def max_id(o):
    ids = [o.get("id", 0)] + [c.get("id", 0) for c in o.get("components", [])]
    ids += [max_id(ch) for ch in o.get("children", [])]
    return max(ids)


def comp(ids, kind, **fields):
    return {"kind": kind, "id": ids(), "fields": fields}


def shape(ids, name, mesh, material, layer, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), outline=True):
    comps = [comp(ids, "MeshFilter", sharedMesh=mesh), comp(ids, "MeshRenderer", materials=[material])]
    if outline:
        comps.append(comp(ids, "OutlineObj", useScaleShader=True, outlineWidth=1.06))
    return {"id": ids(), "name": name, "layer": layer, "position": list(position), "rotation": list(rotation),
            "scale": list(scale), "components": comps}


def wheel_child(ids, level, layer, root_body_id):
    r = LEVELS[level]["radius"]
    d = 2 * r
    # Visual: local y along −z, so a turn about its down axis rolls the wheel forward on screen.
    visual = {"id": ids(), "name": "Visual", "layer": layer, "rotation": [-90, 0, 0], "children": [
        shape(ids, "Tyre", "builtin:cylinder", LEVELS[level]["material"], layer, scale=(d, TYRE_WIDTH, d)),
        shape(ids, "Hub", "builtin:cylinder", "materials/parts/Hub0", layer, scale=(0.3, TYRE_WIDTH + 0.06, 0.3)),
        shape(ids, "Spoke", "builtin:box", "materials/parts/Hub0", layer, scale=(d * 0.86, TYRE_WIDTH + 0.04, 0.07),
              outline=False),
        shape(ids, "Spoke", "builtin:box", "materials/parts/Hub0", layer, rotation=(0, 90, 0),
              scale=(d * 0.86, TYRE_WIDTH + 0.04, 0.07), outline=False),
    ]}
    return {"id": ids(), "name": "Wheel", "layer": layer, "components": [
        comp(ids, "Rigidbody", mass=0.5, isKinematic=True, useGravity=True),
        comp(ids, "CapsuleCollider", radius=r, height=2 * r + TYRE_WIDTH, direction=2),
        comp(ids, "FixedJoint", connectedBody={"ref": root_body_id}),
        comp(ids, "WheelController", radius=r, clip="sounds/wheel_road"),
    ], "children": [visual]}


def mount(ids, layer):
    return {"id": ids(), "name": "Mount", "layer": layer, "position": [0, 0.5, 0.0], "rotation": [0, 0, 0],
            "scale": [0.5, 0.2, 0.3], "components": [comp(ids, "MeshFilter", sharedMesh="builtin:box"),
                                                     comp(ids, "MeshRenderer", materials=["materials/parts/Hub0"])]}


def wheel_template(level):
    path = os.path.join(ROOT, "prefabs", "parts", "Wheel%d.json" % level)
    with open(path) as f:
        doc = json.load(f)
    root = doc["object"]
    # Fresh ids above everything the wheel's own parts do not replace, so a second run writes
    # the same file.
    kept = {"id": root["id"], "components": root["components"],
            "children": [ch for ch in root.get("children", []) if ch["name"] in ("Mount", "Level")]}
    ids = Ids(max_id(kept))
    layer = root.get("layer", 0)
    body_id = None
    for c in root["components"]:
        if c["kind"] == "WheelPart":
            c["fields"]["breakWheelForce"] = LEVELS[level]["brake"]
        elif c["kind"] == "Rigidbody":
            body_id = c["id"]
        elif c["kind"] == "BoxCollider":
            # A plate in front of the wheel (towards the camera): the pointer finds the part, the
            # ground and the wheel never touch it.
            c["fields"] = {"size": [0.7, 0.7, 0.1], "center": [0, 0, -0.8]}
    assert body_id is not None, path
    children = root.get("children", [])
    keep = {ch["name"]: ch for ch in children if ch["name"] in ("Mount", "Level")}
    root["children"] = [keep.get("Mount") or mount(ids, layer), wheel_child(ids, level, layer, body_id)]
    if "Level" in keep:
        root["children"].append(keep["Level"])
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def brake_dust():
    doc = {"kind": "Template", "object": {"id": 1, "name": "BrakeDust", "components": [
        {"kind": "ParticleSystem", "id": 2, "fields": {
            "duration": 1.0, "looping": True, "playOnAwake": False, "startLifetime": 0.55, "startSpeed": 1.6,
            "startSize": 0.7, "startColor": [0.55, 0.47, 0.38, 0.8], "gravityModifier": -0.05,
            "rateOverTime": 45.0, "maxParticles": 120, "shape": "Cone", "coneAngle": 35.0}}]}}
    with open(os.path.join(ROOT, "BrakeDust.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def road_sound():
    """A short low thud: a falling tone under a burst of noise, fading fast."""
    rate, length = 22050, 0.16
    rng = random.Random(5)
    frames = []
    for i in range(int(rate * length)):
        t = i / rate
        env = math.exp(-t * 28)
        tone = math.sin(2 * math.pi * (95 - 160 * t) * t)
        s = 0.75 * env * (0.8 * tone + 0.35 * rng.uniform(-1, 1) * math.exp(-t * 60))
        frames.append(struct.pack("<h", int(max(-1, min(1, s)) * 32000)))
    with wave.open(os.path.join(ROOT, "sounds", "wheel_road.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(frames))


if __name__ == "__main__":
    for level in range(len(LEVELS)):
        wheel_template(level)
    brake_dust()
    road_sound()
