// The desktop frame at 1280×720 on whatever OpenGL the display offers (under Xvfb: Mesa's
// software rasteriser): one game step plus the whole frame drawn and finished, for the menu
// and for a level while the autopilot drives. Counters: draw calls per frame, instances,
// and the heap allocations made inside the renderer (the draw alone) per frame.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_bus_game_lib
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/bus-game/desk_session.h"
#include "apps/bus-game/frame_drawer.h"
#include "apps/bus-game/window.h"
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

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLevel = 5;  // a passenger level without an intro

std::filesystem::path Assets() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

// One window and renderer for the whole program.
struct Display {
    Display() { ok = window.Open("bench", kWidth, kHeight, true, error) && drawer.Init(error); }
    desk::Window window;
    desk::FrameDrawer drawer;
    std::string error;
    bool ok = false;
};

Display& Shared() {
    static Display d;
    return d;
}

struct Game {
    explicit Game(int level) {
        dir = std::filesystem::temp_directory_path() / ("bench-desk-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game::GameOptions options;
        options.assetRoot = Assets();
        options.dataDir = dir;
        app = std::make_unique<game::GameApp>(options);
        eng::Prefs& prefs = eng::PrefsOf(app->GetEngine());
        prefs.SetInt("level", level);
        prefs.SetInt("Vehicle_no", 0);
        desk::FitScreen(app->GetEngine(), kWidth, kHeight);
    }
    ~Game() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<game::GameApp> app;
};

// Steps and draws `frames` frames, then times one step + draw + finish per iteration.
template <class BetweenFrames>
void TimeDrawnFrames(benchmark::State& state, Game& g, BetweenFrames between) {
    Display& d = Shared();
    desk::UiState ui;
    eng::Engine& e = g.app->GetEngine();
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers grow, glyphs and shaders are ready
        g.app->Step();
        d.drawer.Draw(e, kWidth, kHeight, ui);
        glFinish();
    }
    long long rendererAllocations = 0;
    double drawCalls = 0, instances = 0;
    for (auto _ : state) {
        g.app->Step();
        const long long before = bench::Allocations();
        d.drawer.Draw(e, kWidth, kHeight, ui);
        rendererAllocations += bench::Allocations() - before;
        glFinish();
        drawCalls += d.drawer.Stats().drawCalls;
        instances += d.drawer.Stats().instances;
        between();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["instances"] = instances / frames;
    state.counters["renderer_allocs_per_frame"] = static_cast<double>(rendererAllocations) / frames;
}

void BM_MenuFrame(benchmark::State& state) {
    if (!Shared().ok) return state.SkipWithError(Shared().error.c_str());
    Game g(0);
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GameScene")) return state.SkipWithError("GameScene does not load");
    g.app->Step();
    TimeDrawnFrames(state, g, [] {});
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelDrivingFrame(benchmark::State& state) {
    if (!Shared().ok) return state.SkipWithError(Shared().error.c_str());
    Game g(kLevel);
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GamePlay")) return state.SkipWithError("GamePlay does not load");
    g.app->Step();
    game::GameManager* gm = game::GameManager::_Instance.Get();
    eng::SceneObject* level = gm ? gm->Levels[kLevel].Get() : nullptr;
    eng::SceneObject* bus = gm ? gm->Vehicle_Selected.Get() : nullptr;
    if (!level || !bus || !gm->Kill_BTN) return state.SkipWithError("no level or bus");
    // The bus keeps driving: the stops would hold it, the clock would fail the level.
    eng::SceneObject* stops = level->Child(3);
    for (std::size_t i = 0; i < stops->ChildCount(); ++i) stops->Child(i)->SetActive(false);
    if (auto* timer = level->FindChild("Level_Timer")->GetComponent<game::Timer>())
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
    TimeDrawnFrames(state, g, [&] {
        if (pilot.NextIndex() + 1 >= static_cast<int>(route.size())) {
            state.PauseTiming();
            lap();
            state.ResumeTiming();
        }
    });
}
BENCHMARK(BM_LevelDrivingFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
