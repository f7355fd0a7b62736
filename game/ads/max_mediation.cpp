// MaxMediation: lifecycle, start-up, the app-open quiet period and the return from the
// background. The full-screen cycles are in max_mediation_full_screen.cpp.
#include "game/ads/max_mediation.h"

#include <cmath>

#include "engine/core/chars.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/ads/ads_controller.h"

namespace game {

namespace {

// Returns a copy of its own. " abc " gives "abc", and text of nothing but whitespace gives an
// empty string.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\v\f");
    return std::string(s.substr(first, last - first + 1));
}

// Produces one id per unit in the same order, so an index means the same unit in both lists. A
// blank id stays as an empty entry; dropping it would shift the ones after it. In test mode all
// units of a kind share one id.
template <class Unit>
void SetUpKind(const std::vector<Unit>& units, bool testMode, std::string_view testId,
               std::vector<std::string>& ids) {
    ids.clear();
    for (const Unit& u : units) ids.push_back(testMode ? std::string(testId) : Trimmed(u.ANDROID));
}

}  // namespace

plat::MaxSdk& MaxMediation::Sdk() const {
    return GetEngine().Get<plat::MaxSdk>();
}

std::string MaxMediation::NumberText(float value) {
    return eng::FloatText(value);
}

void MaxMediation::PrintStatus(std::string_view text, bool /*errorLog*/) const {
    // Falls back to the global facade when none is assigned. With no facade at all, or with
    // DebugMode off, the text is dropped.
    const AdsController* facade =
        adsController ? adsController.Get() : AdsController::Instance.Get();
    if (!facade || !facade->DebugMode) return;
    eng::Log::Info(std::string("###MaxMediation### ").append(text));
}

// Uses only the assigned facade, the same one OnAppPause asks. Without it the quiet period has no
// effect.
void MaxMediation::SetAppOpenCooldownFlag(bool on) const {
    if (AdsController* facade = adsController.Get()) facade->_appOpenCooldownActive = on;
}

// ---- Lifecycle ----

void MaxMediation::OnEnabled() {
    // The ids are kept so that OnDisabled can remove exactly these two listeners; otherwise each
    // new enabling would add another pair.
    shownListener_ = FullScreenAd_Shown.AddListener([this] { HideActiveBanners(); });
    closedListener_ = FullScreenAd_Closed.AddListener([this] { ShowActiveBanners(); });
}

void MaxMediation::OnDisabled() {
    FullScreenAd_Shown.RemoveListener(shownListener_);
    FullScreenAd_Closed.RemoveListener(closedListener_);
    shownListener_ = closedListener_ = 0;
}

void MaxMediation::OnFirstFrame() {
    // The id and flag lists must have their sizes before the SDK starts, because its start-up
    // handler indexes the flags by the number of ids.
    StartStuff();
    InitiliazeStuff();
}

// The handlers registered with the SDK capture this component, so they must be removed before it
// is gone.
void MaxMediation::OnDestroyed() {
    for (auto& remove : sdkRemovers_) remove();
    sdkRemovers_.clear();
}

// ---- Start-up ----

void MaxMediation::StartStuff() {
    SetBannerAdUnitId();
    SetInterstitialAdUnitId();
    SetRewardedAdUnitId();
    SetAppOpenAdUnitId();
}

// The flag lists get the length of the unit list, which is also the length of the id list. Calling
// this again clears all flags and attempt counts.
void MaxMediation::SetInterstitialAdUnitId() {
    SetUpKind(_InterstitialAdUnit, _TestMode, kTestInterstitialId, InterstitialAdUnitId);
    const std::size_t n = _InterstitialAdUnit.size();
    isShowingInterstitial.assign(n, false);
    isInterstitialAdReady.assign(n, false);
    interstitialAdAttempt.assign(n, 0);
}

void MaxMediation::SetRewardedAdUnitId() {
    SetUpKind(_RewardedAdUnit, _TestMode, kTestRewardedId, RewardedAdUnitId);
    const std::size_t n = _RewardedAdUnit.size();
    isShowingRewarded.assign(n, false);
    isRewardedAdReady.assign(n, false);
    rewardedAdAttempt.assign(n, 0);
}

void MaxMediation::SetAppOpenAdUnitId() {
    SetUpKind(_AppOpenAdUnit, _TestMode, kTestAppOpenId, AppOpenAdUnitId);
    const std::size_t n = _AppOpenAdUnit.size();
    isShowingAppOpen.assign(n, false);
    isLoadingAppopenAd.assign(n, false);
    isAppOpenAdReady.assign(n, false);
    AppOpenAdAttempt.assign(n, 0);
}

void MaxMediation::SetBannerAdUnitId() {
    SetUpKind(_BannerAdUnit, _TestMode, kTestBannerId, _BannerAdId);
    const std::size_t n = _BannerAdUnit.size();
    _bannerLoaded.assign(n, false);
    _bannerShowing.assign(n, false);
    _bannerShowingForAllADs.assign(n, false);
}

void MaxMediation::InitiliazeStuff() {
    deviceRam = static_cast<float>(GetEngine().Get<eng::Device>().memoryMb);
    // The limit is in gigabytes and the device reports megabytes: a limit of 2 becomes 2048, so
    // 2048 MB passes and 2047 does not. Below the limit the SDK is not started here, and lowRam
    // records why.
    if (StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize_GB) * 1024.f) {
        lowRam = true;
        return;
    }
    Initialized_SDK();
}

void MaxMediation::Initialized_SDK() {
    if (_isInitialized) return;
    plat::MaxSdk& sdk = Sdk();
    sdk.SetDoNotSell(false);
    // Start-up may be requested again before the first one has finished. The SDK is then called
    // again, but the handler is added only once.
    if (!sdkInitListening_) {
        sdkInitListening_ = true;
        // Whatever the configuration says, the units are set up: a failed start-up shows in
        // their loads, which fail and are retried.
        const auto id = sdk.OnSdkInitializedEvent.Add([this](plat::MaxSdkConfiguration) {
            // The event can arrive more than once; a second run would clear the flags of ads
            // already loaded or on screen.
            if (_isInitialized) return;
            PrintStatus("MAX SDK Initialized");
            for (std::size_t i = 0; i < AppOpenAdUnitId.size(); ++i) {
                isAppOpenAdReady[i] = isShowingAppOpen[i] = false;
                InitializeAppOpenAds(static_cast<int>(i));
            }
            for (std::size_t i = 0; i < InterstitialAdUnitId.size(); ++i) {
                isInterstitialAdReady[i] = isShowingInterstitial[i] = false;
                InitializeInterstitialAds(static_cast<int>(i));
            }
            for (std::size_t i = 0; i < RewardedAdUnitId.size(); ++i) {
                isRewardedAdReady[i] = isShowingRewarded[i] = false;
                rewardedAdAttempt[i] = 0;
                InitializeRewardedAds(static_cast<int>(i));
            }
            for (std::size_t i = 0; i < _BannerAdId.size(); ++i) {
                _bannerLoaded[i] = _bannerShowing[i] = _bannerShowingForAllADs[i] = false;
                InitializeBannerAds(static_cast<int>(i));
            }
            // Listeners run while _isInitialized is still false, so one that calls code testing
            // that flag is treated as before start-up.
            OnMaxInitialized.Invoke();
            _isInitialized = true;
        });
        // Kept for OnDestroyed, which runs the stored removers without needing to know which event
        // each belongs to.
        sdkRemovers_.push_back([&sdk, id] { sdk.OnSdkInitializedEvent.Remove(id); });
    }
    sdk.InitializeSdk();
}

// ---- The app-open quiet period ----

void MaxMediation::StartAppOpenCooldown() {
    // The old timer must be stopped first, or it would end the new period early. With a duration
    // of 5, a second start at 3 s keeps the flag on until 8 s instead of 5 s.
    if (_cooldownRoutine) StopRoutine(_cooldownRoutine);
    _cooldownRoutine = StartRoutine(AppOpenCooldown());
}

eng::Routine MaxMediation::AppOpenCooldown() {
    SetAppOpenCooldownFlag(true);
    // Written as a negation so that NaN is caught as well as negative values: -1 and NaN both
    // become 5, while 0 is kept. The corrected value stays in the field.
    if (!(_appOpenCooldownDuration >= 0)) _appOpenCooldownDuration = 5;
    co_await eng::WaitRealSeconds(_appOpenCooldownDuration);
    SetAppOpenCooldownFlag(false);
    // Clears the handle so that the next start does not try to stop a routine that has already
    // ended.
    _cooldownRoutine = {};
}

// ---- Return from the background ----

void MaxMediation::OnAppPause(bool pauseStatus) {
    // Nothing here sets paused back to false, so it means that a first call has been seen, not
    // that the app is paused now. A resume with no pause before it, as at launch, is swallowed
    // once; after that each resume goes on to the checks below.
    if (pauseStatus || !paused) {
        paused = true;
        return;
    }
    if (adsController && adsController->_appOpenCooldownActive) {
        PrintStatus("App open cooldown active, skipping app open ad");
        return;
    }
    if (!ShowAppOpenAtResume) {
        PrintStatus("ShowAppOpenAtResume is FALSE");
        return;
    }
    // The list is tested before its first entry is read. If either option is off or unit 0 has a
    // blank id, the app-open ad is used instead.
    if (ShowInterstitialInsteadOfAppOpen && interstitialOptions.ShowAtBackgroundForeground &&
        !InterstitialAdUnitId.empty() && !InterstitialAdUnitId[0].empty()) {
        // Once this branch is taken there is no way back to the app-open ad, even if the
        // interstitial is not loaded.
        ShowInterstitialAd(0);
        return;
    }
    ShowAppOpenAdIfAvailable(0);
}

// Covers the three full-screen kinds across all their units; banners do not count.
bool MaxMediation::AnyFullScreenAdShowing_Max() const {
    for (bool b : isShowingInterstitial)
        if (b) return true;
    for (bool b : isShowingRewarded)
        if (b) return true;
    for (bool b : isShowingAppOpen)
        if (b) return true;
    return false;
}

// ---- Test hooks ----

void MaxMediation::Test_ShowRewardedAd() {
    // On a low-memory device InitiliazeStuff returned before starting the SDK, so there is nothing
    // to show.
    if (lowRam) {
        PrintStatus("Cant Load Interstitial Max LowRAM");
        return;
    }
    ShowRewardedAd(
        0, [this] { REWARD(); }, [this] { FAILED(); });
}

void MaxMediation::REWARD() {
    PrintStatus("MAX REWARD");
}

void MaxMediation::FAILED() {
    PrintStatus("MAX FAILED REWARD");
}

}  // namespace game
