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
    return Obj("Canvas_Services", components=[Comp("Canvas", sortOrder=90)], children=[
        Obj("NoInternet_Panel", id="no_internet", active=False,
            components=[Comp("Image", picture="panel_bg")], children=[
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
