"""The menu scene "GameScene": the menu controller, its panels, the garage stage with the
buses, the level grids, the weather and profile panels and the daily-reward calendar.

Object names of buttons that go through the dispatcher are the dispatcher names
themselves ("Play", "V_Back", ...), so a scenario presses /Canvas/Main_Menu_Panel/Play.
Every list below is a table: add a bus, a weather or an avatar by adding a row.
"""
from sg import Obj, Comp, Template, ref, call, write_scene, write_template
import services_scene

MENU = "menu"

# Component types whose engine or game modules have not landed yet; their components are
# left out of the data until they are registered.
PENDING_TYPES = set()

# The garage buses, in garage order. Their object names form the ownership keys
# ("Bus_2IsUnlock") and must match the gameplay scene's bus order.
BUSES = [
    # name, price, specification (speed km/h, seats, engine)
    ("Bus_1", 0, "90 km/h | 40 seats | Diesel"),
    ("Bus_2", 1000, "100 km/h | 45 seats | Diesel"),
    ("Bus_3", 2500, "110 km/h | 50 seats | Hybrid"),
    ("Bus_4", 5000, "120 km/h | 60 seats | Electric"),
]

LEVELS_PER_MODE = 5
WEATHERS = ["Day", "Night", "Desert", "Cloud", "Rain", "Fog"]
# The weathers behind a rewarded lock overlay (positions in WEATHERS).
LOCKED_WEATHERS = [4, 5]
AVATARS = ["avatar_0", "avatar_1", "avatar_2", "avatar_3"]
LOGOS = ["logo_0", "logo_1", "logo_2", "logo_3"]
FLAGS = ["flag_0", "flag_1", "flag_2", "flag_3"]
LINKS = [
    ("RateUs", "https://play.google.com/store/apps/details?id=com.busgame.citydrive"),
    ("MoreGames", "https://play.google.com/store/apps/developer?id=BusGame+Studio"),
    ("Privacy", "https://busgame.example.com/privacy"),
]
DAYS = 7
CUTSCENE_SECONDS = 6.0


def comp(type_name, **fields):
    """A component, or None while its type is still pending."""
    return None if type_name in PENDING_TYPES else Comp(type_name, **fields)


def comps(*items):
    return [c for c in items if c is not None]


def button(name, bindings, id=None, active=True, children=None, extra=None):
    return Obj(name, id=id, active=active,
               components=comps(Comp("Button", onClick=bindings), *(extra or [])),
               children=children)


def menu_button(name, id=None, active=True):
    """A button that passes its own name to the dispatcher."""
    return button(name, [call(MENU, "Main_Menu.Main_Menu_Buttons", name)], id=id, active=active)


def menu_call(name, method, arg=None, id=None, active=True):
    return button(name, [call(MENU, "Main_Menu." + method, arg)], id=id, active=active)


def label(name, text="", id=None, active=True):
    return Obj(name, id=id, active=active, components=[Comp("TextLabel", text=text)])


def image(name, picture, id=None, active=True, children=None):
    return Obj(name, id=id, active=active, components=[Comp("Image", picture=picture)],
               children=children)


def panel(name, id, children, active=False):
    return Obj(name, id=id, active=active, components=[Comp("Image", picture="panel_bg")],
               children=children)


# ---- templates -------------------------------------------------------------------------------

def bus_template():
    # Drives onto the stage ("in") and leaves it ("out"), with its engine sound.
    return Obj("Bus", components=comps(
        Comp("VehicleProperty", Price=0),
        Comp("AnimationPlayer", clipNames=["in", "out"], clipLengths=[0.5, 0.5]),
        comp("SoundSource", clip="bus_engine_idle", clipLength=2.0, loop=False),
    ))


def level_button_template():
    # Children by position: 0 unlocked look, 1 passed mark, 2 rewarded-unlock offer (a button
    # that asks the level button's Reward_Given for a rewarded ad).
    return Obj("Level", components=[Comp("Button", interactable=False), Comp("Reward_Given")],
               children=[
        image("Unlocked", "level_open", active=False),
        image("Passed", "level_passed", active=False),
        Obj("UnlockOffer", active=False,
            components=[Comp("Image", picture="level_watch_ad"), Comp("Button")]),
        label("Number", ""),
    ])


def day_tile_template():
    return Obj("Day", components=[Comp("Image", picture="day_tile")], children=[
        label("Title", ""),
        label("Reward", ""),
        image("Icon", "coins"),
    ])


def choice_template():
    # An avatar, logo or flag entry: its picture, child 0 the selection mark.
    return Obj("Choice", components=[Comp("Image", picture=""), Comp("Button")], children=[
        image("Mark", "selected_mark", active=False),
    ])


def weather_template():
    # Child 1 is the selection highlight, with its own pulsing animation.
    return Obj("Weather", components=[Comp("Button")], children=[
        image("Picture", ""),
        Obj("Highlight", active=False, components=[
            Comp("Image", picture="weather_highlight"),
            Comp("AnimationPlayer", clipNames=["pulse"], clipLengths=[1.0], playAutomatically="pulse"),
        ]),
    ])


# ---- scene parts ---------------------------------------------------------------------------

def bus_id(i):
    return "bus%d" % i


def garage():
    buses = [Template("menu_bus", name=name, id=bus_id(i), position=[0, 0, 0], overrides={
        "": {"fields": comps_fields(price, i)}}) for i, (name, price, _) in enumerate(BUSES)]
    return Obj("Garage", id="garage", components=[
        Comp("AnimationPlayer", clipNames=["in", "out"], clipLengths=[0.5, 0.5])], children=buses)


def comps_fields(price, i):
    fields = {"VehicleProperty": {"Price": price}}
    if "SoundSource" not in PENDING_TYPES:
        fields["SoundSource"] = {"clip": "bus_engine_%d" % (i + 1)}
    return fields


def cameras():
    menu_cam = Obj("Main_MenuCamera", id="cam_menu", components=comps(
        comp("Camera", fieldOfView=60), comp("Main_Menu_Camera_Script")))
    # The garage camera orbits the shown bus: it turns by itself and follows the player's drags.
    garage_cam = Obj("Vehicle_SelectionCamera", id="cam_garage", active=False, position=[0, 6, -12],
                     components=comps(comp("Camera", fieldOfView=50),
                                      comp("Rotation", target=ref("garage"), distance=12,
                                           rotationSpeed=0.2)))
    end = [] if "Main_Menu_Camera_Script" in PENDING_TYPES else [
        call("cam_menu", "Main_Menu_Camera_Script.Camera")]
    cutscene = Obj("Mainmenu_Cutscene", id="cutscene", components=[
        Comp("Timeline", duration=CUTSCENE_SECONDS, playOnAwake=True, onStopped=end)])
    ship = Obj("mainManueShip", id="ship", active=False)
    return [menu_cam, garage_cam, cutscene, ship]


def main_panel():
    links = [button(name, [call(MENU, "Main_Menu.Links", url)]) for name, url in LINKS]
    return panel("Main_Menu_Panel", "p_main", [
        menu_button("Play"),
        menu_button("PlayerName"),
        menu_button("Back_Main_Menu"),
        menu_button("GameExit"),
        button("DailyReward", [call("daily", "DailyRewards.RefreshDailyReward")]),
        menu_call("ShowAd", "ShowInterFun"),
        label("PlayerNameText", "Guest", id="name_label1"),
        image("PlayerAvatar", AVATARS[0], id="avatar_preview1"),
    ] + links)


def garage_panel():
    specs = [Obj("Spec_%d" % (i + 1), id="spec%d" % i, active=(i == 0),
                 components=[Comp("Image", picture="spec_card")],
                 children=[label("Text", spec)]) for i, (_, _, spec) in enumerate(BUSES)]
    return panel("Vehicle_Selection_Panel", "p_garage", [
        menu_call("Next", "Vehicle_Selection", 1, id="btn_next"),
        menu_call("Previous", "Vehicle_Selection", -1, id="btn_prev"),
        button("Buy", [call(MENU, "Main_Menu.BuyFun"), call(MENU, "Main_Menu.Carpurchase")],
               id="btn_buy"),
        button("Select", [call(MENU, "Main_Menu.SelectFun"),
                          call(MENU, "Main_Menu.Main_Menu_Buttons", "Select")], id="btn_select"),
        # Rewarded buttons wait for AdMob's rewarded ad before they can be pressed.
        button("Reward", [call(MENU, "Main_Menu.RewardShown")], id="btn_reward",
               extra=[Comp("RewardReadyCheck")]),
        button("Coins", [call(MENU, "Main_Menu.RewardShowCoinsMM")],
               extra=[Comp("RewardReadyCheck")]),
        menu_button("V_Back"),
        label("Price", "", id="price_text"),
        label("Owned", "OWNED", id="owned_text"),
        Obj("Specs", children=specs),
    ])


def not_enough_panel():
    return Obj("Not_Enough_Cashh_Panel", id="p_cash", active=False,
               components=[Comp("Image", picture="panel_bg"),
                           Comp("MenuPanelClose", Panel=ref("p_cash"))],
               children=[label("Message", "Not enough coins!"),
                         button("Close", [call("p_cash", "MenuPanelClose.Close")])])


def mode_panel():
    return panel("Mode_Selection_Panel", "p_mode", [
        menu_button("M1"),
        menu_button("M2"),
        menu_button("Back_Vehicle_Selection"),
        menu_call("Mode2Unlock", "Mode_Unlock_Add", id="btn_mode2"),
    ])


def level_panel(name, pid, mode):
    first = mode * LEVELS_PER_MODE
    buttons = [Template("menu_level_button", name="Level_%d" % (i + 1), id="%s_l%d" % (pid, i),
                      overrides={
                          "": {"fields": {
                              "Button": {
                                  "onClick": [call(MENU, "Main_Menu.LevelSelect", first + i)]},
                              # GameMode: 1 for the first grid, 2 for the second.
                              "Reward_Given": {"currentMode": mode + 1, "LVLNUM": i}}},
                          "UnlockOffer": {"fields": {"Button": {"onClick": [
                              call("%s_l%d" % (pid, i), "Reward_Given.ShowReward")]}}},
                          "Number": {"fields": {"TextLabel": {"text": str(i + 1)}}},
                      }) for i in range(LEVELS_PER_MODE)]
    return panel(name, pid, buttons + [menu_button("Back_Mode_Selection")])


def level_ids(pid):
    return [ref("%s_l%d" % (pid, i)) for i in range(LEVELS_PER_MODE)]


def weather_panel():
    entries = [Template("menu_weather", name="Weather_%d" % i, id="weather%d" % i, overrides={
        "": {"fields": {"Button": {"onClick": [call(MENU, "Main_Menu.WeatherSelect", i)]}}},
        "Picture": {"fields": {"Image": {"picture": "weather_" + w.lower()}}},
        # The scene starts with the first weather highlighted; the stored choice is not shown.
        "Highlight": {"active": i == 0},
    }) for i, w in enumerate(WEATHERS)]
    # A rewarded ad lifts a weather's lock overlay for this menu visit.
    locks = [Obj("Lock_%d" % i, id="weather_lock%d" % i, components=[
        Comp("Image", picture="weather_lock"),
        Comp("Button", onClick=[call("weather_lock%d" % i, "WeatherUnlock.Weather_Unlock_Add")]),
        Comp("WeatherUnlock", Weather=ref("weather_lock%d" % i)),
    ]) for i in LOCKED_WEATHERS]
    return panel("Weather_Selection_Panel", "p_weather", entries + locks + [
        menu_call("PlayGame", "SelctedWeatherBtn"),
        menu_button("ModeSelection_Back"),
        menu_button("Weather_Selection"),
    ])


def choice_panel(name, pid, prefix, pictures, select, save, back):
    entries = [Template("menu_choice", name="%s_%d" % (prefix, i), id="%s%d" % (prefix.lower(), i),
                      overrides={"": {"fields": {
                          "Image": {"picture": pic},
                          "Button": {"onClick": [call(MENU, "Main_Menu." + select, i)]}}}})
               for i, pic in enumerate(pictures)]
    return panel(name, pid, entries + [menu_call("Save", save), menu_button(back)])


def choice_ids(prefix, pictures):
    return [ref("%s%d" % (prefix.lower(), i)) for i in range(len(pictures))]


def profile_panels():
    name_panel = panel("Name_Perofile_Name", "p_name", [
        Obj("Input", id="name_input", components=[Comp("TextInput", characterLimit=16)]),
        menu_call("Save", "PlayerName_Save"),
    ])
    info = panel("Perofile_Info_Panel", "p_info", [
        label("PlayerNameText", "Guest", id="name_label"),
        image("Avatar", AVATARS[0], id="avatar_preview"),
        image("Logo", LOGOS[0], id="logo_preview"),
        image("Flag", FLAGS[0], id="flag_preview"),
        menu_call("Save", "PlayerData_Save"),
        menu_button("Back_Info_Panel"),
    ])
    return [
        name_panel,
        choice_panel("Player_Selection_Panel", "p_avatar", "Avatar", AVATARS, "SelectAvatar",
                     "PlayerProfile_Save", "Back_NamePanel"),
        choice_panel("Logo_Selection_Panel", "p_logo", "Logo", LOGOS, "SelectLogo",
                     "LogoProfile_Save", "Back_Logo_Selection"),
        choice_panel("Flag_Selection_Panel", "p_flag", "Flag", FLAGS, "SelectFlag",
                     "FlagProfile_Save", "Back_Flag_Selection"),
        info,
    ]


def daily_panel():
    tiles = [Template("menu_day_tile", name="Day_%d" % (d + 1), id="day%d" % d, overrides={
        "Title": {"fields": {"TextLabel": {"text": "DAY %d" % (d + 1)}}},
        "Reward": {"fields": {"TextLabel": {"text": "VEHICLE" if d == DAYS - 1 else ""}}},
    }) for d in range(DAYS)]
    # The claim button's listener is added by DailyRewards itself; no binding here.
    return panel("DailyRewardPanel", "p_daily", [
        Obj("Days", children=tiles),
        label("DayText", "DAY 1", id="day_text"),
        label("RewardText", "", id="reward_text"),
        Obj("Claim", id="btn_claim", components=[Comp("Button")]),
        Obj("ResultPanel", id="p_result", active=False, components=[Comp("Image", picture="panel_bg")],
            children=[label("ResultText", "", id="result_text")]),
    ])


def daily_rewards():
    return Obj("DailyRewards", id="daily", components=[Comp(
        "DailyRewards",
        claimButton=ref("btn_claim"), dailyRewardPanel=ref("p_daily"), resultPanel=ref("p_result"),
        resultText=ref("result_text"), dayText=ref("day_text"), rewardText=ref("reward_text"),
        dayRewardObjects=[ref("day%d" % d) for d in range(DAYS)])])


def canvas():
    return Obj("Canvas", id="canvas", components=[Comp("Canvas", sortOrder=0)], children=[
        main_panel(),
        Obj("TotalPoints", id="points", active=False, children=[label("Text", "0", id="points_text")]),
        menu_call("SkipBtn", "SkipAd", id="skip"),
        garage_panel(),
        mode_panel(),
        level_panel("M1_Levels_Panel", "p_m1", 0),
        level_panel("M2_Levels_Panel", "p_m2", 1),
        weather_panel(),
        *profile_panels(),
        panel("Exit_Panel", "p_exit", [label("Question", "Do you want to quit?"),
                                       menu_button("Yes"), menu_button("No")]),
        daily_panel(),
        not_enough_panel(),
        panel("Loading_Panel", "p_loading", [label("Text", "Loading...")]),
        panel("Loading_Adv_Panel", "p_loading_adv", [label("Text", "Loading Ad...")]),
        # Transition overlays draw above every panel.
        Obj("NextPanel", id="ov_next", active=False, components=[Comp("Image", picture="fade")]),
        Obj("PreviousPanel", id="ov_prev", active=False, components=[Comp("Image", picture="fade")]),
    ])


def main_menu():
    return Obj("Main_Menu", id=MENU, components=[Comp(
        "Main_Menu",
        Vehicles=[ref(bus_id(i)) for i in range(len(BUSES))],
        Selected_Car_No_Int=0,
        Name_Perofile_Name=ref("p_name"),
        Player_Selection_Panel=ref("p_avatar"),
        Logo_Selection_Panel=ref("p_logo"),
        Flag_Selection_Panel=ref("p_flag"),
        Perofile_Info_Panel=ref("p_info"),
        Main_Menu_Panel=ref("p_main"),
        Vehicle_Selection_Panel=ref("p_garage"),
        Mode_Selection_Panel=ref("p_mode"),
        Weather_Selection_Panel=ref("p_weather"),
        M1_Levels_Panel=ref("p_m1"),
        M2_Levels_Panel=ref("p_m2"),
        Exit_Panel=ref("p_exit"),
        Not_Enough_Cashh_Panel=ref("p_cash"),
        Loading_Panel=ref("p_loading"),
        Loading_Adv_Panel=ref("p_loading_adv"),
        toatalPoints_Object=ref("points"),
        mainManueShip=ref("ship"),
        SkipBtn=ref("skip"),
        Player_Selection=choice_ids("Avatar", AVATARS),
        Logo_Selection=choice_ids("Logo", LOGOS),
        Flag_Selection=choice_ids("Flag", FLAGS),
        WeatherButtons=[ref("weather%d" % i) for i in range(len(WEATHERS))],
        Player_Name=ref("name_input"),
        SelectedPlayer_Name=ref("name_label"),
        SelectedPlayer_Name1=ref("name_label1"),
        Selected_Player=ref("avatar_preview"),
        Selected_Player1=ref("avatar_preview1"),
        Selected_Logo=ref("logo_preview"),
        Selected_Flag=ref("flag_preview"),
        NextButton=ref("btn_next"),
        PreviousButton=ref("btn_prev"),
        Garage=ref("garage"),
        Total_Points_Text=ref("points_text"),
        Cars_Points_Text=ref("price_text"),
        OWNED_Text=ref("owned_text"),
        buy_btn=ref("btn_buy"),
        select_btn=ref("btn_select"),
        Reward_btn=ref("btn_reward"),
        levelbuttons=level_ids("p_m1"),
        levelbuttons1=level_ids("p_m2"),
        SPECIFACTION=[ref("spec%d" % i) for i in range(len(BUSES))],
        target_Vehicle=ref("garage"),
        # The grids show their lock state only while this is on.
        Is_Level_locked=True,
        NextPanel=ref("ov_next"),
        PreviousPanel=ref("ov_prev"),
        Main_MenuCamera=ref("cam_menu"),
        Vehicle_SelectionCamera=ref("cam_garage"),
        Mainmenu_Cutscene=ref("cutscene"),
        Mode2Unlock_btn=ref("btn_mode2"),
    )])


def build():
    write_template("menu_bus", bus_template())
    write_template("menu_level_button", level_button_template())
    write_template("menu_day_tile", day_tile_template())
    write_template("menu_choice", choice_template())
    write_template("menu_weather", weather_template())
    write_scene("GameScene", [main_menu(), *cameras(), garage(), daily_rewards(), canvas(),
                              services_scene.menu_alert()])


if __name__ == "__main__":
    build()
