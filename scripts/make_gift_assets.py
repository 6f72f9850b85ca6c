#!/usr/bin/env python3
"""Writes the gifts' designer data: the gift box template (assets/prefabs/economy/Gift.json: the
box, its lid, the coins inside, the poof) and the "GiftSettings" record that places it on the map.

    python3 scripts/make_gift_assets.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

SETTINGS = {
    "GiftTemplate": {"asset": "prefabs/economy/Gift"},
    "PlaceBetweenLevel": 2,
    # In its level's slot, across the path from the level's point (mirrored for even levels).
    "Transform": {"Position": [-4.5, 0.0, 7.0], "Euler": [0.0, 25.0, 0.0], "Scale": [2.2, 2.2, 2.2]},
    "RewardXCount": 3,
    "MoneyRewards": [150, 250, 400],
}


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        self.next += 1
        return self.next - 1


def gift_template():
    """The box and its lid; it stops 20 units in front of the camera, nearer than the map's ground
    under the middle of the view (the map camera looks down on the ground from 26 units up)."""
    ID = Ids()

    def box(name, material, position, scale, children=(), oid=None, active=True):
        o = {"id": oid or ID(), "name": name, "position": list(position), "scale": list(scale),
             "components": [{"kind": "MeshFilter", "id": ID(), "fields": {"sharedMesh": "builtin:box"}},
                            {"kind": "MeshRenderer", "id": ID(), "fields": {"materials": [material]}}]}
        if not active:
            o["active"] = False
        if children:
            o["children"] = list(children)
        return o

    root_id, gift_id, lid_id, coins_id, poof_id, poof_comp = ID(), ID(), ID(), ID(), ID(), ID()
    lid = box("Head", "materials/economy/GiftLid", (0, 1.05, 0), (1.15, 0.25, 1.15), oid=lid_id, children=[
        box("Ribbon", "materials/economy/GiftRibbon", (0, 0.6, 0), (0.25, 0.4, 1.02))])
    coins = {"id": coins_id, "name": "Coins", "position": [0, 0.95, 0], "components": [], "children": [
        {"id": ID(), "name": "Coin%d" % (k + 1), "position": [x, 0, z], "scale": [0.35, 0.05, 0.35],
         "components": [{"kind": "MeshFilter", "id": ID(), "fields": {"sharedMesh": "builtin:cylinder"}},
                        {"kind": "MeshRenderer", "id": ID(), "fields": {"materials": ["materials/level/Coin"]}}]}
        for k, (x, z) in enumerate([(-0.2, -0.15), (0.2, -0.1), (0.0, 0.2)])]}
    poof = {"id": poof_id, "name": "Poof", "position": [0, 1.2, 0], "components": [
        {"kind": "ParticleSystem", "id": poof_comp, "fields": {
            "materials": ["materials/effects/Trail"], "duration": 0.6, "looping": False, "playOnAwake": False,
            "startLifetime": 0.6, "startSpeed": 4.0, "startSize": 0.5, "startColor": [1, 0.95, 0.8, 1],
            "gravityModifier": 0.2, "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "maxParticles": 30,
            "shape": "Sphere"}}]}
    root = {"id": root_id, "name": "Gift", "components": [
        {"kind": "Gift", "id": gift_id, "fields": {
            "head": {"ref": lid_id}, "poof": {"ref": poof_comp}, "distanceFromCamera": 20, "approachTime": 0.5,
            "approachEase": "OutQuad", "duration": 0.5, "upOffset": 2.5, "targetRotation": 1000, "ease": "InOutSine",
            "moneysObjects": {"ref": coins_id}}}],
        "children": [box("Box", "materials/economy/GiftBox", (0, 0.45, 0), (1.0, 0.9, 1.0), children=[
            box("Ribbon", "materials/economy/GiftRibbon", (0, 0, 0), (0.25, 1.02, 1.02))]), coins, lid, poof]}
    return {"kind": "Template", "object": root}


def write(path, data):
    out = os.path.join(ASSETS, path)
    text = json.dumps(data, indent=1) + "\n"
    old = open(out).read() if os.path.exists(out) else None
    if text == old:
        return
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out + ".tmp", "w") as f:
        f.write(text)
    os.replace(out + ".tmp", out)
    print("wrote", os.path.relpath(out, ROOT))


def main():
    write("prefabs/economy/Gift.json", gift_template())
    write("GiftSettings.json", {"kind": "GiftSettingsWrapper", "fields": {"Settings": SETTINGS}})


if __name__ == "__main__":
    sys.exit(main())
