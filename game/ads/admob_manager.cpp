#include "game/ads/admob_manager.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/admob_types.h"
#include "platform/consent/consent_types.h"

namespace game {

eng::Event AdmobManager::OnAdmobInitialized;

AdSize _bannerAd::_AdSize() {
    return _adsize;
}

void AdmobManager::OnCreated() {}
void AdmobManager::OnFirstFrame() {
    Initiliazation();
}
void AdmobManager::OnDestroyed() {}
void AdmobManager::OnAppQuit() {}

void AdmobManager::Initiliazation() {
    StartStuff();
}

void AdmobManager::StartStuff() {
    if (startStuffLoaded) return;
    startStuffLoaded = true;
    InitFullScreenType(_InterstitialAdUnit, "", InterstitialAdId, _interstitialAd,
                       isLoadingInterstitialAd);
    InitFullScreenType(_RewardedAdUnit, "", RewardedAdId, _rewardedAd, isLoadingRewardedAd);
    InitFullScreenType(_RewardedInterstitalAdUnit, "", RewardedInterstitialAdId,
                       _rewardedInterstitialAd, isLoadingRewardedInterstitialAd);
    const std::size_t banners = _BannerAdUnit.size();
    _bannerViews.assign(banners, nullptr);
    _bannerLoaded.assign(banners, false);
    _bannerShowing.assign(banners, false);
    _bannerShowingForAllADs.assign(banners, false);
}

void AdmobManager::InitFullScreenType(const std::vector<_AdUnit>& units, std::string_view testId,
                                      std::vector<std::string>& ids, std::vector<AdSlot>& slots,
                                      std::vector<bool>& busy) {
    ids.clear();
    for (const _AdUnit& u : units) ids.push_back(_TestMode ? std::string(testId) : u.ANDROID);
    slots.assign(units.size(), nullptr);
    busy.assign(units.size(), false);
}

void AdmobManager::StartFunctions() {}
void AdmobManager::InitiliazeStuff() {}
bool AdmobManager::lowDeviceSpecs() const {
    return false;
}
void AdmobManager::InitializeGoogleMobileAds() {}
void AdmobManager::RequestConfigurationAfterInitialization() {}
eng::Routine AdmobManager::InitiliazeAdUnits() {
    co_return;
}
plat::admob::AdRequest AdmobManager::CreateAdRequest() const {
    return {};
}

std::size_t AdmobManager::ReadyCount(const std::vector<AdSlot>& slots) {
    std::size_t n = 0;
    for (const AdSlot& s : slots) n += s != nullptr;
    return n;
}

bool AdmobManager::ValidIndex(std::size_t size, int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

void AdmobManager::RequestAndLoadInterstitialAd(int) {}
void AdmobManager::RegisterInterstitialAdHandler(int) {}
void AdmobManager::ShowInterstitialAd(int) {}
void AdmobManager::DestroyInterstitialAd(int) {}
void AdmobManager::RequestAndLoadRewardedAd(int) {}
void AdmobManager::RegisterRewardedAdEventHandlers(const AdSlot&, int) {}
void AdmobManager::ShowRewardedAd(int, Callback, Callback failed) {
    if (failed) failed();
}
void AdmobManager::DestroyRewardedAd(int) {}
void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int) {}
void AdmobManager::RegisterRewardedInterstitialEventHandlers(int) {}
void AdmobManager::ShowRewardedInterstitalAd(int, Callback, Callback failed) {
    if (failed) failed();
}
void AdmobManager::DestroyRewarded_InterstitalAd(int) {}
eng::Routine AdmobManager::CoolDown() {
    co_return;
}
eng::Routine AdmobManager::AppOpenCooldown() {
    co_return;
}

void AdmobManager::Start_Banner() {}
void AdmobManager::InitializeTestBannerAdIds() {}
void AdmobManager::InitializeRealBannerAdIds() {}
void AdmobManager::InitializeBannerViews() {}
void AdmobManager::LoadAndShow_BannerAd(int) {}
void AdmobManager::ListenToBannerAdEvents(int) {}
void AdmobManager::Show_BannerAd(int) {}
void AdmobManager::Hide_BannerAd(int) {}
void AdmobManager::Destroy_BannerAd(int) {}
void AdmobManager::HideActiveBanners() {}
void AdmobManager::HideActiveBannersForAppOpen() {}
void AdmobManager::ShowActiveBanners() {}

void AdmobManager::Start_AppOpen() {}
void AdmobManager::InitializeTestAppOpenAdId() {}
void AdmobManager::InitializeRealAppOpenAdId() {}
void AdmobManager::LoadAppOpenAd(int) {}
void AdmobManager::ShowAppOpenAdIfAvailable(int) {}
void AdmobManager::DestroyAppOpenAd(int) {}
void AdmobManager::OnAppStateChanged(plat::admob::AppState) {}
void AdmobManager::RegisterEventHandlers(int) {}
eng::Routine AdmobManager::ShowAppOpenAtStart() {
    co_return;
}

eng::Routine AdmobManager::CheckCountryCode() {
    co_return;
}
void AdmobManager::CookieConsent() {}
void AdmobManager::OnConsentChoice(bool) {}
void AdmobManager::ApplyConsent(bool) {}
void AdmobManager::Start_UserConsent() {}
void AdmobManager::InitializeGoogleMobileAdsConsent() {}
void AdmobManager::GatherConsent() {}
void AdmobManager::OnConsentInfoUpdated(const std::optional<plat::consent::FormError>&) {}
void AdmobManager::OnConsentFormHandled(const std::optional<plat::consent::FormError>&) {}
void AdmobManager::OpenPrivacyOptions() {}
void AdmobManager::ResetConsentInformation() {}

void AdmobManager::OnAdPaid(const std::optional<plat::admob::AdValue>&, const std::string&,
                            Format) const {}
void AdmobManager::ExtraErrorLogs(const plat::admob::LoadError&) const {}
void AdmobManager::OnInitialized(const std::optional<plat::admob::InitializationStatus>&) {}

void AdmobManager::PrintStatus(std::string_view text) const {
    if (!AdsController::Instance || !AdsController::Instance->DebugMode) return;
    eng::Log::Info(std::string("###ADMOB### ").append(text).append(" ###ADMOB###"));
}

}  // namespace game
