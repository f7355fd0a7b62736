#pragma once
// The four ad-facade operations the menu calls. Each one is skipped when the facade does
// not exist, so the menu works without an ad layer; a reward callback runs only when the
// facade reports the reward as earned.
#include <functional>

namespace game::menu_ads {

bool FacadeExists();
void HideAllBanners_Max();
void ShowBannerAd_Max(int index);
void ShowInterstitialAd_Loading_All(int index);
void ShowRewardedAd_All(int index, std::function<void()> reward);

}  // namespace game::menu_ads
