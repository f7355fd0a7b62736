// The gameplay scene: one frame while the autopilot drives the bus down the level's road
// (physics, triggers, walkers, clock and UI included), and loading the scene. Heap
// allocations are counted only inside the timed frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/paths/path_container.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/vehicle/autopilot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer.h"
#include "game/shell/game_app.h"

namespace {

constexpr int kLevel = 5;  // a passenger level without an intro

std::filesystem::path Assets() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

// A game with its own scratch store, "GamePlay" loaded for kLevel and bus 0.
struct Game {
    Game() {
        dir =
            std::filesystem::temp_directory_path() / ("bench-gameplay-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game::GameOptions options;
        options.assetRoot = Assets();
        options.dataDir = dir;
        app = std::make_unique<game::GameApp>(options);
        eng::Prefs& prefs = eng::PrefsOf(app->GetEngine());
        prefs.SetInt("level", kLevel);
        prefs.SetInt("Vehicle_no", 0);
    }
    ~Game() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<game::GameApp> app;
};

// Arg 0: the level's road as it is; a road-warning trigger starts a routine (its coroutine
// frame and handle are the only allocations). Arg 1: the warnings switched off.
void BM_GamePlayDrivingFrame(benchmark::State& state) {
    Game g;
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay does not load");
        return;
    }
    g.app->Step();
    game::GameManager* gm = game::GameManager::_Instance.Get();
    eng::SceneObject* level = gm ? gm->Levels[kLevel].Get() : nullptr;
    eng::SceneObject* bus = gm ? gm->Vehicle_Selected.Get() : nullptr;
    if (!level || !bus || !gm->Kill_BTN) {
        state.SkipWithError("the level or its bus is missing");
        return;
    }
    // The bus keeps driving: the stops would hold it and end the level, the clock fail it.
    eng::SceneObject* stops = level->Child(3);
    for (std::size_t i = 0; i < stops->ChildCount(); ++i) stops->Child(i)->SetActive(false);
    if (state.range(0) == 1) {
        eng::SceneObject* content = level->Child(0);
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            eng::SceneObject* o = content->Child(i);
            if (o->name.rfind("Warning_", 0) == 0) o->SetActive(false);
        }
    }
    if (game::Timer* timer = level->FindChild("Level_Timer")->GetComponent<game::Timer>())
        timer->totalTimeSec = 1e9f;
    gm->Kill_BTN->GetComponent<eng::Button>()->Click();

    auto* path = level->FindChild("AutopilotRoute")->GetComponent<eng::PathContainer>();
    std::vector<eng::Vec3> route;
    for (std::size_t i = 0; i < path->Count(); ++i) route.push_back(path->Point(i));
    auto& pilot = bus->AddComponent<eng::Autopilot>();
    auto* body = bus->GetComponent<eng::Rigidbody>();
    const eng::Vec3 start = bus->transform.Position();
    const auto lap = [&] {
        body->MovePosition(start);
        body->SetVelocity({});
        body->SetAngularVelocity({});
        pilot.SetRoute(route);
    };
    lap();
    // Warm up with one whole lap: every kind of event on the road has happened once, so the
    // buffers and pools it uses have grown.
    for (int i = 0; i < 60 * 600 && pilot.NextIndex() + 1 < static_cast<int>(route.size()); ++i)
        g.app->Step();
    lap();

    long long allocations = 0, framesWithAllocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        g.app->Step();
        const long long made = bench::Allocations() - before;
        allocations += made;
        framesWithAllocations += made > 0;
        if (pilot.NextIndex() + 1 >= static_cast<int>(route.size())) {
            state.PauseTiming();  // back to the start of the road for another lap
            lap();
            state.ResumeTiming();
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
}
BENCHMARK(BM_GamePlayDrivingFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reading the scene file, building its objects and running its first frame.
void BM_LoadGamePlay(benchmark::State& state) {
    Game g;
    eng::Engine& e = g.app->GetEngine();
    for (auto _ : state) {
        if (!e.LoadSceneNow("GamePlay")) {
            state.SkipWithError("GamePlay does not load");
            return;
        }
        g.app->Step();
    }
}
BENCHMARK(BM_LoadGamePlay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
