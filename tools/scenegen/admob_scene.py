"""The AdMob side of the ad layer in the first scene: the AdMob adapter with its units, and
the ad test panel that the ad layer's debug switch (the facade's DebugMode) shows.
"""
from sg import Obj, Comp, ref, call

ADMOB_ID = "admob_manager"

# Unit ids of the app (the facade runs with TestMode off, so these are the ones requested).
APP_ID = "ca-app-pub-1111111111111111~2222222222"
INTERSTITIALS = ["ca-app-pub-1111111111111111/1000000001"]
REWARDED = ["ca-app-pub-1111111111111111/2000000001"]
REWARDED_INTERSTITIALS = ["ca-app-pub-1111111111111111/3000000001"]
APP_OPEN = ["ca-app-pub-1111111111111111/4000000001"]
# The IP-geolocation service of the region check (GET <host>/country/); the command line
# and the environment may name another.
GEOLOCATION_HOST = "https://ipapi.co"
# Banners: (id, position, size) in the adapter's enumerations (positions: 0 top, 1 bottom;
# sizes: 0 banner, 4 adaptive). Only the test panel shows them.
BANNERS = [
    ("ca-app-pub-1111111111111111/5000000001", 1, 0),
    ("ca-app-pub-1111111111111111/5000000002", 0, 4),
]

# The test panel's buttons: (name, operation, argument).
TEST_BUTTONS = [
    ("ShowBanner_Admob", "ShowBanner_Admob", 0),
    ("HideBanner_Admob", "HideBanner_Admob", 0),
    ("HideBanner_All", "HideBanner_All", None),
    ("DestroyBanner_Admob", "DestroyBanner_Admob", 0),
    ("ShowInterStitial_Admob", "ShowInterStitial_Admob", None),
    ("ShowInterStitialLoading_Admob", "ShowInterStitialLoading_Admob", None),
    ("ShowRewarded_Admob", "ShowRewarded_Admob", None),
    ("ShowRewardedLoading_Admob", "ShowRewardedLoading_Admob", None),
    ("ShowRewardedInterstitial_Admob", "ShowRewardedInterstitial_Admob", None),
    ("ShowRewardedInterstitialLoading_Admob", "ShowRewardedInterstitialLoading_Admob", None),
    ("ShowInterStitial_All", "ShowInterStitial_All", None),
    ("ShowInterStitial_Loading_All", "ShowInterStitial_Loading_All", None),
    ("ShowRewarded_All", "ShowRewarded_All", None),
    ("ShowRewardedAd_Loading_All", "ShowRewardedAd_Loading_All", None),
    ("ShowBanner_MAX", "ShowBanner_MAX", 0),
    ("HideBanner_MAX", "HideBanner_MAX", 0),
    ("ShowInterStitial_MAX", "ShowInterStitial_MAX", None),
    ("ShowInterStitial_Loading_MAX", "ShowInterStitial_Loading_MAX", None),
    ("ShowRewarded_MAX", "ShowRewarded_MAX", None),
    ("ShowRewardedLoading_Max", "ShowRewardedLoading_Max", None),
    ("ShowDebugger_Max", "ShowDebugger_Max", None),
]


def _admob_manager():
    return Obj("AdmobManager", id=ADMOB_ID, components=[Comp(
        "AdmobManager",
        adsController=ref("ads_controller"),
        _UseMediation=False,
        # The app's own cookie panel would hold the game still on a first launch; the
        # network's consent flow is enough here.
        _AskCookieConsent=False,
        _ExtraErrorLogs=False,
        Android_AppId=APP_ID,
        geolocationHost=GEOLOCATION_HOST,
        StopShowingAdsOnLowEndDevices=True,
        minRamSize_GB=1,
        UseCoolDown=True,
        CoolDownTime=15.0,
        _InterstitialAdUnit=INTERSTITIALS,
        _RewardedAdUnit=REWARDED,
        _RewardedInterstitalAdUnit=REWARDED_INTERSTITIALS,
        _AppOpenAdUnit=APP_OPEN,
        _BannerAdUnit=[b[0] for b in BANNERS],
        **{"_BannerAdUnit._AdPosition": [b[1] for b in BANNERS],
           "_BannerAdUnit.adSize": [b[2] for b in BANNERS],
           "Advanced.HideAllBannersWhenFullScreenAdShown": True,
           "Advanced.OnlyHideTopBannersWhenAppOpenShown": False},
        # The MAX adapter shows the app-open ad on return; AdMob's units stay loaded for the
        # test panel and for a scene that gives AdMob the return instead.
        ShowAppOpenAtStartup=False,
        ShowAppOpenAtResume=False,
        _appOpenCooldownDuration=5.0,
    )])


def _test_panel():
    buttons = [Obj(name, components=[Comp("Button", onClick=[
        call("ad_test_panel", "Testingads." + op, arg)])]) for name, op, arg in TEST_BUTTONS]
    panel = Obj("AdTestPanel", id="ad_test_panel", active=False, components=[
        Comp("Image", picture="panel_bg"),
        Comp("Testingads", adstext=ref("ad_test_text")),
    ], children=[
        Obj("TestModeText", id="ad_test_text", components=[Comp("TextLabel", text="")]),
    ] + buttons)
    return Obj("AdTest_Canvas", components=[Comp("AdTestPanelToggle", panel=ref("ad_test_panel"))],
               children=[panel])


def admob_objects():
    """The AdMob adapter and the ad test panel, for the persistent root."""
    return [_admob_manager(), _test_panel()]
