// GameManager: the intro timeline of levels 0-4, its skip and the rewarded skip.
#include "game/gameplay/game_manager.h"

#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_manager_lists.h"

namespace game {

using game_manager::At;
using game_manager::Switch;

void GameManager::CutScen_OFF() {
    StartRoutine(CutSceneAds());
}

void GameManager::SkipDelay() {
    StartRoutine(CutSceneAds());
}

void GameManager::SkipRewardShow() {
    SkipAds();
}

void GameManager::SkipAds() {
    RewardedThen(&GameManager::CutScen_OFF);
}

void GameManager::ActivePlayable_Stopped(eng::Timeline& timeline) {
    timeline.GetObject().SwitchOn(false);
    Switch(Follow_Camera, true);
    if (eng::SceneObject* arrow = LevelChild("Pissanger Pick Arrow")) arrow->SwitchOn(true);
    Switch(Kill_BTN, true);
    Switch(Controls_Canvas, false);
    if (Skip) Skip->GetObject().SwitchOn(false);
    DragDown();
}

void GameManager::ActivePlayable_Stopped() {
    if (ActivePlayable) ActivePlayable_Stopped(*ActivePlayable);
}

eng::Routine GameManager::CutSceneAds() {
    co_await eng::WaitSeconds(0.3);
    // Switching the timeline off may raise its stopped notification; the handler leaves
    // the same state as the steps below.
    if (ActivePlayable) ActivePlayable->GetObject().SwitchOn(false);
    Switch(Follow_Camera, true);
    Switch(RewardPanel, false);
    if (eng::SceneObject* arrow = LevelChild("Pissanger Pick Arrow")) arrow->SwitchOn(true);
    Switch(Kill_BTN, true);
    Switch(Controls_Canvas, false);
    if (Skip) Skip->GetObject().SwitchOn(false);
    DragDown();
}

}  // namespace game
