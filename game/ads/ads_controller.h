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
// Requests go to the first network of adPriority that has an ad ready. Without network
// adapters nothing is ever ready: requests log (with DebugMode) and return.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace game {

class AdmobManager;
class MaxMediation;

// The app's own cookie-consent panel, driven by the AdMob adapter.
struct _cookieConsent {
    eng::Ref<eng::SceneObject> consentPanel;
    eng::Ref<eng::Button> yesButton;
    eng::Ref<eng::Button> noButton;
};

enum class AdNetwork : std::int32_t { AdMob = 0, Max = 1 };

class AdsController : public eng::Component {
  public:
    using Callback = std::function<void()>;

    static eng::Ref<AdsController> Instance;

    // Scene-editor fields, in declaration order.
    bool TestMode = true;
    bool DebugMode = false;
    bool CheckInternetConnectivity = false;
    bool _appOpenCooldownActive = false;
    eng::Ref<AdmobManager> _admobManager;
    eng::Ref<MaxMediation> _maxMediation;
    std::vector<int> adPriority;  // AdNetwork values, asked in order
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

    void OnCreated() override;

    // Told of every request game code makes ("ShowBannerAd_Max 0", ...): the runner's
    // timeline and tests listen here. Not a scene field.
    std::function<void(std::string_view request)> requestObserver;

    // Game-code contract.
    void HideAllBanners_Max();
    void ShowBannerAd_Max(int index);
    void ShowInterstitialAd_Loading_All(int index);
    void ShowRewardedAd_All(int index, Callback reward);
    void ShowRewardedAd_All(int index, Callback reward, Callback failed);

    // All networks, immediate.
    void ShowInterstitialAd_All(int index);

    // Per network.
    void HideBannerAd_Max(int index);
    void ShowInterstitialAd_Max(int index);
    void ShowRewardedAd_Max(int index, Callback reward, Callback failed = {});
    void ShowInterstitialAd_Admob(int index);
    void ShowRewardedAd_Admob(int index, Callback reward, Callback failed = {});

    // Inner steps the public operations forward to.
    void ShowBanner_Max(int index);
    void HideBanner_Max(int index);
    void ShowInterstitial_Max(int index);
    void ShowRewarded_Max(int index, Callback reward, Callback failed);
    void ShowInterstitial_Admob(int index);
    void ShowRewarded_Admob(int index, Callback reward, Callback failed);

    // Other.
    void scenechange();
    void PrintStatus(std::string_view text, bool errorLog = false) const;
    void SetDefaultLoadingValues();

    // Readiness, as the network choice asks it.
    bool MaxInterstitialReady(int index) const;
    bool MaxRewardedReady(int index) const;
    bool AdmobInterstitialReady(int index) const;
    bool AdmobRewardedReady(int index) const;

  private:
    void Told(std::string_view request, int index = -1) const;
    // The loading countdown that precedes a full-screen ad, then the ad itself.
    void RunLoadingThen(Callback show);

    // Overlay settings in force for the next full-screen ad.
    bool showLoadingBar_ = false;
    bool showWhenLoaded_ = false;
    bool showBackground_ = true;
    bool pauseTimeScale_ = true;
    bool pauseAudioListener_ = true;
};

}  // namespace game
