"""The buses as a player sees them: one low-poly model per bus, built from parts.

Each model has a bevelled body in its livery, a window band, door leaves, wheels on pivots
(which a VehicleLook rolls and steers), mirrors, lamps, bumpers and a destination sign. The
shapes follow the garage's specification cards: the city bus is the short two-door one, the
coach long with three axles and a raked windscreen, the school bus has its bonnet, the double
decker two decks. Colliders and every field the game reads are left as they were.
"""

# name, garage name, body colour, stripe colour, shape facts
MODELS = [
    dict(name="City_Bus", garage="Bus_1", body=[0.96, 0.52, 0.08, 1], stripe=[0.97, 0.97, 0.95, 1],
         rear=-5.5, front=5.5, top=3.05, axles=[3.6, -3.0], doors=[4.0, -0.4], decks=1, bonnet=0),
    dict(name="Coach_Bus", garage="Bus_2", body=[0.14, 0.36, 0.78, 1], stripe=[0.80, 0.84, 0.90, 1],
         rear=-6.9, front=5.6, top=3.55, axles=[4.1, -3.5, -4.8], doors=[4.0], decks=1, bonnet=0,
         rake=True),
    dict(name="School_Bus", garage="Bus_3", body=[0.99, 0.74, 0.04, 1], stripe=[0.08, 0.08, 0.08, 1],
         rear=-5.2, front=3.6, top=2.95, axles=[4.5, -2.9], doors=[3.0], decks=1, bonnet=1.9),
    dict(name="Double_Decker", garage="Bus_4", body=[0.80, 0.10, 0.10, 1], stripe=[0.96, 0.90, 0.70, 1],
         rear=-5.5, front=5.5, top=4.45, axles=[3.6, -3.2], doors=[4.0], decks=2, bonnet=0),
]

GLASS = [0.16, 0.22, 0.30, 1]
TYRE = [0.06, 0.06, 0.07, 1]
HUB = [0.50, 0.51, 0.53, 1]
TRIM = [0.12, 0.12, 0.13, 1]
AMBER = [1.0, 0.55, 0.05, 1]
RED = [0.95, 0.08, 0.06, 1]
WHITE = [1.0, 0.97, 0.88, 1]
SIGN = [1.0, 0.62, 0.10, 1]
HALF = 1.25
WHEEL_R = 0.55


def _mesh(name, shape, pos, scale, colour, rotation=None, oid=None, glow=None):
    node = {"name": name}
    if oid:
        node["id"] = oid
    node["position"] = [float(v) for v in pos]
    if rotation:
        node["rotation"] = [float(v) for v in rotation]
    node["scale"] = [float(v) for v in scale]
    fields = {"shape": shape, "color": colour}
    if glow is not None:
        fields["floatNames"] = ["_EmissionIntensity"]
        fields["floatValues"] = [float(glow)]
    node["components"] = [{"type": "MeshRenderer", "fields": fields}]
    return node


def _ref(i):
    return {"ref": i}


def model(m, prefix, with_lights):
    """The model's root node and its VehicleLook fields (ids start with `prefix`)."""
    parts = []
    rear, front, top = m["rear"], m["front"], m["top"]
    length = front - rear
    mid = (front + rear) / 2
    base = 0.45
    body_h = top - base
    # Body: a bevelled box (the lower skirt a little narrower, the roof edge chamfered).
    parts.append(_mesh("Body", "bevel", [0, base + body_h / 2, mid], [2 * HALF, body_h, length],
                       m["body"]))
    parts.append(_mesh("Skirt", "box", [0, base + 0.12, mid], [2 * HALF - 0.06, 0.3, length - 0.3],
                       TRIM))
    parts.append(_mesh("Stripe", "box", [0, base + 0.75, mid], [2 * HALF + 0.03, 0.22, length - 0.2],
                       m["stripe"]))
    # Window band(s), windscreen, rear window.
    band_y = [base + 1.55] if m["decks"] == 1 else [base + 1.35, base + 3.05]
    band_h = 1.0 if m["decks"] == 1 else 0.85
    if m["name"] == "Coach_Bus":
        band_y, band_h = [base + 1.85], 1.1
    for k, y in enumerate(band_y):
        parts.append(_mesh("Windows_%d" % k, "box", [0, y, mid + 0.3],
                           [2 * HALF + 0.04, band_h, length - 1.6], GLASS))
        # Pillars between the panes.
        n = int((length - 1.6) / 1.5)
        for p in range(1, n):
            z = mid + 0.3 - (length - 1.6) / 2 + p * (length - 1.6) / n
            parts.append(_mesh("Pillar_%d_%d" % (k, p), "box", [0, y, z],
                               [2 * HALF + 0.06, band_h, 0.09], m["body"]))
    screen_h = 1.7 if m["decks"] == 1 else 1.3
    screen_y = base + 0.9 + screen_h / 2 if m["name"] != "Coach_Bus" else base + 1.75
    rot = [-12, 0, 0] if m.get("rake") else None
    parts.append(_mesh("Windscreen", "box", [0, screen_y, front + 0.01], [2 * HALF - 0.2, screen_h, 0.08],
                       GLASS, rotation=rot))
    if m["decks"] == 2:
        parts.append(_mesh("Upper_Windscreen", "box", [0, base + 3.05, front + 0.01],
                           [2 * HALF - 0.2, 0.85, 0.08], GLASS))
    parts.append(_mesh("Rear_Window", "box", [0, band_y[-1], rear - 0.01], [2 * HALF - 0.4, 0.8, 0.08],
                       GLASS))
    # Roof details.
    if m["name"] == "City_Bus":
        # The city livery: a white roof and cant rail over the orange body.
        parts.append(_mesh("Roof_Livery", "bevel", [0, top - 0.2, mid], [2 * HALF + 0.02, 0.45, length + 0.02],
                           m["stripe"]))
        parts.append(_mesh("Roof_Unit", "bevel", [0, top + 0.15, mid - 1], [1.6, 0.3, 2.6], HUB))
    if m["name"] == "School_Bus":
        parts.append(_mesh("Roof_Crown", "cylinder", [0, top - 0.05, mid], [2 * HALF - 0.1, length / 2, 0.5],
                           m["body"], rotation=[90, 0, 0]))
    if m["decks"] == 2:
        parts.append(_mesh("Deck_Band", "box", [0, base + 2.3, mid], [2 * HALF + 0.03, 0.3, length - 0.1],
                           m["stripe"]))
    # Bonnet (school bus).
    if m["bonnet"]:
        b0, b1 = front, front + m["bonnet"]
        parts.append(_mesh("Bonnet", "bevel", [0, base + 0.75, (b0 + b1) / 2], [2 * HALF - 0.3, 1.5, b1 - b0],
                           m["body"]))
        parts.append(_mesh("Grille", "box", [0, base + 0.75, b1 + 0.01], [1.3, 0.9, 0.06], TRIM))
        nose = b1
    else:
        nose = front
    # Bumpers.
    parts.append(_mesh("Front_Bumper", "bevel", [0, base + 0.15, nose + 0.08], [2 * HALF + 0.04, 0.35, 0.22],
                       TRIM))
    parts.append(_mesh("Rear_Bumper", "bevel", [0, base + 0.15, rear - 0.08], [2 * HALF + 0.04, 0.35, 0.22],
                       TRIM))
    # Destination sign above the windscreen: a glowing panel with the route number's segments.
    sign_y = (top - 0.28) if m["decks"] == 1 else top - 0.25
    sign_z = front + 0.03
    parts.append(_mesh("Destination_Sign", "box", [0, sign_y, sign_z], [1.9, 0.36, 0.05], TRIM))
    # The route number: two seven-segment digits (a top, b top right, c bottom right,
    # d bottom, e bottom left, f top left, g middle) that a RouteSign lights.
    seg = {"a": (0, 0.12, 0.16, 0.03), "b": (0.08, 0.06, 0.03, 0.11), "c": (0.08, -0.06, 0.03, 0.11),
           "d": (0, -0.12, 0.16, 0.03), "e": (-0.08, -0.06, 0.03, 0.11), "f": (-0.08, 0.06, 0.03, 0.11),
           "g": (0, 0, 0.16, 0.03)}
    sign_ids = []
    # The sign faces forward (+z): seen from in front, the bus's -x is the reader's right.
    for d, cx in enumerate((0.13, -0.13)):
        for k in "abcdefg":
            x, y, w, h = seg[k]
            x = -x
            oid = "%s_seg%d%s" % (prefix, d, k)
            parts.append(_mesh("Route_%d%s" % (d, k), "box", [cx + x, sign_y + y, sign_z + 0.03],
                               [w, h, 0.02], SIGN, oid=oid, glow=1.5))
            sign_ids.append(_ref(oid))
    # Mirrors on arms at the front corners.
    for side in (-1, 1):
        parts.append(_mesh("Mirror_Arm_%s" % "LR"[side > 0], "box", [side * (HALF + 0.2), top - 0.6, front - 0.1],
                           [0.4, 0.05, 0.05], TRIM))
        parts.append(_mesh("Mirror_%s" % "LR"[side > 0], "bevel", [side * (HALF + 0.4), top - 0.95, front - 0.1],
                           [0.08, 0.55, 0.25], TRIM))
    # Lamps.
    look = {"frontWheels": [], "rearWheels": [], "brakeLamps": [], "reverseLamps": [], "leftLamps": [],
            "rightLamps": [], "headLamps": [], "headLights": [], "doors": [], "doorOpenOffsets": []}

    def lamp(kind, name, pos, scale, colour):
        oid = "%s_%s" % (prefix, name.lower())
        parts.append(_mesh(name, "box", pos, scale, colour, oid=oid, glow=0))
        look[kind].append(_ref(oid))

    for side, s in ((-1, "L"), (1, "R")):
        x = side * (HALF - 0.35)
        lamp("headLamps", "Head_Lamp_" + s, [x, base + 0.55, nose + 0.02], [0.42, 0.26, 0.06], WHITE)
        lamp("brakeLamps", "Brake_Lamp_" + s, [x, base + 0.85, rear - 0.02], [0.34, 0.3, 0.06], RED)
        lamp("reverseLamps", "Reverse_Lamp_" + s, [x - side * 0.05, base + 0.55, rear - 0.02],
             [0.2, 0.16, 0.06], WHITE)
        ind = "leftLamps" if side < 0 else "rightLamps"
        lamp(ind, "Indicator_Front_" + s, [side * (HALF - 0.08), base + 0.55, nose + 0.02],
             [0.16, 0.2, 0.06], AMBER)
        lamp(ind, "Indicator_Rear_" + s, [side * (HALF - 0.08), base + 1.2, rear - 0.02],
             [0.16, 0.3, 0.06], AMBER)
        lamp(ind, "Indicator_Side_" + s, [side * (HALF + 0.01), base + 0.6, front - 1.2],
             [0.04, 0.12, 0.3], AMBER)
        if with_lights:
            oid = "%s_beam_%s" % (prefix, s.lower())
            parts.append({"name": "Head_Light_" + s, "id": oid, "position": [x, base + 0.6, nose + 0.3],
                          "rotation": [10.0, 0.0, 0.0], "components": [{"type": "Light", "fields": {
                              "intensity": 0.0, "color": [1.0, 0.92, 0.75, 1], "spotAngle": 60.0,
                              "range": 32.0}}]})
            look["headLights"].append(_ref(oid))
    # Door leaves on the kerb side (+x), two per door, sliding out and apart when open.
    for d, z in enumerate(m["doors"]):
        parts.append(_mesh("Door_Frame_%d" % d, "box", [HALF + 0.005, base + 1.2, z], [0.02, 2.3, 1.3], TRIM))
        for k, off in enumerate((-0.3, 0.3)):
            oid = "%s_door%d%d" % (prefix, d, k)
            leaf = _mesh("Door_Leaf_%d%d" % (d, k), "box", [HALF + 0.03, base + 1.15, z + off], [0.05, 2.2, 0.58],
                         GLASS, oid=oid)
            leaf["children"] = [_mesh("Leaf_Frame", "box", [0.2, 0, 0], [0.8, 1.0, 0.12], m["body"])]
            parts.append(leaf)
            look["doors"].append(_ref(oid))
            look["doorOpenOffsets"].append([0.12, 0.0, (-0.55 if k == 0 else 0.55)])
    # Wheels: a pivot per wheel (rolled about x, front ones steered), a tyre and a hub bar.
    for a, z in enumerate(m["axles"]):
        for side, s in ((-1, "L"), (1, "R")):
            oid = "%s_wheel%d%s" % (prefix, a, s.lower())
            parts.append({"name": "Wheel_%d%s" % (a, s), "id": oid,
                          "position": [side * (HALF - 0.15), WHEEL_R, z], "children": [
                              _mesh("Tyre", "cylinder", [0, 0, 0], [1.1, 0.16, 1.1], TYRE, rotation=[0, 0, 90]),
                              _mesh("Hub", "box", [side * 0.17, 0, 0], [0.03, 0.5, 0.1], HUB),
                              _mesh("Hub_Cross", "box", [side * 0.17, 0, 0], [0.03, 0.1, 0.5], HUB)]})
            look["frontWheels" if a == 0 else "rearWheels"].append(_ref(oid))
        parts.append(_mesh("Arch_%d" % a, "box", [0, WHEEL_R + 0.35, z], [2 * HALF + 0.02, 0.25, 1.35], TRIM))
    return parts, look, sign_ids


def dress(root, prefix, which, with_lights, door_ref=None):
    """Adds every model under `root` (only model `which` switched on) with its VehicleLook."""
    kids = root.setdefault("children", [])
    for i, m in enumerate(MODELS):
        name = "Model_" + m["name"]
        if any(k.get("name") == name for k in kids):
            continue
        parts, look, sign = model(m, "%s%d" % (prefix, i), with_lights)
        if door_ref:
            look["door"] = _ref(door_ref)
        look["wheelRadius"] = WHEEL_R
        node = {"name": name}
        if i != which:
            node["active"] = False
        node["components"] = [{"type": "VehicleLook", "fields": look}]
        node["components"].append({"type": "RouteSign", "fields": {"segments": sign}})
        node["children"] = parts
        kids.append(node)


def choose(instance, index):
    """Overrides on a template instance that switch its model to MODELS[index]."""
    over = instance.setdefault("overrides", {})
    for i, m in enumerate(MODELS):
        name = "Model_" + m["name"]
        if i == index:
            if index != 0:
                over.setdefault(name, {})["active"] = True
        elif i == 0:
            over.setdefault(name, {})["active"] = False
