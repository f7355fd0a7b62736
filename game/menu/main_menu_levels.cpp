// Mode and level selection: the level grids' lock display, the path from a level button to
// loading the gameplay, and the mode-2 unlock button.
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ads.h"
#include "game/menu/menu_switch.h"
#include "game/shell/saturating.h"

namespace game {

using menu::SetOn;

namespace {
constexpr const char* kNextSceneCall = "Next_Scene";
}

void Main_Menu::LevelSelect(int x) {
    eng::Prefs& prefs = Store();
    prefs.SetInt("level", x);
    prefs.Flush();
    SlectedLevelPlay();
}

void Main_Menu::SlectedLevelPlay() {
    eng::Prefs& prefs = Store();
    if (prefs.GetInt("Next_Level") == 1) {
        StartRoutine(GamePlayLoad());
        prefs.SetInt("Next_Level", 0);  // durable with the next flush
        return;
    }
    SetOn(Weather_Selection_Panel, true);
    SetOn(M1_Levels_Panel, false);
    SetOn(M2_Levels_Panel, false);
}

eng::Routine Main_Menu::GamePlayLoad() {
    if (menu_ads::FacadeExists()) {
        menu_ads::HideAllBanners_Max();
        menu_ads::ShowBannerAd_Max(0);
        menu_ads::ShowBannerAd_Max(2);
        menu_ads::ShowInterstitialAd_Loading_All(0);
    }
    // Game time: the ad layer's countdown holds the time scale at 0, so the loading panel
    // waits for it to end.
    co_await eng::WaitSeconds(0.1);
    SetOn(Loading_Panel, true);
    CallLater(kNextSceneCall, 2.5, [this] { Next_Scene(); });
}

void Main_Menu::Next_Scene() {
    CancelCalls(kNextSceneCall);
    GetEngine().LoadScene("GamePlay");
}

void Main_Menu::Levels_Lock() {
    RedrawGrid(levelbuttons, "level1");
}

void Main_Menu::Mode2Level_lock() {
    RedrawGrid(levelbuttons1, "level2");
}

void Main_Menu::RedrawGrid(const std::vector<eng::Ref<eng::Button>>& grid, const char* countKey) {
    eng::Prefs& prefs = Store();
    const int n = prefs.GetInt(countKey, 1);
    const int count = static_cast<int>(grid.size());
    // Each button's final look is set once: switching a child off and on again in the same
    // frame would churn its components' enable hooks every frame.
    for (int i = 0; i < count; ++i) {
        eng::Button* b = menu::At(grid, i);
        if (!b) continue;
        const bool unlocked = i < n;
        b->interactable = unlocked;
        eng::SceneObject* o = &b->GetObject();
        SetOn(menu::ChildOf(o, 0), unlocked);
        SetOn(menu::ChildOf(o, 1),
              unlocked && i < SaturatingSub(n, 1));  // passed: all but the highest
        SetOn(menu::ChildOf(o, 2), i == n);          // the first locked button's offer
    }
    if (prefs.GetInt("Next_Level") == 1) {
        prefs.SetInt("Next_Level", 0);
        prefs.Flush();
    }
}

void Main_Menu::Mode_Unlock_Add() {
    if (!menu_ads::FacadeExists()) return;
    eng::Ref<Main_Menu> self(this);
    menu_ads::ShowRewardedAd_All(0, [self] {
        if (Main_Menu* m = self.Get()) m->Mode_unlock();
    });
}

void Main_Menu::Mode_unlock() {
    menu::SetObjectOn(Mode2Unlock_btn, false);
    Store().SetInt("modeoffroad", 1);
}

}  // namespace game
