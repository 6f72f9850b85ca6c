#!/usr/bin/env python3
"""Writes assets/scenes/Game.json, the game scene: the first-level wipe, the camera with its
run rig, sky, grading and outlines, the sounds (with the event sounds) and the damage table, the
flow manager, the build and run screen (vehicle root with the grid, merge zone, de-merge area,
drawer, the HUD with the part shop, the new-part popup, the loss offers and the refused-merge
note), the fades and their wiring, the level map (its segments, the star gate template, its
camera and the continue button) with the settings screen, the tutorial hand, and the levels with
the tutorial steps of the first three.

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


# --- The part shop: one button per purchasable kind (thrust parts among them) ---

# (kind, first price, price step, label colour). The propeller's button also holds the levels'
# free hand-out (alternating propellers and frames).
SHOP = [
    ("Frame", 10, 5, (0.86, 0.72, 0.52, 1)),
    ("Wheel", 15, 5, (0.55, 0.58, 0.62, 1)),
    ("Propeller", 20, 10, (0.55, 0.8, 0.98, 1)),
    ("Rocket", 40, 15, (0.98, 0.55, 0.45, 1)),
]


def shop_panel(propeller_comp_id, buy_tutor_point_id):
    """The shop row along the bottom of the build screen, above the launch button; returns it and
    {kind: buy-button id}."""
    entries, buttons = [], {}
    for i, (kind, price, step, colour) in enumerate(SHOP):
        cid = propeller_comp_id if kind == "Propeller" else ID()
        buy_id, buy_btn_id, reward_id, reward_btn_id, cost_id = ID(), ID(), ID(), ID(), ID()
        buttons[kind] = buy_id
        on_buy = [bind(ref(cid), "UI_Buy")]
        if kind == "Propeller":
            # The shop step of the second level ends at the first purchase there.
            on_buy.append(bind(ref(buy_tutor_point_id), "End"))
        fields = {"part": {"asset": "prefabs/parts/%s0" % kind}, "button": ref(buy_btn_id),
                  "rewardButton": ref(reward_btn_id), "textCost": ref(cost_id), "partName": kind,
                  "defaultPrice": price, "multiple": step}
        if kind == "Propeller":
            fields["partsToBuy"] = [{"asset": "prefabs/parts/Propeller0"}, {"asset": "prefabs/parts/Frame0"}]
        buy = obj("Buy", [rect(stretch=True), comp("Image", {"color": list(colour)}),
                          comp("Button", {"onClick": on_buy}, cid=buy_btn_id)], [
            label("Name", kind, 48, anchor=(0.5, 1), pos=(0, -40), box=(230, 70), color=(0.1, 0.1, 0.12, 1)),
            obj("Cost", [rect((0.5, 0), (0, 45), (230, 70)),
                         comp("Text", {"text": str(price), "fontSize": 56, "alignment": "MiddleCenter",
                                       "color": [0.1, 0.1, 0.12, 1]}, cid=cost_id)])], oid=buy_id)
        reward = obj("RewardBuy", [rect(stretch=True), comp("Image", {"color": [0.62, 0.42, 1, 1]}),
                                   comp("Button", {"onClick": [bind(ref(cid), "UI_RewardBuy")]}, cid=reward_btn_id)], [
            label("Name", kind, 48, anchor=(0.5, 1), pos=(0, -40), box=(230, 70)),
            obj("Icon", [rect((0.5, 0), (0, 55), (80, 80)),
                         comp("Image", {"color": [1, 1, 1, 1], "sprite": {"texture": "textures/ui/RewardAd"}})])],
            active=False, oid=reward_id)
        # A row above the launch button, inside a portrait screen's width.
        entries.append(obj("Shop" + kind, [rect((0, 0), (40 + i * 250, 330), (230, 190), pivot=(0, 0)),
                                           comp("BuyPart", fields, cid=cid)], [buy, reward]))
    return obj("Shop", [rect(stretch=True)], entries), buttons


def loss_offers():
    """The loss offers: money, free purchases and the unbreakable run, by the failures on the level."""
    comp_id, money_id, part_id, ball_id, money_text_id = ID(), ID(), ID(), ID(), ID()

    def offer(name, oid, title, placement_op, text_id=None, text="", y=0):
        body = [label("Title", title, 50, anchor=(0.5, 1), pos=(0, -50), box=(420, 80), color=(0.12, 0.12, 0.16, 1))]
        if text_id is not None:
            body.append(obj("Amount", [rect((0.5, 0.5), (0, 0), (420, 80)),
                                       comp("Text", {"text": text, "fontSize": 60, "alignment": "MiddleCenter",
                                                     "color": [0.85, 0.6, 0.1, 1]}, cid=text_id)]))
        body.append(button("Take", "Watch", [bind(ref(comp_id), placement_op)], (0.5, 0), (0, 70), (300, 100),
                           (0.62, 0.42, 1, 1), text_size=50))
        return obj(name, [rect((0, 0.5), (40, y), (460, 300), pivot=(0, 0.5)),
                          comp("Image", {"color": [0.97, 0.97, 0.95, 0.95], "raycastTarget": True})], body,
                   active=False, oid=oid)

    return obj("LossOffers", [rect(stretch=True), comp("MoneyReward", {
        "showAfter": 2, "showAfterParts": 3, "showAfterBall": 5, "moneyReward": ref(money_id), "partReward": ref(part_id),
        "ballReward": ref(ball_id), "moneyText": ref(money_text_id), "textFormat": "+{0} coins"}, cid=comp_id)], [
        offer("MoneyOffer", money_id, "Need coins?", "UI_ShowReward", money_text_id, "+0 coins", y=420),
        offer("PartsOffer", part_id, "3 free parts", "UI_ShowRewardPart", y=90),
        offer("BallOffer", ball_id, "Unbreakable run", "UI_ShowRewardBall", y=-240),
    ])


def cant_merge_message():
    """A short note when two frames of the highest level are dropped on each other."""
    note_id = ID()
    note = obj("Note", [rect((0.5, 0.5), (0, 420), (820, 140)), comp("Image", {"color": [0.1, 0.1, 0.12, 0.8]})],
               [label("Text", "These cannot merge any further", 54, stretch=True)], active=False, oid=note_id)
    return obj("CantMerge", [rect(stretch=True), comp("CantMergeMessage", {
        "partType": "parts/types/Frame", "OnShow": [bind(ref(note_id), "SetActive", True)]})], [note])


def settings_screen(comp_id):
    """The map's settings button and window; returns them and the SettingsUI fields."""
    window_id = ID()
    icons = {k: ID() for k in ("soundOn", "soundOff", "vibrOn", "vibrOff")}

    def switch(name, y, op, on_key, off_key, on_text, off_text):
        return obj(name, [rect((0.5, 0.5), (0, y), (640, 150)), comp("Image", {"color": [0.85, 0.88, 0.92, 1]}),
                          comp("Button", {"onClick": [bind(ref(comp_id), op)]})], [
            obj("On", [rect(stretch=True), comp("Text", {"text": on_text, "fontSize": 64, "alignment": "MiddleCenter",
                                                         "color": [0.15, 0.55, 0.2, 1]})], oid=icons[on_key]),
            obj("Off", [rect(stretch=True), comp("Text", {"text": off_text, "fontSize": 64, "alignment": "MiddleCenter",
                                                          "color": [0.75, 0.2, 0.2, 1]})], oid=icons[off_key],
                active=False)])

    window_obj = window("SettingsWindow", "Settings", [
        switch("Sound", 90, "SwitchSound", "soundOn", "soundOff", "Sound: on", "Sound: off"),
        switch("Vibration", -90, "SwitchVibro", "vibrOn", "vibrOff", "Vibration: on", "Vibration: off"),
        button("Close", "Close", [bind(ref(comp_id), "CloseMenu")], (0.5, 0), (0, 90), (420, 140), (0.3, 0.8, 0.35, 1))],
        size=(900, 700), oid=window_id)
    open_button = button("SettingsButton", "Settings", [bind(ref(comp_id), "OpenMenu")], (1, 1), (-40, -40), (300, 130),
                         (0.85, 0.85, 0.85, 1), pivot=(1, 1), text_size=52)
    fields = {"soundOnIcon": ref(icons["soundOn"]), "soundOffIcon": ref(icons["soundOff"]),
              "vibrOnIcon": ref(icons["vibrOn"]), "vibrOffIcon": ref(icons["vibrOff"]), "settingsMenu": ref(window_id)}
    return open_button, window_obj, fields


def tutorial_hand():
    """The tutorial pointer on its own canvas over everything but the fades; it starts hidden."""
    return canvas("TutorialCanvas", [
        obj("Hand", [rect(size=(150, 150), pivot=(0.5, 0.96)),
                     comp("Image", {"color": [1, 0.97, 0.9, 1], "sprite": {"texture": "textures/ui/Hand"}}),
                     comp("TutorialHand", {"minMaxAnimateClick": [0.85, 1.0], "animateClickSpeed": 6.0})],
            scale=[0, 0, 0])], order=40)


# --- The tutorial steps of the first levels (under each level, switched on after its hand-out) ---

def tutorial_level1(ids, shop_buttons, launch_id):
    """Put a handed-out frame ahead of the driver, merge the two propellers, then put the merged
    propeller behind the star box: each step switches the next one on when it ends."""
    frame = obj("PlaceFrame", [
        comp("TutorPoint", {"ID": "PlaceFrame", "OnStart": [bind(ref(ids["step"]), "StartTutor")],
                            "OnEnd": [bind(ref(ids["obj2"]), "SetActive", True)]}, cid=ids["point"]),
        comp("MovePartTutor", {"partType": "parts/types/Frame", "targetPos": [1, 0],
                               "OnEndMove": [bind(ref(ids["step"]), "Hide"), bind(ref(ids["point"]), "End")]},
             cid=ids["step"])])
    merge = obj("MergePropellers", [
        comp("TutorPoint", {"ID": "MergePropellers", "OnStart": [bind(ref(ids["step2"]), "StartTutor")],
                            "OnEnd": [bind(ref(ids["obj3"]), "SetActive", True)]}, cid=ids["point2"]),
        comp("MergeTutor", {"partType": "parts/types/Propeller",
                            "OnEndTutor": [bind(ref(ids["step2"]), "Hide"), bind(ref(ids["point2"]), "End")]},
             cid=ids["step2"])], active=False, oid=ids["obj2"])
    move = obj("PlacePropeller", [
        comp("TutorPoint", {"ID": "PlacePropeller", "OnStart": [bind(ref(ids["step3"]), "StartTutor")]},
             cid=ids["point3"]),
        comp("MovePartTutor", {"partType": "parts/types/Propeller", "targetPos": [-2, 0],
                               "OnEndMove": [bind(ref(ids["step3"]), "Hide"), bind(ref(ids["point3"]), "End")]},
             cid=ids["step3"])], active=False, oid=ids["obj3"])
    return obj("Tutorial", [], [frame, merge, move], active=False, oid=ids["root"])


def tutorial_level2(ids, shop_buttons, launch_id):
    """Buy a propeller: the hand taps the shop's propeller button until the first purchase."""
    return obj("Tutorial", [], [obj("BuyPropeller", [
        comp("TutorPoint", {"ID": "BuyPropeller", "OnStart": [bind(ref(ids["step"]), "Show")],
                            "OnEnd": [bind(ref(ids["step"]), "Hide")]}, cid=ids["point"]),
        comp("ArrowController", {"target": ref(shop_buttons["Propeller"]), "animateClick": True}, cid=ids["step"])])],
        active=False, oid=ids["root"])


def tutorial_level3(ids, shop_buttons, launch_id):
    """Launch: the hand taps the launch button until the run starts."""
    return obj("Tutorial", [], [obj("Launch", [
        comp("TutorPoint", {"ID": "Launch", "OnStart": [bind(ref(ids["step"]), "Show")],
                            "OnEnd": [bind(ref(ids["step"]), "Hide")]}, cid=ids["point"]),
        comp("ArrowController", {"target": ref(launch_id), "animateClick": True}, cid=ids["step"]),
        comp("GameStartHandler", {"OnGameStart": [bind(ref(ids["point"]), "End")]})])],
        active=False, oid=ids["root"])


def tutorial_none(ids, shop_buttons, launch_id):
    """A level that teaches nothing new: an empty step list, switched on like the others."""
    return obj("Tutorial", [], [], active=False, oid=ids["root"])


LEVEL_TUTORIALS = [tutorial_level1, tutorial_level2, tutorial_level3] + [tutorial_none] * 9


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

def map_ids(node, change):
    """A copy of a tree with every id and {"ref": id} replaced by `change(id)`."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if (k == "id" and isinstance(v, int)) or (k == "ref" and isinstance(v, int) and len(node) == 1):
                out[k] = change(v)
            else:
                out[k] = map_ids(v, change)
        return out
    if isinstance(node, list):
        return [map_ids(v, change) for v in node]
    return node


def remap_ids(node, offset):
    """Moves every id and {"ref": id} of a copied tree by `offset`."""
    return map_ids(node, lambda i: i + offset)


def load_level(path):
    with open(os.path.join(ASSETS, path + ".json")) as f:
        return json.load(f)


# --- The level map ---

# The star gates: (level the gate closes, stars needed in total). Before the fifth and the
# ninth level; three stars on every level before a gate is more than enough.
GATES = [(4, 10), (8, 20)]
MAP_CAMERA = {"height": 40.0, "pitch": 55.0, "offset": -25.0}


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
        parts.append(mesh("Path", "box", "Path", (0, 0.02, -15), (2.6, 0.06, 31.4), rotation=(0, 16.7, 0)))
    return parts


def map_segment(index):
    """One level's slot: ground, path, trees and the level point (mirrored by the builder on
    every other slot, so the points zigzag)."""
    point_id, active_id, closed_id, particle_id = ID(), ID(), ID(), ID()
    star_ids = [ID() for _ in range(3)]
    # The number faces the map's camera (text reads from -z; tilted back by the camera's pitch).
    face = (MAP_CAMERA["pitch"], 0, 0)
    stars = [mesh("Star%d" % (k + 1), "box", "Star", ((k - 1) * 2.4, 4.6 - 0.6 * abs(k - 1), 0), (1.5, 1.5, 0.4),
                  rotation=(MAP_CAMERA["pitch"], 0, 45), oid=star_ids[k], active=False) for k in range(3)]
    point = obj("LevelPoint", [
        comp("SphereCollider", {"radius": 2.6, "center": [0, 1, 0]}),
        comp("LevelPoint", {"levelId": index, "activeVisual": ref(active_id), "noActiveVisual": ref(closed_id),
                            "stars": [ref(i) for i in star_ids], "unlockParticle": ref(particle_id)}),
    ], [
        mesh("Open", "cylinder", "PointOpen", (0, 0.25, 0), (4.2, 0.25, 4.2), oid=active_id, active=False),
        mesh("Closed", "cylinder", "PointClosed", (0, 0.25, 0), (4.2, 0.25, 4.2), oid=closed_id),
        world_label("Number", str(index + 1), 3.0, (0, 1.6, -0.6), face, color=(1, 1, 1, 1)),
        obj("Stars", [], stars),
        obj("Unlock", [comp("ParticleSystem", {
            "materials": ["materials/map/Sparkle"], "duration": 1.0, "looping": False, "playOnAwake": False,
            "startLifetime": 1.0, "startSpeed": 9.0, "startSize": 1.3, "startColor": [1, 0.9, 0.45, 1],
            "gravityModifier": 1.2, "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}], "maxParticles": 60,
            "shape": "Cone", "coneAngle": 35}, cid=particle_id)], position=[0, 0.5, 0]),
    ], oid=point_id, position=[4.5, 0, 0])
    decor = [tree("Tree1", -11, -7, 1.1), tree("Tree2", -13.5, 6, 0.9), tree("Tree3", 13, 9, 1.0)]
    return obj("Segment%d" % (index + 1), [], ground("Ground", "Grass" if index % 2 == 0 else "GrassDark") + [point] + decor)


def gate_template():
    """The star gate: a slot of its own with an arch; the bar is down while the gate is closed.
    Its view (label and the two states) sits on a child so a mirrored gate keeps it readable."""
    root_id, view_id, label_id, open_id, closed_id = ID(), ID(), ID(), ID(), ID()
    face = (MAP_CAMERA["pitch"], 0, 0)
    view = obj("View", [comp("LevelBlockPoint", {"text": ref(label_id), "format": "{0}/{1}", "active": ref(open_id),
                                                 "disable": ref(closed_id)})], [
        world_label("Stars", "0/0", 4.0, (1.2, 7.4, -0.4), face, color=(1, 1, 1, 1), cid=label_id),
        mesh("StarIcon", "box", "Star", (-3.4, 7.6, -0.4), (1.8, 1.8, 0.4), rotation=(MAP_CAMERA["pitch"], 0, 45)),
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


def fresh_ids(node, ids=None):
    """A copy of a tree with every id (and reference to one) replaced by a new one."""
    ids = {} if ids is None else ids
    return map_ids(node, lambda i: ids.setdefault(i, ID()))


def placed_gates(template):
    """The gates as the map builder places them (one slot each in front of the level they close,
    mirrored on odd slots with the view flipped back). The builder lays the map out again at
    every load, also while the scene is edited, and gives what it makes in the same place the
    ids it had: with its output already in the file, the scene saves back unchanged."""
    first = {}
    for level, stars in GATES:
        first.setdefault(level, stars)
    gates, order = [], 0
    for level in range(len(LEVELS)):
        if first.get(level, 0):
            gate = fresh_ids(template["object"])
            gate["position"] = [0.0, 0.0, 30.0 * order]
            if order % 2:
                gate["scale"] = [-1.0, 1.0, 1.0]
                view = next(c for c in gate["children"] if c["name"] == "View")
                view["scale"] = [-1.0, 1.0, 1.0]
            gates.append(gate)
            order += 1
        order += 1
    return gates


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


# --- Copying a template (scenes cannot name templates, so their objects are copied in) ---

class TemplateIds:
    """Each copied template gets an id range of its own."""

    def __init__(self, start=30000, step=2000):
        self.next, self.step = start, step

    def __call__(self):
        self.next += self.step
        return self.next - self.step


TEMPLATE_IDS = TemplateIds()


def place(path, anchor=None, pos=None, pivot=None, name=None):
    """A copy of the template at `path` with its ids moved into a range of their own. Its root
    rectangle, when it has one, is anchored at `anchor`, `pos` (and `pivot`) when given. Returns
    the copy and its id offset (template id + offset = the copy's id)."""
    offset = TEMPLATE_IDS()
    with open(os.path.join(ASSETS, path + ".json")) as f:
        root = remap_ids(json.load(f)["object"], offset)
    if name:
        root["name"] = name
    if anchor is not None:
        rt = next(c for c in root["components"] if c["kind"] == "RectTransform")
        fields = rt.setdefault("fields", {})
        fields.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos or (0, 0))})
        if pivot is not None:
            fields["pivot"] = list(pivot)
    return root, offset


def find_named(node, name):
    if node["name"] == name:
        return node
    for child in node.get("children", []):
        found = find_named(child, name)
        if found:
            return found
    return None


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
        comp("CameraController", {"offsetInGame": [3.0, 2.5, -12.0], "rotationInGame": [8.0, 0.0, 0.0]}),
    ], tag="MainCamera", position=[1.6, 0.0, -12.0])

    sounds = remap_ids(by_name["Sounds"], bs_offset)
    # The event sounds: win, merge, purchase and unlock sources beside the joint-break pool, and
    # the level-end star as a one-shot with its haptic pattern (Success).
    sound_fields = sounds["components"][0]["fields"]
    for field, name, clip, volume in (("win", "Win", "sounds/win", 0.8), ("mergeSound", "Merge", "sounds/merge", 0.8),
                                      ("buySound", "Buy", "sounds/buy", 0.8), ("unlockSound", "Unlock", "sounds/unlock", 0.8)):
        source_id = ID()
        sounds["children"].append(obj(name, [comp("AudioSource", {"clip": clip, "volume": volume}, cid=source_id)]))
        sound_fields[field] = ref(source_id)
    sound_fields["starUnlock"] = {"Clip": "sounds/star", "Pith": 1.0, "Volume": 0.8}
    sound_fields["starHaptic"] = "Success"
    # Rewarded advertisements and tickets: the first copy keeps itself for the process. The
    # development tools switch themselves off outside development builds.
    reward_services, _ = place("prefabs/services/RewardServices")
    development, _ = place("prefabs/publisher/DevelopmentBuild")
    with open(os.path.join(ASSETS, "prefabs/PartSettingsManager.json")) as f:
        damage = json.load(f)["object"]
    damage_obj = obj("PartSettingsManager", [comp("PartSettingsManager", damage["components"][0]["fields"])])

    # The build screen's pieces: the vehicle root with the grid, the merge zone, the de-merge area,
    # the drawer and the merge burst; the title label of the viewer scene is left out.
    car = remap_ids(by_name["Car"], bs_offset)
    bs = remap_ids(by_name["BuildScreen"], bs_offset)
    bs["children"] = [c for c in bs["children"] if c["name"] != "Title"]
    demerge_id = next(c["id"] for c in bs["children"] if c["name"] == "DeMerge")
    # Where the new-part popup shows its model: in front of the camera, above the build zone.
    new_part_spawn_id = ID()
    bs["children"].append(obj("NewPartSpawn", [], oid=new_part_spawn_id, position=[1.6, 0.9, -6.5],
                              rotation=[10.0, 150.0, 0.0]))

    # --- Tutorial wiring that the shop and the HUD take part in ---
    tutorial_ids = [dict(root=ID(), point=ID(), step=ID(), point2=ID(), step2=ID(), obj2=ID(), point3=ID(),
                         step3=ID(), obj3=ID()) for _ in LEVELS]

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
    shop, shop_buttons = shop_panel(shop_comp_id, tutorial_ids[1]["point"])
    new_part_window_id, new_part_comp_id = ID(), ID()
    new_part_window = obj("NewPartWindow", [rect(stretch=True)], [
        obj("Banner", [rect((0.5, 1), (0, -420), (900, 200)), comp("Image", {"color": [0.98, 0.86, 0.35, 0.95]})],
            [label("Title", "New part!", 110, stretch=True, color=(0.12, 0.12, 0.16, 1))]),
        button("Continue", "Continue", [bind(ref(new_part_comp_id), "UI_Continue")], (0.5, 0), (0, 300), (560, 180),
               (0.3, 0.8, 0.35, 1), text_size=80)], active=False, oid=new_part_window_id)
    new_part = obj("NewPart", [rect(stretch=True), comp("NewPartUI", {
        "window": ref(new_part_window_id), "spawnPoint": ref(new_part_spawn_id), "scale": 1.3}, cid=new_part_comp_id)],
        [new_part_window])
    offers = loss_offers()
    cant_merge = cant_merge_message()
    # The wallet and the energy on the build screen, under the map button; they make way for the run.
    hud_money, _ = place("prefabs/economy/MoneyLabel", anchor=(1, 1), pos=(-60, -270), pivot=(1, 1), name="Balance")
    hud_energy, _ = place("prefabs/economy/EnergyBar", anchor=(0, 1), pos=(60, -270), pivot=(0, 1), name="Energy")
    hud_money_id, hud_energy_id = hud_money["id"], hud_energy["id"]
    hud = canvas("HUD", [level_text, progress, launch, restart, home, idle, hud_money, hud_energy, shop, offers,
                         cant_merge, new_part], order=10, extra=[
        comp("LoseCounter", {"window": ref(idle_window_id), "textSeconds": ref(seconds_id), "timeToKill": 5,
                             "moveThreshold": 0.25, "showTime": 3, "restartEvent": "Events/IdleTimeout"}),
        # The run's buttons and bar come with the launch; the launch button, the balance, the
        # energy and the de-merge area go. At the level's end the run's buttons go (the level-end screen opens itself).
        comp("GameStartHandler", {
            "OnGameStart": [bind(ref(launch_id), "SetActive", False), bind(ref(shop["id"]), "SetActive", False),
                            bind(ref(offers["id"]), "SetActive", False), bind(ref(restart_id), "SetActive", True),
                            bind(ref(progress_id), "SetActive", True), bind(ref(hud_money_id), "SetActive", False),
                            bind(ref(hud_energy_id), "SetActive", False), bind(ref(demerge_id), "SetActive", False)],
            "OnLevelEnd": [bind(ref(restart_id), "SetActive", False)]}),
    ])
    game_stuff = obj("Game", [], [car, bs, hud], active=False, oid=game_stuff_id)

    # --- The level map: a segment per level (laid out by the map builder), the gates' parent,
    # its camera, and the continue button ---
    segments = [map_segment(i) for i in range(len(LEVELS))]
    segment_ids = [seg["id"] for seg in segments]
    gates_id = ID()
    gate = gate_template()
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
    settings_comp_id = ID()
    settings_button, settings_window, settings_fields = settings_screen(settings_comp_id)
    # Below the settings button (top right) and the debug row (top left), which they hid.
    map_money, _ = place("prefabs/economy/MoneyLabel", anchor=(1, 1), pos=(-60, -200), pivot=(1, 1), name="Balance")
    map_energy, _ = place("prefabs/economy/EnergyBar", anchor=(0, 1), pos=(60, -200), pivot=(0, 1), name="Energy")
    map_canvas = canvas("MapCanvas", [continue_button, debug, settings_button, settings_window, map_money, map_energy],
                        order=5)
    # The settings apply at the first frame of every load, the map shown or not.
    settings = obj("Settings", [comp("SettingsUI", settings_fields, cid=settings_comp_id)])
    hand = tutorial_hand()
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
    map_root = obj("Map", [], [map_camera, obj("Segments", [], segments), obj("Gates", [], placed_gates(gate), oid=gates_id), map_canvas,
                               daily_pass(), gift_window()],
                   oid=map_id)
    write_if_changed("prefabs/map/StarGate.json", gate)

    # --- The economy's screens: the level end (its own balance, where the coin burst flies), the
    # out-of-energy window with its refill, the coin burst ---
    level_end, _ = place("prefabs/economy/LevelEndScreen")
    out_of_energy, _ = place("prefabs/economy/OutOfEnergyWindow")
    coin_burst, _ = place("prefabs/economy/CoinBurst")
    burst = next(c for c in coin_burst["components"] if c["kind"] == "CollectingEffect")
    burst["fields"]["endPoint"] = ref(find_named(find_named(level_end, "Balance"), "Coin")["id"])
    # The confetti rides with the camera, so it bursts in view wherever the finish is.
    confetti = find_named(level_end, "Confetti")
    level_end["children"].remove(confetti)
    confetti["position"] = [0, 1.5, 8]
    camera.setdefault("children", []).append(confetti)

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
        enable = [bind(ref(shop_comp_id), "BuyEverything") for _ in range(handouts)]
        for k, part in enumerate(own_handout):
            # One hand-out per part: the template twice, as the hand-out takes turns between two.
            hid = ID()
            content.append(obj("HandOut%d" % k, [comp("BuyPart", {
                "partName": "Level%dHandOut%d" % (n + 1, k),
                "partsToBuy": [{"asset": "prefabs/parts/" + part}, {"asset": "prefabs/parts/" + part}]}, cid=hid)]))
            enable.append(bind(ref(hid), "BuyEverything"))
        tutorial = LEVEL_TUTORIALS[n](tutorial_ids[n], shop_buttons, launch_id)
        enable.append(bind(ref(tutorial_ids[n]["root"]), "SetActive", True))
        fields["OnLevelEnable"] = enable
        level_objs.append(obj("Level%d" % (n + 1), [comp("Level", fields, cid=level_comp)], content + [tutorial],
                              active=False))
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

    # The link between the levels' soft surfaces and the wheels (the contact handler), with the
    # dirt switch.
    physics = obj("Physics", [comp("PhysicsController"), comp("RewardDirt")])
    # The Escape key: it backs out of the open window as the window's own button does; with none
    # open it opens the settings. (Made last, so the ids above stay as they were.)
    settings_window["components"].append(comp("BackOnEscape", {"onBack": [bind(ref(settings_comp_id), "CloseMenu")]}))
    end_ui = next(c for c in level_end["components"] if c["kind"] == "EndLevelUI")
    find_named(level_end, "Window")["components"].append(
        comp("BackOnEscape", {"onBack": [bind(ref(end_ui["id"]), "UI_NextLevel")]}))
    out_ui = next(c for c in out_of_energy["components"] if c["kind"] == "OutOfEnergy")
    find_named(out_of_energy, "Window")["components"].append(
        comp("BackOnEscape", {"onBack": [bind(ref(out_ui["id"]), "Hide")]}))
    escape = obj("EscapeKey", [comp("BackOnEscape", {"opensSettings": True,
                                                     "openSettings": [bind(ref(settings_comp_id), "OpenMenu")]})])

    scene = {"kind": "Scene", "format": 1, "name": "Game", "objects": [
        obj("DeleteSaver", [comp("DeleteSaver")]), map_root, camera, sounds, reward_services, development, damage_obj,
        physics, manager, game_stuff, settings, hand, level_end, out_of_energy, coin_burst, fade, wiring, levels, escape]}
    write_if_changed("scenes/Game.json", scene)

if __name__ == "__main__":
    sys.exit(main())
