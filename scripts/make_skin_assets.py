#!/usr/bin/env python3
"""Writes the driver's looks: a vertex-coloured capsule mesh per look under assets/meshes/skins/
(the default suit and each skin, all of the size of the built-in capsule: height 2, radius 0.5
along y) and the skin records under assets/Skins/ that name them. The driver's body draws them
under a white material, so the colours are the mesh's own.

    python3 scripts/make_skin_assets.py
"""
import base64
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")


def hexcolor(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5)) + (1.0,)


# Each look: colour of a point of the capsule from its height y (-1..1) and its angle round y
# (0 faces forward, +z).
def default_suit(y, a):
    return hexcolor("#3466C4")


def racer(y, a):
    if abs(math.sin(a)) < 0.22 and math.cos(a) > 0:  # the white stripe down the front
        return hexcolor("#F4F4F0")
    if -0.15 < y < 0.05:
        return hexcolor("#1E1E22")  # belt
    return hexcolor("#D8322A")


def astronaut(y, a):
    if 0.1 < y < 0.3:
        return hexcolor("#F08A24")  # chest band
    if -0.2 < y < -0.05:
        return hexcolor("#8A9099")  # belt
    return hexcolor("#F2F4F6")


LOOKS = [("Default", default_suit, None), ("Racer", racer, "Racer"), ("Astronaut", astronaut, "Astronaut")]


def capsule(color, rings=12, segments=24):
    positions, normals, colors, indices = [], [], [], []
    lats = []
    for i in range(rings + 1):  # the lower cap, its equator repeated as the upper cap's, then the upper cap
        phi = -math.pi / 2 + math.pi / 2 * i / rings
        lats.append((phi, -0.5))
    for i in range(rings + 1):
        phi = math.pi / 2 * i / rings
        lats.append((phi, 0.5))
    for phi, centre in lats:
        for j in range(segments + 1):
            a = 2 * math.pi * j / segments
            n = (math.cos(phi) * math.sin(a), math.sin(phi), math.cos(phi) * math.cos(a))
            p = (0.5 * n[0], centre + 0.5 * n[1], 0.5 * n[2])
            positions.append(p)
            normals.append(n)
            colors.append(color(p[1], a))
    row = segments + 1
    for i in range(len(lats) - 1):
        for j in range(segments):
            a, b, c, d = i * row + j, i * row + j + 1, (i + 1) * row + j, (i + 1) * row + j + 1
            for tri in ((a, c, b), (b, c, d)):
                indices.extend(outward(tri, positions, normals))
    return positions, normals, colors, indices


def outward(tri, positions, normals):
    """The triangle wound so that (b-a)x(c-a) points out (our front faces)."""
    a, b, c = (positions[k] for k in tri)
    u = [b[k] - a[k] for k in range(3)]
    v = [c[k] - a[k] for k in range(3)]
    cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    n = [sum(normals[k][m] for k in tri) for m in range(3)]
    if sum(cross[m] * n[m] for m in range(3)) < 0:
        return (tri[0], tri[2], tri[1])
    return tri


def write_gltf(path, positions, normals, colors, indices):
    def pack(fmt, rows):
        return b"".join(struct.pack(fmt, *r) for r in rows)
    # glTF is right-handed: the loader mirrors x and turns the winding round, so write it that way.
    pos = [(-x, y, z) for (x, y, z) in positions]
    nrm = [(-x, y, z) for (x, y, z) in normals]
    turned = [indices[i + k] for i in range(0, len(indices), 3) for k in (0, 2, 1)]
    blobs = [pack("<3f", pos), pack("<3f", nrm), pack("<4f", colors), pack("<I", [(i,) for i in turned])]
    data, views, offset = b"", [], 0
    for blob in blobs:
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob)})
        data += blob
        offset += len(blob)
    n = len(positions)
    accessors = [
        {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3",
         "min": [min(p[k] for p in pos) for k in range(3)], "max": [max(p[k] for p in pos) for k in range(3)]},
        {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": n, "type": "VEC4"},
        {"bufferView": 3, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
    ]
    name = os.path.basename(path).split(".")[0]
    doc = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "name": name}],
           "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
                                                      "indices": 3}]}],
           "buffers": [{"byteLength": len(data),
                        "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
           "bufferViews": views, "accessors": accessors}
    write_text(path, json.dumps(doc))


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = open(path).read() if os.path.exists(path) else None
    if text == old:
        return
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)
    print("wrote", os.path.relpath(path, ROOT))


def main():
    for mesh_name, color, skin in LOOKS:
        write_gltf(os.path.join(ASSETS, "meshes", "skins", mesh_name + ".gltf"), *capsule(color))
        if skin:
            record = {"kind": "Skin", "fields": {"Mesh": "meshes/skins/" + mesh_name}}
            write_text(os.path.join(ASSETS, "Skins", skin + ".json"), json.dumps(record, indent=1) + "\n")


if __name__ == "__main__":
    sys.exit(main())
