#pragma once
// LevelPlayer: the player's side of a gameplay level. After every frame it does what a
// player would do on the screen as it is now: skip the intro, press Kill_BTN to take the
// bus, press Load and Unload on the cargo panels, and once it holds the controls it lets
// the Autopilot drive along the level's "AutopilotRoute".
#include <functional>
#include <string_view>

#include "engine/core/objects/ref.h"

namespace eng {
class Autopilot;
class SceneObject;
}  // namespace eng

namespace game {
class GameManager;
class GP_Manager;
}  // namespace game

namespace autoplay {

class LevelPlayer {
  public:
    using Line = std::function<void(std::string_view)>;

    LevelPlayer(game::GameManager& gm, game::GP_Manager& gp, bool skipIntro, Line line);

    void Act();
    // False when the level has no route the Autopilot can follow (reported).
    bool Ready() const { return routeOk_; }

  private:
    bool Press(eng::SceneObject* object, std::string_view what);
    // Presses a panel's button once each time the panel comes up, as a player taps it.
    void PressOnPanel(eng::SceneObject* panel, std::string_view child, bool& pressed);
    void StartAutopilot();

    eng::Ref<game::GameManager> gm_;
    eng::Ref<game::GP_Manager> gp_;
    bool skipIntro_;
    Line line_;
    bool skipped_ = false;
    bool killPressed_ = false;
    bool loadPressed_ = false;
    bool unloadPressed_ = false;
    bool routeOk_ = true;
    int waypoint_ = -1;
    eng::Ref<eng::Autopilot> pilot_;
};

}  // namespace autoplay
