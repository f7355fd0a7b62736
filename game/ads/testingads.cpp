/*
 * Forwards button presses to the ad facade, or for two of the AdMob banner operations to the
 * adapter behind it. The target is looked up again on each press, so no pointer is kept between
 * presses, and a press without a facade or adapter does nothing and logs nothing. Banner
 * operations pass on the button's index, while the full-screen ones use entry 0 of their format.
 */
#include "game/ads/testingads.h"

#include "engine/core/log.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"

namespace game {

namespace {

// Null while no facade exists, so callers test the result before using it.
AdsController* Facade() {
    return AdsController::Instance.Get();
}

// Two links can be missing, the facade or its adapter reference; both come back as null.
AdmobManager* Admob() {
    AdsController* ads = Facade();
    return ads ? ads->_admobManager.Get() : nullptr;
}

// The panel's reward: a log line, even while the panel itself is gone.
void Rewarded() {
    eng::Log::Error("REWARDED");
}

}  // namespace

void Testingads::OnFirstFrame() {
    StartRoutine(ShowTestMode());
}

eng::Routine Testingads::ShowTestMode() {
    co_await eng::WaitSeconds(2);
    // Looked up after the wait, so a facade that appears during the two seconds is still found.
    // The label is written once and does not follow later changes of TestMode.
    const AdsController* ads = Facade();
    if (adstext && ads) adstext->text = ads->TestMode ? "TestMode is ON" : "TestMode is OFF";
}

void Testingads::REWARD() {
    Rewarded();
}

void Testingads::ShowBanner_Admob(int index) {
    if (auto* a = Facade()) a->ShowBannerAd_Admob(index);
}
void Testingads::HideBanner_Admob(int index) {
    if (auto* m = Admob()) m->Hide_BannerAd(index);
}
void Testingads::HideBanner_All() {
    if (auto* a = Facade()) {
        a->HideAllBanners_Admob();
        a->HideAllBanners_Max();
    }
}
void Testingads::DestroyBanner_Admob(int index) {
    if (auto* m = Admob()) m->Destroy_BannerAd(index);
}
void Testingads::ShowInterStitial_Admob() {
    if (auto* a = Facade()) a->ShowInterstitialAd_Admob(0);
}
void Testingads::ShowInterStitialLoading_Admob() {
    if (auto* a = Facade()) a->ShowInterstitialAd_Loading_Admob(0);
}
void Testingads::ShowRewarded_Admob() {
    if (auto* a = Facade()) a->ShowRewardedAd_Admob(0, Rewarded);
}
void Testingads::ShowRewardedLoading_Admob() {
    if (auto* a = Facade()) a->ShowRewardedAd_Loading_Admob(0, Rewarded);
}
void Testingads::ShowRewardedInterstitial_Admob() {
    if (auto* a = Facade()) a->ShowRewardedInterstitialAd_Admob(0, Rewarded);
}
void Testingads::ShowRewardedInterstitialLoading_Admob() {
    if (auto* a = Facade()) a->ShowRewardedInterstitialAd_Loading_Admob(0, Rewarded);
}
void Testingads::ShowInterStitial_All() {
    if (auto* a = Facade()) a->ShowInterstitialAd_All(0);
}
void Testingads::ShowInterStitial_Loading_All() {
    if (auto* a = Facade()) a->ShowInterstitialAd_Loading_All(0);
}
void Testingads::ShowRewarded_All() {
    // Unlike the AdMob and MAX forms, this call has a third parameter, for which the panel passes
    // nullptr.
    if (auto* a = Facade()) a->ShowRewardedAd_All(0, Rewarded, nullptr);
}
void Testingads::ShowRewardedAd_Loading_All() {
    if (auto* a = Facade()) a->ShowRewardedAd_Loading_All(0, Rewarded, nullptr);
}
void Testingads::ShowBanner_MAX(int index) {
    if (auto* a = Facade()) a->ShowBannerAd_Max(index);
}
void Testingads::HideBanner_MAX(int index) {
    if (auto* a = Facade()) a->HideBanner_Max(index);
}
void Testingads::ShowInterStitial_MAX() {
    if (auto* a = Facade()) a->ShowInterstitialAd_Max(0);
}
void Testingads::ShowInterStitial_Loading_MAX() {
    if (auto* a = Facade()) a->ShowInterstitialAd_Loading_Max(0);
}
void Testingads::ShowRewarded_MAX() {
    if (auto* a = Facade()) a->ShowRewardedAd_Max(0, Rewarded);
}
void Testingads::ShowRewardedLoading_Max() {
    if (auto* a = Facade()) a->ShowRewardedAd_Loading_Max(0, Rewarded);
}
void Testingads::ShowDebugger_Max() {
    if (auto* a = Facade()) a->ShowDebugger_Max();
}

}  // namespace game
