/*
 * Passes the menu's ad calls on to AdsController::Instance. The instance is looked up afresh on
 * each call, so nothing here keeps a pointer to a controller that may go away.
 */
#include "game/menu/menu_ads.h"

#include "game/ads/ads_controller.h"

namespace game::menu_ads {

bool FacadeExists() {
    return static_cast<bool>(AdsController::Instance);
}

void HideAllBanners_Max() {
    if (AdsController* a = AdsController::Instance.Get()) a->HideAllBanners_Max();
}

void ShowBannerAd_Max(int index) {
    if (AdsController* a = AdsController::Instance.Get()) a->ShowBannerAd_Max(index);
}

void ShowInterstitialAd_Loading_All(int index) {
    if (AdsController* a = AdsController::Instance.Get()) a->ShowInterstitialAd_Loading_All(index);
}

// Without a controller the callback is dropped uncalled, so no reward is granted.
void ShowRewardedAd_All(int index, std::function<void()> reward) {
    if (AdsController* a = AdsController::Instance.Get())
        a->ShowRewardedAd_All(index, std::move(reward));
}

}  // namespace game::menu_ads
