#pragma once
// AdsController: the one entry point through which game code reaches the ad layer. The
// first facade is kept for the whole process (a top-level one marks itself persistent);
// a copy that arrives with a later scene destroys its own object.
//
// Game code uses four operations, always through Instance and only when it is set:
//   HideAllBanners_Max()                      every MAX banner unit hidden
//   ShowBannerAd_Max(index)                   banner unit 0, 1 or 2 shown (or loaded)
//   ShowInterstitialAd_Loading_All(index)     interstitial behind the loading countdown
//   ShowRewardedAd_All(index, reward)         reward runs only when the user earned it
//
// Families: `_All` operations ask the networks in adPriority order and hand the request to
// the first with an ad ready; `_Admob` and `_Max` go to one adapter; `_Loading_` ones run a
// countdown overlay first (ads_controller_overlay.cpp), `_Custom` ones with flags of their
// own; `_Spare` ones are the reserved third slot and do nothing. While enabled, the facade
// hides every network's banners when a full-screen ad opens and shows them again after it.
// Without adapters nothing is ever ready: requests log (with DebugMode) and return.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"

namespace eng {
class Button;
class Slider;
class TextLabel;
}  // namespace eng

namespace game {

class AdmobManager;
class MaxMediation;

enum class AdNetwork : std::int32_t { AdMob = 0, Max = 1 };

// The connectivity check's settings.
struct internetCheck {
    bool repeatCheck = false;
    float intervalMinutes = 5;
    eng::Ref<eng::SceneObject> panel;  // the no-internet panel
};

// The loading overlay's settings and objects.
struct _loadingAdStuff {
    bool ShowLoadingBar = false;
    bool ShowWhenLoaded = false;
    bool ShowBackground = true;
    bool PauseTimeScale = true;
    bool PauseAudioListerner = false;
    int _CountdownTime = 3;
    eng::Ref<eng::SceneObject> _Timer_Panel;
    eng::Ref<eng::SceneObject> _FullScreenBackGround;
    eng::Ref<eng::TextLabel> _CountdownDisplay;
    eng::Ref<eng::SceneObject> LoadingType_Integer;
    eng::Ref<eng::SceneObject> LoadingType_Bar;
    eng::Ref<eng::Slider> Loading_Bar;
    eng::Ref<eng::SceneObject> BlackBackgroundImageForBanners;
};

// The app's own cookie-consent panel (driven by the AdMob adapter's consent step).
struct _cookieConsent {
    eng::Ref<eng::SceneObject> consentPanel;
    eng::Ref<eng::Button> yesButton;
    eng::Ref<eng::Button> noButton;
};

class AdsController : public eng::Component {
  public:
    using Callback = std::function<void()>;

    static eng::PerEngine<eng::Ref<AdsController>> Instance;

    // Scene-editor fields, in declaration order.
    bool TestMode = true;
    bool DebugMode = false;
    bool CheckInternetConnectivity = false;
    internetCheck InternetCheck;
    eng::RoutineHandle loop;
    bool _appOpenCooldownActive = false;
    eng::Ref<AdmobManager> _admobManager;
    eng::Ref<MaxMediation> _maxMediation;
    std::vector<int> adPriority;  // AdNetwork values, asked in order
    _loadingAdStuff _LoadingAdStuff;
    _cookieConsent _CookieConsent;
    bool ShowLoadingBar_Defualt = false;
    bool ShowWhenLoaded_Defualt = false;
    bool ShowBackground_Defualt = true;
    bool PauseTimeScale_Defualt = true;
    bool PuaseAudioListerner_Defualt = true;
    eng::Event OnShowInterstitialAd;
    eng::Event OnShowRewardedAd;
    eng::Event OnShowRewardedInterstitialAd;
    eng::Event OnShowAppOpen;

    // Told of every request game code makes ("ShowBannerAd_Max 0", ...): the runner's
    // timeline and tests listen here. Not a scene field.
    std::function<void(std::string_view request)> requestObserver;

    // Lifecycle.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

    // ---- Game-code contract ----
    void HideAllBanners_Max();
    void ShowBannerAd_Max(int index);
    void ShowInterstitialAd_Loading_All(int index);
    void ShowRewardedAd_All(int index, Callback reward);
    void ShowRewardedAd_All(int index, Callback reward, Callback failed);

    // ---- All networks ----
    void ShowInterstitialAd_All(int index);
    void ShowInterstitialAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                               bool showbackground, bool pausetimescale);
    void ShowRewardedAd_Loading_All(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_All_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                           bool showbackground, bool pausetimescale,
                                           Callback reward, Callback failed = {});

    // ---- Banner groups ----
    void HideAllBanners_ALL();
    void HideActiveBanners_All();
    void ShowActiveBanners_All();

    // ---- AdMob ----
    void ShowBannerAd_Admob(int index);
    void HideBannerAd_Admob(int index);
    void DestroyBannerAd_Admob(int index);
    void HideAllBanners_Admob();
    void ShowInterstitialAd_Admob(int index);
    void ShowInterstitialAd_Loading_Admob(int index);
    void ShowInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar,
                                                 bool showwhenloaded, bool showbackground,
                                                 bool pausetimescale, bool pauseAudioListerner);
    void ShowRewardedAd_Admob(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Admob(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                             bool showbackground, bool pausetimescale,
                                             bool pauseAudioListerner, Callback reward,
                                             Callback failed = {});
    void ShowRewardedInterstitialAd_Admob(int index, Callback reward, Callback failed = {});
    void ShowRewardedInterstitialAd_Loading_Admob(int index, Callback reward, Callback failed = {});
    void ShowRewardedInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar,
                                                         bool showwhenloaded, bool showbackground,
                                                         bool pausetimescale, Callback reward,
                                                         Callback failed = {});

    // ---- MAX ----
    void HideBannerAd_Max(int index);
    void ShowInterstitialAd_Max(int index);
    void ShowInterstitialAd_Loading_Max(int index);
    void ShowInterstitialAd_Loading_Max_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                               bool showbackground, bool pausetimescale);
    void ShowRewardedAd_Max(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Max(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Max_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                           bool showbackground, bool pausetimescale,
                                           Callback reward, Callback failed = {});
    void ShowDebugger_Max();

    // ---- Inner operations the public ones forward to ----
    void ShowBanner_Admob(int index);
    void HideBanner_Admob(int index);
    void DestroyBanner_Admob(int index);
    void ShowInterstitial_Admob(int index);
    void ShowInterstitial_Loading_Admob(int index);
    void ShowInterstitial_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                               bool showbackground, bool pausetimescale,
                                               bool pauseAudioListerner);
    void ShowRewarded_Admob(int index, Callback reward, Callback failed);
    void ShowRewarded_Loading_Admob(int index, Callback reward, Callback failed);
    void ShowRewarded_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                           bool showbackground, bool pausetimescale,
                                           bool pauseAudioListerner, Callback reward,
                                           Callback failed);
    void ShowRewardedInterstitial_Admob(int index, Callback reward, Callback failed);
    void ShowRewardedInterstitial_Loading_Admob(int index, Callback reward, Callback failed);
    void ShowRewardedInterstitial_Loading_Admob_Custom(int index, bool showloadingbar,
                                                       bool showwhenloaded, bool showbackground,
                                                       bool pausetimescale, Callback reward,
                                                       Callback failed);
    void ShowBanner_Max(int index);
    void HideBanner_Max(int index);
    void DestroyBanner_Max(int index);
    void ShowInterstitial_Max(int index);
    void ShowInterstitial_Loading_Max(int index);
    void ShowRewarded_Max(int index, Callback reward, Callback failed);
    void ShowRewarded_Loading_Max(int index, Callback reward, Callback failed);
    void ShowRewarded_Loading_Max_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                         bool showbackground, bool pausetimescale, Callback reward,
                                         Callback failed);

    // ---- The spare network slot: no adapter; shows only restore or store the flags ----
    void ShowBannerAd_Spare(int index);
    void HideBannerAd_Spare(int index);
    void DestroyBannerAd_Spare(int index);
    void HideAllBanners_Spare();
    void ShowInterstitialAd_Spare(int index);
    void ShowInterstitialAd_Loading_Spare(int index);
    void ShowInterstitialAd_Loading_Spare_Custom(int index, bool showloadingbar,
                                                 bool showwhenloaded, bool showbackground,
                                                 bool pausetimescale, bool pauseAudioListerner);
    void ShowRewardedAd_Spare(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Spare(int index, Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Spare_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                             bool showbackground, bool pausetimescale,
                                             bool pauseAudioListerner, Callback reward,
                                             Callback failed = {});

    // ---- Test hooks ----
    void Test_ShowReward_Admob();
    void Test_ShowRewardLoading_Admob();
    void Test_ShowRewardInter_Admob();
    void Test_ShowRewardInterLoading_Admob();
    void Test_ShowReward_Max();
    void Test_ShowRewardedAd_Loading_Max();
    void Test_ShowReward_All(int index);
    void Test_ShowRewardedAd_Loading_All(int index);
    void Test_Reward();
    void Test_Reward_Max();
    void Test_Reward_All();

    // ---- Other ----
    void scenechange();
    void PrintStatus(std::string_view text, bool errorLog = false) const;

    // ---- The loading overlay and the connectivity check (ads_controller_overlay.cpp) ----
    void SetDefaultLoadingValues();
    void LoadingType();
    void Check();
    eng::Routine UpdateLoadingBar();
    eng::Routine Countdown_Admob(int index);
    eng::Routine Countdown_Admob(int index, Callback reward, Callback failed);
    eng::Routine Countdown_Admob_RewardedInterstitial(int index, Callback reward, Callback failed);
    eng::Routine Countdown_Max(int index);
    eng::Routine CountdownRewarded_Max(int index, Callback reward, Callback failed);
    eng::Routine CountdownInterstitial_All(int index);
    eng::Routine CountdownRewarded_All(int index, Callback reward, Callback failed);
    eng::Routine Repeat();

    // Readiness, as the network choice asks it.
    bool MaxInterstitialReady(int index) const;
    bool MaxRewardedReady(int index) const;
    bool AdmobInterstitialReady(int index) const;
    bool AdmobRewardedReady(int index) const;
    bool AdmobRewardedInterstitialReady(int index) const;

  private:
    // What one countdown does beyond the shared steps.
    struct CountdownPlan {
        std::function<void()> preload;
        std::function<bool()> ready;
        bool earlyEndAtStart = true;       // else the first early end is after a second
        bool keepPausedTimeScale = false;  // AdMob: a game paused before stays paused
        bool backdropOffAtEnd = true;
        std::function<void()> show;
    };
    eng::Routine RunCountdown(CountdownPlan plan);
    void StoreFlags(bool showloadingbar, bool showwhenloaded, bool showbackground,
                    bool pausetimescale);
    void Told(std::string_view request, int index = -1) const;
    void SetBackdrop(bool on) const;

    eng::ListenerId maxShown_ = 0, maxClosed_ = 0, admobShown_ = 0, admobClosed_ = 0;
    eng::Ref<MaxMediation> subscribedMax_;
    eng::Ref<AdmobManager> subscribedAdmob_;
};

}  // namespace game
