"""The gameplay scene "GamePlay": ten levels, four buses, the gameplay UI and the sound table.

Levels and buses come from the two tables below. Every level lies on the same straight road
along +z from the origin (only one level is switched on at a time), so the stop triggers,
the poses the bus is snapped to and the autopilot route are all points on that road.

Layout of each level object (GameManager.Levels[i], carrying LevelPosition):
  #0 Level_Content   props switched off at the drop-off and at the mid-level cut-scene:
                     road warnings, pedestrians, barriers, hit-sound obstacles
  #1 PickPosition    bus pose for boarding          #2 DropPosition  bus pose for alighting
  #3 Stops           pick-up, drop-off, cut-scene and terminal triggers
  #4 Ground          flat BoxMeshCollider under the whole route
  #5 Passengers      one gp_passenger per passenger (empty on cargo levels)
  then the named children "Pissanger Pick Arrow", "Pissanger Drop Arrow 1",
  "Pissanger Drop Arrow 2", "Level_Pick_Data", "LoadDrop", "Level_Drop_Data",
  "AutopilotRoute" (PathContainer) and "Level_Timer" (the level's clock).
"""
from sg import Obj, Comp, Template, ref, call, write_scene, write_template
import environment as env
import services_scene

# kind: "pass" (passengers), "cut" (passengers with the mid-level cut-scene), "cargo".
# stops are distances along the road; time is the clock's allowance in seconds.
LEVELS = [
    # mode kind     pick drop passengers time coins
    (1, "pass", 60, 200, 3, 180, 100),
    (1, "cut", 60, 220, 4, 200, 150),
    (1, "cargo", 70, 210, 0, 200, 200),
    (1, "pass", 80, 240, 5, 220, 250),
    (1, "pass", 90, 260, 6, 240, 300),
    (2, "pass", 60, 200, 3, 180, 350),
    (2, "cut", 60, 220, 4, 200, 400),
    (2, "cargo", 70, 210, 0, 200, 450),
    (2, "pass", 80, 240, 5, 220, 500),
    (2, "pass", 90, 260, 6, 240, 600),
]

# name (also the ownership key's prefix), mass, health
BUSES = [
    ("City_Bus", 6000, 100),
    ("Coach_Bus", 7000, 100),
    ("School_Bus", 5500, 100),
    ("Double_Decker", 8000, 120),
]

CUTSCENE_Z = 120      # where both cut-scene levels start the mid-level cut-scene
CUTSCENE_TARGET_Z = 140
ROAD_WIDTH = 40

WARNINGS = [  # (object name, trigger tag, distance)
    ("Warning_Left", "Left", 25),
    ("Warning_Right", "Trun Right", 35),
    ("Warning_Danger", "dangrousroads", 45),
    ("Warning_SlopUp", "slopup", 100),
    ("Warning_SlopDown", "slopdown", 110),
    ("Warning_Soon", "soonwe", 150),
]

SOUNDS = [  # (name, seconds, loop)
    ("GamePlay", 60, True), ("THANKS", 2, False), ("Trun Left", 2, False),
    ("Trun Right", 2, False), ("Reached Terminal", 3, False), ("People_Voice", 2, False),
    ("Female_Voice", 2, False), ("OpenDoor", 3, False), ("Pessanger Sit", 3, False),
    ("Enjoy", 3, False), ("Yes Sir", 2, False),
]

WEATHERS = ["Day", "Night", "Desert", "Cloudy", "Rain", "Fog"]


def box_trigger(name, tag, z, size=(12, 4, 2), active=True):
    return Obj(name, tag=tag, active=active, position=[0, 1.5, z],
               components=[Comp("BoxCollider", isTrigger=True, size=list(size))])


def pose(name, z):
    return Obj(name, position=[0, 0, z])


# ---------------------------------------------------------------- templates

def bus_template():
    cargo = Obj("Cargo", children=[
        Obj("Cargo_L%d" % i, active=False, children=(
            [Obj("Crate", position=[0, 2.2, -3], components=[Comp("MeshRenderer")])]
            if LEVELS[i][1] == "cargo" else []))
        for i in range(len(LEVELS))])

    def cargo_camera(name, cam_id, op):
        return Obj(name, id=cam_id, active=False, position=[6, 4, 4], components=[
            Comp("Camera"), Comp("BusCamera_Two"),
            Comp("AnimationPlayer", clipNames=["Cargo_Cam"], clipLengths=[2.0],
                 playAutomatically="Cargo_Cam"),
            Comp("AnimationEvent", clip="Cargo_Cam", time=2.0,
                 onEvent=[call(cam_id, "BusCamera_Two." + op)]),
        ])

    root = Obj("Bus", tag="Player", components=[
        Comp("Rigidbody", mass=6000, drag=0.01),
        Comp("BoxCollider", center=[0, 1.6, 0], size=[2.6, 3, 11]),
        Comp("VehicleController"),
        Comp("Bus_Controller", BusCamera=ref("stop_cam"), BusCamera_Two=ref("cargo_cam_pick"),
             BusCamera_Three=ref("cargo_cam_drop"), BusDoor=ref("door"), Bus_Roof=ref("roof"),
             Bus_LevelData=[ref("cargo/Cargo_L%d" % i) for i in range(len(LEVELS))]),
        Comp("HealthControler", PlayerHealth=100.0),
    ], children=[
        Obj("BusCamera", id="stop_cam", active=False, position=[8, 5, 10],
            components=[Comp("Camera")]),
        cargo_camera("BusCamera_Two", "cargo_cam_pick", "Loading_Supply"),
        cargo_camera("BusCamera_Three", "cargo_cam_drop", "Loading_Drop"),
        Obj("Door", id="door", position=[1.3, 1, 4], components=[
            Comp("Animator", states=["Closed", "Open"], parameters=["DoorOpen", "DoorColsed"],
                 values=[False, False], transitionWhen=["DoorOpen", "DoorColsed"],
                 transitionTo=["Open", "Closed"])]),
        Obj("Roof", id="roof", active=False, position=[0, 3.2, 0]),
        Obj("Cargo", id="cargo", children=cargo.children),
        # Walkers go from the kerb (0) to the door (1) and inside (2); alighting reverses it.
        Obj("BoardingPath", id="boarding", components=[Comp("PathContainer")], children=[
            Obj("Kerb", position=[3.5, 0, 4]), Obj("Door", position=[1.4, 0, 4]),
            Obj("Seat", position=[0.4, 0, 2])]),
        Obj("CashEffect", id="cash", position=[0, 3, 0], components=[
            Comp("ParticleEffect"), Comp("SoundSource", clip="Coins", clipLength=1.0)]),
        # The driver's hands follow the two grips of the steering wheel.
        Obj("SteeringWheel", position=[-0.7, 1.6, 4.6], children=[
            Obj("Grip_L", id="grip_l", position=[-0.2, 0, 0]),
            Obj("Grip_R", id="grip_r", position=[0.2, 0, 0])]),
        Obj("Driver", position=[-0.7, 1.2, 4.0], components=[
            Comp("Animator", states=["Drive"]), env.driver_hands("grip_l", "grip_r")]),
    ])
    write_template("gp_bus", root)


# Boarding walk: kerb (0), door (1), seat (2). A passenger pays at the door, each time it
# passes it: on the way in and, walking the path backwards, on the way out.
FARE_WAYPOINT = 1


def passenger_template():
    write_template("gp_passenger", Obj("Passenger", components=[
        Comp("PathMover", speed=2.0, moveToPath=True),
        env.fare_effect(FARE_WAYPOINT),
        Comp("Animator", states=["Idle", "Walk", "Sit"], parameters=["Walk", "sit"],
             values=[False, False]),
    ]))


def pedestrian_template():
    write_template("gp_pedestrian", Obj("Pedestrian", tag="Male", components=[
        Comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[0.8, 2, 0.8]),
        Comp("PathMover", speed=1.2, loop=True, onStart=True),
        Comp("Animator", parameters=["Walk"], values=[True]),
    ]))


# ---------------------------------------------------------------- levels

def level(i, row):
    mode, kind, pick, drop, passengers, time, _coins = row
    lid = "level%d" % i
    end = drop + 30
    content = Obj("Level_Content", children=[
        *[box_trigger(n, tag, z) for n, tag, z in WARNINGS if z < end],
        Obj("Ped_Path_M", id=lid + "_pm", components=[Comp("PathContainer")], children=[
            Obj("A", position=[8, 0, 30]), Obj("B", position=[8, 0, 50])]),
        Template("gp_pedestrian", name="Male", tag="Male", position=[8, 0, 30],
               overrides={"": {"fields": {"PathMover": {"path": ref(lid + "_pm")}}}}),
        Obj("Ped_Path_F", id=lid + "_pf", components=[Comp("PathContainer")], children=[
            Obj("A", position=[-8, 0, 90]), Obj("B", position=[-8, 0, 70])]),
        Template("gp_pedestrian", name="Female", tag="Female", position=[-8, 0, 90],
               overrides={"": {"fields": {"PathMover": {"path": ref(lid + "_pf")}}}}),
        Obj("Barrier", tag="Barrier", position=[6, 0.6, 130],
            components=[Comp("BoxCollider", size=[1, 1.2, 1])]),
        Obj("HitVoice", tag="HitVoice", position=[-6, 0.6, 135],
            components=[Comp("BoxCollider", size=[1, 1.2, 1])]),
    ])
    stops = Obj("Stops")
    route = [0]
    if kind != "cargo":
        stops.add(box_trigger("PickPassanger", "PickPassanger", pick))
        route.append(pick)
        if kind == "cut":
            stops.add(box_trigger("Cutscen2", "Cutscen2", CUTSCENE_Z))
            route += [CUTSCENE_Z, CUTSCENE_TARGET_Z]
        stops.add(box_trigger("BusTerminal", "BusTerminal", drop - 15))
        stops.add(box_trigger("DropPassanger", "DropPassanger", drop))
        route += [drop - 15, drop]
    else:
        stops.add(box_trigger("BusTerminal", "BusTerminal", drop - 15))
        route += [pick, drop - 15, drop]
    route.append(end)

    riders = Obj("Passengers")
    for p in range(passengers):
        over = {}
        if p == passengers - 1:  # the last walker ends boarding, then the level
            over = {"": {"fields": {"PathMover": {
                "onPathEnd": [call(lid, "LevelPosition.Passengers_Arrived")]}}}}
        riders.add(Template("gp_passenger", name="Passenger_%d" % (p + 1),
                          position=[5, 0, pick - 2 + p], overrides=over))

    cargo = kind == "cargo"
    pick_data = Obj("Level_Pick_Data", children=[
        box_trigger("Supply_Trigger", "6Cutscene", pick),
        Obj("Supply_Crates", position=[6, 0, pick], components=[Comp("MeshRenderer")]),
    ] if cargo else [])
    load_drop = Obj("LoadDrop", active=False, children=[
        box_trigger("Drop_Trigger", "LoadDrop", drop)] if cargo else [])
    # Switched on by the unloading; its short timeline then ends the level.
    drop_data = Obj("Level_Drop_Data", active=False, children=[
        Obj("Unloaded_Crates", position=[6, 0, drop], components=[Comp("MeshRenderer")]),
        Obj("Unload_End", components=[Comp("Timeline", duration=1.0,
                                           onStopped=[call("gp", "GP_Manager.Complete")])]),
    ] if cargo else [])

    return Obj("Level_%d" % (i + 1), id=lid, active=False, components=[
        Comp("LevelPosition",
             Boarding_End=[call("gm", "GameManager.Passanger_Sit")],
             Level_End=[call("gp", "GP_Manager.Complete")]),
    ], children=[
        content,
        pose("PickPosition", pick),
        pose("DropPosition", drop),
        stops,
        Obj("Ground", components=[Comp("BoxMeshCollider", centers=[[0, -0.5, end / 2]],
                                       sizes=[[ROAD_WIDTH, 1, end + 60]])]),
        riders,
        Obj("Pissanger Pick Arrow", position=[0, 4, pick]),
        Obj("Pissanger Drop Arrow 1", active=False, position=[0, 4, drop]),
        Obj("Pissanger Drop Arrow 2", active=False, position=[0, 4, drop]),
        pick_data,
        load_drop,
        drop_data,
        Obj("AutopilotRoute", components=[Comp("PathContainer")], children=[
            Obj("WP_%d" % k, position=[0, 0, z]) for k, z in enumerate(route)]),
        Obj("Level_Timer", components=[
            Comp("Timer", totalTimeSec=float(time), TimeText=ref("time_text"))]),
    ])


# ---------------------------------------------------------------- UI

def button(name, *bindings, active=True, bid=None):
    return Obj(name, id=bid, active=active, components=[
        Comp("Image"), Comp("Button", onClick=list(bindings))])


def with_visibility(b):
    b.components.append(Comp("Visibility"))
    return b


def sound_button(name, binding, other, shown):
    me, them = "snd_" + name.lower(), "snd_" + other.lower()
    b = button(name, binding, call(me, "Visibility.SetVisible", False),
               call(them, "Visibility.SetVisible", True), active=shown, bid=me)
    b.components.append(Comp("Visibility"))
    return b


def panel_buttons(*names):
    return [button(n, call("gp", "GP_Manager.GP_Buttons_Fun", n)) for n in names]


def panel(name, pid, children):
    return Obj(name, id=pid, active=False, components=[Comp("Image")], children=children)


def touch_controls():
    """Pedals, and the steering of each scheme: touch buttons, tilt, the on-screen wheel."""
    def held(name, pedal):
        return Obj(name, components=[Comp("Image"), Comp("TouchPedal", pedal=pedal)])
    return Obj("Touch_Controls", id="touch_controls", components=[Comp(
        "SteeringSchemeView", buttons=ref("steer_buttons"), tilt=ref("steer_tilt"),
        wheel=ref("steer_wheel"))], children=[
        held("Brake", "brake"),
        held("Gas", "gas"),
        Obj("Steer_Buttons", id="steer_buttons", children=[
            held("Steer_Left", "left"), held("Steer_Right", "right")]),
        Obj("Tilt", id="steer_tilt", active=False, components=[Comp("Image"), Comp("TouchTilt")]),
        Obj("Wheel", id="steer_wheel", active=False,
            components=[Comp("Image"), Comp("TouchWheel")]),
    ])


def ui():
    gm = lambda op: call("gm", "GameManager." + op)  # noqa: E731
    controls = Obj("Controls_Canvas", id="controls", active=False, components=[Comp("Canvas")],
                   children=[
                       button("Pause", call("gp", "GP_Manager.Paused")),
                       button("Steering", call("gp", "GP_Manager.control_change_GP")),
                       button("Left_Indicator", gm("leftindictor")),
                       button("Right_Indicator", gm("rightindictor")),
                       button("Music_Next", call("music", "Horn_Script.MusicPlay")),
                       # The two take turns: the one showing turns the sound off or on.
                       sound_button("Sound_Off", gm("MusicOnFun"), "Sound_On", True),
                       sound_button("Sound_On", gm("MusicOffFun"), "Sound_Off", False),
                       services_scene.instruction_text(),
                       touch_controls(),
                   ])
    warnings = [Obj(n, id=n, active=False, components=[Comp("Image", picture=n)])
                for n in ("TurnLeftImage", "TurnRightImage", "DangrousRoadsImage",
                          "SlopUpImage", "SlopDownImag", "SoonwewillImage")]
    return Obj("GamePlay_Canvas", components=[Comp("Canvas")], children=[
        # The camera's drag areas lie under every control: a press on a control is the control's.
        *camera_drag_areas(),
        controls,
        # One press hands the bus over; it then stays inert so a held bus is never released,
        # and goes from the screen.
        with_visibility(button("Kill_BTN", gm("Passanger_Sit"), gm("Engine_Start"),
                               call("kill_btn", "Button.SetInteractable", False),
                               call("kill_btn", "Visibility.SetVisible", False), active=False,
                               bid="kill_btn")),
        Obj("Skip", id="skip", components=[Comp("Image"),
                                            Comp("Button", onClick=[gm("SkipDelay")])]),
        panel("RewardPanel", "reward_panel", [button("Skip_Ad", gm("SkipRewardShow"))]),
        Obj("TimeText", id="time_text", components=[Comp("TextLabel", text="0:00")]),
        Obj("Level_Number", id="level_number", components=[Comp("TextLabel")]),
        Obj("HealthBar", id="health_bar", components=[Comp("Slider", value=1.0)]),
        *warnings,
        panel("Complete_Panel", "complete", [
            Obj("points_text", id="points_text", components=[Comp("TextLabel")]),
            Obj("Total_Points_text", id="total_points_text", components=[Comp("TextLabel")]),
            *panel_buttons("Home", "Restart", "Next")]),
        panel("Failed_Panel", "failed", panel_buttons("Home", "Restart")),
        panel("Pause_Panel", "pause", panel_buttons("Home", "Restart", "Resume")),
        panel("Wreck_Canvas", "wreck", panel_buttons("Home", "Restart")),
        panel("Load_Supply_Panel", "supply_panel", [
            button("Load", call("gp", "GP_Manager.LoadCanvas_Off")),
            button("No", call("gp", "GP_Manager.LoadCanvas_NO"))]),
        panel("LoadDrop_Panel", "drop_panel", [
            button("Unload", call("gp", "GP_Manager.LoadDrop"))]),
        Obj("loadDelayAnimation", id="load_anim", active=False,
            components=[Comp("Animator", enabled=False)]),
        Obj("Load_Drop_Animation", id="unload_anim", active=False,
            components=[Comp("Animator", enabled=False)]),
        panel("Weather_Panel", "weather_panel", [
            button(w, gm("Weather_selection%d" % (k + 1))) for k, w in enumerate(WEATHERS)]),
        button("Weather", gm("Weather_selection")),
    ])


# ---------------------------------------------------------------- the scene

def managers():
    bus_ids = ["bus%d" % b for b in range(len(BUSES))]
    return [
        Obj("GameManager", id="gm", components=[Comp(
            "GameManager",
            Follow_Camera=ref("follow_cam"), Controls_Canvas=ref("controls"),
            Kill_BTN=ref("kill_btn"), RewardPanel=ref("reward_panel"),
            Levels=[ref("level%d" % i) for i in range(len(LEVELS))],
            Buses=[ref(b) for b in bus_ids],
            Paths=[ref(b + "/BoardingPath") for b in bus_ids],
            Starting_point=[ref("start%d" % i) for i in range(len(LEVELS))],
            Skip=ref("skip"),
            Playables=[ref("playable%d" % i) for i in range(len(LEVELS))],
            CarHitSound=ref("car_hit"),
            hitsound=[ref("hit%d" % k) for k in range(4)],
            WeatherSky=[ref("sky_" + w) for w in WEATHERS],
            Cutscene_2=[ref("cutscene2")],
            TurnLeftImage=ref("TurnLeftImage"), TurnRightImage=ref("TurnRightImage"),
            DangrousRoadsImage=ref("DangrousRoadsImage"), SlopUpImage=ref("SlopUpImage"),
            SlopDownImag=ref("SlopDownImag"), SoonwewillImage=ref("SoonwewillImage"),
            VehiclesCashParticles=[ref(b + "/CashEffect") for b in bus_ids],
        )]),
        Obj("GP_Manager", id="gp", components=[Comp(
            "GP_Manager",
            Complete_Panel=ref("complete"), Failed_Panel=ref("failed"), Pause_Panel=ref("pause"),
            Load_Supply_Panel=ref("supply_panel"), LoadDrop_Panel=ref("drop_panel"),
            loadDelayAnimation=ref("load_anim"), Load_Drop_Animation=ref("unload_anim"),
            Total_Points=[row[6] for row in LEVELS],
            points_text=ref("points_text"), Total_Points_text=ref("total_points_text"),
            Level_Number=ref("level_number"), MUSICSCRPT=ref("music"),
        )]),
    ]


def sound_table():
    entries = [Obj(name, id="snd%d" % k, components=[
        Comp("SoundClip", clipName=name, length=float(secs)),
        Comp("Sound", name=name, clip=ref("snd%d" % k), loop=loop)])
        for k, (name, secs, loop) in enumerate(SOUNDS)]
    return Obj("AudioManager", components=[Comp(
        "AudioManager", mixerGroup="Master",
        sounds=[ref("snd%d" % k) for k in range(len(SOUNDS))])], children=entries)


def audio():
    return [
        sound_table(),
        Obj("Music", id="music", components=[Comp(
            "Horn_Script", Ganeplay_Music=[ref("track%d" % k) for k in range(3)])], children=[
            Obj("Track_%d" % (k + 1), id="track%d" % k, components=[
                Comp("SoundSource", clip="Music_%d" % (k + 1), clipLength=120.0, loop=True)])
            for k in range(3)]),
        Obj("CarHitSound", id="car_hit", components=[Comp("SoundSource")], children=[
            Obj("Hit_%d" % (k + 1), id="hit%d" % k,
                components=[Comp("SoundClip", clipName="Hit_%d" % (k + 1), length=1.0)])
            for k in range(4)]),
    ]


def buses():
    out = []
    for b, (name, mass, health) in enumerate(BUSES):
        out.append(Template("gp_bus", name=name, id="bus%d" % b, active=False, overrides={"": {
            "fields": {
                "Rigidbody": {"mass": float(mass)},
                "HealthControler": {"PlayerHealth": float(health),
                                    "HealthBar": ref("health_bar"), "Canvas": ref("wreck")},
            }}}))
    return Obj("Buses", children=out)


def timelines():
    intro = [Obj("Intro_%d" % (i + 1), id="playable%d" % i, active=False,
                 components=[Comp("Timeline", duration=8.0)]) for i in range(5)]
    # Mode-2 levels have no intro; their entries are switched off at the start.
    rest = [Obj("Playable_%d" % (i + 1), id="playable%d" % i, active=False,
                components=[Comp("Timeline", duration=1.0)]) for i in range(5, len(LEVELS))]
    return [
        Obj("Playables", children=intro + rest),
        Obj("Cutscene_2", id="cutscene2", active=False, components=[
            Comp("Timeline", duration=6.0,
                 onStopped=[call("cutscene2", "Scend_Cutscene_Off.Cutscene1")]),
            Comp("Scend_Cutscene_Off", Target=ref("cutscene_target"))]),
        Obj("Cutscene_Target", id="cutscene_target", position=[0, 0.2, CUTSCENE_TARGET_Z]),
    ]


# ---------------------------------------------------------------- environment

STREET_LIGHTS = [("Lamp_%d" % k, [(-1) ** k * 10, 5, 20 + 40 * k]) for k in range(6)]


def weather_skies():
    """The six skies in weather order, each with its look; night lights under the night sky."""
    skies = []
    for k, name in enumerate(WEATHERS):
        sky = env.weather_sky(k, "sun", id="sky_" + name)
        sky.name = name
        if name == "Night":
            lamps = [env.street_light(n, pos, id="lamp%d" % i)
                     for i, (n, pos) in enumerate(STREET_LIGHTS)]
            sky.add(env.night_objects(["lamp%d" % i for i in range(len(lamps))], active=True),
                    *lamps)
        skies.append(sky)
    return skies


def chase_rigs():
    """One touch-orbit chase rig per bus; only the one whose bus is in play moves."""
    return [env.chase_camera("bus%d" % b, id="chase%d" % b, name="Chase_%d" % (b + 1))
            for b in range(len(BUSES))]


def camera_drag_areas():
    return [Obj("Camera_Drag_%d" % (b + 1), components=[
        Comp("LayoutRect", anchorMin=[0, 0], anchorMax=[1, 1]),
        Comp("CameraDrag", cam=ref("chase%d" % b))]) for b in range(len(BUSES))]


def environment_props():
    """Scene-wide dressing: scrolling roadside, spinning checkpoints and coins, an ambient
    car looping its path, and a sign that faces the bus."""
    loop = [[-30, 0, 20], [-30, 0, 260], [-50, 0, 260], [-50, 0, 20]]
    return [Obj("Environment", children=[
        env.scrolling_road("Roadside_L", "Road_Side", position=[-ROAD_WIDTH / 2 - 2, 0.01, 120]),
        env.scrolling_road("Roadside_R", "Road_Side", position=[ROAD_WIDTH / 2 + 2, 0.01, 120]),
        *[env.spinner("Checkpoint_%d" % (k + 1), kind="RotateCheckpoint", position=[0, 6, 50 + 50 * k])
          for k in range(4)],
        *[env.rotator("Coin_%d" % (k + 1), position=[12, 1.5, 40 + 30 * k]) for k in range(4)],
        env.ambient_path("ambient_loop", loop, name="Ambient_Loop"),
        env.path_prop("Ambient_Car", "ambient_loop", speed=8, position=loop[0]),
        env.facing_sign("Stop_Sign", position=[10, 3, 55]),
    ])]


def build():
    bus_template()
    passenger_template()
    pedestrian_template()
    write_scene("GamePlay", [
        *managers(),
        Obj("Follow_Camera", id="follow_cam", active=False,
            components=[Comp("FollowCamera"), Comp("Camera")], children=chase_rigs()),
        *[env.blob_shadow("bus%d" % b, name="Blob_Shadow_%d" % (b + 1)) for b in range(len(BUSES))],
        Obj("Levels", children=[level(i, row) for i, row in enumerate(LEVELS)]),
        Obj("Starting_Points", children=[
            Obj("Start_%d" % (i + 1), id="start%d" % i, position=[0, 0.2, 0])
            for i in range(len(LEVELS))]),
        buses(),
        *timelines(),
        env.sun("sun"),
        Obj("WeatherSky", children=weather_skies()),
        *environment_props(),
        ui(),
        *audio(),
    ])


if __name__ == "__main__":
    build()
