#pragma once
// LevelRun: one gameplay level played to its outcome, shared by DriveLevel (store set,
// scene loaded directly) and PlayFromMenu (the menu loads it). It waits for the scene's
// managers, then steps frames with the LevelPlayer acting and the LevelWatch reporting
// until a panel decides the level or the time-out passes.
#include <string_view>

#include "apps/autoplay/autoplay.h"

namespace game {
class GameManager;
class GP_Manager;
}  // namespace game

namespace autoplay {

class LevelRun {
  public:
    LevelRun(game::GameApp& app, const LineSink& onLine, AutoplayResult& result);

    // A timeline line stamped with the game time.
    void Line(std::string_view text);
    void Play(const AutoplayOptions& options);

  private:
    bool WaitForManagers(game::GameManager*& gm, game::GP_Manager*& gp);

    game::GameApp& app_;
    const LineSink& onLine_;
    AutoplayResult& result_;
};

}  // namespace autoplay
