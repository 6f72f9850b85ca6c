#!/usr/bin/env python3
"""Writes the thrust parts' and the umbrella's designer data: the propeller, rocket and umbrella
templates at every merge level (and the blueprint umbrella), the umbrella canopy mesh with its
fold blend shape, the flame material and glow texture, and the propeller and rocket engine loops.
Run it again after changing a number here; the files it writes are meant to be edited here."""
import base64, json, math, os, random, struct, wave, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
PART_LAYER = 8  # "Part" in assets/build.json

# Per merge level: (thrust N, speed m/s at the end of the curve, break force N, curve end value)
PROPELLERS = [(35.0, 8.0, 400.0, 0.3), (55.0, 10.0, 600.0, 0.3), (80.0, 12.0, 800.0, 0.3)]
ROCKETS = [(40.0, 9.0, 400.0, 0.22), (60.0, 11.0, 600.0, 0.22), (90.0, 13.0, 800.0, 0.22)]
# Per merge level: (drag N per m/s, break force N, material)
UMBRELLAS = [(4.0, 400.0, "Umbrella0"), (6.0, 600.0, "Umbrella1")]


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        i = self.next
        self.next += 1
        return i


def comp(ids, kind, **fields):
    return {"kind": kind, "id": ids(), "fields": fields}


def obj(ids, name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=(), children=(), active=True):
    o = {"id": ids(), "name": name, "layer": PART_LAYER, "position": list(position), "rotation": list(rotation),
         "scale": list(scale), "components": list(components), "children": list(children)}
    if not active:
        o["active"] = False
    return o


def mesh(ids, name, shape, material, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), hard=True):
    """A primitive with an outline (scaled outlines suit hard-edged shapes, pushed ones round)."""
    return obj(ids, name, position, rotation, scale, [
        comp(ids, "MeshFilter", sharedMesh="builtin:" + shape),
        comp(ids, "MeshRenderer", materials=["materials/parts/" + material]),
        comp(ids, "OutlineObj", useScaleShader=hard, outlineWidth=1.06 if hard else 3.0)])


def label(ids, level):
    return obj(ids, "Level", position=(0.3, -0.3, -0.5),
               components=[comp(ids, "TextLabel", text=str(level + 1), fontSize=0.28, color=[1, 1, 1, 1])])


def mount(ids, position=(0, -0.5, 0), scale=(0.5, 0.2, 0.3)):
    """The bracket towards the mounting neighbour; it takes the neighbour's material."""
    m = mesh(ids, "Mount", "box", "Hub0", position=position, scale=scale)
    m["components"].insert(2, comp(ids, "MaterialChanger", materialId=0))
    return m


# A vehicle's parts move in the track's plane (x, y) and turn only about z: the vehicle cannot
# steer, and a push from behind through a chain of jointed bodies otherwise slowly turns it off
# the road. Flags: freeze position z (8), rotation x (16) and y (32).
PLANAR = 8 | 16 | 32


def part_root(ids, name, kind, fields, mass=1.0):
    root = {"id": ids(), "name": name, "layer": PART_LAYER}
    body = comp(ids, "Rigidbody", mass=mass, isKinematic=True, useGravity=True, constraints=PLANAR)
    root["components"] = [comp(ids, kind, **fields), comp(ids, "BoxCollider", size=[0.9, 0.9, 0.9]), body]
    root["children"] = []
    return root, body


def curve(end):
    """Full thrust at rest, falling smoothly to `end` at the curve's end speed."""
    slope = end - 1.0
    return {"keys": [{"time": 0.0, "value": 1.0, "inTangent": 0.0, "outTangent": slope * 0.5},
                     {"time": 1.0, "value": end, "inTangent": slope * 1.5, "outTangent": 0.0}]}


def engine_sound(ids, clip, volumes):
    source = comp(ids, "AudioSource", clip="sounds/" + clip, volume=0.0, loop=True, positional=True,
                  minDistance=4.0, maxDistance=60.0)
    audio = comp(ids, "TurboAudio", source={"ref": source["id"]}, minMaxVolume=list(volumes))
    return obj(ids, "Engine sound", components=[source, audio])


def write_template(name, root):
    path = os.path.join(ROOT, "prefabs", "parts", name + ".json")
    with open(path, "w") as f:
        json.dump({"kind": "Template", "object": root}, f, indent=1)
        f.write("\n")


def thrust_root(ids, kind, level, table):
    """The root of a thrust part of `kind` ("Propeller", "Rocket") at `level` of its `table`."""
    force, max_speed, break_force, end = table[level]
    return part_root(ids, "%s%d" % (kind, level), kind + "Part", {
        "Level": level, "breakForce": break_force, "type": "parts/types/" + kind, "connectionSides": 15,
        "force": force, "maxSpeed": max_speed, "forceFormula": curve(end)})


def propeller(level):
    ids = Ids()
    name = "Propeller%d" % level
    root, body = thrust_root(ids, "Propeller", level, PROPELLERS)
    colour = "Propeller%d" % level
    # The underside (local -y) faces the mounting neighbour; the rotor spins about local +y, the
    # thrust axis, at the far end.
    root["children"] += [
        mesh(ids, "Motor", "cylinder", colour, position=(0, -0.12, 0), scale=(0.42, 0.26, 0.42), hard=False),
        mesh(ids, "Shaft", "cylinder", "Hub0", position=(0, 0.2, 0), scale=(0.1, 0.1, 0.1), hard=False)]
    blades = [mesh(ids, "Blade A", "box", colour, scale=(0.95, 0.04, 0.16)),
              mesh(ids, "Blade B", "box", colour, scale=(0.16, 0.04, 0.95)),
              mesh(ids, "Spinner", "sphere", "Hub0", position=(0, 0.04, 0), scale=(0.18, 0.18, 0.18), hard=False)]
    hinge = comp(ids, "HingeJoint", connectedBody={"ref": body["id"]}, axis=[0, 1, 0], useMotor=True,
                 motor={"targetVelocity": 0.0, "force": 5.0, "freeSpin": False})
    # No drag on the rotor: its motor then needs torque only to spin it up, and does not roll the
    # whole vehicle for as long as the propeller runs (that roll loaded one side and turned it).
    rotor = obj(ids, "Rotor", position=(0, 0.3, 0), components=[
        comp(ids, "Rigidbody", mass=0.05, isKinematic=True, useGravity=False, angularDrag=0.0),
        hinge, comp(ids, "TurboAnimator", multiple=1800.0 + 300.0 * level)], children=blades)
    root["children"] += [rotor, engine_sound(ids, "propeller_loop", (0.0, 0.7)), label(ids, level), mount(ids)]
    write_template(name, root)


def flame(ids, position, rotation, level):
    return obj(ids, "Flame", position=position, rotation=rotation, components=[
        comp(ids, "ParticleSystem", materials=["materials/parts/Flame"], duration=1.0, looping=True,
             playOnAwake=True, startLifetime=0.25, startSpeed=4.5, startSize=0.32 + 0.04 * level,
             startColor=[1.0, 0.62, 0.2, 0.9], rateOverTime=0.0, maxParticles=200, shape="Cone",
             coneAngle=10.0, shapeRotation=[90, 0, 0], seed=7 + level),
        comp(ids, "RPMParticleEffect", maxEmissionCount=70.0 + 15.0 * level)])


def rocket_body(ids, level, along):
    """Body, nose and bell of one nozzle, pointing along +`along` of the nozzle ('y' or '-x')."""
    colour = "Rocket%d" % level
    if along == "y":
        return [mesh(ids, "Body", "capsule", colour, scale=(0.42, 0.34, 0.42), hard=False),
                mesh(ids, "Band", "cylinder", "Hub0", position=(0, 0.14, 0), scale=(0.44, 0.03, 0.44), hard=False),
                mesh(ids, "Bell", "cylinder", "Hub0", position=(0, -0.4, 0), scale=(0.32, 0.08, 0.32), hard=False)]
    # Along local -x: the capsule's y axis turned onto -x.
    return [mesh(ids, "Body", "capsule", colour, rotation=(0, 0, 90), scale=(0.42, 0.34, 0.42), hard=False),
            mesh(ids, "Band", "cylinder", "Hub0", position=(-0.14, 0, 0), rotation=(0, 0, 90), scale=(0.44, 0.03, 0.44), hard=False),
            mesh(ids, "Bell", "cylinder", "Hub0", position=(0.4, 0, 0), rotation=(0, 0, 90), scale=(0.32, 0.08, 0.32), hard=False)]


def rocket_mount(ids):
    return mount(ids, position=(-0.5, 0, 0), scale=(0.2, 0.5, 0.3))


def rocket(level):
    ids = Ids()
    name = "Rocket%d" % level
    root, _ = thrust_root(ids, "Rocket", level, ROCKETS)
    # Child 0 pushes along its up axis; the rocket turns it by facing (its pose here is the one on
    # a neighbour below: Euler (0, 180, 90) points it at +x). The flame leaves the bell along -y,
    # its forward axis (the cone turned onto forward).
    # In every facing the neighbour lies on the nozzle's local -x side, where its bracket is.
    nozzle0 = obj(ids, "Nozzle", rotation=(0, 180, 90),
                  children=rocket_body(ids, level, "y") + [flame(ids, (0, -0.5, 0), (90, 0, 0), level), rocket_mount(ids)])
    # Child 1 serves a neighbour on the right and pushes against its right axis: turned half
    # round, it points at +x with its bell away from the neighbour.
    nozzle1 = obj(ids, "Rear nozzle", rotation=(0, 180, 0), active=False,
                  children=rocket_body(ids, level, "-x") + [flame(ids, (0.5, 0, 0), (0, 90, 0), level), rocket_mount(ids)])
    root["children"] += [nozzle0, nozzle1, engine_sound(ids, "rocket_loop", (0.0, 0.8)), label(ids, level)]
    write_template(name, root)


def umbrella(name, fields, material, level=None):
    ids = Ids()
    root, _ = part_root(ids, name, "UmbrellaPart", fields)
    canopy_renderer = comp(ids, "SkinnedMeshRenderer", materials=["materials/parts/" + material],
                           sharedMesh="meshes/parts/Canopy")
    canopy = obj(ids, "Canopy", position=(0, 0.05, 0), components=[
        canopy_renderer, comp(ids, "OutlineObj", useScaleShader=False, outlineWidth=3.0)])
    root["components"][0]["fields"]["renderer"] = {"ref": canopy_renderer["id"]}
    root["children"] += [
        canopy,
        mesh(ids, "Stick", "cylinder", "Stick0", position=(0, -0.1, 0), scale=(0.05, 0.34, 0.05), hard=False),
        mesh(ids, "Handle", "sphere", "Stick0", position=(0, -0.42, 0), scale=(0.1, 0.1, 0.1), hard=False)]
    if level is not None:
        root["children"].append(label(ids, level))
    root["children"].append(mount(ids))
    write_template(name, root)


# --- Canopy mesh: a dome of ribs, open as built; blend shape 0 ("Fold") closes it along the stick.

def canopy_mesh(path, segments=16, rings=6, radius=0.47, apex=0.32, depth=0.26, thickness=0.02):
    positions, fold, normals, indices = [], [], [], []

    def open_point(t, a):
        r = radius * t
        return (r * math.cos(a), apex - depth * t * t)

    def folded_point(t, a):
        # The ribs keep roughly their length and hang along the stick.
        r = 0.03 + 0.05 * t
        return (r * math.cos(a), apex - 0.62 * t)

    for side in (0, 1):  # outer skin, then inner skin facing down
        base = len(positions)
        for i in range(rings + 1):
            t = i / rings
            for j in range(segments + 1):
                a = 2 * math.pi * j / segments
                (ox, oy), (fx, fy) = open_point(t, a), folded_point(t, a)
                oz, fz = radius * t * math.sin(a), (0.03 + 0.05 * t) * math.sin(a)
                dy = -thickness if side else 0.0
                # A scalloped rim: every other rib reaches a little further.
                if i == rings and j % 2 == 1:
                    ox, oz, oy = ox * 0.93, oz * 0.93, oy + 0.02
                positions.append((ox, oy + dy, oz))
                fold.append((fx - ox, fy - oy, fz - oz))
                slope = 2 * depth * t
                n = (slope * math.cos(a), 1.0, slope * math.sin(a))
                ln = math.sqrt(sum(c * c for c in n))
                n = tuple(c / ln for c in n)
                normals.append(n if side == 0 else tuple(-c for c in n))
        for i in range(rings):
            for j in range(segments):
                a = base + i * (segments + 1) + j
                b, c, d = a + 1, a + segments + 1, a + segments + 2
                # Front faces as the engine has them ((b - a) x (c - a) points out); the inner
                # skin faces down.
                quad = [(a, b, c), (b, d, c)] if side == 0 else [(a, c, b), (b, c, d)]
                for tri in quad:
                    indices.extend(tri)
    write_gltf_morph(path, positions, normals, indices, fold, "Fold")


def write_gltf_morph(path, positions, normals, indices, target, target_name):
    def pack(fmt, rows):
        return b"".join(struct.pack(fmt, *r) for r in rows)
    # glTF is right-handed: the loader mirrors x and turns the winding round, so write it that way.
    mirror = lambda rows: [(-x, y, z) for (x, y, z) in rows]
    pos, nrm, tgt = mirror(positions), mirror(normals), mirror(target)
    turned = [indices[i + k] for i in range(0, len(indices), 3) for k in (0, 2, 1)]
    blobs = [pack("<3f", pos), pack("<3f", nrm), pack("<3f", tgt), pack("<I", [(i,) for i in turned])]
    data, views, offset = b"", [], 0
    for blob in blobs:
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob)})
        data += blob
        offset += len(blob)

    def bounds(rows):
        return [min(p[k] for p in rows) for k in range(3)], [max(p[k] for p in rows) for k in range(3)]
    n = len(positions)
    (lo, hi), (tlo, thi) = bounds(pos), bounds(tgt)
    accessors = [
        {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3", "min": lo, "max": hi},
        {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": n, "type": "VEC3", "min": tlo, "max": thi},
        {"bufferView": 3, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
    ]
    name = os.path.basename(path).split(".")[0]
    doc = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
           "nodes": [{"mesh": 0, "name": name}],
           "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 3,
                                                      "targets": [{"POSITION": 2}]}],
                       "weights": [0.0], "extras": {"targetNames": [target_name]}}],
           "buffers": [{"byteLength": len(data),
                        "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
           "bufferViews": views, "accessors": accessors}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f)


# --- Flame: a soft round glow under a warm transparent material.

def write_png(path, size, pixel):
    rows = b""
    for y in range(size):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(size))
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def glow(x, y, size=32):
    d = math.hypot((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)
    a = max(0.0, 1.0 - d) ** 1.6
    core = max(0.0, 1.0 - d * 2.2)
    return (255, int(255 * (0.85 + 0.15 * core)), int(255 * (0.55 + 0.45 * core)), int(255 * a))


# --- Engine loops: 16-bit mono, seamless.

def write_wav(path, samples, rate=22050):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def propeller_loop(rate=22050, seconds=1.0):
    # A motor hum at 120 Hz with its harmonics, beating at the blade rate (whole cycles per loop).
    n = int(rate * seconds)
    out = []
    for i in range(n):
        t = i / rate
        hum = sum(math.sin(2 * math.pi * 120 * k * t) / k for k in (1, 2, 3, 5))
        beat = 0.65 + 0.35 * math.sin(2 * math.pi * 30 * t)
        out.append(0.32 * hum * beat)
    return out


def rocket_loop(rate=22050, seconds=1.0):
    # Low-passed noise with a rumble, cross-faded at the seam so it loops.
    rnd = random.Random(11)
    n = int(rate * seconds)
    fade = int(rate * 0.1)
    raw = [rnd.uniform(-1, 1) for _ in range(n + fade)]
    lp, lp2, noise = 0.0, 0.0, []
    for s in raw:
        lp += 0.18 * (s - lp)
        lp2 += 0.35 * (lp - lp2)
        noise.append(lp2)
    out = []
    for i in range(n):
        s = noise[i]
        if i < fade:
            w = i / fade
            s = s * w + noise[n + i] * (1 - w)
        t = i / rate
        out.append(1.6 * s + 0.18 * math.sin(2 * math.pi * 55 * t))
    return out


def main():
    for level in range(len(PROPELLERS)):
        propeller(level)
    for level in range(len(ROCKETS)):
        rocket(level)
    for level, (brake, break_force, material) in enumerate(UMBRELLAS):
        umbrella("Umbrella%d" % level, {"Level": level, "breakForce": break_force, "type": "parts/types/Umbrella",
                                        "connectionSides": 4, "brakeForce": brake}, material, level)
    umbrella("PresetUmbrella", {"Level": 0, "breakForce": 600.0, "canPlaceToMerge": False, "connectionSides": 4,
                                "brakeForce": UMBRELLAS[0][0]}, "Umbrella0")
    canopy_mesh(os.path.join(ROOT, "meshes", "parts", "Canopy.gltf"))
    write_png(os.path.join(ROOT, "textures", "effects", "Glow.png"), 32, glow)
    with open(os.path.join(ROOT, "materials", "parts", "Flame.json"), "w") as f:
        json.dump({"kind": "Material", "shader": "Unlit/Transparent",
                   "properties": {"_Color": "#FFFFFF", "_MainTex": "textures/effects/Glow"}}, f, indent=1)
        f.write("\n")
    write_wav(os.path.join(ROOT, "sounds", "propeller_loop.wav"), propeller_loop())
    write_wav(os.path.join(ROOT, "sounds", "rocket_loop.wav"), rocket_loop())


if __name__ == "__main__":
    main()
