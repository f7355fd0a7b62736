"""What a person playing in the window needs of the generated scenes, added after the other
generators:

- every UI element gets a LayoutRect (explicit rectangles for the screens a player sees
  most, a generic panel layout for the rest: labels stacked at the top, back buttons in the
  top-left corner, everything else in a centred grid), and labels a readable font size;
- the gameplay levels get a visible road with kerbs, and walls at the ground's edges in the
  level's ground collider, so the bus cannot drive off the world; as a safety net each
  level's route carries a BusFallGuard, which puts a fallen bus back on the route;
- the garage gets a floor and a sun (world_dressing.py builds the buses and people).

It only adds: no existing component, field or child position changes, so the headless
scenarios run unchanged. Running it twice changes nothing more.
"""
import json
import os
import re

from sg import ASSETS

KERB_HEIGHT = 1.4
KERB_WIDTH = 1.0

ASPHALT = [0.22, 0.23, 0.26, 1]
KERB = [0.78, 0.76, 0.70, 1]
VERGE = [0.36, 0.56, 0.30, 1]


# ---------------------------------------------------------------- files and nodes

def _path(kind, name):
    return os.path.join(ASSETS, kind, name + ".json")


def _load(kind, name):
    with open(_path(kind, name), encoding="utf-8") as f:
        return json.load(f)


def _save(kind, name, doc):
    with open(_path(kind, name), "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, sort_keys=False) + "\n")


def comps(node):
    return node.get("components", [])


def has(node, type_name):
    return any(c["type"] == type_name for c in comps(node))


def comp(node, type_name):
    for c in comps(node):
        if c["type"] == type_name:
            return c
    return None


def add_comp(node, type_name, **fields):
    """Adds the component unless the object has one already."""
    if has(node, type_name):
        return
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    node.setdefault("components", []).append(c)


def add_child(node, child):
    """Appends a child unless one of that name exists (child positions stay as they were)."""
    kids = node.setdefault("children", [])
    if any(k.get("name") == child["name"] for k in kids):
        return
    kids.append(child)


def children(node):
    return node.get("children", [])


def find(nodes, name):
    for n in nodes:
        if n.get("name") == name:
            return n
    return None


def mesh(name, shape, position, scale, colour, rotation=None, material=None):
    fields = {"shape": shape, "color": colour}
    if material:
        fields["material"] = material
    node = {"name": name, "position": [float(v) for v in position],
            "scale": [float(v) for v in scale]}
    if rotation:
        node["rotation"] = [float(v) for v in rotation]
    node["components"] = [{"type": "MeshRenderer", "fields": fields}]
    return node


# ---------------------------------------------------------------- layout

def at(ax, ay, w, h):
    """A w × h rectangle centred on the anchor point (ax, ay) of the parent."""
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay],
            "offsetMin": [-w / 2, -h / 2], "offsetMax": [w / 2, h / 2]}


def span(x0, y0, x1, y1, inset=0):
    """The parent's fraction x0..x1 × y0..y1, less `inset` pixels all round."""
    return {"anchorMin": [x0, y0], "anchorMax": [x1, y1],
            "offsetMin": [inset, inset], "offsetMax": [-inset, -inset]}


FILL = span(0, 0, 1, 1)


def set_rect(node, rect, force=False):
    """Gives the object (or template instance) its LayoutRect; `force` replaces one given
    earlier by this file."""
    if "template" in node:
        over = node.setdefault("overrides", {}).setdefault("", {})
        fields = over.setdefault("fields", {})
        if force or "LayoutRect" not in fields:
            fields["LayoutRect"] = dict(rect)
        return
    if has(node, "LayoutRect"):
        if force:
            comp(node, "LayoutRect")["fields"] = dict(rect)
        return
    node.setdefault("components", []).insert(0, {"type": "LayoutRect", "fields": dict(rect)})


def label_size(node, size):
    lab = comp(node, "TextLabel")
    if lab is not None:
        lab.setdefault("fields", {}).setdefault("fontSize", size)


BACK = re.compile(r"(^|_)(back|close)($|_)|^v_back$", re.I)


def is_label(node):
    return has(node, "TextLabel") and not has(node, "Button")


def generic_panel(node, explicit=None):
    """Lays out a panel's children: labels at the top, back buttons top-left, the rest in
    a centred grid. `explicit` maps child names to rectangles that win."""
    explicit = explicit or {}
    labels, backs, rest = [], [], []
    for k in children(node):
        name = k.get("name", "")
        if name in explicit:
            set_rect(k, explicit[name])
            dress_subtree(k)
            if is_label(k):
                label_size(k, 30)
        elif is_label(k):
            labels.append(k)
        elif BACK.search(name) and "template" not in k:
            backs.append(k)
        else:
            rest.append(k)
    for i, k in enumerate(labels):
        set_rect(k, span(0.1, 0.86 - 0.08 * i, 0.9, 0.93 - 0.08 * i))
        label_size(k, 40 if i == 0 else 32)
    for i, k in enumerate(backs):
        set_rect(k, {"anchorMin": [0, 1], "anchorMax": [0, 1],
                     "offsetMin": [30 + 250 * i, -120], "offsetMax": [250 + 250 * i, -40]})
    grid(rest, 0.08, 0.1, 0.92, 0.8 - 0.08 * max(0, len(labels) - 1))


def grid(nodes, x0, y0, x1, y1):
    n = len(nodes)
    if not n:
        return
    cols = n if n <= 4 else (5 if n in (5, 10) else (3 if n in (6, 9) else 4))
    rows = (n + cols - 1) // cols
    cw, ch = (x1 - x0) / cols, (y1 - y0) / rows
    for i, k in enumerate(nodes):
        r, c = divmod(i, cols)
        cx = x0 + cw * (c + 0.5)
        cy = y1 - ch * (r + 0.5)
        if children(k) or "template" in k:
            # A group: most of its cell, and its own children inside it.
            set_rect(k, span(cx - cw * 0.42, cy - ch * 0.4, cx + cw * 0.42, cy + ch * 0.4))
            dress_subtree(k)
        elif has(k, "Button"):
            # Most of the cell's width, a button's height (the cell's, at most 120 units).
            h = min(ch * 1080 * 0.7, 120)
            set_rect(k, {"anchorMin": [cx - cw * 0.4, cy], "anchorMax": [cx + cw * 0.4, cy],
                         "offsetMin": [0, -h / 2], "offsetMax": [0, h / 2]})
        else:
            set_rect(k, span(cx - cw * 0.35, cy - ch * 0.35, cx + cw * 0.35, cy + ch * 0.35))
            label_size(k, 30)


def dress_subtree(node):
    """Inside a group: labels and pictures fill it (pictures inset), buttons and groups as a panel."""
    kids = children(node)
    if not kids:
        return
    if any(has(k, "Button") or children(k) or "template" in k for k in kids):
        generic_panel(node)
        return
    for k in kids:
        if is_label(k) and has(node, "Button"):
            set_rect(k, FILL)  # a button's caption
            label_size(k, 32)
        elif is_label(k):
            set_rect(k, span(0, 0, 1, 0.35))
            label_size(k, 26)
        else:
            set_rect(k, span(0, 0.3, 1, 1, 8))


def dress_canvas(canvas, explicit):
    """A canvas fills the screen; its children are panels (full screen) or placed explicitly."""
    set_rect(canvas, FILL)
    for k in children(canvas):
        name = k.get("name", "")
        if name in explicit:
            rect, inner = explicit[name]
            set_rect(k, rect)
            if inner is not None:
                if has(k, "Canvas"):
                    for kk in children(k):
                        if kk.get("name") in inner:
                            set_rect(kk, inner[kk["name"]])
                            dress_subtree(kk)
                else:
                    generic_panel(k, inner)
            else:
                dress_subtree(k)
        elif has(k, "LayoutRect"):
            continue
        elif children(k):
            set_rect(k, FILL)
            generic_panel(k)
        elif is_label(k):
            set_rect(k, at(0.5, 0.95, 800, 60))
            label_size(k, 34)
        else:
            set_rect(k, at(0.5, 0.7, 360, 160))


# ---------------------------------------------------------------- the menu

def menu_templates():
    for name in ("menu_level_button", "menu_day_tile", "menu_choice", "menu_weather"):
        doc = _load("templates", name)
        root = doc["root"]
        set_rect(root, FILL)
        dress_subtree(root)
        _save("templates", name, doc)


CARD = span(0.2, 0.12, 0.8, 0.88)


def menu():
    doc = _load("scenes", "GameScene")
    roots = doc["objects"]
    canvas = find(roots, "Canvas")
    explicit = {
        "Main_Menu_Panel": (FILL, {
            "Play": at(0.5, 0.42, 460, 150),
            "PlayerName": at(0.12, 0.9, 300, 80),
            "PlayerNameText": at(0.12, 0.82, 300, 50),
            "PlayerAvatar": at(0.04, 0.9, 80, 80),
            "Back_Main_Menu": at(0.06, 0.08, 160, 80),
            "GameExit": at(0.94, 0.08, 160, 80),
            "DailyReward": at(0.3, 0.18, 280, 100),
            "ShowAd": at(0.7, 0.18, 280, 100),
            "RateUs": at(0.38, 0.06, 220, 70),
            "MoreGames": at(0.5, 0.06, 220, 70),
            "Privacy": at(0.62, 0.06, 220, 70),
        }),
        "TotalPoints": (at(0.88, 0.93, 300, 80), None),
        "SkipBtn": (at(0.92, 0.08, 220, 80), None),
        "Vehicle_Selection_Panel": (span(0, 0, 1, 0.3), {
            "Previous": at(0.08, 0.5, 160, 110), "Next": at(0.92, 0.5, 160, 110),
            "Select": at(0.5, 0.3, 320, 110), "Buy": at(0.5, 0.3, 320, 110),
            "Reward": at(0.72, 0.3, 260, 100), "Coins": at(0.28, 0.3, 260, 100),
            "V_Back": at(0.08, 0.85, 160, 80), "Price": at(0.5, 0.78, 500, 60),
            "Owned": at(0.5, 0.78, 500, 60), "Specs": at(0.5, 0.55, 600, 50),
        }),
        "Exit_Panel": (span(0.3, 0.3, 0.7, 0.7), None),
        "Not_Enough_Cashh_Panel": (span(0.3, 0.3, 0.7, 0.7), None),
        "Name_Perofile_Name": (span(0.3, 0.3, 0.7, 0.7), {
            "Input": at(0.5, 0.6, 560, 100), "Save": at(0.5, 0.25, 260, 100)}),
        "DailyRewardPanel": (span(0.1, 0.08, 0.9, 0.92), {
            "Days": span(0.04, 0.35, 0.96, 0.8), "Claim": at(0.5, 0.14, 300, 100),
            "ResultPanel": span(0.25, 0.3, 0.75, 0.7)}),
        "Loading_Panel": (FILL, None),
        "Loading_Adv_Panel": (FILL, None),
        "NextPanel": (at(0.92, 0.5, 120, 120), None),
        "PreviousPanel": (at(0.08, 0.5, 120, 120), None),
    }
    dress_canvas(canvas, explicit)
    spec = find(children(find(children(canvas), "Vehicle_Selection_Panel")), "Specs")
    if spec:
        for i, s in enumerate(children(spec)):
            set_rect(s, span(0, 0, 1, 1), force=True)
    days = find(children(find(children(canvas), "DailyRewardPanel")), "Days")
    if days:
        for i, d in enumerate(children(days)):
            set_rect(d, span(i / 7, 0, (i + 1) / 7, 1, 8), force=True)
    # The alert dialog's answer buttons, under its message.
    alert = find(roots, "Canvas_Alert")
    panel = find(children(alert), "Alert_Panel") if alert else None
    for name, x in (("Yes", 0.35), ("No", 0.65), ("Ok", 0.5)):
        b = find(children(panel), name) if panel else None
        if b is not None:
            set_rect(b, at(x, 0.22, 280, 100))
            dress_subtree(b)
    # The garage: a floor and the menu camera looking at the bus on show.
    add_child_root(roots, mesh("Garage_Floor", "cylinder", [0, -0.05, 0], [26, 0.05, 26],
                               [0.30, 0.32, 0.36, 1]))
    add_child_root(roots, {"name": "Garage_Sun", "rotation": [50.0, -30.0, 0.0], "components": [
        {"type": "Light", "fields": {"directional": True, "intensity": 1.1,
                                     "color": [1, 0.96, 0.9, 1]}}]})
    cam = find(roots, "Main_MenuCamera")
    if cam is not None and "position" not in cam:
        cam["position"] = [7.0, 3.2, -10.0]
        cam["rotation"] = [10.0, -33.0, 0.0]
    _save("scenes", "GameScene", doc)


def add_child_root(roots, node):
    if not find(roots, node["name"]):
        roots.append(node)


# ---------------------------------------------------------------- gameplay

def level_edges(level):
    """The road the level's ground holds, kerbs along both sides and walls across both ends,
    each also a box of the ground's collider."""
    ground = find(children(level), "Ground")
    if ground is None:
        return
    col = comp(ground, "BoxMeshCollider")["fields"]
    (cx, cy, cz), (sx, sy, sz) = col["centers"][0], col["sizes"][0]
    top = cy + sy / 2
    half_w, z0, z1 = sx / 2, cz - sz / 2, cz + sz / 2
    walls = [
        ([-half_w - KERB_WIDTH / 2, top + KERB_HEIGHT / 2, cz], [KERB_WIDTH, KERB_HEIGHT, sz + 2 * KERB_WIDTH]),
        ([half_w + KERB_WIDTH / 2, top + KERB_HEIGHT / 2, cz], [KERB_WIDTH, KERB_HEIGHT, sz + 2 * KERB_WIDTH]),
        ([cx, top + KERB_HEIGHT / 2, z0 - KERB_WIDTH / 2], [sx, KERB_HEIGHT, KERB_WIDTH]),
        ([cx, top + KERB_HEIGHT / 2, z1 + KERB_WIDTH / 2], [sx, KERB_HEIGHT, KERB_WIDTH]),
    ]
    if len(col["centers"]) == 1:
        for c, s in walls:
            col["centers"].append(c)
            col["sizes"].append(s)
    add_child(ground, mesh("Road", "box", [cx, cy, cz], [sx, sy, sz], ASPHALT))
    add_child(ground, mesh("Centre_Line", "box", [cx, top + 0.01, cz], [0.25, 0.02, sz], KERB,
                           material="Road_Line"))
    for i, (c, s) in enumerate(walls):
        add_child(ground, mesh("Kerb_%d" % i, "box", c, s, KERB))
    for side in (-1, 1):
        add_child(ground, mesh("Verge_%s" % ("L" if side < 0 else "R"), "box",
                               [side * (half_w + 40), cy - 0.05, cz], [78, sy, sz + 80], VERGE))


def scenery():
    """Buildings and trees beyond the verges; the buildings share the material whose glow
    the night sky switches on."""
    things = []
    for k in range(26):
        z = -20 + 13 * k
        for side in (-1, 1):
            h = 8 + (k * 7 + (3 if side > 0 else 0)) % 5 * 4
            w = 9 + (k * 3) % 4 * 2
            shade = 0.55 + ((k * 5 + side) % 4) * 0.08
            colour = [shade, shade * 0.92, shade * 0.85, 1]
            things.append(mesh("Building_%d%s" % (k, "L" if side < 0 else "R"), "box",
                               [side * (38 + (k % 3) * 6), h / 2, z], [w, h, 10], colour,
                               material="Buildings_Night"))
            if k % 2 == 0:
                x = side * 26
                things.append(mesh("Trunk_%d%s" % (k, "L" if side < 0 else "R"), "cylinder",
                                   [x, 1.2, z + 6], [0.35, 1.2, 0.35], [0.40, 0.28, 0.18, 1]))
                things.append(mesh("Crown_%d%s" % (k, "L" if side < 0 else "R"), "sphere",
                                   [x, 3.4, z + 6], [3.2, 3.2, 3.2], [0.22, 0.48, 0.24, 1]))
    return {"name": "Scenery", "children": things}


def gameplay():
    doc = _load("scenes", "GamePlay")
    roots = doc["objects"]
    levels = find(roots, "Levels")
    for level in children(levels):
        level_edges(level)
        route = find(children(level), "AutopilotRoute")
        if route is not None:
            add_comp(route, "BusFallGuard")
    add_child_root(roots, scenery())
    # The chase rigs keep a bus's length (11 m) and more between it and the lens.
    follow = find(roots, "Follow_Camera")
    for rig in children(follow) if follow else []:
        c = comp(rig, "RotateCamWithTouch")
        if c is not None:
            c.setdefault("fields", {}).setdefault("TPSDistance", 14.0)
            c["fields"].setdefault("TPSHeight", 4.5)
    env = find(roots, "Environment")
    sign = find(children(env), "Stop_Sign") if env else None
    if sign is not None and "scale" not in sign:
        sign["scale"] = [0.2, 1.0, 0.3]
    for shadow in roots:
        if shadow.get("name", "").startswith("Blob_Shadow") and "scale" not in shadow:
            shadow["scale"] = [0.34, 1.0, 1.25]
    canvas = find(roots, "GamePlay_Canvas")
    card = span(0.28, 0.15, 0.72, 0.85)
    controls = {
        "Pause": at(0.96, 0.92, 110, 110), "Steering": at(0.08, 0.1, 220, 110),
        "Left_Indicator": at(0.3, 0.1, 230, 100), "Right_Indicator": at(0.7, 0.1, 230, 100),
        "Music_Next": at(0.96, 0.78, 150, 80), "Sound_Off": at(0.96, 0.68, 150, 80),
        "Sound_On": at(0.96, 0.68, 150, 80),
    }
    explicit = {
        "Controls_Canvas": (FILL, controls),
        "Kill_BTN": (at(0.5, 0.1, 240, 100), None),
        "Skip": (at(0.92, 0.1, 220, 90), None),
        "RewardPanel": (FILL, {"Skip_Ad": at(0.5, 0.3, 320, 110)}),
        "TimeText": (at(0.1, 0.93, 300, 70), None),
        "Level_Number": (at(0.5, 0.95, 500, 60), None),
        "HealthBar": (at(0.5, 0.89, 420, 34), None),
        "Complete_Panel": (card, None),
        "Failed_Panel": (card, None),
        "Pause_Panel": (card, None),
        "Wreck_Canvas": (card, None),
        "Load_Supply_Panel": (span(0.3, 0.3, 0.7, 0.7), None),
        "LoadDrop_Panel": (span(0.3, 0.3, 0.7, 0.7), None),
        "Weather_Panel": (span(0.15, 0.15, 0.85, 0.85), None),
        "Weather": (at(0.08, 0.78, 200, 80), None),
    }
    for name in ("TurnLeftImage", "TurnRightImage", "DangrousRoadsImage", "SlopUpImage",
                 "SlopDownImag", "SoonwewillImage"):
        explicit[name] = (at(0.5, 0.7, 320, 170), None)
    dress_canvas(canvas, explicit)
    for name in ("TimeText", "Level_Number"):
        label_size(find(children(canvas), name), 40)
    _save("scenes", "GamePlay", doc)


AD_CARD = span(0.25, 0.25, 0.75, 0.75)
AD_LAYOUT = {
    "BlackBackgroundImageForBanners": (span(0, 0, 1, 0.14), None),
    "FullScreenBackGround": (FILL, None),
    "Timer_Panel": (FILL, {
        "LoadingType_Integer": at(0.5, 0.45, 320, 220),
        "LoadingType_Bar": at(0.5, 0.42, 900, 50),
        "Loading_Text": at(0.5, 0.62, 1000, 90),
    }),
    "NoInternet_Panel": (AD_CARD, None),
    "CookieConsent_Panel": (AD_CARD, None),
}


def countdown(ads_canvas):
    """The loading countdown's number and bar fill their boxes, the number large."""
    timer = find(children(ads_canvas), "Timer_Panel")
    for group in children(timer) if timer else []:
        for k in children(group):
            set_rect(k, FILL, force=True)
            lab = comp(k, "TextLabel")
            if lab is not None:
                lab.setdefault("fields", {})["fontSize"] = 140
        if group.get("name") == "Loading_Text":
            lab = comp(group, "TextLabel")
            if lab is not None:
                lab.setdefault("fields", {})["fontSize"] = 56


def splash():
    """The persistent root's canvases: the ad layer's (loading countdown, consent, no
    internet) and the ad test panel's become top layers and are laid out generically; the
    services' canvas has its own layout."""
    doc = _load("scenes", "Splash")

    def visit(node):
        for k in children(node):
            name = k.get("name", "")
            if name.endswith("_Canvas") or name == "Canvas_Plugin":
                add_comp(k, "Canvas", sortOrder=100 if name.startswith("Ads") else 90)
                dress_canvas(k, AD_LAYOUT if name == "Ads_Canvas" else {})
                if name == "Ads_Canvas":
                    countdown(k)
            else:
                visit(k)

    for root in doc["objects"]:
        visit(root)
    _save("scenes", "Splash", doc)


def build():
    menu_templates()
    menu()
    gameplay()
    splash()
