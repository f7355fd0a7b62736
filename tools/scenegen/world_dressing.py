"""The 3D world a player sees, added after the other generators: the buses' models and their
look, the stop camera's aim at the door, the garage stage's drive-on and drive-off clips,
low-poly people, stops with shelters, road markings and the town's buildings, trees and lamps.

It only adds (or aims a camera): no collider, trigger or field the game's rules read
changes, so the headless scenarios run unchanged. Running it twice changes nothing more.
"""
import math

import desk_dressing as dd
import world_buses as wb
import world_people as wp
import world_town as wt


def look_rotation(frm, to):
    """Euler angles (degrees, pitch then yaw) of a camera at `frm` looking at `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0.0]


# The stop camera stands off the bus's front corner on the kerb side and looks back along
# the body at the front door, where the walkers come and go.
STOP_CAM_POSITION = [7.5, 3.4, 11.5]
STOP_CAM_TARGET = [2.6, 1.1, 3.2]
# The cargo cameras watch the kerb beside the bus's middle, where the crates stand.
CARGO_CAM_POSITION = [10.0, 4.8, 9.0]
CARGO_CAM_TARGET = [4.0, 1.0, -1.0]


def gameplay_bus():
    doc = dd._load("templates", "gp_bus")
    root = doc["root"]
    cam = dd.find(dd.children(root), "BusCamera")
    cam["position"] = [float(v) for v in STOP_CAM_POSITION]
    cam["rotation"] = look_rotation(STOP_CAM_POSITION, STOP_CAM_TARGET)
    for name in ("BusCamera_Two", "BusCamera_Three"):
        cargo = dd.find(dd.children(root), name)
        cargo["position"] = [float(v) for v in CARGO_CAM_POSITION]
        cargo["rotation"] = look_rotation(CARGO_CAM_POSITION, CARGO_CAM_TARGET)
    wb.dress(root, "m", 0, True, door_ref="door")
    wt.dress_bus_cargo(root)
    dd._save("templates", "gp_bus", doc)


# The garage: the bus on show stands at the stage's centre; the others wait out of sight
# below it. "in" drives the bus from the garage's back onto the stage, "out" drives it off
# the front and out of sight.
HIDDEN = [0.0, -60.0, 0.0]
IN_KEYS = [(0.0, [0.0, 0.0, -30.0], [0, 0, 0]), (0.9, [0.0, 0.0, 0.0], [0, 0, 0])]
OUT_KEYS = [(0.0, [0.0, 0.0, 0.0], [0, 0, 0]), (0.45, [0.0, 0.0, 24.0], [0, 0, 0]),
            (0.5, HIDDEN, [0, 0, 0])]
IN_SECONDS = 1.0


def garage():
    doc = dd._load("templates", "menu_bus")
    root = doc["root"]
    wb.dress(root, "g", 0, False)
    clips, times, positions, rotations = [], [], [], []
    for clip, keys in (("in", IN_KEYS), ("out", OUT_KEYS)):
        for t, p, r in keys:
            clips.append(clip)
            times.append(float(t))
            positions.append([float(v) for v in p])
            rotations.append([float(v) for v in r])
    dd.add_comp(root, "ClipMotion", keyClips=clips, keyTimes=times, keyPositions=positions,
                keyRotations=rotations)
    player = dd.comp(root, "AnimationPlayer")["fields"]
    player["clipLengths"] = [IN_SECONDS if c == "in" else l
                             for c, l in zip(player["clipNames"], player["clipLengths"])]
    dd._save("templates", "menu_bus", doc)

    doc = dd._load("scenes", "GameScene")
    stage = dd.find(doc["objects"], "Garage")
    for i, bus in enumerate(dd.children(stage)):
        wb.choose(bus, i)
        if i > 0:
            bus["position"] = [float(v) for v in HIDDEN]
    dd._save("scenes", "GameScene", doc)


def gameplay():
    doc = dd._load("scenes", "GamePlay")
    roots = doc["objects"]
    buses = dd.find(roots, "Buses")
    for i, bus in enumerate(dd.children(buses)):
        wb.choose(bus, i)
    levels = dd.find(roots, "Levels")
    for level in dd.children(levels):
        wt.dress_level(level)
        wt.dress_cargo(level)
        wp.dress_level(level)
    scenery = dd.find(roots, "Scenery")
    if scenery is not None:
        wt.dress_scenery(scenery)
    dd._save("scenes", "GamePlay", doc)


def build():
    gameplay_bus()
    garage()
    wp.templates()
    gameplay()
