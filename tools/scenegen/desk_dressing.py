"""What a person playing in the window needs of the generated 3D world, added after the
other generators (the screens, the UI, are ui_dressing.py's):

- the gameplay levels get a visible road with kerbs, and walls at the ground's edges in the
  level's ground collider, so the bus cannot drive off the world; as a safety net each
  level's route carries a BusFallGuard, which puts a fallen bus back on the route;
- the garage gets a floor and a sun (world_dressing.py builds the buses and people).

It only adds: no existing component, field or child position changes, so the headless
scenarios run unchanged. Running it twice changes nothing more.
"""
import json
import os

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


# ---------------------------------------------------------------- the menu

def menu():
    doc = _load("scenes", "GameScene")
    roots = doc["objects"]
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
    _save("scenes", "GamePlay", doc)


def build():
    menu()
    gameplay()
