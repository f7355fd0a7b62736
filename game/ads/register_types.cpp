// The component types of this module, with their scene-editor fields and bound operations.
#include "game/ads/register_types.h"
#include <string>
#include <utility>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/singleton.h"
#include "game/ads/ads_controller.h"

namespace game {

namespace {

void Describe([[maybe_unused]] eng::TypeBuilder<AdsController>& r) {
    BUS_FIELD(r, TestMode);
    BUS_FIELD(r, DebugMode);
    BUS_FIELD(r, CheckInternetConnectivity);
    BUS_FIELD(r, _appOpenCooldownActive);
    BUS_FIELD(r, adPriority);
    BUS_FIELD(r, ShowLoadingBar_Defualt);
    BUS_FIELD(r, ShowWhenLoaded_Defualt);
    BUS_FIELD(r, ShowBackground_Defualt);
    BUS_FIELD(r, PauseTimeScale_Defualt);
    BUS_FIELD(r, PuaseAudioListerner_Defualt);
    BUS_FIELD(r, OnShowInterstitialAd);
    BUS_FIELD(r, OnShowRewardedAd);
    BUS_FIELD(r, OnShowRewardedInterstitialAd);
    BUS_FIELD(r, OnShowAppOpen);
    BUS_METHOD(r, HideAllBanners_Max);
    BUS_METHOD(r, ShowBannerAd_Max);
    BUS_METHOD(r, HideBannerAd_Max);
    BUS_METHOD(r, ShowInterstitialAd_Loading_All);
    BUS_METHOD(r, ShowInterstitialAd_All);
    BUS_METHOD(r, ShowInterstitialAd_Max);
    BUS_METHOD(r, ShowInterstitialAd_Admob);
    BUS_METHOD(r, scenechange);
}

}  // namespace

void RegisterAdsTypes(eng::Registry& registry) {
    BUS_TYPE(registry, AdsController);
}

}  // namespace game
