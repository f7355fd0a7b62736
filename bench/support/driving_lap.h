#pragma once
// A game on its own scratch store, and a "GamePlay" level set up for the autopilot to drive
// its road lap after lap: the benchmarks that time frames on the level's road share these.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/paths/path_container.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/vehicle/autopilot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer.h"
#include "game/shell/game_app.h"

namespace bench {

inline std::filesystem::path GameAssets() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

// A game whose store lives in a scratch folder (named after `tag`, removed afterwards), set
// to open `level` with bus 0.
struct ScratchGame {
    ScratchGame(const std::string& tag, int level) {
        dir = std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game::GameOptions options;
        options.assetRoot = GameAssets();
        options.dataDir = dir;
        app = std::make_unique<game::GameApp>(options);
        eng::Prefs& prefs = eng::PrefsOf(app->GetEngine());
        prefs.SetInt("level", level);
        prefs.SetInt("Vehicle_no", 0);
    }
    ~ScratchGame() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;

    std::filesystem::path dir;
    std::unique_ptr<game::GameApp> app;
};

// The bus of a loaded "GamePlay" on the autopilot along the level's "AutopilotRoute".
class DrivingLap {
  public:
    // Starts `levelIndex` so that the bus keeps driving: the stops would hold it and end the
    // level, the clock fail it. `beforeStart(level)` may switch more of the level off first.
    // False when the level or its bus is missing.
    template <class BeforeStart>
    bool Start(int levelIndex, BeforeStart beforeStart) {
        game::GameManager* gm = game::GameManager::_Instance.Get();
        eng::SceneObject* level = gm ? gm->Levels[levelIndex].Get() : nullptr;
        eng::SceneObject* bus = gm ? gm->Vehicle_Selected.Get() : nullptr;
        if (!level || !bus || !gm->Kill_BTN) return false;
        eng::SceneObject* stops = level->Child(3);
        for (std::size_t i = 0; i < stops->ChildCount(); ++i) stops->Child(i)->SwitchOn(false);
        beforeStart(*level);
        if (game::Timer* timer = level->FindChild("Level_Timer")->Get<game::Timer>())
            timer->totalTimeSec = 1e9f;
        gm->Kill_BTN->Get<eng::Button>()->Click();

        auto* path = level->FindChild("AutopilotRoute")->Get<eng::PathContainer>();
        route_.clear();
        for (std::size_t i = 0; i < path->Count(); ++i) route_.push_back(path->Point(i));
        pilot_ = &bus->Add<eng::Autopilot>();
        body_ = bus->Get<eng::Rigidbody>();
        start_ = bus->transform.Position();
        Restart();
        return true;
    }
    bool Start(int levelIndex) {
        return Start(levelIndex, [](eng::SceneObject&) {});
    }

    // Back to the start of the road, at rest, with the whole route ahead.
    void Restart() {
        body_->MovePosition(start_);
        body_->SetVelocity({});
        body_->SetAngularVelocity({});
        pilot_->SetRoute(route_);
    }

    // The autopilot is heading for the route's last point: time for another lap.
    bool AtEnd() const { return pilot_->NextIndex() + 1 >= static_cast<int>(route_.size()); }

  private:
    std::vector<eng::Vec3> route_;
    eng::Autopilot* pilot_ = nullptr;
    eng::Rigidbody* body_ = nullptr;
    eng::Vec3 start_{};
};

}  // namespace bench
