#pragma once
// Autoplay: plays one level of the gameplay scene from start to outcome the way a player
// would — skips the intro, takes the controls with Kill_BTN, loads and unloads cargo with
// the panels' buttons — while the Autopilot drives the bus physically along the level's
// "AutopilotRoute". Every happening (stops, door, passengers, announcements, warnings,
// panels, coins) becomes one timeline line stamped with the game time.
//
//   game::GameApp app(options);
//   autoplay::AutoplayResult r = autoplay::DriveLevel(app, {.level = 3, .bus = 1});
//   // r.completed, r.outcome == "complete", r.timeline ...
//
// PlayFromMenu does the same from a booted game, choosing bus, mode, level and weather
// through the menu's own buttons.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class GameApp;
}

namespace autoplay {

struct AutoplayOptions {
    int level = 0;                // 0-4 mode 1, 5-9 mode 2
    int bus = 0;                  // position in the gameplay scene's bus list
    int weather = 0;              // 0-5
    double timeoutSeconds = 900;  // game time; the run gives up after it
    bool skipIntro = true;        // press Skip rather than wait the intro out
    // PlayFromMenu: before choosing, give the store the progress this choice needs (the
    // level unlocked, the bus owned), as an earlier session would have left it.
    bool earlierProgress = false;
    // Told after every frame of the level's play (a trace samples the bus there).
    std::function<void()> onFrame = nullptr;
};

struct AutoplayResult {
    bool completed = false;  // the complete panel came up
    // "complete", "failed" (the clock ran out), "wrecked", "timeout", or "error: ..." when
    // the run could not start (bad options, a scene that does not load).
    std::string outcome;
    int coinsBefore = 0;     // "Points" when the level started
    int coinsAfter = 0;      // "Points" when the run ended
    int levelReward = 0;     // coins paid in the frame the complete panel came up
    double gameSeconds = 0;  // game time from the level's start to the outcome
    std::vector<std::string> timeline;
};

using LineSink = std::function<void(std::string_view)>;

// Stores "level", "Vehicle_no" and the weather as the menu does, loads "GamePlay" and plays
// it to its outcome. The app may be fresh (not booted). Bad options are refused before the
// store is touched.
AutoplayResult DriveLevel(game::GameApp& app, const AutoplayOptions& options,
                          const LineSink& onLine = {});

// Boots the game from build position 0, waits for the menu and picks the bus (garage Next
// presses), the mode, the level and the weather with the menu's own buttons; the menu then
// loads "GamePlay", which is played as DriveLevel plays it. A choice the menu does not offer
// (a bus not owned, a locked mode or level) ends the run with an error outcome.
AutoplayResult PlayFromMenu(game::GameApp& app, const AutoplayOptions& options,
                            const LineSink& onLine = {});

}  // namespace autoplay
