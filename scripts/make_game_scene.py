#!/usr/bin/env python3
"""Writes assets/scenes/Game.json, the game scene: the first-level wipe, the camera with its
run rig, sky, grading and outlines, the sounds and the damage table, the flow manager, the build
and run screen (vehicle root with the grid, merge zone, de-merge area, drawer, the free hand-out,
the HUD), the fades and their wiring, the map's stand-in, and the levels.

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

# The levels in play order: (source scene, level money, blueprint, free hand-out calls of the
# build screen's shop at start, the level's own hand-out: part templates put into the merge zone
# when the level comes up). A level that needs a part the player cannot have yet hands it out.
LEVELS = [
    ("scenes/levels/Level1", 25, "blueprints/levels/Level1", 4, []),
    ("scenes/levels/Level2", 50, "blueprints/levels/Level2", 0, ["Propeller0", "Propeller0"]),
    ("scenes/levels/Level3", 75, "blueprints/levels/Level3", 0, []),
    ("scenes/levels/Level4", 100, "blueprints/levels/Level4", 0, []),
    ("scenes/levels/Level5", 110, "blueprints/levels/Level5", 0, []),
    ("scenes/levels/Level6", 120, "blueprints/levels/Level6", 0, []),
    ("scenes/levels/Level7", 130, "blueprints/levels/Level7", 0, []),
    ("scenes/levels/Level8", 140, "blueprints/levels/Level8", 0, []),
    ("scenes/levels/Level9", 150, "blueprints/levels/Level9", 0, []),
    ("scenes/levels/Level10", 160, "blueprints/levels/Level10", 0, []),
    ("scenes/levels/Level11", 170, "blueprints/levels/Level11", 0, []),
    ("scenes/levels/Level12", 180, "blueprints/levels/Level12", 0, []),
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

    # --- The map's stand-in (temporary: the level map replaces it) ---
    level_buttons = []
    unlocks = []
    for i in range(len(LEVELS)):
        bid = ID()
        # Three to a row, top to bottom.
        level_buttons.append(button("Level%d" % (i + 1), "Level %d" % (i + 1),
                                    [bind(ref(gm_comp_id), "LevelStart", i)], (0.5, 0.5),
                                    (-330 + (i % 3) * 330, 420 - (i // 3) * 220), (300, 180),
                                    (0.98, 0.86, 0.35, 1), oid=bid, text_size=58))
        if i > 0:
            unlocks.append(comp("UnlockAfterLevel", {"levelId": i, "target": ref(bid)}))
    # The debug tools: skip the newest open level, add coins.
    skip_id, money_id = ID(), ID()
    debug = obj("Debug", [rect((0, 0), (40, 40), (540, 110), pivot=(0, 0))], [
        button("SkipLevel", "Skip level", [bind(ref(skip_id), "UI_NextLevel")], (0, 0), (0, 0), (260, 110),
               (0.85, 0.85, 0.85, 1), pivot=(0, 0), text_size=44, extra=[comp("NextLevelBut", cid=skip_id)]),
        button("AddMoney", "+1000", [bind(ref(money_id), "UI_AddMoney")], (0, 0), (280, 0), (260, 110),
               (0.85, 0.85, 0.85, 1), pivot=(0, 0), text_size=44, extra=[comp("AddMoneyButton", cid=money_id)]),
    ])
    map_canvas = canvas("MapCanvas", [
        obj("Backdrop", [rect(stretch=True), comp("Image", {"color": [0.2, 0.45, 0.3, 1], "raycastTarget": True})]),
        label("Title", "Choose a level", 110, anchor=(0.5, 1), pos=(0, -200), box=(1200, 160)),
        obj("LevelList", [rect(stretch=True)] + unlocks, level_buttons),
        debug,
    ], order=5)
    map_root = obj("Map", [], [map_canvas], oid=map_id)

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
    for n, (path, money, blueprint, handouts, own_handout) in enumerate(LEVELS):
        src = load_level(path)
        offset = 100000 * (n + 1)
        content = [remap_ids(o, offset) for o in src["objects"] if o["name"] not in LEVEL_VIEW_ONLY]
        level_comp = ID()
        level_refs.append(ref(level_comp))
        fields = {"Money": money, "Blueprint": blueprint}
        calls = [bind(ref(shop_comp_id), "BuyEverything") for _ in range(handouts)]
        for k, part in enumerate(own_handout):
            # One hand-out per part: the template twice, as the hand-out takes turns between two.
            hid = ID()
            content.append(obj("HandOut%d" % k, [comp("BuyPart", {
                "partName": "Level%dHandOut%d" % (n + 1, k),
                "partsToBuy": [{"asset": "prefabs/parts/" + part}, {"asset": "prefabs/parts/" + part}]}, cid=hid)]))
            calls.append(bind(ref(hid), "BuyEverything"))
        if calls:
            fields["OnLevelEnable"] = calls
        level_objs.append(obj("Level%d" % (n + 1), [comp("Level", fields, cid=level_comp)], content, active=False))
    levels = obj("Levels", [], level_objs)

    manager = obj("GameManager", [comp("GameManager", {
        "UseMap": True, "levels": level_refs, "onLevelRestart": "Events/OnLevelRestart",
        "onTransition": "Events/OnTransition", "gameStuff": ref(game_stuff_id), "map": ref(map_id),
        "startVector": [0, 0, 0]}, cid=gm_comp_id)], oid=game_manager_id)

    scene = {"kind": "Scene", "format": 1, "name": "Game", "objects": [
        obj("DeleteSaver", [comp("DeleteSaver")]), camera, sounds, reward_services, development, damage_obj, manager, game_stuff, map_root, fade,
        wiring, levels]}
    out = os.path.join(ASSETS, "scenes", "Game.json")
    text = json.dumps(scene, indent=1) + "\n"
    old = open(out).read() if os.path.exists(out) else None
    if text != old:
        with open(out + ".tmp", "w") as f:
            f.write(text)
        os.replace(out + ".tmp", out)
        print("wrote", os.path.relpath(out, ROOT))
    else:
        print("unchanged", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    sys.exit(main())
