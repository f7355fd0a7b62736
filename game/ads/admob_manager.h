#pragma once
// AdmobManager: the adapter between the ad facade and the AdMob SDK. It owns every AdMob ad
// of the app: banners, interstitials, rewarded ads, rewarded interstitials and app-open ads.
//
// Start-up on the first frame: per-type set-up (ids, slots, app-open loads), the optional
// cookie-consent panel, the low-end gate, the consent flow, the SDK start, then a routine
// that preloads one ad per full-screen unit. Each unit keeps one preloaded ad; a non-empty
// slot (`_interstitialAd[i]`, `_rewardedAd[i]`, `_rewardedInterstitialAd[i]`) is what the
// facade counts as ready. A close reloads the unit at once.
//
// Shared with MAX through the facade: the app-open quiet period (`_appOpenCooldownActive`),
// set by every full-screen show and for `_appOpenCooldownDuration` after every close.
// Refused entirely on devices with less memory than `minRamSize_GB`.
//
// Files: admob_manager.cpp (start-up, ad request, revenue, the pauses), _full_screen.cpp
// (interstitials, rewarded ads, rewarded interstitials), _banner.cpp, _app_open.cpp and
// _consent.cpp (region check, cookie panel, consent flow).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"

#include "platform/admob/admob_types.h"
#include "platform/admob/banner_view.h"

namespace plat::admob {
class FullScreenAd;
class MobileAds;
}  // namespace plat::admob

namespace plat::consent {
struct FormError;
}

namespace eng {
class Prefs;
}

namespace game {

class AdsController;

// One ad unit of a full-screen type, as the scene editor fills it. Android reads ANDROID.
struct _AdUnit {
    std::string ANDROID;
    std::string IOS;
};
using _InterstitialAd = _AdUnit;
using _RewardedAd = _AdUnit;
using _RewardedInterstitalAd = _AdUnit;
using _appOpen = _AdUnit;

// The SDK's banner sizes as the scene names them.
enum class BannerAdSize : std::int32_t {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    adaptiveSize = 4,
    adaptiveCustomSize_500 = 5,
    collapsible = 6,
};

// The SDK's banner positions; 0, 2 and 3 are the top ones.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

struct _bannerAd {
    std::string ANDROID;
    std::string IOS;
    AdPosition _AdPosition = AdPosition::Bottom;
    BannerAdSize adSize = BannerAdSize::Banner;
    plat::admob::AdSize _adsize;
    // The size requested from the SDK, computed again on every read.
    plat::admob::AdSize _AdSize();
};

struct advanced {
    bool HideAllBannersWhenFullScreenAdShown = false;
    bool OnlyHideTopBannersWhenAppOpenShown = false;
};

class AdmobManager : public eng::Component {
  public:
    using Callback = std::function<void()>;
    using AdSlot = std::shared_ptr<plat::admob::FullScreenAd>;

    // Scene-editor fields and state, in declaration order.
    eng::Ref<AdsController> adsController;
    bool _UseMediation = false;
    eng::Event FullScreenAd_Shown;
    eng::Event FullScreenAd_Closed;
    bool _isInitialized = false;
    // Raised once the SDK start-up completed with a status. Nothing subscribes to it.
    static eng::PerEngine<eng::Event> OnAdmobInitialized;
    bool _AskCookieConsent = false;
    bool _ExtraErrorLogs = false;
    std::string Android_AppId;
    std::string IOS_AppId;
    bool _TestMode = true;
    bool StopShowingAdsOnLowEndDevices = false;
    int minRamSize_GB = 1;
    std::string userCountryCode;
    bool isCountryChecked = false;
    // The IP-geolocation service the region check asks (GET <host>/country/); the command
    // line and the environment may name another (plat::consent::Geolocation).
    std::string geolocationHost = "https://ipapi.co";

    // Banners.
    std::vector<std::shared_ptr<plat::admob::BannerView>> _bannerViews;
    advanced Advanced;
    std::vector<bool> _bannerLoaded;
    std::vector<bool> _bannerShowing;
    std::vector<bool> _bannerShowingForAllADs;
    std::vector<std::string> _BannerAdId;
    std::vector<_bannerAd> _BannerAdUnit;

    // Interstitials.
    std::vector<AdSlot> _interstitialAd;
    std::vector<std::string> InterstitialAdId;
    std::vector<bool> isLoadingInterstitialAd;
    bool UseCoolDown = false;
    float CoolDownTime = 0;
    float CoolDownTime_Temp = 0;
    std::vector<_InterstitialAd> _InterstitialAdUnit;

    // Rewarded ads.
    std::vector<AdSlot> _rewardedAd;
    std::vector<std::string> RewardedAdId;
    std::vector<bool> isLoadingRewardedAd;
    std::vector<_RewardedAd> _RewardedAdUnit;

    // Rewarded interstitials.
    std::vector<AdSlot> _rewardedInterstitialAd;
    std::vector<std::string> RewardedInterstitialAdId;
    std::vector<bool> isLoadingRewardedInterstitialAd;
    std::vector<_RewardedInterstitalAd> _RewardedInterstitalAdUnit;

    // App-open ads.
    static constexpr double kHour = 3600.0;
    double TIMEOUT_AppOpen = 4 * kHour;  // seconds
    double _expireTime = 0;              // on the SDK's wall clock, seconds
    bool ShowAppOpenAtStartup = false;
    bool ShowAppOpenAtResume = false;
    float _appOpenCooldownDuration = 5.0f;
    std::vector<AdSlot> _appOpenAd;
    std::vector<std::string> _AppOpenAdId;
    bool isShowingAppopen = false;
    std::vector<bool> isLoadingAppopenAd;
    std::vector<_appOpen> _AppOpenAdUnit;

    static constexpr std::string_view ConsentKey = "gad_has_consent_for_cookies";
    bool startStuffLoaded = false;
    eng::RoutineHandle _cooldownRoutine;
    eng::RoutineHandle _cooldownEnumerator;

    // Lifecycle: the region check starts when created; start-up runs on the first frame.
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnAppQuit() override;
    // The operating system's background and foreground changes reach the SDK's notifier.
    void OnAppPause(bool paused) override;

    // Start-up.
    void Initiliazation();
    void StartStuff();
    void StartFunctions();
    void InitiliazeStuff();
    bool lowDeviceSpecs() const;
    void InitializeGoogleMobileAds();
    void RequestConfigurationAfterInitialization();
    eng::Routine InitiliazeAdUnits();
    plat::admob::AdRequest CreateAdRequest() const;

    // Interstitials.
    void RequestAndLoadInterstitialAd(int index);
    void RegisterInterstitialAdHandler(int index);
    void ShowInterstitialAd(int index);
    void DestroyInterstitialAd(int index);

    // Rewarded ads.
    void RequestAndLoadRewardedAd(int index);
    void RegisterRewardedAdEventHandlers(const AdSlot& ad, int index);
    void ShowRewardedAd(int index, Callback reward, Callback failed);
    void DestroyRewardedAd(int index);

    // Rewarded interstitials.
    void RequestAndLoadRewarded_InterstitalAd(int index);
    void RegisterRewardedInterstitialEventHandlers(int index);
    void ShowRewardedInterstitalAd(int index, Callback reward, Callback failed);
    void DestroyRewarded_InterstitalAd(int index);

    // The interstitial pause and the app-open quiet period.
    eng::Routine CoolDown();
    eng::Routine AppOpenCooldown();

    // Banners.
    void Start_Banner();
    void InitializeTestBannerAdIds();
    void InitializeRealBannerAdIds();
    void InitializeBannerViews();
    void LoadAndShow_BannerAd(int index);
    void ListenToBannerAdEvents(int index);
    void Show_BannerAd(int index);
    void Hide_BannerAd(int index);
    void Destroy_BannerAd(int index);
    void HideActiveBanners();
    void HideActiveBannersForAppOpen();
    void ShowActiveBanners();

    // App-open ads.
    void Start_AppOpen();
    void InitializeTestAppOpenAdId();
    void InitializeRealAppOpenAdId();
    void LoadAppOpenAd(int index);
    void ShowAppOpenAdIfAvailable(int index);
    void DestroyAppOpenAd(int index);
    void OnAppStateChanged(plat::admob::AppState state);
    void RegisterEventHandlers(int index);
    eng::Routine ShowAppOpenAtStart();

    // Consent and region.
    eng::Routine CheckCountryCode();
    void CookieConsent();
    void OnConsentChoice(bool accepted);
    void ApplyConsent(bool accepted);
    void Start_UserConsent();
    void InitializeGoogleMobileAdsConsent();
    void GatherConsent();
    void OnConsentInfoUpdated(const std::optional<plat::consent::FormError>& error);
    void OnConsentFormHandled(const std::optional<plat::consent::FormError>& error);
    void OpenPrivacyOptions();
    void ResetConsentInformation();

    void PrintStatus(std::string_view text) const;
    // How many slots of a type hold an ad.
    static std::size_t ReadyCount(const std::vector<AdSlot>& slots);
    // The facade this adapter serves: its own reference, else the facade's instance.
    AdsController* Facade() const;

  private:
    enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
    void OnAdPaid(const std::optional<plat::admob::AdValue>& value, const std::string& unitId,
                  Format format) const;
    void ExtraErrorLogs(const plat::admob::LoadError& error) const;
    void OnInitialized(const std::optional<plat::admob::InitializationStatus>& status);
    void InitFullScreenType(const std::vector<_AdUnit>& units, std::string_view testId,
                            std::vector<std::string>& ids, std::vector<AdSlot>& slots,
                            std::vector<bool>& busy);
    // False, with a log line, when the index names no unit of a list of that size.
    bool UnitIndex(std::size_t size, int index, std::string_view what) const;
    void SetAppOpenQuiet(bool on) const;
    void RaiseFacadeEvent(eng::Event AdsController::*list) const;
    plat::admob::MobileAds& Sdk() const;
    eng::Prefs& Store() const;
    // The cached country, when the store holds a two-letter code (else it is looked up).
    bool LoadCachedCountry();

    std::uint64_t appStateListener_ = 0;
    eng::ListenerId yesListener_ = 0, noListener_ = 0;
};

}  // namespace game
