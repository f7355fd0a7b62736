/*
 * Acts for the player by looking at the scene afresh on every Act, with no script of its own. Once
 * the Kill_BTN click succeeds, the level's route is copied into an Autopilot on the bus, and later
 * calls only follow its progress. Flags remember which clicks succeeded, so a button that does not
 * answer is tried again on the next frame.
 */
#include "apps/autoplay/level_player.h"

#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/objects/scene_object.h"
#include "engine/paths/path_container.h"
#include "engine/ui/button.h"
#include "engine/vehicle/autopilot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"

namespace autoplay {

namespace {

// A negative Level_Number turns into a huge index in the cast, so the one bounds check covers both
// ends. Each missing link in the chain ends in null.
eng::PathContainer* RouteOf(const game::GameManager& gm) {
    const auto index = static_cast<std::size_t>(gm.Level_Number);
    eng::SceneObject* level = index < gm.Levels.size() ? gm.Levels[index].Get() : nullptr;
    eng::SceneObject* route = level ? level->FindChild("AutopilotRoute") : nullptr;
    return route ? route->Get<eng::PathContainer>() : nullptr;
}

}  // namespace

// The route is checked here rather than at the start of driving, so the run can stop through Ready
// before any frame is played.
LevelPlayer::LevelPlayer(game::GameManager& gm, game::GP_Manager& gp, bool skipIntro, Line line)
    : gm_(&gm), gp_(&gp), skipIntro_(skipIntro), line_(std::move(line)) {
    const eng::PathContainer* route = RouteOf(gm);
    if (!route || route->Count() == 0) {
        routeOk_ = false;
        line_("level " + std::to_string(gm.Level_Number) +
              " has no AutopilotRoute with waypoints; nothing to drive");
    }
}

// Returns what Click reports, which callers store as their "pressed" flag. The line is written
// before the click, so it stands ahead of anything the click sets off.
bool LevelPlayer::Press(eng::SceneObject* object, std::string_view what) {
    auto* button = object ? object->Get<eng::Button>() : nullptr;
    if (!button || !button->CanClick()) return false;
    line_("player presses " + std::string(what));
    return button->Click();
}

// While the panel is down the flag is cleared, which arms the button for the panel's next
// appearance. While it is up, presses are tried until one succeeds.
void LevelPlayer::PressOnPanel(eng::SceneObject* panel, std::string_view child, bool& pressed) {
    if (!panel || !panel->IsOnInTree()) {
        pressed = false;
        return;
    }
    if (!pressed)
        pressed = Press(panel->FindChild(child), std::string(child) + " on " + panel->name);
}

void LevelPlayer::Act() {
    game::GameManager* gm = gm_.Get();
    game::GP_Manager* gp = gp_.Get();
    if (!gm || !gp || !routeOk_) return;

    const bool introPlaying = gm->ActivePlayable && gm->ActivePlayable->Playing() &&
                              gm->ActivePlayable->GetObject().IsOnInTree();
    if (introPlaying && skipIntro_ && !skipped_ && gm->Skip)
        skipped_ = Press(&gm->Skip->GetObject(), "Skip");

    if (!killPressed_ && gm->Kill_BTN && gm->Kill_BTN->IsOnInTree()) {
        killPressed_ = Press(gm->Kill_BTN.Get(), "Kill_BTN");
        if (killPressed_) StartAutopilot();
    }

    PressOnPanel(gp->Load_Supply_Panel.Get(), "Load", loadPressed_);
    PressOnPanel(gp->LoadDrop_Panel.Get(), "Unload", unloadPressed_);

    if (eng::Autopilot* pilot = pilot_.Get()) {
        // One line per change of index, even if several waypoints went by since the last frame.
        // StartAutopilot sets waypoint_ to 0, so heading for the first point is not reported.
        if (pilot->NextIndex() != waypoint_) {
            waypoint_ = pilot->NextIndex();
            if (pilot->Finished()) {
                line_("autopilot: end of the route");
            } else if (waypoint_ > 0) {
                line_("autopilot: waypoint " + std::to_string(waypoint_) + " of " +
                      std::to_string(pilot->route.size()) + " passed");
            }
        }
    }
}

void LevelPlayer::StartAutopilot() {
    game::GameManager* gm = gm_.Get();
    eng::SceneObject* bus = gm ? gm->Vehicle_Selected.Get() : nullptr;
    const eng::PathContainer* route = gm ? RouteOf(*gm) : nullptr;
    if (!bus || !route) return;
    std::vector<eng::Vec3> points;
    points.reserve(route->Count());
    for (std::size_t i = 0; i < route->Count(); ++i) points.push_back(route->Point(i));
    eng::Autopilot* pilot = bus->Get<eng::Autopilot>();
    // An Autopilot already on the bus is reused, so the bus never gets a second one here.
    if (!pilot) pilot = &bus->Add<eng::Autopilot>();
    pilot->SetRoute(std::move(points));
    pilot->SetEnabled(true);
    pilot_ = pilot;
    waypoint_ = 0;
    line_("autopilot takes the wheel: " + std::to_string(route->Count()) + " waypoints");
}

}  // namespace autoplay
