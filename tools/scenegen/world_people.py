"""Low-poly people for the passengers and pedestrians: head, body, arms and legs on pivots
that a WalkerLook swings while the person walks. A few builds and clothing colours, male and
female; pedestrians follow the scene's Male and Female tags, passengers take turns."""
import desk_dressing as dd
from world_buses import _mesh, _ref

SKIN = [[0.93, 0.76, 0.62, 1], [0.70, 0.50, 0.36, 1], [0.45, 0.30, 0.20, 1], [0.85, 0.66, 0.50, 1]]
HAIR = [[0.15, 0.10, 0.06, 1], [0.55, 0.35, 0.15, 1], [0.08, 0.08, 0.08, 1], [0.75, 0.62, 0.35, 1]]
# female, shirt, trousers (or skirt), width
BUILDS = [
    (False, [0.20, 0.40, 0.75, 1], [0.18, 0.20, 0.28, 1], 1.0),
    (True, [0.85, 0.20, 0.25, 1], [0.25, 0.20, 0.35, 1], 0.9),
    (False, [0.25, 0.55, 0.30, 1], [0.40, 0.32, 0.22, 1], 1.2),
    (True, [0.55, 0.30, 0.70, 1], [0.15, 0.15, 0.18, 1], 0.95),
]


def person(k, prefix):
    female, shirt, lower, w = BUILDS[k]
    skin, hair = SKIN[k], HAIR[k]
    parts = [
        _mesh("Torso", "bevel", [0, 1.2, 0], [0.40 * w, 0.56, 0.24], shirt),
        _mesh("Head", "sphere", [0, 1.64, 0], [0.24, 0.27, 0.25], skin),
        _mesh("Hair", "sphere", [0, 1.70, -0.02], [0.26, 0.2, 0.26], hair),
    ]
    if female:
        parts.append(_mesh("Skirt", "cylinder", [0, 0.8, 0], [0.42 * w, 0.17, 0.32], lower))
        parts.append(_mesh("Long_Hair", "box", [0, 1.5, -0.1], [0.24, 0.36, 0.08], hair))
    look = {"arms": [], "legs": []}
    for side, s in ((-1, "L"), (1, "R")):
        leg = "%s_leg_%s" % (prefix, s.lower())
        parts.append({"name": "Leg_" + s, "id": leg, "position": [side * 0.1 * w, 0.92, 0], "children": [
            _mesh("Leg", "box", [0, -0.44, 0], [0.15, 0.88, 0.17], skin if female else lower),
            _mesh("Shoe", "box", [0, -0.87, 0.04], [0.15, 0.08, 0.26], [0.1, 0.08, 0.07, 1])]})
        arm = "%s_arm_%s" % (prefix, s.lower())
        parts.append({"name": "Arm_" + s, "id": arm, "position": [side * (0.22 * w + 0.06), 1.44, 0],
                      "children": [_mesh("Sleeve", "box", [0, -0.15, 0], [0.11, 0.3, 0.12], shirt),
                                   _mesh("Hand", "box", [0, -0.45, 0], [0.09, 0.32, 0.1], skin)]})
        look["legs"].append(_ref(leg))
        look["arms"].append(_ref(arm))
    node = {"name": "Person_%d" % k}
    if k != 0:
        node["active"] = False
    node["components"] = [{"type": "WalkerLook", "fields": look}]
    node["children"] = parts
    return node


def dress_template(name):
    doc = dd._load("templates", name)
    root = doc["root"]
    kids = root.setdefault("children", [])
    root["children"] = [c for c in kids if c.get("name") != "Figure"]
    for k in range(len(BUILDS)):
        if not dd.find(root["children"], "Person_%d" % k):
            root["children"].append(person(k, "p%d" % k))
    dd._save("templates", name, doc)


def templates():
    dress_template("gp_passenger")
    dress_template("gp_pedestrian")


def choose(instance, k):
    over = instance.setdefault("overrides", {})
    if k != 0:
        over.setdefault("Person_%d" % k, {})["active"] = True
        over.setdefault("Person_0", {})["active"] = False


def dress_level(level):
    content = dd.find(dd.children(level), "Level_Content")
    for n in dd.children(content) if content else []:
        if n.get("template") == "gp_pedestrian":
            choose(n, 1 if n.get("tag") == "Female" else 2)
    riders = dd.find(dd.children(level), "Passengers")
    for i, n in enumerate(dd.children(riders) if riders else []):
        choose(n, i % len(BUILDS))
