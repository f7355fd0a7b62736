// AdmobManager: start-up, the ad request, the log line, the revenue report and the two
// pause routines. The ad kinds have files of their own.
#include "game/ads/admob_manager.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_service.h"
#include "game/ads/ads_controller.h"
#include "game/ads/analytics_ready.h"
#include "game/ads/tracking_denied.h"
#include "platform/admob/full_screen_ad.h"
#include "platform/admob/mobile_ads.h"
#include "platform/consent/consent_information.h"
#include "platform/firebase/analytics.h"
#include "platform/solarengine/solar_engine.h"

namespace game {

eng::PerEngine<eng::Event> AdmobManager::OnAdmobInitialized;

namespace {

// The network's published test units.
constexpr std::string_view kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr std::string_view kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr std::string_view kTestRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";

// Attached by CreateAdRequest to personalised requests only.
constexpr const char* kKeywords[] = {
    "gaming",        "mobile games", "action",         "adventure", "casual",
    "arcade",        "puzzle",       "entertainment",  "fun",       "3d games",
    "offline games", "free games",   "mobile gameplay"};

// Narrows the view from both ends and copies once at the end. Blanks inside the text stay, and a
// text of blanks alone comes back empty.
std::string Trim(std::string_view s) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// How one ad kind is named in the revenue reports: format goes to Firebase, solarType and custom
// go to SolarEngine.
struct RevenueRow {
    const char* format;  // "ad_format"
    int solarType;
    const char* custom;  // "Ad_Type_Format"
};

}  // namespace

// Maps the scene's size to the SDK's and also stores it in _adsize, so the method changes the unit
// it is called on.
plat::admob::AdSize _bannerAd::_AdSize() {
    using plat::admob::AdSize;
    switch (adSize) {
        case BannerAdSize::MediumRectangle:
            _adsize = AdSize::MediumRectangle();
            break;
        case BannerAdSize::IABBanner:
            _adsize = AdSize::IABBanner();
            break;
        case BannerAdSize::Leaderboard:
            _adsize = AdSize::Leaderboard();
            break;
        case BannerAdSize::adaptiveSize:
            _adsize = AdSize::AnchoredAdaptive(AdSize::kFullWidth);
            break;
        case BannerAdSize::adaptiveCustomSize_500:
            _adsize = AdSize::AnchoredAdaptive(500);
            break;
        // A collapsible banner has the standard banner's size, and a number in the scene that
        // matches no enumerator ends here too.
        case BannerAdSize::Banner:
        case BannerAdSize::collapsible:
        default:
            _adsize = AdSize::Banner();
            break;
    }
    return _adsize;
}

// ---- Lifecycle ---------------------------------------------------------------------------

void AdmobManager::OnCreated() {
    // The region check: cached, or looked up in the background.
    if (LoadCachedCountry()) return;
    StartRoutine(CheckCountryCode());
}

void AdmobManager::OnFirstFrame() {
    Initiliazation();
}

void AdmobManager::OnDestroyed() {
    // Zero means no subscription is held. Resetting it below makes a second call do nothing, and
    // the SDK object is tested because the lookup may find none.
    if (appStateListener_) {
        if (auto* sdk = GetEngine().Find<plat::admob::MobileAds>())
            sdk->UnsubscribeAppState(appStateListener_);
        appStateListener_ = 0;
    }
}

void AdmobManager::OnAppQuit() {
    PrintStatus("Application is quitting");
}

void AdmobManager::OnAppPause(bool paused) {
    Sdk().NotifyAppState(paused ? plat::admob::AppState::Background
                                : plat::admob::AppState::Foreground);
}

// ---- Shared helpers ------------------------------------------------------------------------

AdsController* AdmobManager::Facade() const {
    if (adsController) return adsController.Get();
    return AdsController::Instance.Get();
}

plat::admob::MobileAds& AdmobManager::Sdk() const {
    return GetEngine().Get<plat::admob::MobileAds>();
}

eng::Prefs& AdmobManager::Store() const {
    return eng::PrefsOf(GetEngine());
}

// Prints only while a facade exists and its DebugMode is on, so messages sent before there is a
// facade are dropped.
void AdmobManager::PrintStatus(std::string_view text) const {
    const AdsController* facade = Facade();
    if (!facade || !facade->DebugMode) return;
    eng::Log::Info(std::string("###ADMOB### ").append(text).append(" ###ADMOB###"));
}

// Adds each comparison as 0 or 1: an ad, an empty slot and another ad give 2. It looks only at
// whether the slot is filled, not at the ad's age or state.
std::size_t AdmobManager::ReadyCount(const std::vector<AdSlot>& slots) {
    std::size_t n = 0;
    for (const AdSlot& s : slots) n += s != nullptr;
    return n;
}

// For a list of two units, 0 and 1 pass while -1 and 2 are refused. The sign is tested before the
// cast, so a negative index is never compared as a huge unsigned number.
bool AdmobManager::UnitIndex(std::size_t size, int index, std::string_view what) const {
    if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
    PrintStatus(std::string(what) + " index " + std::to_string(index) + " is out of range");
    return false;
}

// The flag lives on the facade, which is why this can be const. Without a facade the call has no
// effect.
void AdmobManager::SetAppOpenQuiet(bool on) const {
    if (AdsController* facade = Facade()) facade->_appOpenCooldownActive = on;
}

// The caller picks the event by pointer to member, so one helper serves all of the facade's
// eng::Event fields.
void AdmobManager::RaiseFacadeEvent(eng::Event AdsController::*list) const {
    if (AdsController* facade = Facade()) (facade->*list).Invoke();
}

// With minRamSize_GB at 2 the limit is 2048 MB: 2047 counts as low, 2048 does not. Both sides are
// widened before the multiplication so that a large setting cannot overflow int.
bool AdmobManager::lowDeviceSpecs() const {
    const eng::Device& device = GetEngine().Get<eng::Device>();
    return static_cast<long long>(device.memoryMb) < static_cast<long long>(minRamSize_GB) * 1024;
}

// ---- Start-up ------------------------------------------------------------------------------

void AdmobManager::Initiliazation() {
    // Comes before the consent branch, so the per-unit lists already have their sizes whichever
    // way start-up goes on.
    StartStuff();
    if (_AskCookieConsent) {
        CookieConsent();
    } else {
        StartFunctions();
    }
}

void AdmobManager::StartStuff() {
    // Both Initiliazation and StartFunctions call this. Without the guard the second call would
    // destroy the ads already held and clear the loading flags of requests still under way.
    if (startStuffLoaded) return;
    startStuffLoaded = true;
    Start_Banner();
    InitFullScreenType(_InterstitialAdUnit, kTestInterstitial, InterstitialAdId, _interstitialAd,
                       isLoadingInterstitialAd);
    InitFullScreenType(_RewardedAdUnit, kTestRewarded, RewardedAdId, _rewardedAd,
                       isLoadingRewardedAd);
    InitFullScreenType(_RewardedInterstitalAdUnit, kTestRewardedInterstitial,
                       RewardedInterstitialAdId, _rewardedInterstitialAd,
                       isLoadingRewardedInterstitialAd);
    Start_AppOpen();
}

// Sets up the three lists that run parallel to the units: index i names the same unit in ids,
// slots and busy, so they must keep equal lengths. In test mode three units get three copies of
// the same test id.
void AdmobManager::InitFullScreenType(const std::vector<_AdUnit>& units, std::string_view testId,
                                      std::vector<std::string>& ids, std::vector<AdSlot>& slots,
                                      std::vector<bool>& busy) {
    ids.clear();
    for (const _AdUnit& u : units) ids.push_back(_TestMode ? std::string(testId) : Trim(u.ANDROID));
    // Slots are shared pointers, so emptying them need not end an ad that another holder still
    // keeps. Each one is therefore destroyed explicitly first.
    for (AdSlot& ad : slots)
        if (ad) ad->Destroy();
    slots.assign(units.size(), nullptr);
    busy.assign(units.size(), false);
}

void AdmobManager::StartFunctions() {
    plat::admob::MobileAds& sdk = Sdk();
    // The component's slots and flags have no lock, so ad events are requested on the main thread.
    sdk.SetRaiseAdEventsOnMainThread(true);
    sdk.DisableCrashReporting();
    StartStuff();
    InitiliazeStuff();
    StartRoutine(ShowAppOpenAtStart());
}

void AdmobManager::InitiliazeStuff() {
    // Both the setting and the memory test must hold. Returning here means the consent flow is not
    // started.
    if (StopShowingAdsOnLowEndDevices && lowDeviceSpecs()) return;
    Start_UserConsent();
}

void AdmobManager::InitializeGoogleMobileAds() {
    // The flag is set only by a successful start, so a failed one can be tried again.
    if (_isInitialized) return;
    // The SDK may answer after this component is gone. The callback holds a Ref and checks it
    // instead of capturing a bare this.
    eng::Ref<AdmobManager> self(this);
    Sdk().Initialize([self](std::optional<plat::admob::InitializationStatus> status) {
        if (AdmobManager* m = self.Get()) m->OnInitialized(status);
    });
}

void AdmobManager::OnInitialized(const std::optional<plat::admob::InitializationStatus>& status) {
    // Adapter states are only logged; an adapter that is not ready does not hold up the rest.
    if (_UseMediation && status) {
        for (const auto& [name, state] : status->adapters) {
            PrintStatus(state == plat::admob::AdapterState::NotReady
                            ? "Adapter: " + name + " not ready."
                            : "Adapter: " + name + " is initialized.");
        }
    }
    if (status) {
        // Set before the event is raised, so listeners already see the manager as initialized.
        _isInitialized = true;
        OnAdmobInitialized.Invoke();
        // Applied before the preload routine starts below, so the preloads are requested under
        // this configuration.
        RequestConfigurationAfterInitialization();
        PrintStatus("Google Mobile Ads initialization complete.");
    } else {
        _isInitialized = false;
        PrintStatus("Google Mobile Ads initialization failed.");
    }
    StartRoutine(InitiliazeAdUnits());
}

void AdmobManager::RequestConfigurationAfterInitialization() {
    // Test mode leaves the SDK's request configuration untouched.
    if (_TestMode) return;
    plat::admob::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = false;
    configuration.tagForUnderAgeOfConsent = false;
    configuration.publisherFirstPartyIdEnabled = true;
    Sdk().SetRequestConfiguration(configuration);
}

// Spaces the requests out by fixed waits, whatever the loads return. Two interstitials and one
// rewarded ad are requested at about 0, 4 and 8 seconds, and the first rewarded interstitial at
// 15. The list sizes are read again after each wait.
eng::Routine AdmobManager::InitiliazeAdUnits() {
    for (std::size_t i = 0; i < _InterstitialAdUnit.size(); ++i) {
        RequestAndLoadInterstitialAd(static_cast<int>(i));
        co_await eng::WaitRealSeconds(4);
    }
    for (std::size_t i = 0; i < _RewardedAdUnit.size(); ++i) {
        RequestAndLoadRewardedAd(static_cast<int>(i));
        co_await eng::WaitRealSeconds(7);
    }
    for (std::size_t i = 0; i < _RewardedInterstitalAdUnit.size(); ++i) {
        RequestAndLoadRewarded_InterstitalAd(static_cast<int>(i));
        co_await eng::WaitRealSeconds(7);
    }
}

plat::admob::AdRequest AdmobManager::CreateAdRequest() const {
    plat::admob::AdRequest request;
    const auto& consent = GetEngine().Get<plat::consent::ConsentInformation>();
    // Both conditions are needed: tracking not denied and consent obtained. Any other consent
    // status, including one not known yet, gives a request that is not personalised.
    const bool personalised =
        !TrackingDenied() && consent.GetConsentStatus() == plat::consent::ConsentStatus::Obtained;
    if (personalised)
        for (const char* k : kKeywords) request.AddKeyword(k);
    // The value says whether to restrict, so it is the inverse of personalised: "1" asks for
    // non-personalised ads.
    const std::string flag = personalised ? "0" : "1";
    request.AddExtra("npa", flag);
    // Matches the two-letter code in either case. While the region is still unknown the code is
    // not two letters long, so the request goes out without the extra below.
    const bool us = userCountryCode.size() == 2 &&
                    (userCountryCode[0] == 'U' || userCountryCode[0] == 'u') &&
                    (userCountryCode[1] == 'S' || userCountryCode[1] == 's');
    if (us) request.AddExtra("rdp", flag);
    return request;
}

// ---- Pauses --------------------------------------------------------------------------------

eng::Routine AdmobManager::CoolDown() {
    if (std::isnan(CoolDownTime)) {
        // A pause that is not a number would stand forever: a short one that ends.
        CoolDownTime = 0.5f;
    }
    // Holds the full length for the whole pause and does not count down: with CoolDownTime at 30
    // it stays 30 until the wait ends, then drops to 0.
    CoolDownTime_Temp = CoolDownTime;
    co_await eng::WaitRealSeconds(CoolDownTime);
    CoolDownTime_Temp = 0;
}

eng::Routine AdmobManager::AppOpenCooldown() {
    // Raised before the first wait, so the quiet period holds from the moment the routine runs.
    SetAppOpenQuiet(true);
    // NaN needs its own test because NaN < 0 is false. The replacement is written back to the
    // field, and a duration of 0 is kept as it is.
    if (std::isnan(_appOpenCooldownDuration) || _appOpenCooldownDuration < 0)
        _appOpenCooldownDuration = 5;
    co_await eng::WaitRealSeconds(_appOpenCooldownDuration);
    SetAppOpenQuiet(false);
    // Drops the routine's own handle once the flag is down. A routine stopped during the wait gets
    // to neither line, so the code that stops it has to deal with the flag.
    _cooldownRoutine = {};
}

// ---- Revenue -------------------------------------------------------------------------------

void AdmobManager::OnAdPaid(const std::optional<plat::admob::AdValue>& value,
                            const std::string& unitId, Format format) const {
    // Indexed by the Format value, so the rows must stay in the enum's order and a new format
    // needs a row. RewardedInterstitial is 3 and picks the fourth row, whose solarType is 4.
    static constexpr RevenueRow kRows[] = {
        {"Banner", 1, "Banner"},        {"Interstitial Ad", 2, "Interstitial"},
        {"Rewarded Ad", 3, "Rewarded"}, {"RewardedInterstitial Ad", 4, "Rewarded_Interstitial"},
        {"Appopen Ad", 5, "AppOpen"},
    };
    if (!value) {
        PrintStatus("AdValue is null in OnAdPaid callback.");
        return;
    }
    const RevenueRow& row = kRows[static_cast<int>(format)];
    // Micros are millionths of a currency unit: 2500 is 0.0025, the value Firebase gets below.
    const double amount = static_cast<double>(value->valueMicros);
    // Only the Firebase events depend on this check; the SolarEngine report below is sent either
    // way.
    if (AnalyticsReady(GetEngine())) {
        auto& analytics = GetEngine().Get<plat::FirebaseAnalytics>();
        analytics.LogEvent("ad_impression");
        analytics.LogEvent("ad_impression",
                           {{"ad_platform", eng::Value(std::string("AdMob"))},
                            {"ad_source", eng::Value(std::string("AdMob"))},
                            {"ad_unit_name", eng::Value(unitId)},
                            {"ad_format", eng::Value(std::string(row.format))},
                            {"value", eng::Value(static_cast<float>(amount / 1'000'000.0))},
                            {"currency", eng::Value(value->currencyCode)}});
    }
    plat::SolarAdImpression report;
    report.adNetworkPlatform = "ADMOB";
    report.mediationPlatform = _UseMediation ? "ADMOB Mediation" : "ADMOB NoN Mediation";
    report.adNetworkAppID = Android_AppId;
    report.adNetworkADID = unitId;
    report.adType = row.solarType;
    // Revenue per thousand impressions: micros / 1,000,000 * 1,000, which is micros / 1,000. For
    // 2500 micros that is 2.5.
    report.ecpm = amount / 1'000.0;
    report.currency = value->currencyCode;
    report.rendered = true;
    report.customProperties = {{"Ad_Type_Format", eng::Value(std::string(row.custom))}};
    GetEngine().Get<plat::SolarEngine>().TrackAdImpression(report);
}

// Has a switch of its own and writes straight to the log, so these lines appear even when
// DebugMode is off.
void AdmobManager::ExtraErrorLogs(const plat::admob::LoadError& error) const {
    if (!_ExtraErrorLogs) return;
    eng::Log::Info("Load error string: " + error.ToString());
    eng::Log::Info("Response info: " + error.ResponseInfoText());
}

}  // namespace game
