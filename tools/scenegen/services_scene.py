"""The services that live below the persistent root: Firebase and its analytics, SolarEngine
and the inert attribution components, the reminder notifications and the connectivity
watch with its no-internet panel.

shell_scenes.persistent_root() adds these children to the root it builds.
"""
from sg import Obj, Comp, ref, call

# The reminders: (title, message, hours, minutes, seconds).
REMINDERS = [
    ("Your bus is waiting!", "Passengers are waiting at the stop. Come back and drive them home.",
     1, 30, 0),
    ("Daily reward ready", "Your daily coins are ready to collect in the garage.", 24, 0, 0),
    ("New routes to drive", "Finish the next level and save up for a new bus.", 72, 0, 0),
    ("We miss you!", "The city needs its best bus driver. Take the wheel again!", 168, 0, 0),
]


def _reminders():
    return [Obj("Reminder%d" % i, id="reminder%d" % i,
                components=[Comp("NotificationData", title=t, message=m, delayHours=h,
                                 delayMinutes=mi, delaySeconds=s)])
            for i, (t, m, h, mi, s) in enumerate(REMINDERS)]


def _button(name, method):
    return Obj(name, components=[Comp("Image", picture="button"),
                                 Comp("Button", onClick=[call("internet", "InternetChecker." + method)])],
               children=[Obj("Text", components=[Comp("TextLabel", text=name.replace("_", " "))])])


def _no_internet_canvas():
    # Above every other canvas: without a connection the panel covers the game.
    return Obj("Canvas_Services", components=[Comp("Canvas", sortOrder=90), Comp("LayoutRect")],
               children=[
        Obj("NoInternet_Panel", id="no_internet", active=False,
            components=[Comp("Image", picture="panel_bg"), Comp("LayoutRect"),
                        # Clear of notches and rounded corners.
                        Comp("SafeAreaSetter")], children=[
                Obj("Title", components=[Comp("TextLabel", text="No Internet Connection")]),
                Obj("Message", components=[Comp(
                    "TextLabel", text="Please check your connection and try again.")]),
                _button("Settings", "OpenNetworkSettings"),
                _button("Retry", "RecheckInternetNow"),
            ]),
    ])


def persistent_services():
    return [
        Obj("FirebaseInitializer", components=[Comp("FirebaseInitializer")]),
        Obj("FirebaseAnalyticsHandler", components=[Comp("FirebaseAnalyticsHandler")]),
        # The app key is a secret: the scene leaves it empty and the installation's setting
        # supplies it.
        Obj("SolarEngineAnalytics", components=[Comp("SolarEngineAnalytics", AppKey="")]),
        Obj("FirebaseRemoteConfigHandler", components=[Comp(
            "FirebaseRemoteConfigHandler", RemoteData=[ref("remote_interstitial_gap")])], children=[
            Obj("InterstitialGap", id="remote_interstitial_gap", components=[Comp(
                "remoteData", key="interstitial_gap_seconds", value="30", defaultvalue="30")])]),
        Obj("FirebaseMessagingHandler", components=[Comp("FirebaseMessagingHandler")]),
        Obj("AttPermissionRequest", components=[Comp("AttPermissionRequest")]),
        Obj("InAppReview", components=[Comp("InAppReview"), Comp("InAppUpdate")]),
        Obj("GameAnalytics", components=[Comp("GameAnalyticsInitializer")]),
        Obj("MintegralRoas", components=[Comp("MintegralRoas")]),
        Obj("NotificationManager", components=[Comp(
            "NotificationManager",
            notifications=[ref("reminder%d" % i) for i in range(len(REMINDERS))])],
            children=_reminders()),
        Obj("InternetChecker", id="internet",
            components=[Comp("InternetChecker", noInternetPanel=ref("no_internet"))]),
        _no_internet_canvas(),
    ]


# ---- the menu's alert dialog -----------------------------------------------------------------

def menu_alert():
    """The alert dialog of the menu scene, on a canvas of its own above the menu's."""
    def alert_button(name, label_text):
        return Obj(name, id="alert_" + name.lower(), active=False,
                   components=[Comp("Image", picture="button"), Comp("Button")],
                   children=[Obj("Text", components=[Comp("TextLabel", text=label_text)])])
    return Obj("Canvas_Alert", id="alert_canvas",
               components=[Comp("Canvas", sortOrder=95), Comp("LayoutRect")], children=[
        Obj("Alert_Panel", id="alert_panel", active=False,
            components=[Comp("Image", picture="fade"), Comp("LayoutRect")], children=[
                Obj("TitleBox", id="alert_title_box", components=[
                    Comp("LayoutRect", anchorMin=[0.1, 0.62], anchorMax=[0.9, 0.7])], children=[
                    Obj("Title", id="alert_title",
                        components=[Comp("LayoutRect"), Comp("TextLabel", fontSize=28)])]),
                Obj("DialogueBox", id="alert_box", components=[
                    Comp("Image", picture="panel_bg"),
                    Comp("LayoutRect", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5])], children=[
                    Obj("Message", id="alert_message",
                        components=[Comp("LayoutRect"), Comp("TextLabel", fontSize=22)])]),
                alert_button("Yes", "Yes"),
                alert_button("No", "No"),
                alert_button("Ok", "OK"),
            ]),
        Obj("AlertMessage", components=[Comp(
            "AlertMessage", alertPanel=ref("alert_panel"), titleBoxRect=ref("alert_title_box"),
            titleText=ref("alert_title"), dialogueBoxRect=ref("alert_box"),
            messageText=ref("alert_message"), yesButton=ref("alert_yes"), noButton=ref("alert_no"),
            okayButton=ref("alert_ok"), canvasRect=ref("alert_canvas"))]),
    ])


# ---- the gameplay scene's typed instructions -------------------------------------------------

INSTRUCTIONS = [
    "Drive to the bus stop and pick up the passengers.",
    "Pick up the passengers and watch the road ahead.",
    "Load the cargo and deliver it to the drop point.",
    "Follow the arrows, pick up the passengers and drive them safely.",
    "Pick up every passenger and beat the clock.",
    "A busy day: pick up the passengers at the stop.",
    "Pick up the passengers and mind the road works.",
    "Load the supplies and bring them to the unloading point.",
    "Follow the route, collect the passengers and drop them off.",
    "The last route: pick up everyone and finish in time.",
]


def instruction_text():
    """The level's instruction, typed when the controls appear (it lives below them, so it
    is created once the gameplay manager knows the level)."""
    voices = [Obj("Voice_%d" % (i + 1), id="voice%d" % i, active=False,
                  components=[Comp("SoundSource", clip="Instruction_%d" % (i + 1),
                                   clipLength=3.0, playOnAwake=True)])
              for i in range(len(INSTRUCTIONS))]
    # The sounds come first: they are switched on before the typing starts with them.
    return Obj("Instructions", children=[
        Obj("Typing_Sound", id="typing_sound",
            components=[Comp("SoundSource", clip="Typing", clipLength=0.5, loop=True)]),
        Obj("Voice_Overs", children=voices),
        Obj("Instruction_Text", id="instruction_text", components=[
            Comp("TextLabel", fontSize=24),
            Comp("AutoTypeText", instructions=INSTRUCTIONS, sound=ref("typing_sound"),
                 Sounds=[ref("voice%d" % i) for i in range(len(INSTRUCTIONS))],
                 instrctiontext=ref("instruction_text"))]),
    ])
