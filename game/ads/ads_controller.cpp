#include "game/ads/ads_controller.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"

namespace game {

eng::Ref<AdsController> AdsController::Instance;

void AdsController::OnCreated() {
    if (!eng::ClaimSingleton(Instance, *this)) return;
    // Below a parent the facade lives as long as that parent (the persistent services root).
    if (!GetObject().Parent()) GetEngine().MarkPersistent(GetObject());
    SetDefaultLoadingValues();
}

// ---- Game-code contract -------------------------------------------------------------

void AdsController::Told(std::string_view request, int index) const {
    if (requestObserver)
        requestObserver(std::string(request) + (index < 0 ? "" : " " + std::to_string(index)));
}

void AdsController::HideAllBanners_Max() {
    Told("HideAllBanners_Max");
    // HideBanner_Max for every unit of the MAX adapter's banner list; an unwired adapter
    // has no units.
}

void AdsController::ShowBannerAd_Max(int index) {
    Told("ShowBannerAd_Max", index);
    ShowBanner_Max(index);
}

void AdsController::ShowInterstitialAd_Loading_All(int index) {
    Told("ShowInterstitialAd_Loading_All", index);
    RunLoadingThen([self = eng::Ref<AdsController>(this), index] {
        if (self) self->ShowInterstitialAd_All(index);
    });
}

void AdsController::ShowRewardedAd_All(int index, Callback reward) {
    ShowRewardedAd_All(index, std::move(reward), nullptr);
}

void AdsController::ShowRewardedAd_All(int index, Callback reward, Callback failed) {
    Told("ShowRewardedAd_All", index);
    SetDefaultLoadingValues();
    for (int network : adPriority) {
        if (network == static_cast<int>(AdNetwork::Max) && MaxRewardedReady(index)) {
            ShowRewardedAd_Max(index, std::move(reward), std::move(failed));
            return;
        }
        if (network == static_cast<int>(AdNetwork::AdMob) && AdmobRewardedReady(index)) {
            ShowRewardedAd_Admob(index, std::move(reward), std::move(failed));
            return;
        }
    }
    PrintStatus("No Rewarded Ad Available");
    if (failed) failed();
}

// ---- All networks -------------------------------------------------------------------

void AdsController::ShowInterstitialAd_All(int index) {
    SetDefaultLoadingValues();
    for (int network : adPriority) {
        if (network == static_cast<int>(AdNetwork::Max) && MaxInterstitialReady(index)) {
            ShowInterstitial_Max(index);
            return;
        }
        if (network == static_cast<int>(AdNetwork::AdMob) && AdmobInterstitialReady(index)) {
            ShowInterstitialAd_Admob(index);
            return;
        }
    }
    PrintStatus("No Ad Network is available");
}

// ---- Per network ----------------------------------------------------------------------

void AdsController::HideBannerAd_Max(int index) {
    HideBanner_Max(index);
}

void AdsController::ShowInterstitialAd_Max(int index) {
    ShowInterstitial_Max(index);
}

void AdsController::ShowRewardedAd_Max(int index, Callback reward, Callback failed) {
    ShowRewarded_Max(index, std::move(reward), std::move(failed));
}

void AdsController::ShowInterstitialAd_Admob(int index) {
    ShowInterstitial_Admob(index);
}

void AdsController::ShowRewardedAd_Admob(int index, Callback reward, Callback failed) {
    ShowRewarded_Admob(index, std::move(reward), std::move(failed));
}

// The banner steps skip an adapter that is not wired.
void AdsController::ShowBanner_Max(int /*index*/) {}

void AdsController::HideBanner_Max(int /*index*/) {}

void AdsController::ShowInterstitial_Max(int /*index*/) {
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
}

void AdsController::ShowRewarded_Max(int /*index*/, Callback /*reward*/, Callback /*failed*/) {
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
}

void AdsController::ShowInterstitial_Admob(int /*index*/) {
    SetDefaultLoadingValues();
}

void AdsController::ShowRewarded_Admob(int /*index*/, Callback /*reward*/, Callback failed) {
    SetDefaultLoadingValues();
    // An unwired adapter has no rewarded units: the request ends here.
    if (!_admobManager) {
        PrintStatus("_RewardedAdUnit is Null");
        return;
    }
    // Nothing is loaded in a wired adapter's slots yet: report the failure.
    if (failed) failed();
}

// ---- Readiness ------------------------------------------------------------------------
// Each network answers for its own units; an adapter that is not wired has nothing ready.

bool AdsController::MaxInterstitialReady(int /*index*/) const {
    return false;
}
bool AdsController::MaxRewardedReady(int /*index*/) const {
    return false;
}
bool AdsController::AdmobInterstitialReady(int /*index*/) const {
    return false;
}
bool AdsController::AdmobRewardedReady(int /*index*/) const {
    return false;
}

// ---- Other ----------------------------------------------------------------------------

void AdsController::scenechange() {
    GetEngine().LoadScene(1);
}

void AdsController::PrintStatus(std::string_view text, bool /*errorLog*/) const {
    if (!DebugMode) return;
    eng::Log::Info(std::string("###AdsController### ").append(text));
}

void AdsController::SetDefaultLoadingValues() {
    showLoadingBar_ = ShowLoadingBar_Defualt;
    showWhenLoaded_ = ShowWhenLoaded_Defualt;
    showBackground_ = ShowBackground_Defualt;
    pauseTimeScale_ = PauseTimeScale_Defualt;
    pauseAudioListener_ = PuaseAudioListerner_Defualt;
}

void AdsController::RunLoadingThen(Callback show) {
    // No overlay is wired yet: nothing is paused, so the show follows at once.
    if (show) show();
}

}  // namespace game
