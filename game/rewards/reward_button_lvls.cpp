/*
 * Locks or opens a level button from its stored flag. The flag is read once, on the first frame; a
 * grant opens the button at once and then writes the flag. Both paths go through Guard, which puts
 * the parent button and this overlay in opposite states.
 */
#include "game/rewards/reward_button_lvls.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"

namespace game {

namespace {
std::string LevelKey(int number) {
    return "Level" + std::to_string(number);
}
}  // namespace

void Reward_Button_Lvls::OnFirstFrame() {
    eng::Prefs& prefs = eng::PrefsOf(GetEngine());
    // Written before the read below, so a button numbered 0 or 16 finds its flag set even on a
    // first run.
    prefs.SetInt(LevelKey(0), 1);
    prefs.SetInt(LevelKey(16), 1);
    Guard(prefs.GetInt(LevelKey(Btn_Num)) != 0);
}

void Reward_Button_Lvls::Reward_Lvl_ShowGiven() {
    Guard(true);
    eng::PrefsOf(GetEngine()).SetInt(LevelKey(Btn_Num), 1);
}

void Reward_Button_Lvls::Guard(bool unlocked) {
    if (eng::SceneObject* parent = GetObject().Parent())
        if (auto* button = parent->Get<eng::Button>()) button->interactable = unlocked;
    GetObject().SwitchOn(!unlocked);
}

}  // namespace game
