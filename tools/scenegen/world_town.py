"""The road and the town: lane markings, crossings, pavements with kerbs, shelters and signs
at every stop and terminal, road-warning signs where the warnings trigger, barriers that look
like barriers, and roofs on the buildings (whose window grid the renderer's facade shading
draws). Drawing only: the ground's collider and every trigger stay as they were."""
import desk_dressing as dd
from world_buses import _mesh

WHITE = [0.92, 0.92, 0.88, 1]
YELLOW = [0.95, 0.78, 0.15, 1]
PAVEMENT = [0.62, 0.61, 0.58, 1]
KERB = [0.80, 0.79, 0.75, 1]
POLE = [0.45, 0.47, 0.50, 1]
SHELTER = [0.22, 0.42, 0.55, 1]
GLASS = [0.55, 0.70, 0.80, 0.45]
RED = [0.85, 0.10, 0.10, 1]
BLUE = [0.10, 0.30, 0.75, 1]

# The carriageway lies between the kerbs; the bus's lane is centred on x = 0, the stops on
# the right (+x) pavement, where the passengers wait.
KERB_RIGHT = 3.8
KERB_LEFT = -7.4
CROSSINGS = [40.0, 170.0]


def _mat(node, name):
    node["components"][0]["fields"]["material"] = name
    return node


def road(ground, z0, z1):
    kids = []
    length = z1 - z0
    mid = (z0 + z1) / 2
    kids.append(_mat(_mesh("Carriageway", "box", [(KERB_LEFT + KERB_RIGHT) / 2, 0.003, mid],
                           [KERB_RIGHT - KERB_LEFT, 0.01, length], [0.20, 0.21, 0.23, 1]), "Asphalt"))
    for x in (KERB_RIGHT - 0.3, KERB_LEFT + 0.3):
        kids.append(_mesh("Edge_Line_%d" % (x > 0), "box", [x, 0.012, mid], [0.15, 0.01, length], WHITE))
    # The dashed line between the lanes, one dash a mesh (they batch into one draw).
    centre = -1.9
    z = z0 + 2
    n = 0
    while z + 3 < z1:
        if not any(abs(z + 1.5 - c) < 4 for c in CROSSINGS):
            kids.append(_mesh("Lane_Dash_%d" % n, "box", [centre, 0.012, z + 1.5], [0.15, 0.01, 3], WHITE))
            n += 1
        z += 9
    for c in CROSSINGS:
        if not z0 < c < z1:
            continue
        x = KERB_LEFT + 0.6
        k = 0
        while x < KERB_RIGHT - 0.4:
            kids.append(_mesh("Crossing_%d_%d" % (int(c), k), "box", [x + 0.25, 0.013, c], [0.5, 0.01, 3.2], WHITE))
            x += 1.0
            k += 1
    for side, (x0, x1) in (("R", (KERB_RIGHT, 20.0)), ("L", (-20.0, KERB_LEFT))):
        kids.append(_mat(_mesh("Pavement_" + side, "box", [(x0 + x1) / 2, 0.07, mid], [x1 - x0, 0.14, length],
                               PAVEMENT), "Paving"))
        kx = KERB_RIGHT + 0.15 if side == "R" else KERB_LEFT - 0.15
        kids.append(_mesh("Kerbstone_" + side, "box", [kx, 0.09, mid], [0.3, 0.18, length], KERB))
    for k in kids:
        dd.add_child(ground, k)


def street_lamps(ground, z0, z1):
    z = z0 + 10
    n = 0
    while z < z1:
        # On the right the lamps stand at the pavement's back, clear of the stops' views.
        for side, x in (("R", 12.5), ("L", KERB_LEFT - 0.8)):
            arm = -1 if side == "R" else 1
            dd.add_child(ground, _mesh("Lamp_Post_%d%s" % (n, side), "cylinder", [x, 3.0, z], [0.16, 3.0, 0.16], POLE))
            dd.add_child(ground, _mesh("Lamp_Arm_%d%s" % (n, side), "box", [x + arm * 0.7, 5.9, z], [1.4, 0.1, 0.12], POLE))
            dd.add_child(ground, _mat(_mesh("Lamp_Head_%d%s" % (n, side), "box", [x + arm * 1.3, 5.8, z],
                                            [0.5, 0.14, 0.3], [1.0, 0.93, 0.75, 1]), "Buildings_Night"))
        z += 30
        n += 1


def shelter(name, z):
    """A bus shelter on the right pavement with a stop sign at its front."""
    x = KERB_RIGHT + 3.4
    parts = [
        _mesh("Roof", "bevel", [0, 2.55, 0], [1.8, 0.12, 4.2], SHELTER),
        _mesh("Back", "box", [0.85, 1.35, 0], [0.05, 2.2, 4.0], GLASS),
        _mesh("Side_F", "box", [0, 1.35, 2.0], [1.6, 2.2, 0.05], GLASS),
        _mesh("Bench", "box", [0.55, 0.45, 0], [0.45, 0.08, 3.0], [0.55, 0.35, 0.20, 1]),
        _mesh("Sign_Pole", "cylinder", [-0.9, 1.5, 2.7], [0.1, 1.5, 0.1], POLE),
        _mesh("Sign", "cylinder", [-0.9, 2.9, 2.7], [0.7, 0.03, 0.7], BLUE, rotation=[90, 90, 0]),
        _mesh("Sign_Mark", "box", [-0.93, 2.9, 2.7], [0.02, 0.3, 0.3], [1, 1, 1, 1]),
    ]
    for px in (-0.8, 0.8):
        for pz in (-2.0, 2.0):
            parts.append(_mesh("Post", "box", [px, 1.3, pz], [0.08, 2.5, 0.08], POLE))
    for i, p in enumerate(parts):
        p["name"] = "%s_%d" % (p["name"], i)
    return {"name": name, "position": [x, 0.14, float(z)], "children": parts}


def warning_sign(name, z, colour):
    return {"name": name, "position": [KERB_RIGHT + 1.0, 0.14, float(z)], "children": [
        _mesh("Pole", "cylinder", [0, 1.2, 0], [0.08, 1.2, 0.08], POLE),
        _mesh("Plate", "box", [0, 2.6, 0], [0.05, 0.8, 0.8], [1, 1, 1, 1], rotation=[45, 0, 0]),
        _mesh("Face", "box", [-0.03, 2.6, 0], [0.02, 0.62, 0.62], colour, rotation=[45, 0, 0]),
        _mesh("Mark", "box", [-0.05, 2.6, 0], [0.02, 0.3, 0.08], [0.1, 0.1, 0.1, 1])]}


def barrier(node, striped=True):
    """Children that draw a barrier (or a cone) over its 1 × 1.2 × 1 collider."""
    if striped:
        kids = [_mesh("Foot_L", "box", [0, -0.5, -0.45], [0.9, 0.2, 0.12], POLE),
                _mesh("Foot_R", "box", [0, -0.5, 0.45], [0.9, 0.2, 0.12], POLE),
                _mesh("Leg_L", "box", [0, -0.05, -0.45], [0.08, 1.0, 0.08], POLE),
                _mesh("Leg_R", "box", [0, -0.05, 0.45], [0.08, 1.0, 0.08], POLE)]
        for i in range(5):
            kids.append(_mesh("Board_%d" % i, "box", [0, 0.3, -0.4 + i * 0.2], [0.06, 0.3, 0.2],
                              RED if i % 2 == 0 else [1, 1, 1, 1]))
    else:
        kids = [_mesh("Cone", "cylinder", [0, -0.15, 0], [0.5, 0.45, 0.5], [1.0, 0.45, 0.05, 1]),
                _mesh("Band", "cylinder", [0, -0.05, 0], [0.42, 0.08, 0.42], [1, 1, 1, 1]),
                _mesh("Base", "box", [0, -0.57, 0], [0.8, 0.06, 0.8], [0.1, 0.1, 0.1, 1])]
    for k in kids:
        dd.add_child(node, k)


WARNING_COLOURS = {"Warning_Danger": RED, "Warning_Soon": BLUE}


def dress_level(level):
    ground = dd.find(dd.children(level), "Ground")
    if ground is None:
        return
    col = dd.comp(ground, "BoxMeshCollider")["fields"]
    (cx, cy, cz), (sx, sy, sz) = col["centers"][0], col["sizes"][0]
    z0, z1 = cz - sz / 2, cz + sz / 2
    road(ground, z0, z1)
    street_lamps(ground, z0, z1)
    # The old centre line lay under the bus's wheels, the lane line replaces it; the carriageway
    # and the pavements cover the old road surface, which would only be shaded twice.
    ground["children"] = [c for c in dd.children(ground) if c.get("name") not in ("Centre_Line", "Road")]
    stops = dd.find(dd.children(level), "Stops")
    for s in dd.children(stops) if stops else []:
        z = s["position"][2]
        if s["name"] in ("PickPassanger", "BusTerminal"):
            # Behind the waiting passengers, so the stop camera sees them and the door.
            dd.add_child(level, shelter("Shelter_" + s["name"], z - 9))
    content = dd.find(dd.children(level), "Level_Content")
    for n in dd.children(content) if content else []:
        if n.get("name", "").startswith("Warning_"):
            dd.add_child(level, warning_sign("Sign_" + n["name"], n["position"][2] - 12,
                                             WARNING_COLOURS.get(n["name"], YELLOW)))
        elif n.get("name") == "Barrier":
            barrier(n)
        elif n.get("name") == "HitVoice":
            barrier(n, striped=False)


def dress_scenery(scenery):
    """A roof on every building: flat with a parapet, or pitched on every third."""
    extra = []
    for b in dd.children(scenery):
        name = b.get("name", "")
        if not name.startswith("Building_"):
            continue
        (x, y, z), (w, h, d) = b["position"], b["scale"]
        top = y + h / 2
        k = sum(map(ord, name))
        if k % 3 == 0:
            for s in (-1, 1):
                extra.append(_mesh("Roof_%s_%d" % (name, s > 0), "box", [x + s * w / 4, top + w * 0.14, z],
                                   [w * 0.56, 0.25, d + 0.4], [0.45, 0.20, 0.15, 1], rotation=[0, 0, -s * 28]))
        else:
            extra.append(_mesh("Roof_" + name, "box", [x, top + 0.3, z], [w + 0.3, 0.6, d + 0.3],
                               [0.30, 0.30, 0.32, 1]))
            extra.append(_mesh("Roof_Unit_" + name, "box", [x, top + 1.0, z - d / 5], [w / 3, 0.9, d / 4],
                               [0.55, 0.56, 0.58, 1]))
    for e in extra:
        dd.add_child(scenery, e)
    for b in dd.children(scenery):
        name = b.get("name", "")
        if name.startswith("Crown_"):
            b["components"][0]["fields"]["material"] = "Foliage"


WOOD = [0.62, 0.44, 0.24, 1]
PALLET = [0.48, 0.34, 0.18, 1]


def crate_look(node):
    """Its own unit box becomes a wooden crate with battens."""
    mr = dd.comp(node, "MeshRenderer")
    mr.setdefault("fields", {}).setdefault("color", WOOD)
    for i, (y, sx, sz) in enumerate(((0.3, 1.04, 0.12), (-0.3, 1.04, 0.12), (0.0, 0.12, 1.04))):
        dd.add_child(node, _mesh("Batten_%d" % i, "box", [0, y, 0], [sx, 0.12, sz], PALLET))


def cargo_stack(node):
    """Crates on a pallet over the cargo's marker box (half in the ground)."""
    crate_look(node)
    dd.add_child(node, _mesh("Pallet", "box", [0, 0.58, 0], [1.3, 0.16, 1.1], PALLET))
    for i, (x, y, z) in enumerate(((-0.3, 0.96, -0.25), (0.32, 0.96, -0.25), (0.0, 0.96, 0.3), (0.0, 1.5, 0.0))):
        dd.add_child(node, _mesh("Crate_%d" % i, "box", [x, y, z], [0.56, 0.56, 0.5], WOOD))
        dd.add_child(node, _mesh("Crate_Band_%d" % i, "box", [x, y, z], [0.58, 0.08, 0.52], PALLET))


def dress_cargo(level):
    for group in ("Level_Pick_Data", "Level_Drop_Data"):
        g = dd.find(dd.children(level), group)
        for n in dd.children(g) if g else []:
            if n.get("name") in ("Supply_Crates", "Unloaded_Crates"):
                cargo_stack(n)


def dress_bus_cargo(bus_root):
    cargo = dd.find(dd.children(bus_root), "Cargo")
    for lv in dd.children(cargo) if cargo else []:
        for n in dd.children(lv):
            if n.get("name") == "Crate":
                crate_look(n)
