#!/usr/bin/env python3
"""Writes assets/scenes/Game.json, the game scene: the first-level wipe, the camera with its
run rig, sky, grading and outlines, the sounds and the damage table, the flow manager, the build
and run screen (vehicle root with the grid, merge zone, de-merge area, drawer, the free hand-out,
the HUD), the fades and their wiring, the level map (its segments, the star gate template, its camera and
the continue button), and the levels.

Each level is edited and baked as a scene of its own (assets/scenes/levels/LevelN.json, baked
with `build/app/level_tool scenes/levels/LevelN`); this script copies its objects (all but its
viewing camera) under an inactive level root, with ids moved into a range of their own. Run it
again after editing or baking a level:

    python3 scripts/make_game_scene.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

# The levels in play order: (source scene, level money, blueprint, free hand-out calls at start).
LEVELS = [
    ("scenes/levels/Level1", 25, "blueprints/levels/Level1", 4),
    ("scenes/levels/Level2", 50, "blueprints/levels/Level2", 0),
    ("scenes/levels/Level3", 75, "blueprints/levels/Level3", 0),
]
# Objects of a level scene that only serve to look at it on its own.
LEVEL_VIEW_ONLY = {"Main Camera"}


class Ids:
    def __init__(self, start=1):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next - 1


ID = Ids()


def ref(i):
    return {"ref": i}


def comp(kind, fields=None, cid=None):
    c = {"kind": kind, "id": cid if cid is not None else ID()}
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=(), children=(), active=True, oid=None, **extra):
    o = {"id": oid if oid is not None else ID(), "name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def bind(target, operation, argument=None):
    b = {"target": target, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


# --- Interface helpers (canvas units: a 1080 × 1920 reference, matched on height) ---

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    f = {"anchorMin": [0, 0] if stretch else list(anchor), "anchorMax": [1, 1] if stretch else list(anchor),
         "sizeDelta": [0, 0] if stretch else list(size), "anchoredPosition": list(pos)}
    if pivot is not None:
        f["pivot"] = list(pivot)
    return comp("RectTransform", f)


def label(name, text, size=70, anchor=(0.5, 0.5), pos=(0, 0), box=(900, 120), color=(1, 1, 1, 1), align="MiddleCenter",
          stretch=False, tid=None):
    return obj(name, [rect(anchor, pos, box, stretch=stretch),
                      comp("Text", {"text": text, "fontSize": size, "alignment": align, "color": list(color)}, cid=tid)])


def button(name, text, onClick, anchor, pos, size, color, pivot=None, extra=(), text_size=70, bid=None, oid=None,
           active=True, image_id=None):
    return obj(name, [rect(anchor, pos, size, pivot=pivot), comp("Image", {"color": list(color)}, cid=image_id),
                      comp("Button", {"onClick": onClick}, cid=bid)] + list(extra),
               [label("Label", text, text_size, stretch=True, color=(0.1, 0.1, 0.12, 1))], oid=oid, active=active)


def canvas(name, children, order=0, active=True, extra=(), oid=None):
    return obj(name, [comp("RectTransform"), comp("Canvas", {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 1,
                                                              "sortingOrder": order})] + list(extra),
               children, active=active, oid=oid)


def window(name, title, body_children, size=(900, 560), color=(0.97, 0.97, 0.95, 1), oid=None, active=False):
    return obj(name, [rect(size=size), comp("Image", {"color": list(color), "raycastTarget": True})],
               [label("Title", title, 80, pos=(0, size[1] / 2 - 100), box=(size[0] - 60, 120), color=(0.12, 0.12, 0.16, 1))]
               + list(body_children), active=active, oid=oid)


# --- The seven-day pass (on the map) ---

# The pass's days in order: (reward label, reward step kind, its fields, the step's operation).
PASS_DAYS = [
    ("100", "MoneyAdder", {"amount": 100}, "Add"),
    ("1 ticket", "TicketAdder", {"amount": 1}, "Add"),
    ("Sparks", "ParticleReward", {"particleId": 0}, "Use"),
    ("250", "MoneyAdder", {"amount": 250}, "Add"),
    ("Racer", "SkinReward", {"skin": "Skins/Racer"}, "Use"),
    ("2 tickets", "TicketAdder", {"amount": 2}, "Add"),
    ("Astronaut", "SkinReward", {"skin": "Skins/Astronaut"}, "Use"),
]


def daily_pass():
    """The pass window with its seven days, the claim and close buttons, and its controller."""
    window_id, controller_id = ID(), ID()
    days = []
    for day, (text, kind, fields, operation) in enumerate(PASS_DAYS):
        back_id, claimed_id, step_id = ID(), ID(), ID()
        extra = [comp(kind, fields, cid=step_id)]
        badges = []
        if kind == "SkinReward":
            # Skin days say whether the skin is owned and whether it is worn.
            owned_id, worn_id = ID(), ID()
            extra += [
                comp("SkinChecker", {"skin": fields["skin"], "Unlocked": [bind(ref(owned_id), "SetActive", True)],
                                     "NotUnlocked": [bind(ref(owned_id), "SetActive", False)]}),
                comp("SkinEquipEvent", {"skin": fields["skin"], "Equip": [bind(ref(worn_id), "SetActive", True)],
                                        "Unequip": [bind(ref(worn_id), "SetActive", False)]})]
            badges = [
                obj("Owned", [rect((0.5, 0), (0, 30), (190, 44)), comp("Image", {"color": [0.95, 0.8, 0.3, 1]})],
                    [label("Label", "Owned", 34, stretch=True, color=(0.15, 0.12, 0.05, 1))], active=False, oid=owned_id),
                obj("Worn", [rect((0.5, 0), (0, 80), (190, 44)), comp("Image", {"color": [0.3, 0.65, 0.95, 1]})],
                    [label("Label", "Worn", 34, stretch=True, color=(0.05, 0.1, 0.2, 1))], active=False, oid=worn_id)]
        days.append(obj("Day%d" % (day + 1), [
            comp("RectTransform"), comp("Image", {"color": [0.98, 0.9, 0.62, 1]}),
            comp("DayReward", {"day": day, "GetEvent": [bind(ref(step_id), operation)], "back": ref(back_id),
                               "claimed": ref(claimed_id)})] + extra, [
            label("Day", "Day %d" % (day + 1), 48, anchor=(0.5, 1), pos=(0, -40), box=(220, 60),
                  color=(0.2, 0.15, 0.1, 1)),
            label("Reward", text, 42, pos=(0, 10), box=(220, 80), color=(0.15, 0.15, 0.2, 1)),
        ] + badges + [
            obj("Back", [rect(stretch=True), comp("Image", {"color": [0.1, 0.1, 0.14, 0.45]})], oid=back_id),
            obj("Claimed", [rect(stretch=True), comp("Image", {"color": [0.3, 0.75, 0.35, 0.8]})],
                [label("Label", "Claimed", 38, stretch=True, color=(1, 1, 1, 1))], active=False, oid=claimed_id),
        ]))
    claim_id = ID()
    win = window("PassWindow", "Daily rewards", [
        obj("Days", [rect(pos=(0, 30), size=(940, 620)),
                     comp("GridLayout", {"cellSize": [220, 300], "spacing": [20, 20], "constraintCount": 4})], days),
        button("Claim", "Claim", [bind(ref(controller_id), "UI_Get"), bind(ref(claim_id), "SetActive", False)],
               (0.5, 0), (-240, 70), (420, 150), (0.3, 0.8, 0.35, 1), pivot=(0.5, 0), oid=claim_id),
        button("Close", "Close", [bind(ref(window_id), "SetActive", False)], (0.5, 0), (240, 70), (420, 150),
               (0.85, 0.85, 0.85, 1), pivot=(0.5, 0)),
    ], size=(1000, 1150), oid=window_id)
    return canvas("DailyPass", [win], order=20, extra=[
        comp("DailyController", {"window": ref(window_id), "debug": False}, cid=controller_id)])


# --- The gift window (on the map) ---

def gift_window():
    """The window a gift opens: its amount, the collect and the multiplied collect. The gifts
    themselves are placed by the map builder's gift placer from the "GiftSettings" record."""
    window_id, ui_id = ID(), ID()
    with open(os.path.join(ASSETS, "GiftSettings.json")) as f:
        reward_x = json.load(f)["fields"]["Settings"]["RewardXCount"]
    win = window("GiftWindow", "A gift!", [
        obj("Amount", [rect(pos=(0, 60), size=(700, 160)),
                       comp("Text", {"text": "0", "fontSize": 130, "alignment": "MiddleCenter",
                                     "color": [0.85, 0.6, 0.1, 1]}),
                       comp("GiftMoneyText", {"format": "+{0}", "rewardX": 1})]),
        button("Reward", "x%d" % reward_x, [bind(ref(ui_id), "UI_Reward")], (0.5, 0), (-220, 70), (400, 150),
               (0.98, 0.78, 0.25, 1), pivot=(0.5, 0), extra=[comp("ButtonRewardChecker")]),
        button("Collect", "Collect", [bind(ref(ui_id), "UI_Close")], (0.5, 0), (220, 70), (400, 150),
               (0.3, 0.8, 0.35, 1), pivot=(0.5, 0)),
    ], size=(1000, 620), oid=window_id)
    # Below the opened gift, which stops a little above the middle of the screen.
    win["components"][0]["fields"]["anchoredPosition"] = [0, -450]
    for child in win["children"]:
        if child["name"] == "Reward":
            child["children"][0]["components"].append(comp("GiftMoneyText", {"format": "Get {0}", "rewardX": reward_x}))
    return canvas("GiftWindow", [win], order=25, extra=[comp("GiftUI", {"window": ref(window_id)}, cid=ui_id)])


# --- Copying a level scene ---

def remap_ids(node, offset):
    """Moves every id and {"ref": id} of a copied tree by `offset`."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if k == "id" and isinstance(v, int):
                out[k] = v + offset
            elif k == "ref" and isinstance(v, int) and len(node) == 1:
                out[k] = v + offset
            else:
                out[k] = remap_ids(v, offset)
        return out
    if isinstance(node, list):
        return [remap_ids(v, offset) for v in node]
    return node


def load_template(path, offset):
    """A template's object tree, with its ids moved by `offset` (scenes cannot name templates)."""
    with open(os.path.join(ASSETS, path + ".json")) as f:
        return remap_ids(json.load(f)["object"], offset)


def load_level(path):
    with open(os.path.join(ASSETS, path + ".json")) as f:
        return json.load(f)


# --- The level map ---

# The star gates: (level the gate closes, stars needed in total).
GATES = [(2, 4)]
MAP_CAMERA = {"height": 26.0, "pitch": 52.0, "offset": -17.0}


def mesh(name, shape, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, extra=(), active=True, oid=None,
         children=()):
    o = obj(name, [comp("MeshFilter", {"sharedMesh": "builtin:" + shape}),
                   comp("MeshRenderer", {"materials": ["materials/map/" + material]})] + list(extra),
            children, active=active, oid=oid, position=list(position), scale=list(scale))
    if rotation is not None:
        o["rotation"] = list(rotation)
    return o


def world_label(name, text, size, position, rotation, color=(1, 1, 1, 1), cid=None):
    return obj(name, [comp("TextLabel", {"text": text, "fontSize": size, "color": list(color), "alignment": "Center"},
                           cid=cid)], position=list(position), rotation=list(rotation))


def tree(name, x, z, height=1.0):
    return obj(name, [], [mesh("Trunk", "cylinder", "Trunk", (0, 0.9 * height, 0), (0.5, 0.9 * height, 0.5)),
                          mesh("Crown", "sphere", "Crown", (0, 2.4 * height, 0), (2.4 * height, 2.4 * height, 2.4 * height))],
               position=[x, 0, z])


def ground(name, material, path=True):
    parts = [mesh("Ground", "box", material, (0, -0.5, 0), (34, 1, 30.05))]
    if path:
        # The path runs from the previous slot's point (on the other side, the previous slot
        # being mirrored the other way) to this one's.
        parts.append(mesh("Path", "box", "Path", (0, 0.02, -15), (2.6, 0.06, 32.3), rotation=(0, 21.8, 0)))
    return parts


def map_segment(index):
    """One level's slot: ground, path, trees and the level point (mirrored by the builder on
    every other slot, so the points zigzag)."""
    point_id, active_id, closed_id, particle_id = ID(), ID(), ID(), ID()
    star_ids = [ID() for _ in range(3)]
    # The number faces the map's camera (text reads from -z; tilted back by the camera's pitch).
    face = (MAP_CAMERA["pitch"], 0, 0)
    stars = [mesh("Star%d" % (k + 1), "box", "Star", ((k - 1) * 1.5, 3.6 - 0.35 * abs(k - 1), -0.6), (0.8, 0.8, 0.25),
                  rotation=(MAP_CAMERA["pitch"], 0, 45), oid=star_ids[k], active=False) for k in range(3)]
    point = obj("LevelPoint", [
        comp("SphereCollider", {"radius": 2.6, "center": [0, 1, 0]}),
        comp("LevelPoint", {"levelId": index, "activeVisual": ref(active_id), "noActiveVisual": ref(closed_id),
                            "stars": [ref(i) for i in star_ids], "unlockParticle": ref(particle_id)}),
    ], [
        mesh("Open", "cylinder", "PointOpen", (0, 0.25, 0), (4.2, 0.25, 4.2), oid=active_id, active=False),
        mesh("Closed", "cylinder", "PointClosed", (0, 0.25, 0), (4.2, 0.25, 4.2), oid=closed_id),
        world_label("Number", str(index + 1), 2.2, (0, 1.9, -0.2), face, color=(1, 1, 1, 1)),
        obj("Stars", [], stars),
        obj("Unlock", [comp("ParticleSystem", {
            "materials": ["materials/map/Sparkle"], "duration": 1.0, "looping": False, "playOnAwake": False,
            "startLifetime": 0.9, "startSpeed": 7.0, "startSize": 0.6, "startColor": [1, 0.9, 0.45, 1],
            "gravityModifier": 1.2, "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}], "maxParticles": 60,
            "shape": "Cone", "coneAngle": 35}, cid=particle_id)], position=[0, 0.5, 0]),
    ], oid=point_id, position=[6, 0, 0])
    decor = [tree("Tree1", -11, -7, 1.1), tree("Tree2", -13.5, 6, 0.9), tree("Tree3", 13, 9, 1.0)]
    return obj("Segment%d" % (index + 1), [], ground("Ground", "Grass" if index % 2 == 0 else "GrassDark") + [point] + decor)


def gate_template():
    """The star gate: a slot of its own with an arch; the bar is down while the gate is closed.
    Its view (label and the two states) sits on a child so a mirrored gate keeps it readable."""
    root_id, view_id, label_id, open_id, closed_id = ID(), ID(), ID(), ID(), ID()
    face = (MAP_CAMERA["pitch"], 0, 0)
    view = obj("View", [comp("LevelBlockPoint", {"text": ref(label_id), "format": "{0}/{1}", "active": ref(open_id),
                                                 "disable": ref(closed_id)})], [
        world_label("Stars", "0/0", 2.4, (0, 6.6, -0.4), face, color=(1, 0.92, 0.35, 1), cid=label_id),
        mesh("StarIcon", "box", "Star", (-3.6, 6.9, -0.4), (0.9, 0.9, 0.25), rotation=(MAP_CAMERA["pitch"], 0, 45)),
        mesh("Open", "box", "GateOpen", (0, 5.2, 0), (18, 0.8, 0.8), oid=open_id, active=False),
        mesh("Closed", "box", "GateClosed", (0, 2.2, 0), (18, 0.9, 0.9), oid=closed_id, children=[
            mesh("Lock", "box", "GateClosed", (0, 0, 0), (0.18, 2.6, 2.0))]),
    ])
    root = obj("StarGate", [], ground("Ground", "Sand") + [
        mesh("PostLeft", "cylinder", "Post", (-9, 3, 0), (0.9, 3, 0.9)),
        mesh("PostRight", "cylinder", "Post", (9, 3, 0), (0.9, 3, 0.9)),
        view,
    ], oid=root_id)
    return {"kind": "Template", "object": root}


def write_if_changed(path, data):
    out = os.path.join(ASSETS, path)
    text = json.dumps(data, indent=1) + "\n"
    old = open(out).read() if os.path.exists(out) else None
    if text != old:
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out + ".tmp", "w") as f:
            f.write(text)
        os.replace(out + ".tmp", out)
        print("wrote", os.path.relpath(out, ROOT))
    else:
        print("unchanged", os.path.relpath(out, ROOT))


def main():
    build_screen = load_level("scenes/BuildScreen")
    by_name = {o["name"]: o for o in build_screen["objects"]}
    bs_offset = 20000  # the build screen's own objects keep their ids, moved into this range

    game_manager_id, gm_comp_id = ID(), ID()
    game_stuff_id, map_id = ID(), ID()
    fade_id, fade_comp_id = ID(), ID()
    shop_comp_id = ID()

    # Camera: the build screen's view, the run camera's rig, sky, grading and outlines.
    sample = load_level("scenes/SampleTrack")
    sample_cam = next(o for o in sample["objects"] if o["name"] == "Main Camera")
    grading = next(c for c in sample_cam["components"] if c["kind"] == "QorPostProcessing")
    outline = next(c for c in by_name["Main Camera"]["components"] if c["kind"] == "OutlineSystem")
    camera = obj("Main Camera", [
        comp("Camera", {"projection": "Perspective", "fieldOfView": 40.0, "nearClipPlane": 0.3, "farClipPlane": 1000.0,
                        "clearMode": "Skybox", "backgroundColor": [0.55, 0.72, 0.86, 1],
                        "skybox": "materials/effects/GradientSky"}),
        comp("QorPostProcessing", grading.get("fields")),
        comp("OutlineSystem", outline.get("fields")),
        comp("AudioListener"),
        comp("CameraRig", {"fieldOfView": 40.0, "damping": [0.12, 0.3, 0.12]}),
        comp("CameraController", {"offsetInGame": [4.0, 3.0, -17.0], "rotationInGame": [8.0, 0.0, 0.0]}),
    ], tag="MainCamera", position=[1.6, 0.0, -12.0])

    sounds = remap_ids(by_name["Sounds"], bs_offset)
    # Rewarded advertisements and tickets: the first copy keeps itself for the process. The
    # development tools switch themselves off outside development builds.
    reward_services = load_template("prefabs/services/RewardServices", 30000)
    development = load_template("prefabs/publisher/DevelopmentBuild", 31000)
    with open(os.path.join(ASSETS, "prefabs/PartSettingsManager.json")) as f:
        damage = json.load(f)["object"]
    damage_obj = obj("PartSettingsManager", [comp("PartSettingsManager", damage["components"][0]["fields"])])

    # The build screen's pieces: the vehicle root with the grid, the merge zone, the de-merge area,
    # the drawer and the merge burst; the title label of the viewer scene is left out.
    car = remap_ids(by_name["Car"], bs_offset)
    bs = remap_ids(by_name["BuildScreen"], bs_offset)
    bs["children"] = [c for c in bs["children"] if c["name"] != "Title"]
    bs["children"].append(obj("Shop", [comp("BuyPart", {
        "partName": "Propeller", "partsToBuy": [{"asset": "prefabs/parts/Propeller0"}, {"asset": "prefabs/parts/Frame0"}]},
        cid=shop_comp_id)]))

    # --- The HUD ---
    launch_id, restart_id, progress_id = ID(), ID(), ID()
    level_text = obj("LevelText", [rect((0.5, 1), (0, -110), (900, 130)),
                                   comp("Text", {"text": "Level", "fontSize": 96, "alignment": "MiddleCenter",
                                                 "color": [1, 1, 1, 1]}),
                                   comp("LevelTextUI", {"format": "Level {0}"})])
    fill_id = ID()
    progress = obj("Progress", oid=progress_id, active=False, components=[rect((0.5, 1), (0, -230), (720, 44)), comp("Image", {"color": [0, 0, 0, 0.35]}),
                                comp("Slider", {"minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                                                "fillRect": ref(fill_id)}),
                                comp("ProgressLevel", {"progressChangeEvent": "Events/LevelProgress"})],
                   children=[obj("Fill", [comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                                                 "sizeDelta": [0, 0]}, cid=fill_id),
                                          comp("Image", {"color": [0.35, 0.85, 0.4, 1]})])])
    launch = button("Launch", "GO", [bind(ref(gm_comp_id), "UI_Start")], (1, 0), (-70, 70), (380, 220),
                    (0.3, 0.8, 0.35, 1), pivot=(1, 0), extra=[comp("StartButton")], text_size=110,
                    oid=launch_id)
    restart = button("Restart", "Retry", [bind(ref(gm_comp_id), "UI_Restart")], (1, 1), (-70, -70), (260, 170),
                     (0.98, 0.68, 0.25, 1), pivot=(1, 1), oid=restart_id, active=False)
    home = button("Home", "Map", [bind(ref(gm_comp_id), "UI_ToMap")], (0, 1), (70, -70), (260, 170),
                  (0.6, 0.8, 0.98, 1), pivot=(0, 1), extra=[comp("HomeButton")])
    seconds_id = ID()
    idle_window_id = ID()
    idle = window("IdleWindow", "Keep moving!", [
        obj("Seconds", [rect(pos=(0, -60), size=(400, 260)),
                        comp("Text", {"text": "3", "fontSize": 220, "alignment": "MiddleCenter",
                                      "color": [0.85, 0.25, 0.2, 1]}, cid=seconds_id)])],
        size=(700, 520), oid=idle_window_id)
    fuel_window_id = ID()
    fuel_window = window("OutOfFuelWindow", "Out of fuel", [
        label("Body", "Every launch costs one unit of fuel.", 54, pos=(0, 40), box=(800, 160), color=(0.2, 0.2, 0.24, 1)),
        button("Close", "OK", [bind(ref(fuel_window_id), "SetActive", False)], (0.5, 0.5), (0, -170), (420, 150),
               (0.3, 0.8, 0.35, 1))], oid=fuel_window_id)
    end_window_id, end_comp_id = ID(), ID()
    # Temporary: the level-end screen of the economy takes this window's place.
    end_window = obj("LevelEndStandIn", [rect(size=(900, 560)), comp("Image", {"color": [0.97, 0.97, 0.95, 1],
                                                                                 "raycastTarget": True}),
                                         comp("EndLevelUI", cid=end_comp_id)],
                     [label("Title", "Level complete!", 86, pos=(0, 150), box=(840, 130), color=(0.12, 0.12, 0.16, 1)),
                      button("Continue", "Continue", [bind(ref(end_comp_id), "NextLevel")], (0.5, 0.5), (0, -120),
                             (520, 170), (0.3, 0.8, 0.35, 1))], active=False, oid=end_window_id)
    hud = canvas("HUD", [level_text, progress, launch, restart, home, idle, fuel_window, end_window], order=10, extra=[
        comp("LoseCounter", {"window": ref(idle_window_id), "textSeconds": ref(seconds_id), "timeToKill": 5,
                             "moveThreshold": 0.25, "showTime": 3, "restartEvent": "Events/IdleTimeout"}),
        comp("OutOfEnergy", {"outOfFuelWindow": ref(fuel_window_id)}),
        # The run's buttons and bar come with the launch; the launch button goes. At the level's end
        # the level-end window opens and the run's buttons go.
        comp("GameStartHandler", {
            "OnGameStart": [bind(ref(launch_id), "SetActive", False), bind(ref(restart_id), "SetActive", True),
                            bind(ref(progress_id), "SetActive", True)],
            "OnLevelEnd": [bind(ref(restart_id), "SetActive", False), bind(ref(end_window_id), "SetActive", True)]}),
    ])
    game_stuff = obj("Game", [], [car, bs, hud], active=False, oid=game_stuff_id)

    # --- The level map: a segment per level (laid out by the map builder), the gates' parent,
    # its camera, and the continue button ---
    segments = [map_segment(i) for i in range(len(LEVELS))]
    segment_ids = [seg["id"] for seg in segments]
    gates_id = ID()
    # The skip and coin buttons of the debug tools.
    skip_id, money_id = ID(), ID()
    debug = obj("Debug", [rect((0, 1), (40, -40), (540, 110), pivot=(0, 1))], [
        button("SkipLevel", "Skip level", [bind(ref(skip_id), "UI_NextLevel")], (0, 1), (0, 0), (260, 110),
               (0.85, 0.85, 0.85, 1), pivot=(0, 1), text_size=44, extra=[comp("NextLevelBut", cid=skip_id)]),
        button("AddMoney", "+1000", [bind(ref(money_id), "UI_AddMoney")], (0, 1), (280, 0), (260, 110),
               (0.85, 0.85, 0.85, 1), pivot=(0, 1), text_size=44, extra=[comp("AddMoneyButton", cid=money_id)]),
    ])
    continue_comp_id, continue_text_id = ID(), ID()
    continue_button = obj("Continue", [
        rect((0.5, 0), (0, 120), (640, 200), pivot=(0.5, 0)), comp("Image", {"color": [0.3, 0.8, 0.35, 1]}),
        comp("Button", {"onClick": [bind(ref(continue_comp_id), "UI_Continue")]}),
        comp("ContinueButton", {"levelText": ref(continue_text_id), "format": "Level {0}"}, cid=continue_comp_id)],
        [label("Label", "Level 1", 90, stretch=True, color=(1, 1, 1, 1), tid=continue_text_id)])
    map_canvas = canvas("MapCanvas", [continue_button, debug], order=5)
    cam = MAP_CAMERA
    map_camera = obj("MapCamera", [
        comp("Camera", {"projection": "Perspective", "fieldOfView": 50.0, "nearClipPlane": 0.3, "farClipPlane": 400.0,
                        "clearMode": "Skybox", "backgroundColor": [0.55, 0.72, 0.86, 1],
                        "skybox": "materials/effects/GradientSky", "depth": 1}),
        comp("MapCamera", {"speed": -0.06, "offset": cam["offset"], "animTime": 1.2, "easeAnim": "InOutSine",
                           "levelOffsetEnd": 30.0}),
    ], tag="MainCamera", position=[0, cam["height"], cam["offset"]], rotation=[cam["pitch"], 0, 0])
    # The map's camera comes before the button: on the first visit behind a closed gate it waits
    # for the button's choice.
    map_root = obj("Map", [], [map_camera, obj("Segments", [], segments), obj("Gates", [], oid=gates_id), map_canvas,
                                 daily_pass(), gift_window()],
                   oid=map_id)
    write_if_changed("prefabs/map/StarGate.json", gate_template())

    # --- Fades and the flow's event wiring ---
    fade = canvas("Fade", [obj("Fade", [rect(stretch=True), comp("Image", {"color": [0.02, 0.02, 0.04, 0]}),
                                        comp("FadeScreen", {"onEndEvent": "Events/FadeEnd", "duration": 0.35},
                                             cid=fade_comp_id)], oid=fade_id)], order=50)
    wiring = obj("FlowEvents", [
        comp("EventHandler", {"event": "Events/OnLevelRestart", "OnEvent": [bind(ref(fade_comp_id), "Show")]}),
        comp("EventHandler", {"event": "Events/OnTransition", "OnEvent": [bind(ref(fade_comp_id), "ShowInversed")]}),
        comp("EventHandler", {"event": "Events/FadeEnd", "OnEvent": [bind(ref(gm_comp_id), "Restart", False)]}),
        comp("EventHandler", {"event": "Events/IdleTimeout", "OnEvent": [bind(ref(gm_comp_id), "UI_Restart")]}),
    ])

    # --- The levels ---
    level_refs = []
    level_objs = []
    for n, (path, money, blueprint, handouts) in enumerate(LEVELS):
        src = load_level(path)
        offset = 100000 * (n + 1)
        content = [remap_ids(o, offset) for o in src["objects"] if o["name"] not in LEVEL_VIEW_ONLY]
        level_comp = ID()
        level_refs.append(ref(level_comp))
        fields = {"Money": money, "Blueprint": blueprint}
        if handouts:
            fields["OnLevelEnable"] = [bind(ref(shop_comp_id), "BuyEverything") for _ in range(handouts)]
        level_objs.append(obj("Level%d" % (n + 1), [comp("Level", fields, cid=level_comp)], content, active=False))
    levels = obj("Levels", [], level_objs)

    manager = obj("GameManager", [comp("GameManager", {
        "UseMap": True, "levels": level_refs, "onLevelRestart": "Events/OnLevelRestart",
        "onTransition": "Events/OnTransition", "gameStuff": ref(game_stuff_id), "map": ref(map_id),
        "startVector": [0, 0, 0]}, cid=gm_comp_id),
        comp("MapBuilder", {"extensionsParent": ref(gates_id), "mapPairs": [
            {"level": level_refs[i], "mapSegment": ref(segment_ids[i]), "left": False} for i in range(len(LEVELS))]}),
        comp("BlockPointController", {"gateTemplate": {"asset": "prefabs/map/StarGate"},
                                      "blocks": [{"afterLevel": a, "needStars": n} for a, n in GATES]}),
        # After the gates: a gift stands in its level's slot, behind a gate that comes first.
        comp("GiftPlacer"),
    ], oid=game_manager_id)

    scene = {"kind": "Scene", "format": 1, "name": "Game", "objects": [
        obj("DeleteSaver", [comp("DeleteSaver")]), map_root, camera, sounds, reward_services, development, damage_obj,
        manager, game_stuff, fade,
        wiring, levels]}
    write_if_changed("scenes/Game.json", scene)

if __name__ == "__main__":
    sys.exit(main())
