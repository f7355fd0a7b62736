#pragma once
// MaxMediation: the adapter between the ad facade and the AppLovin MAX SDK.
//
// First frame: the per-kind set-ups (banners, interstitials, rewarded, app open: ids and
// per-unit flags), the low-memory gate (a device below minRamSize_GB never starts the SDK
// and every operation refuses), then the SDK start. When it answers, every full-screen unit
// is asked to load and the banner views are created (loads come with the first show).
//
// Full-screen cycle of a unit: load -> loaded -> show (the facade asks) -> displayed ->
// hidden or display failure -> reloaded at once. A failed load is retried after 1, 2, 4, 8,
// 8, ... seconds (consecutive failures of that unit). Interstitials keep a pause of
// CoolDownTime after each close (with UseCoolDown); app-open ads keep the quiet period the
// facade shares with AdMob. A rewarded ad gives its reward once (even when the SDK reports it
// after the close), and calls `failed` once when it closed without one by then or failed to
// display. App open at start-up and on return from the background.
//
// Banners (max_mediation_banners.cpp) are hidden while a full-screen ad is on screen and
// shown again after it; every paid impression is reported (max_mediation_revenue.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"
#include "platform/max/max_sdk.h"

namespace game {

class AdsController;

class MaxMediation : public eng::Component {
  public:
    using Callback = std::function<void()>;

    // Unit entries as the scene editor fills them; Android reads ANDROID.
    struct _InterstitialAd {
        std::string ANDROID;
        std::string IOS;
    };
    struct _RewardedAd {
        std::string ANDROID;
        std::string IOS;
    };
    struct _AppOpenAd {
        std::string ANDROID;
        std::string IOS;
    };
    enum class _bannerPosition : std::int32_t {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };
    enum class BannerSize : std::int32_t { Banner = 0, Adaptive = 1, MediumRectangle = 2 };
    struct _bannerAd {
        std::string ANDROID;
        std::string IOS;
        _bannerPosition AdPosition = _bannerPosition::TopCenter;
        BannerSize bannerSize = BannerSize::Banner;
        plat::MaxAdViewPosition _banner_position = plat::MaxAdViewPosition::TopLeft;
        // The SDK position named like AdPosition, for banner and adaptive units (MREC units
        // for adviewPosition); other sizes keep the last one.
        plat::MaxAdViewPosition bannerPosition();
        plat::MaxAdViewPosition adviewPosition();
    };
    struct ShowInterstitialOptions {
        bool ShowInterstitialInStart = true;
        bool ShowAtBackgroundForeground = true;
    };
    // Declared for the record; the impression report sends its own integer codes.
    enum class AdType : std::int32_t {
        RewardedVideo = 0,
        Splash = 1,
        Interstitial = 2,
        FullscreenVideo = 3,
        Banner = 4,
        Native = 5,
        NativeVideo = 6,
        BannerMPU = 7,
        InstreamVideo = 8,
        MREC = 9,
        Other = 10,
    };

    static constexpr std::string_view kTestInterstitialId = "MAX-ANDROID-INTERSTITIAL";
    static constexpr std::string_view kTestRewardedId = "MAX-ANDROID-REWARDED";
    static constexpr std::string_view kTestAppOpenId = "MAX-ANDROID-APPOPEN";
    static constexpr std::string_view kTestBannerId = "MAX-ANDROID-BANNER";

    // Scene-editor fields and state, in declaration order.
    eng::Ref<AdsController> adsController;
    bool _isInitialized = false;
    eng::Event OnMaxInitialized;  // raised once when the SDK start-up completes
    bool _TestMode = false;
    eng::Event FullScreenAd_Shown;
    eng::Event FullScreenAd_Closed;
    bool StopShowingAdsOnLowEndDevices = false;
    int minRamSize_GB = 1;
    float deviceRam = 0;  // megabytes
    bool lowRam = false;

    // Banners.
    std::vector<bool> _bannerLoaded;
    std::vector<bool> _bannerShowing;
    std::vector<bool> _bannerShowingForAllADs;
    std::vector<std::string> _BannerAdId;
    std::vector<_bannerAd> _BannerAdUnit;

    // Interstitials.
    std::vector<std::string> InterstitialAdUnitId;
    bool UseCoolDown = false;
    float CoolDownTime = 0;
    float CoolDownTime_Temp = 0;
    std::vector<_InterstitialAd> _InterstitialAdUnit;
    std::vector<bool> isShowingInterstitial;
    std::vector<bool> isInterstitialAdReady;
    std::vector<int> interstitialAdAttempt;

    // Rewarded ads.
    std::vector<std::string> RewardedAdUnitId;
    std::vector<_RewardedAd> _RewardedAdUnit;
    std::vector<int> rewardedAdAttempt;
    std::vector<bool> isShowingRewarded;
    std::vector<bool> isRewardedAdReady;

    // App-open ads.
    std::vector<bool> isShowingAppOpen;
    bool ShowAppOpenAtStartup = false;
    bool ShowAppOpenAtResume = false;
    float _appOpenCooldownDuration = 5.0f;
    bool ShowInterstitialInsteadOfAppOpen = false;
    ShowInterstitialOptions interstitialOptions;
    std::vector<bool> isLoadingAppopenAd;
    std::vector<bool> isAppOpenAdReady;
    std::vector<std::string> AppOpenAdUnitId;
    std::vector<_AppOpenAd> _AppOpenAdUnit;
    std::vector<int> AppOpenAdAttempt;

    Callback _reward;
    Callback _failed;
    bool rewardGiven = false;
    bool paused = false;
    eng::RoutineHandle _cooldownRoutine;
    bool BannerEventAssigned = false;
    bool MrecEventAssigned = false;

    // Lifecycle.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnAppPause(bool pauseStatus) override;

    // Start-up.
    void StartStuff();
    void InitiliazeStuff();
    void Initialized_SDK();
    void SetInterstitialAdUnitId();
    void SetRewardedAdUnitId();
    void SetAppOpenAdUnitId();
    void SetBannerAdUnitId();

    // Interstitials.
    void InitializeInterstitialAds(int index);
    void LoadInterstitial(int index);
    void ShowInterstitialAd(int index);
    void RetryInterstitialAdLoad(int index);
    eng::Routine CoolDown();

    // Rewarded ads.
    void InitializeRewardedAds(int index);
    void LoadRewardedAd(int index);
    void ShowRewardedAd(int index, Callback reward, Callback failed);
    void RetryRewardedAdLoad(int index);

    // App-open ads.
    void InitializeAppOpenAds(int index);
    void LoadAppOpen(int index);
    void ShowAppOpenAdIfAvailable(int index);
    void RetryAppOpenAdLoad(int index);
    void StartAppOpenCooldown();
    eng::Routine AppOpenCooldown();

    bool AnyFullScreenAdShowing_Max() const;
    // Readiness as the SDK answers it for a unit (false outside the list or before start-up).
    bool InterstitialReady(int index) const;
    bool RewardedReady(int index) const;

    // Banners.
    void InitializeBannerAds(int index);
    void Load_BannerAd(int index);
    void Show_BannerAd(int index);
    void Hide_BannerAd(int index);
    void Hide_BannerAdForADs(int index);
    void Destroy_BannerAd(int index);
    bool CanShowBanner(int index);
    void HideActiveBanners();
    void ShowActiveBanners();
    void ShowDebugMediation();

    // Test hooks.
    void Test_ShowRewardedAd();
    void REWARD();
    void FAILED();

    void PrintStatus(std::string_view text, bool errorLog = false) const;

    // The back-off before retrying a failed load after `attempt` consecutive failures.
    static double RetryDelay(int attempt);

  private:
    // SDK event handlers.
    void OnInterstitialLoadedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& id, const plat::MaxErrorInfo& error);
    void OnInterstitialDisplayedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnInterstitialDisplayFailedEvent(const std::string& id, const plat::MaxErrorInfo& error,
                                          const plat::MaxAdInfo& info);
    void OnInterstitialHiddenEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& id, const plat::MaxErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnRewardedAdDisplayFailedEvent(const std::string& id, const plat::MaxErrorInfo& error,
                                        const plat::MaxAdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& id, const plat::MaxReward& reward,
                                         const plat::MaxAdInfo& info);
    void OnAppOpenLoadedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnAppOpenLoadFailedEvent(const std::string& id, const plat::MaxErrorInfo& error);
    void OnAppOpenDisplayedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnAppOpenDisplayFailedEvent(const std::string& id, const plat::MaxErrorInfo& error,
                                     const plat::MaxAdInfo& info);
    void OnAppOpenHiddenEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnBannerLoadedEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnBannerFailedtoLoadEvent(const std::string& id, const plat::MaxErrorInfo& error);

    // Revenue (max_mediation_revenue.cpp).
    void OnBannerAdRevenuePaidEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnMrecAdRevenuePaidEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& id, const plat::MaxAdInfo& info);
    void OnAppOpenRevenuePaidEvent(const std::string& id, const plat::MaxAdInfo& info);
    void ReportRevenue(std::string_view line, const plat::MaxAdInfo& info, int code);

  public:
    void solarEvent(const plat::MaxAdInfo* info, int AdType);
    eng::Routine SendImpressionData(plat::MaxAdInfo info, int AdType);

  private:
    // The rewarded ad last shown: Open on screen; Closed without its reward (`failed` ran, a
    // reward reported late still pays); Rewarded or DisplayFailed end it for good.
    enum class RewardOutcome : std::uint8_t { None, Open, Closed, Rewarded, DisplayFailed };

    plat::MaxSdk& Sdk() const;
    // A number as the log lines write it: the shortest text that reads back the same (2.5, 15).
    static std::string NumberText(float value);
    bool ValidIndex(std::size_t size, int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    }
    void SetAppOpenCooldownFlag(bool on) const;
    void RegisterHandlers(plat::adsim::AdKind kind);
    void RemoveHandlers();
    void Subscribe();
    void Unsubscribe();
    void ScheduleRetry(plat::adsim::AdKind kind, int index, std::vector<int>& attempts);
    void GiveReward();
    void FailRewarded(RewardOutcome outcome);

    RewardOutcome rewardOutcome_ = RewardOutcome::None;
    bool handlersOn_[plat::adsim::kAdKindCount] = {};
    std::vector<std::function<void()>> sdkRemovers_;  // take the handlers off the SDK
    eng::ListenerId shownListener_ = 0, closedListener_ = 0;
    bool sdkInitListening_ = false;
};

}  // namespace game
