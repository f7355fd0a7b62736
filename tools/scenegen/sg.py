"""Small helpers for writing scene and template files.

Scene data is authored as Python so levels, buses and panels can be built from tables, and
written out as the JSON the engine's scene reader takes (engine/core/scenes/scene_reader.h).

    from sg import Obj, Comp, ref, call, write_scene
    bus = Obj("Bus", id="bus0", tag="Player", position=[0, 0, 0],
              components=[Comp("Rigidbody", mass=9000, drag=0.01)])
    write_scene("GamePlay", [bus, ...])

Generated files are committed; run `python3 tools/scenegen/build_all.py` after a change.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def ref(target):
    """A reference field value: "id" or "id/Child/Grandchild"; None gives null."""
    return None if target is None else {"ref": target}


def call(target, method, arg=None):
    """A binding: target id (or id/path), "Type.Method", optional argument."""
    b = {"target": target, "call": method}
    if arg is not None:
        b["arg"] = arg
    return b


def _common_json(node, out):
    """The keys objects and template instances share: id, tag, switch and pose."""
    if node.id:
        out["id"] = node.id
    if node.tag:
        out["tag"] = node.tag
    if not node.active:
        out["active"] = False
    for key in ("position", "rotation", "scale"):
        v = getattr(node, key)
        if v is not None:
            out[key] = [float(x) for x in v]
    return out


class Comp:
    def __init__(self, type_name, enabled=True, **fields):
        self.type = type_name
        self.enabled = enabled
        self.fields = fields

    def to_json(self):
        out = {"type": self.type}
        if not self.enabled:
            out["enabled"] = False
        if self.fields:
            out["fields"] = self.fields
        return out


class Obj:
    def __init__(self, name, id=None, tag=None, active=True, position=None, rotation=None,
                 scale=None, components=None, children=None):
        self.name = name
        self.id = id
        self.tag = tag
        self.active = active
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.components = list(components or [])
        self.children = list(children or [])

    def add(self, *children):
        self.children.extend(children)
        return self

    def comp(self, type_name, enabled=True, **fields):
        self.components.append(Comp(type_name, enabled, **fields))
        return self

    def to_json(self):
        out = _common_json(self, {"name": self.name})
        if self.components:
            out["components"] = [c.to_json() for c in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


class Template:
    """An instance of assets/templates/<name>.json with optional overrides."""

    def __init__(self, template, name=None, id=None, tag=None, active=True, position=None,
                 rotation=None, scale=None, overrides=None):
        self.template = template
        self.name = name
        self.id = id
        self.tag = tag
        self.active = active
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.overrides = overrides or {}

    def to_json(self):
        out = {"template": self.template}
        if self.name:
            out["name"] = self.name
        _common_json(self, out)
        if self.overrides:
            out["overrides"] = self.overrides
        return out


WIDTH = 100  # a line of containers that would run longer is broken up


def _scalar(v):
    return not isinstance(v, (dict, list))


def _flat(v):
    """References, bindings, vectors and small field sets: containers of plain values."""
    return isinstance(v, list) and all(map(_scalar, v)) or \
        isinstance(v, dict) and all(map(_scalar, v.values()))


def _one_line(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _compact(v, indent):
    """JSON with one level of indentation a step; flat values (and lists of them) on one
    line, so a reference or a vector reads as one."""
    if _scalar(v):
        return _one_line(v)
    if isinstance(v, list) and all(map(_scalar, v)):
        return _one_line(v)  # vectors and number tables, however long
    if _flat(v) or isinstance(v, list) and all(map(_flat, v)):
        line = _one_line(v)
        if indent + len(line) <= WIDTH:
            return line
    pad = " " * (indent + 1)
    if isinstance(v, list) and all(map(_flat, v)):
        # A long list of references or vectors fills its lines.
        lines, line = [], ""
        for x in map(_one_line, v):
            if line and len(pad) + len(line) + len(x) + 2 > WIDTH:
                lines.append(pad + line + ",")
                line = ""
            line += (", " if line else "") + x
        lines.append(pad + line)
        return "[\n" + "\n".join(lines) + "\n" + " " * indent + "]"
    if isinstance(v, list):
        if not v:
            return "[]"
        items = [pad + _compact(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    if not v:
        return "{}"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + _compact(x, indent + 1)
             for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def _write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(_compact(doc, 0) + "\n")


def write_scene(name, roots):
    _write(os.path.join(ASSETS, "scenes", name + ".json"),
           {"name": name, "objects": [r.to_json() for r in roots]})


def write_template(name, root):
    _write(os.path.join(ASSETS, "templates", name + ".json"), {"root": root.to_json()})
