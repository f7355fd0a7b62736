"""The ad layer's persistent objects in the first scene: the facade with its loading overlay,
black backdrop and cookie-consent panel (its no-internet panel is the connectivity
service's), and the MAX adapter with the units the game uses (interstitial 0, rewarded 0,
app open 0; banners 0, 1 and 2).
"""
from sg import Obj, Comp, ref

# adPriority: MAX first, then AdMob (AdNetwork values).
MAX, ADMOB = 1, 0

# Banner units: (id, position, size). Positions and sizes are the adapter's enumerations.
TOP_CENTER, CENTERED, BOTTOM_CENTER = 1, 3, 7
BANNER, ADAPTIVE, MREC = 0, 1, 2
BANNERS = [
    ("max-banner-bottom", BOTTOM_CENTER, BANNER),   # every screen
    ("max-banner-top", TOP_CENTER, ADAPTIVE),       # the menu
    ("max-mrec-center", CENTERED, MREC),            # outcome panels, loading into gameplay
]


def _image(name, id, picture, active=False, children=None):
    return Obj(name, id=id, active=active, components=[Comp("Image", picture=picture)],
               children=children)


def _overlay():
    return Obj("Ads_Canvas", children=[
        _image("BlackBackgroundImageForBanners", "ads_black", "black"),
        _image("FullScreenBackGround", "ads_background", "loading_background"),
        _image("Timer_Panel", "ads_timer_panel", "panel_bg", children=[
            Obj("LoadingType_Integer", id="ads_type_integer", children=[
                Obj("CountdownDisplay", id="ads_countdown",
                    components=[Comp("TextLabel", text="3")]),
            ]),
            Obj("LoadingType_Bar", id="ads_type_bar", active=False, children=[
                Obj("Loading_Bar", id="ads_bar", components=[Comp("Slider")]),
            ]),
            Obj("Loading_Text", components=[Comp("TextLabel", text="Loading Ad")]),
        ]),
        _image("CookieConsent_Panel", "ads_cookie_panel", "panel_bg", children=[
            Obj("Text", components=[Comp("TextLabel", text="We use cookies to personalise ads")]),
            Obj("Yes", id="ads_cookie_yes", components=[Comp("Button")]),
            Obj("No", id="ads_cookie_no", components=[Comp("Button")]),
        ]),
    ])


def _facade():
    return Obj("AdsController", id="ads_controller", components=[Comp(
        "AdsController",
        # Distinct unit ids per banner: test mode would give every unit the same one.
        TestMode=False,
        CheckInternetConnectivity=True,
        repeatCheck=True,
        intervalMinutes=5.0,
        # One no-internet panel for both watchers: the connectivity service's.
        panel=ref("no_internet"),
        _maxMediation=ref("max_mediation"),
        _admobManager=ref("admob_manager"),
        adPriority=[MAX, ADMOB],
        ShowLoadingBar=False,
        ShowWhenLoaded=False,
        ShowBackground=True,
        PauseTimeScale=True,
        PauseAudioListerner=False,
        _CountdownTime=3,
        _Timer_Panel=ref("ads_timer_panel"),
        _FullScreenBackGround=ref("ads_background"),
        _CountdownDisplay=ref("ads_countdown"),
        LoadingType_Integer=ref("ads_type_integer"),
        LoadingType_Bar=ref("ads_type_bar"),
        Loading_Bar=ref("ads_bar"),
        BlackBackgroundImageForBanners=ref("ads_black"),
        **{"_CookieConsent.consentPanel": ref("ads_cookie_panel"),
           "_CookieConsent.yesButton": ref("ads_cookie_yes"),
           "_CookieConsent.noButton": ref("ads_cookie_no")},
    )], children=[_overlay()])


def _max_mediation():
    return Obj("MaxMediation", id="max_mediation", components=[Comp(
        "MaxMediation",
        adsController=ref("ads_controller"),
        StopShowingAdsOnLowEndDevices=True,
        minRamSize_GB=1,
        UseCoolDown=True,
        CoolDownTime=15.0,
        _InterstitialAdUnit=["max-inter-main"],
        _RewardedAdUnit=["max-rewarded-main"],
        _AppOpenAdUnit=["max-appopen-main"],
        _BannerAdUnit=[b[0] for b in BANNERS],
        **{"_BannerAdUnit.AdPosition": [b[1] for b in BANNERS],
           "_BannerAdUnit.bannerSize": [b[2] for b in BANNERS]},
        # App open when the player comes back to the game; not over the splash.
        ShowAppOpenAtStartup=False,
        ShowAppOpenAtResume=True,
        _appOpenCooldownDuration=5.0,
    )])


def ads_objects():
    """The facade and the MAX adapter, for the persistent root."""
    return [_facade(), _max_mediation()]
