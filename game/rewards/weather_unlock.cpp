/*
 * Asks the ad facade for a rewarded ad and, once it is earned, switches off the object that
 * carries the Weather button; without a facade the request does nothing.
 */
#include "game/rewards/weather_unlock.h"

#include "engine/core/objects/scene_object.h"
#include "game/ads/ads_controller.h"

namespace game {

void WeatherUnlock::Weather_Unlock_Add() {
    AdsController* ads = AdsController::Instance.Get();
    if (!ads) return;
    eng::Ref<WeatherUnlock> self(this);
    ads->ShowRewardedAd_All(0, [self] {
        if (WeatherUnlock* w = self.Get()) w->WeatherUnlock1();
    });
}

void WeatherUnlock::WeatherUnlock1() {
    if (Weather) Weather->GetObject().SwitchOn(false);
}

}  // namespace game
