/*
 * Turns an earned rewarded ad into an unlocked level. ShowReward hands the ad facade a callback
 * that leads to OnRewardGiven, which raises the stored count of the current mode, has the menu
 * redraw that grid and opens this button.
 */
#include "game/rewards/reward_given.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "game/ads/ads_controller.h"
#include "game/menu/main_menu.h"

namespace game {

void Reward_Given::ShowReward() {
    AdsController* ads = AdsController::Instance.Get();
    if (!ads) return;
    // The callback may run after this component is gone, so it holds a Ref and grants nothing once
    // that is empty.
    eng::Ref<Reward_Given> self(this);
    ads->ShowRewardedAd_All(0, [self] {
        if (Reward_Given* r = self.Get()) r->OnRewardGiven();
    });
}

void Reward_Given::OnRewardGiven() {
    const auto raise = [this](const char* key) {
        eng::Prefs& prefs = eng::PrefsOf(GetEngine());
        // The count never drops: with 5 stored, LVLNUM 2 gives max(5, 3) = 5, while LVLNUM 6 gives
        // 7. A missing key counts as 1.
        prefs.SetInt(key, std::max(prefs.GetInt(key, 1), LVLNUM + 1));
        prefs.Flush();
    };
    switch (currentMode) {
        case GameMode::Mode2:
            raise("level2");
            if (Main_Menu* menu = Main_Menu::instance.Get()) menu->Mode2Level_lock();
            break;
        case GameMode::Mode1:
            raise("level1");
            if (Main_Menu* menu = Main_Menu::instance.Get()) menu->Levels_Lock();
            break;
        default:
            eng::Log::Warning("No valid game mode selected for reward.");
            break;
    }
    if (auto* button = Get<eng::Button>()) button->interactable = true;
    eng::SceneObject& o = GetObject();
    // Child(2) is the third child, hence the check for at least three.
    if (o.ChildCount() >= 3) o.Child(2)->SwitchOn(false);
    currentMode = GameMode::None;
}

}  // namespace game
