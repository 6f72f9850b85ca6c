#!/usr/bin/env python3
"""Writes the level objects' designer data: templates under assets/prefabs/level/ (finish line,
coin and its burst, breakable crate, gravity zone, balloon tow and its target, the obstacles and
decor movers, the record markers and canvases), the record "DieLineSettings", and the test level
assets/scenes/TestLevel.json: the sample track with every one of them placed along it.

Run it again after changing a template here; it also puts the sample track's road on the "Road"
layer (assets/scenes/SampleTrack.json), which the record marker's ray looks for. Then let the
level tool write the sample track back in its own form: build/app/level_tool scenes/SampleTrack"""
import copy, json, math, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ROAD_LAYER = 10  # "Road" in assets/build.json


class Ids:
    def __init__(self, start=1):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next - 1


ids = Ids()


def comp(kind, **fields):
    return {"kind": kind, "id": ids(), "fields": fields}


def obj(name, pos=None, rot=None, scale=None, comps=(), children=(), active=True, layer=None, tag=None):
    o = {"id": ids(), "name": name}
    if tag: o["tag"] = tag
    if layer is not None: o["layer"] = layer
    if not active: o["active"] = False
    if pos is not None: o["position"] = [round(v, 4) for v in pos]
    if rot is not None: o["rotation"] = [round(v, 4) for v in rot]
    if scale is not None: o["scale"] = scale
    if comps: o["components"] = list(comps)
    if children: o["children"] = list(children)
    return o


def mesh(shape, material, overrides=None):
    r = {"materials": [material]}
    if overrides: r["overrides"] = overrides
    return [comp("MeshFilter", sharedMesh="builtin:" + shape), comp("MeshRenderer", **r)]


def visual(name, shape, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, collider=False, **kw):
    comps = mesh(shape, material)
    if collider: comps.append(comp("BoxCollider", size=[1, 1, 1]))
    return obj(name, pos=pos, rot=rot, scale=list(scale), comps=comps, **kw)


def ref(o):
    return {"ref": o["id"]}


def asset(path):
    return {"asset": path}


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def template(path, root):
    write(path, {"kind": "Template", "object": root})


def material(name, colour, shader="Lit"):
    path = os.path.join(ROOT, "materials", "level", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write('{ "kind": "Material", "shader": "%s", "properties": { "_Color": "%s" } }\n' % (shader, colour))
    return "materials/level/" + name


def burst(name, colour, count, speed, size, lifetime=0.9):
    return obj(name, comps=[comp("ParticleSystem", duration=lifetime, looping=False, playOnAwake=True,
                                 startLifetime=lifetime, startSpeed=speed, startSize=size, startColor=colour,
                                 gravityModifier=1.0, rateOverTime=0.0, bursts=[{"time": 0.0, "count": count}],
                                 maxParticles=count, shape="Sphere", destroyWhenFinished=True)])


def curve(*keys):
    return {"keys": [{"time": t, "value": v, "inTangent": 0.0, "outTangent": 0.0} for (t, v) in keys]}


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))


def rgba(hex_colour):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1.0]


def text(value, size, colour="#FFFFFF"):
    return comp("Text", text=value, fontSize=size, color=rgba(colour), alignment="MiddleCenter")


# --- Materials --------------------------------------------------------------------------------

GOLD = material("Coin", "#F2C230")
WHITE = material("FinishWhite", "#F4F4F0")
BLACK = material("FinishBlack", "#26262B")
CRATE = material("Crate", "#B07A3C")
BRICK = material("Brick", "#B5503A")
STEEL = material("Steel", "#9DA3AB")
DARK = material("DarkSteel", "#4A4F57")
BALLOON = material("Balloon", "#E0433A")
CLOUD = material("Cloud", "#FFFFFF")
BUSH = material("Bush", "#4E9B3F")
MARKER = material("RecordLine", "#F03C2E")
PEDESTAL = material("Pedestal", "#6D6A75")
PURPLE = material("DecorPurple", "#8E5CC8")
TEAL = material("DecorTeal", "#2FB3A5")
ORANGE = material("DecorOrange", "#F08A2E")


# --- Templates --------------------------------------------------------------------------------

def finish_line():
    return obj("FinishLine", comps=[comp("BoxCollider", isTrigger=True, size=[8, 6, 1], center=[0, 3, 0]),
                                    comp("FinishTrigger")],
               children=[visual("Post L", "cylinder", BLACK, pos=(-4, 2.5, 0), scale=(0.3, 2.5, 0.3)),
                         visual("Post R", "cylinder", BLACK, pos=(4, 2.5, 0), scale=(0.3, 2.5, 0.3)),
                         visual("Banner", "box", WHITE, pos=(0, 5, 0), scale=(8.4, 0.9, 0.2)),
                         visual("Stripe", "box", BLACK, pos=(0, 5, -0.12), scale=(8.4, 0.3, 0.05)),
                         visual("Line", "box", WHITE, pos=(0, 0.02, 0), scale=(6, 0.03, 0.6))])


def coin():
    return obj("Coin", comps=[comp("SphereCollider", isTrigger=True, radius=0.7),
                              comp("Coin", particle=asset("prefabs/level/CoinBurst")),
                              comp("Rotator", rotationSpeed=140.0, y=True)],
               children=[visual("Model", "cylinder", GOLD, rot=(90, 0, 0), scale=(0.9, 0.07, 0.9))])


def crate():
    debris = obj("Debris", active=False, children=[
        obj("Piece%d" % i, pos=(dx * 0.3, 0.3 + dy * 0.35, dz * 0.3), scale=[0.5, 0.5, 0.5],
            comps=mesh("box", CRATE) + [comp("BoxCollider"), comp("Rigidbody", mass=2.0)])
        for i, (dx, dy, dz) in enumerate([(-1, 0, -1), (1, 0, 1), (-1, 1, 1), (1, 1, -1)])])
    root = obj("Crate", comps=[comp("Rigidbody", mass=8.0)],
               children=[visual("Intact", "box", CRATE, pos=(0, 0.6, 0), scale=(1.2, 1.2, 1.2), collider=True), debris])
    root["components"].append(comp("DestroyChecker", debris=ref(debris), destroyForce=60.0))
    return root


def gravity_zone():
    return obj("GravityZone", comps=[comp("Gravitation", gravitation=[0, -16, 0])])


def balloon():
    return obj("BalloonTow", comps=[
        comp("Rigidbody", mass=1.0, useGravity=False, isKinematic=True),
        comp("ConfigurableJoint", xMotion="Limited", yMotion="Limited", zMotion="Limited", linearLimit=1.0,
             angularXMotion="Free", angularYMotion="Free", angularZMotion="Free"),
        comp("Balloon", groundOffset=6.0)],
        children=[visual("Ball", "sphere", BALLOON, scale=(1.6, 1.9, 1.6)),
                  obj("Rope", comps=[comp("LineRenderer", positions=[[0, -1, 0], [0, -5, 0]], startWidth=0.06,
                                          endWidth=0.06, startColor=[0.15, 0.15, 0.15, 1], endColor=[0.15, 0.15, 0.15, 1],
                                          useWorldSpace=True)])])


def balloon_target():
    return obj("BalloonTarget", comps=[comp("BallTarget")])


def hammer():
    pivot_body = comp("Rigidbody", isKinematic=True, useGravity=False)
    arm = obj("Arm", comps=[comp("Rigidbody", mass=40.0),
                            comp("HingeJoint", connectedBody={"ref": pivot_body["id"]}, anchor=[0, 0, 0], axis=[0, 0, 1],
                                 useSpring=True, spring={"spring": 15000.0, "damper": 3000.0, "targetPosition": 0.0}),
                            comp("Hummer", offset=0.0, delay=1.2, releaseTime=1.8,
                                 releaseCurve=curve((0, 0), (0.5, 1), (1, 0)), startTargetRot=-55.0,
                                 endTargetRot=55.0)],
              children=[visual("Shaft", "box", DARK, pos=(0, -3.5, 0), scale=(0.3, 7, 0.3), collider=True),
                        visual("Head", "box", STEEL, pos=(0, -7, 0), scale=(1.8, 1.4, 1.4), collider=True)])
    pivot = obj("Pivot", pos=(0, 8.2, 0), comps=[pivot_body], children=[arm])
    return obj("Hammer", children=[
        visual("Beam", "box", DARK, pos=(0, 8.2, 0), scale=(9, 0.4, 0.4)),
        visual("Post L", "box", DARK, pos=(-4.5, 4.1, 0), scale=(0.4, 8.2, 0.4)),
        visual("Post R", "box", DARK, pos=(4.5, 4.1, 0), scale=(0.4, 8.2, 0.4)), pivot])


def spikes():
    blades = [visual("Spike%d" % i, "cylinder", STEEL, pos=(x, 0.45, 0), scale=(0.22, 0.35, 0.22))
              for i, x in enumerate([-2.4, -1.2, 0, 1.2, 2.4])]
    bed = obj("Spikes", pos=(0, -0.7, 0), comps=[comp("Rigidbody", isKinematic=True, useGravity=False),
                                                  comp("BoxCollider", size=[5.6, 0.6, 1.2], center=[0, 0.3, 0]),
                                                  comp("Spikes", delay=1.5, releaseTime=2.0,
                                                       releaseCurve=curve((0, 0), (0.3, 1), (0.7, 1), (1, 0)),
                                                       startLocalPos=[0, -0.7, 0], endLocalPos=[0, 0.25, 0])],
              children=blades)
    return obj("SpikeTrap", children=[visual("Plate", "box", DARK, pos=(0, 0.01, 0), scale=(6, 0.02, 1.6)), bed])


def breakable_wall():
    bricks = []
    for row in range(3):
        for col in range(4):
            bricks.append(obj("Brick%d" % (row * 4 + col), pos=(-1.95 + col * 1.3, 0.45 + row * 0.9, 0),
                              scale=[1.25, 0.85, 0.45],
                              comps=mesh("box", BRICK) + [comp("BoxCollider"), comp("Rigidbody", mass=3.0)]))
    debris = obj("Debris", active=False, children=bricks)
    wall = visual("Wall", "box", BRICK, pos=(0, 1.35, 0), scale=(5.2, 2.7, 0.45), collider=True)
    wall["components"].append(comp("Wall", debris=ref(debris), breakForce=150.0))
    return obj("BreakableWall", children=[wall, debris])


def cycling_decor():
    items = obj("Items", active=False, children=[
        visual("Ball", "sphere", PURPLE, pos=(0, 2.2, 0), scale=(1.4, 1.4, 1.4)),
        visual("Cube", "box", TEAL, pos=(0, 2.2, 0), scale=(1.2, 1.2, 1.2), rot=(45, 0, 45)),
        visual("Pill", "capsule", ORANGE, pos=(0, 2.2, 0), scale=(0.7, 0.7, 0.7))])
    stand = obj("DecorStand", children=[visual("Pedestal", "cylinder", PEDESTAL, pos=(0, 0.6, 0), scale=(1.3, 0.6, 1.3)),
                                        items])
    stand["components"] = [comp("CycleObjects", cycleTime=5.0, rotationSpeed=60.0, reduceTimePerCycle=0.7,
                                minTimePerCycle=2.5, cycleList=[ref(c) for c in items["children"]])]
    return stand


def mover():
    return obj("Cloud", comps=[comp("Mover", moveSpeed=1.5, x=True)],
               children=[visual("Puff A", "sphere", CLOUD, scale=(5, 2, 3)),
                         visual("Puff B", "sphere", CLOUD, pos=(2.2, 0.4, 0.3), scale=(3.5, 2, 2.6))])


def rotator():
    blades = obj("Blades", pos=(0, 7, -0.5), comps=[comp("Rotator", rotationSpeed=90.0, z=True)], children=[
        visual("Blade%d" % i, "box", WHITE, rot=(0, 0, i * 90), pos=(0, 0, 0), scale=(0.5, 7, 0.1)) for i in range(2)])
    return obj("Windmill", children=[visual("Tower", "cylinder", PEDESTAL, pos=(0, 3.5, 0), scale=(0.6, 3.5, 0.6)), blades])


def jiggler():
    return obj("JigglyBush", comps=[comp("Jiggler", power=0.1, positionJigAmount=[0, 1, 0], rotationJigAmount=[0, 0, 40],
                                         positionFrequency=6.0, rotationFrequency=4.0)],
               children=[visual("Leaves", "sphere", BUSH, pos=(0, 0.8, 0), scale=(2, 1.6, 2))])


def die_line_road():
    # Laid on the road by the ray: local z along the road's normal, local y toward world right.
    return obj("DieLineRoad", children=[visual("Line", "box", MARKER, scale=(0.5, 6.2, 0.06)),
                                        visual("Flag", "box", WHITE, pos=(0, 3.4, 0.8), scale=(0.1, 0.1, 1.6))])


def die_line():
    return obj("DieLine", children=[visual("Post", "cylinder", MARKER, pos=(0, 1.2, 0), scale=(0.18, 1.2, 0.18)),
                                    visual("Flag", "box", WHITE, pos=(0.45, 2.1, 0), scale=(0.9, 0.5, 0.05))])


def new_record_canvas():
    panel = obj("Panel", comps=[rect(pos=(0, 350), size=(900, 320)),
                                comp("Image", color=[0.1, 0.12, 0.2, 0.75]),
                                comp("RandomShower", showedTime=1.6, shoeEase="OutBack", showTime=0.45,
                                     hideEase="InBack", hideTime=0.35)],
                scale=[0, 0, 0],
                children=[obj("Title", comps=[rect(anchor_min=(0, 0.5), anchor_max=(1, 1), size=(0, 0)),
                                              text("New record!", 110, "#FFD54A")]),
                          obj("OldRecord", comps=[rect(anchor_min=(0, 0), anchor_max=(1, 0.5), size=(0, 0)),
                                                  text("", 64), comp("RecordText", format="Old record: {0} m")])])
    return obj("NewRecordCanvas", comps=[rect(), comp("Canvas", referenceResolution=[1080, 1920],
                                                          matchWidthOrHeight=0.5, sortingOrder=20)],
               children=[panel])


def lose_window_canvas():
    return obj("LoseWindow", comps=[rect(), comp("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5,
                                                 sortingOrder=30)],
               children=[obj("Panel", comps=[rect(size=(940, 560)), comp("Image", color=[0.08, 0.09, 0.14, 0.85])],
                             children=[obj("Exclaim", comps=[rect(anchor_min=(0, 0.6), anchor_max=(1, 1), size=(0, 0)),
                                                             text("", 110, "#FF7A5C"),
                                                             comp("RandomText", words=["Oops!", "So close!", "Crash!"])]),
                                       obj("Progress", comps=[rect(anchor_min=(0, 0.1), anchor_max=(1, 0.6), size=(0, 0)),
                                                              text("", 60),
                                                              comp("DieText", minProc=5,
                                                                   formats=["You drove {0}% of the track",
                                                                            "{0}% done: almost there"])])])])


TEMPLATES = {
    "prefabs/level/FinishLine": finish_line,
    "prefabs/level/Coin": coin,
    "prefabs/level/CoinBurst": lambda: burst("CoinBurst", [1, 0.85, 0.25, 1], 18, 5, 0.25, 0.7),
    "prefabs/level/Crate": crate,
    "prefabs/level/GravityZone": gravity_zone,
    "prefabs/level/BalloonTow": balloon,
    "prefabs/level/BalloonTarget": balloon_target,
    "prefabs/level/obstacles/Hammer": hammer,
    "prefabs/level/obstacles/SpikeTrap": spikes,
    "prefabs/level/obstacles/BreakableWall": breakable_wall,
    "prefabs/level/decor/DecorStand": cycling_decor,
    "prefabs/level/decor/Cloud": mover,
    "prefabs/level/decor/Windmill": rotator,
    "prefabs/level/decor/JigglyBush": jiggler,
    "prefabs/level/record/DieLine": die_line,
    "prefabs/level/record/DieLineRoad": die_line_road,
    "prefabs/level/record/NewRecordParticle": lambda: burst("NewRecordParticle", [1, 0.6, 0.15, 1], 40, 9, 0.4, 1.2),
    "prefabs/level/record/NewRecordCanvas": new_record_canvas,
    "prefabs/level/record/LoseWindow": lose_window_canvas,
}


def die_line_settings():
    transform = lambda p: {"Position": p, "Euler": [0, 0, 0], "Scale": [1, 1, 1]}
    write("DieLineSettings", {"kind": "DieLineSettings", "fields": {
        "DieLine": asset("prefabs/level/record/DieLine"),
        "DieLineRoad": asset("prefabs/level/record/DieLineRoad"),
        "NewRecordParticle": asset("prefabs/level/record/NewRecordParticle"),
        # The ray starts above the record point itself, so it finds the 6-wide road under it.
        "OffsetSpawnLine": 0.0,
        "DelayShowText": 0.6,
        "TransformData": transform([0, 0, 0]),
        "TransformDataRoad": transform([0, 0.03, 0]),
        "NewRecordCanvas": asset("prefabs/level/record/NewRecordCanvas"),
        "BorderDie": 15.0}})


# --- The sample track's road on "Road" ---------------------------------------------------------

def road_on_road_layer(scene):
    for o in scene["objects"]:
        if o["name"] != "Track": continue
        for road in o.get("children", []):
            for c in road.get("components", []):
                if c["kind"] == "BendoraTiling": c["fields"]["layer"] = ROAD_LAYER
            stack = list(road.get("children", []))
            while stack:
                x = stack.pop()
                if any(c["kind"] == "MeshCollider" for c in x.get("components", [])): x["layer"] = ROAD_LAYER
                stack.extend(x.get("children", []))
    return scene


# --- Track geometry (the spline's own formulas, sampled finely) --------------------------------

def track_samples(nodes, per_curve=60):
    out = []  # (distance, point, tangent)
    d = 0.0
    for a, b in zip(nodes, nodes[1:]):
        p0, p1, p3 = a["position"], a["direction"], b["position"]
        p2 = [2 * p3[i] - b["direction"][i] for i in range(3)]
        prev = None
        for k in range(per_curve + 1):
            t = k / per_curve
            u = 1 - t
            p = [u * u * u * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t * t * t * p3[i] for i in range(3)]
            tan = [3 * u * u * (p1[i] - p0[i]) + 6 * u * t * (p2[i] - p1[i]) + 3 * t * t * (p3[i] - p2[i]) for i in range(3)]
            if prev is not None: d += math.dist(prev, p)
            elif out:  # a curve's first point is the last one's end
                prev = p
                continue
            n = math.sqrt(sum(x * x for x in tan)) or 1
            out.append((d, p, [x / n for x in tan]))
            prev = p
    return out


class Track:
    def __init__(self, nodes):
        self.samples = track_samples(nodes)
        self.length = self.samples[-1][0]

    def at(self, distance, side=0.0, height=0.0):
        """World point `side` units right of and `height` above the track at `distance`, and the
        yaw (degrees) of the track there."""
        s = min(self.samples, key=lambda x: abs(x[0] - distance))
        _, p, t = s
        right = [t[2], 0, -t[0]]  # up × forward in our left-handed axes
        n = math.hypot(right[0], right[2]) or 1
        right = [right[0] / n, 0, right[2] / n]
        yaw = math.degrees(math.atan2(t[0], t[2]))
        return [p[0] + right[0] * side, p[1] + height, p[2] + right[2] * side], yaw


def instance(template_root, name, pos, yaw):
    """A template's tree copied into the scene with fresh ids (references inside it follow)."""
    o = copy.deepcopy(template_root)
    remap = {}

    def walk(x):
        remap[x["id"]] = ids()
        x["id"] = remap[x["id"]]
        for c in x.get("components", []):
            remap[c["id"]] = ids()
            c["id"] = remap[c["id"]]
        for ch in x.get("children", []): walk(ch)

    def fix(v):
        if isinstance(v, dict):
            if set(v.keys()) == {"ref"} and v["ref"] in remap: return {"ref": remap[v["ref"]]}
            return {k: fix(w) for k, w in v.items()}
        if isinstance(v, list): return [fix(w) for w in v]
        return v

    walk(o)

    def fix_tree(x):
        for c in x.get("components", []): c["fields"] = fix(c["fields"])
        for ch in x.get("children", []): fix_tree(ch)

    fix_tree(o)
    o["name"] = name
    o["position"] = [round(v, 3) for v in pos]
    o["rotation"] = [0, round(yaw, 3), 0]
    return o


def test_level(sample, roots):
    scene = copy.deepcopy(sample)
    scene["name"] = "TestLevel"
    ids.next = 5000
    objects = scene["objects"]
    track_obj = next(o for o in objects if o["name"] == "Track")
    track_obj["components"].append(comp("SplineProgress", inverse=False))
    nodes = next(c for c in track_obj["components"] if c["kind"] == "Spline")["fields"]["nodes"]
    track = Track(nodes)

    camera = next(o for o in objects if o["name"] == "Main Camera")
    # From the side of the plane of play, a little ahead of the vehicle, as the game's camera.
    camera["components"].append(comp("CameraRig", follow=None, followOffset=[4, 3, -17], damping=[0.12, 0.3, 0.12],
                                     fieldOfView=50.0))
    camera["components"].append(comp("CameraController", offsetInGame=[4, 3, -17], rotationInGame=[8, 0, 0]))

    placed = []

    def put(path, name, distance, side=0.0, height=0.0, turn=0.0):
        pos, yaw = track.at(distance, side, height)
        placed.append(instance(roots[path], name, pos, yaw + turn))
        return placed[-1]

    put("prefabs/level/GravityZone", "GravityZone", 0)
    put("prefabs/level/BalloonTow", "BalloonTow", 4, 0, 8)
    for group, start in enumerate([18, 88, 150, 205]):
        for k in range(5):
            put("prefabs/level/Coin", "Coin %d.%d" % (group, k), start + 2.2 * k, 0, 1.2)
    put("prefabs/level/Crate", "Crate", 34, 1.6)
    put("prefabs/level/Crate", "Crate 2", 36, -1.4)
    put("prefabs/level/obstacles/Hammer", "Hammer", 52)
    put("prefabs/level/obstacles/SpikeTrap", "Spike trap", 72)
    put("prefabs/level/obstacles/BreakableWall", "Breakable wall", 112)
    put("prefabs/level/decor/DecorStand", "Decor stand", 62, -8)
    put("prefabs/level/decor/Cloud", "Cloud", 80, 0, 22)
    put("prefabs/level/decor/Windmill", "Windmill", 124, 11)
    for k, d in enumerate([28, 44, 98, 140]):
        put("prefabs/level/decor/JigglyBush", "Bush %d" % k, d, 6.2 if k % 2 == 0 else -6.2)
    put("prefabs/level/FinishLine", "FinishLine", track.length - 12)

    # A hint sign shown from the second loss on, and confetti bound to the launch.
    hint = obj("Hint", comps=[comp("LevelFailedHandler", loseCount=2)],
               children=[obj("Sign", pos=(0, 2.5, 0), comps=[comp("TextLabel", text="Hold to drive!", fontSize=0.9,
                                                                   color=[1, 1, 1, 1], alignment="Center")])])
    hpos, hyaw = track.at(8, -5.5)
    hint["position"] = [round(v, 3) for v in hpos]
    hint["rotation"] = [0, round(hyaw, 3), 0]
    confetti = obj("Start confetti", comps=[comp("ParticleSystem", duration=1.0, looping=False, playOnAwake=False,
                                                 startLifetime=1.4, startSpeed=8.0, startSize=0.25,
                                                 startColor=[0.95, 0.4, 0.75, 1], gravityModifier=0.6,
                                                 rateOverTime=0.0, bursts=[{"time": 0.0, "count": 60}],
                                                 maxParticles=60, shape="Cone", coneAngle=30.0)])
    cpos, _ = track.at(2, 0, 1)
    confetti["position"] = [round(v, 3) for v in cpos]
    level_comp = comp("Level", Money=25, Blueprint="blueprints/Level1")
    bridge_comp = comp("GameStartHandler", OnGameStart=[{"target": ref(confetti), "operation": "Play"}], OnLevelEnd=[])
    level = obj("Level", comps=[level_comp, bridge_comp], children=[hint, confetti] + placed)

    objects.append(level)
    return scene


def main():
    roots = {}
    for path, make in TEMPLATES.items():
        ids.next = 1
        roots[path] = make()
        template(path, roots[path])
    die_line_settings()
    sample_path = os.path.join(ROOT, "scenes", "SampleTrack.json")
    with open(sample_path) as f:
        sample = road_on_road_layer(json.load(f))
    with open(sample_path, "w") as f:
        json.dump(sample, f, indent=2)
        f.write("\n")
    scene = test_level(sample, roots)
    with open(os.path.join(ROOT, "scenes", "TestLevel.json"), "w") as f:
        json.dump(scene, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
