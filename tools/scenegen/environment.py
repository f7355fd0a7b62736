"""Builders for the cameras and environment props of the gameplay and menu scenes.

The scene generators own their scenes; they call these functions to place the objects
below and wire the few references that only the scene knows (the sun, the bus, the
garage target). Every function returns an sg.Obj (or an sg.Comp to add to an object the
caller builds), so the caller picks names, ids, positions and parents.

    from environment import weather_skies, sun, chase_camera, camera_drag_area
    roots = [sun("sun"), *weather_skies("sun"), chase_camera("bus0", id="chase_cam"),
             camera_drag_area("chase_cam")]

GameManager.WeatherSky lists the six skies in weather order: ref("sky_0") ... ref("sky_5").
"""
from sg import Comp, Obj, ref

# Weather index (the stored weather 0-5, GameManager.WeatherSky order) -> its look.
# Colours are [r, g, b, a]; fog distances are metres of linear fog.
WEATHERS = [
    {"name": "Day", "sky": "Sky_Day", "sun": 1.0, "sun_color": [1, 0.96, 0.88, 1],
     "ambient": [0.55, 0.58, 0.62, 1], "ambient_intensity": 1.0},
    {"name": "Night", "sky": "Sky_Night", "sun": 0.15, "sun_color": [0.55, 0.62, 0.85, 1],
     "ambient": [0.12, 0.14, 0.22, 1], "ambient_intensity": 0.6},
    {"name": "Desert", "sky": "Sky_Desert", "sun": 1.25, "sun_color": [1, 0.86, 0.66, 1],
     "ambient": [0.66, 0.58, 0.46, 1], "ambient_intensity": 1.1,
     "fog": ([0.85, 0.74, 0.56, 1], 40, 600)},
    {"name": "Cloud", "sky": "Sky_Cloud", "sun": 0.6, "sun_color": [0.86, 0.88, 0.92, 1],
     "ambient": [0.5, 0.52, 0.56, 1], "ambient_intensity": 0.9},
    {"name": "Rain", "sky": "Sky_Rain", "sun": 0.45, "sun_color": [0.7, 0.74, 0.8, 1],
     "ambient": [0.38, 0.4, 0.45, 1], "ambient_intensity": 0.8,
     "fog": ([0.45, 0.48, 0.52, 1], 20, 350), "effect": "Rain"},
    {"name": "Fog", "sky": "Sky_Fog", "sun": 0.5, "sun_color": [0.82, 0.84, 0.86, 1],
     "ambient": [0.6, 0.62, 0.64, 1], "ambient_intensity": 0.9,
     "fog": ([0.72, 0.74, 0.76, 1], 5, 120)},
]


def sun(id="sun", name="Directional Light", rotation=(50, -30, 0)):
    """The scene's sun, the light every weather sky sets."""
    return Obj(name, id=id, rotation=list(rotation),
               components=[Comp("Light", intensity=1.0, directional=True)])


def weather_sky(kind, sun_id="sun", id=None, active=False):
    """Weather sky `kind` (0-5): the lighting set-up and, for rain, its effect as a child.

    Skies start switched off; GameManager switches the chosen one on."""
    w = WEATHERS[kind]
    fields = {
        "skyboxMaterial": w["sky"],
        "directionalLight": ref(sun_id),
        "lightIntensity": w["sun"],
        "lightColor": w["sun_color"],
        "ambientLightColor": w["ambient"],
        "ambientIntensity": w["ambient_intensity"],
    }
    if "fog" in w:
        colour, start, end = w["fog"]
        fields.update(enableFog=True, fogColor=colour, fogStartDistance=start,
                      fogEndDistance=end)
    sky_id = id or "sky_%d" % kind
    sky = Obj(w["name"] + " Sky", id=sky_id, active=active)
    if "effect" in w:
        sky.add(Obj(w["effect"], active=False, position=[0, 12, 0],
                    components=[Comp("ParticleEffect", loop=True, playOnAwake=True)]))
        fields["Particles"] = ref(sky_id + "/" + w["effect"])
    sky.comp("ScrptMngeWeather", **fields)
    return sky


def weather_skies(sun_id="sun"):
    """All six skies, ids sky_0 ... sky_5, in GameManager.WeatherSky order."""
    return [weather_sky(k, sun_id) for k in range(len(WEATHERS))]


def night_objects(light_ids, materials=("Buildings_Night",), night=True, under_water=False,
                  id="night_objects", active=False):
    """Street lights (objects by id) and glowing building materials (shared material names).

    Put it under the night sky (weather 1) so it lights up only with that sky."""
    return Obj("Night Objects", id=id, active=active, components=[Comp(
        "NightObjctsManGE", LightEmited=[ref(i) for i in light_ids],
        BuildingsMaterilsEmission=list(materials), IsNightMode=night,
        IsUnderWaterMode=under_water)])


def street_light(name, position, id=None):
    """A lamp post's light, switched off until the night objects light it."""
    return Obj(name, id=id, active=False, position=list(position),
               components=[Comp("Light", intensity=1.5, color=[1, 0.85, 0.6, 1])])


def chase_camera(player_car_id, id="chase_cam", name="Chase Camera", locked=True):
    """The chase camera rig: Rig (RotateCamWithTouch) / Pivot / Lens (Camera).

    `locked` starts it in the returning mode (orbitReset); bind a button to
    RotateCamWithTouch.ChangeFollowCamCustom with 0 (locked) or 1 (free orbit)."""
    lens = Obj("Lens", components=[Comp("Camera", fieldOfView=60, depth=1)])
    pivot = Obj("Pivot", children=[lens])
    return Obj(name, id=id, children=[pivot], components=[Comp(
        "RotateCamWithTouch", playerCar=ref(player_car_id), pivot=ref(id + "/Pivot"),
        orbitReset=locked)])


def camera_drag_area(chase_cam_id="chase_cam", name="Camera Drag Area"):
    """A full-screen pointer area (place it under the gameplay canvas, behind the driving
    buttons) whose drags swing the chase camera."""
    return Obj(name, components=[
        Comp("LayoutRect", anchorMin=[0, 0], anchorMax=[1, 1]),
        Comp("CameraDrag", cam=ref(chase_cam_id)),
    ])


def garage_orbit_camera(target_id, id="garage_cam", position=(0, 6, -12), idle_speed=0.2):
    """The garage camera orbiting the shown bus; it turns by itself at `idle_speed`.

    Drags reach it on its own object, so give it the garage's pointer area as a child or
    put the scene's drag surface on this object."""
    return Obj("Garage Camera", id=id, position=list(position), components=[
        Comp("Camera", fieldOfView=50),
        Comp("Rotation", target=ref(target_id), distance=12, rotationSpeed=idle_speed),
    ])


def look_around_camera(name="Look Around", mouse_sensitivity=100):
    """A yaw-only look-around head (CAmeraOrbit)."""
    return Obj(name, components=[Comp("CAmeraOrbit", mouseSensitivity=mouse_sensitivity)])


def menu_camera_script():
    """The component for the menu camera object; bind the end of its animation to
    Main_Menu_Camera_Script.Camera."""
    return Comp("Main_Menu_Camera_Script")


def blob_shadow(target_id, offset=0.05, name="Blob Shadow"):
    """A flat shadow that follows `target_id`'s position and heading."""
    return Obj(name, components=[
        Comp("MeshRenderer", shape="plane", material="Blob_Shadow", color=[0, 0, 0, 0.5]),
        Comp("Shadow", target=ref(target_id), offset=offset),
    ])


def driver_hands(left_id, right_id):
    """The component for the driver figure (next to its Animator): hands on the wheel
    markers `left_id` and `right_id`."""
    return Comp("MovePlayerHands", shouldMoveHands=True,
                **{"Hands.leftHand": ref(left_id), "Hands.rightHand": ref(right_id)})


def fare_effect(waypoint):
    """The component for a passenger (next to its PathMover): pays the fare at `waypoint`
    of its boarding walk. The coin effect comes from GameManager.CashParticles."""
    return Comp("WaypointParticles", waypomtnumber=waypoint)


def scrolling_road(name, material, speed=0.5, position=None, scale=None):
    """A road strip whose texture scrolls (offset_side_road)."""
    return Obj(name, position=position, scale=scale, components=[
        Comp("MeshRenderer", shape="plane", material=material),
        Comp("offset_side_road", scrollSpeed=speed),
    ])


def spinner(name, speed=2, axis="y", kind="RotateObject", position=None, shape="box"):
    """A prop turning `speed` degrees a frame about one own axis (RotateObject or
    RotateCheckpoint)."""
    flags = {"rotateX": axis == "x", "rotateY": axis == "y", "rotateZ": axis == "z"}
    return Obj(name, position=position, components=[
        Comp("MeshRenderer", shape=shape), Comp(kind, rotateSpeed=speed, **flags)])


def rotator(name, degrees_per_second=90, position=None, shape="cylinder"):
    """A prop turning about its own Y axis at `degrees_per_second` of game time."""
    return Obj(name, position=position, components=[
        Comp("MeshRenderer", shape=shape), Comp("Rotator", Rotationspeed=degrees_per_second)])


def ambient_path(id, points, name=None):
    """An EditorPath whose waypoints are children at `points`; the scene reader collects
    them into path_objs."""
    children = [Obj("Waypoint %d" % i, position=list(p)) for i, p in enumerate(points)]
    return Obj(name or id, id=id, children=children, components=[Comp("EditorPath")])


def path_prop(name, path_id, speed=4, position=None, shape="box"):
    """A prop (ambient car, boat) looping round the EditorPath `path_id`."""
    return Obj(name, position=position, components=[
        Comp("MeshRenderer", shape=shape),
        Comp("MovePathScript", PathFollow=ref(path_id), speed=speed),
    ])


def facing_sign(name, position=None):
    """A prop that keeps facing the player's bus (LookAt)."""
    return Obj(name, position=position, components=[Comp("MeshRenderer", shape="plane"),
                                                    Comp("LookAt")])
