// One frame of the shipped menu scene in steady state (main panel up, garage bus shown,
// level grids redrawn every frame). Reports the heap allocations made per frame, counted by
// bench::Allocations(); the target is zero.
//
//   build-menu/bench/bench_game_menu --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "bench/support/allocation_counter.h"

#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"
#include "game/rewards/daily_rewards.h"
#include "tests/support/test_engine.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    eng::Log::SetEnabled(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("menu-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        test_support::PhoneEngine engine;
        engine.SetAssetRoot(std::filesystem::path(BUS_SOURCE_DIR) / "assets");
        engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
        engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        engine.Get<eng::Device>().SetLocalDate("2026-03-10");
        if (!engine.LoadSceneNow("GameScene")) {
            state.SkipWithError(engine.LastSceneError().c_str());
            return;
        }
        for (int i = 0; i < 600; ++i) engine.Step(1.f / 60);  // past every start-up routine

        const long long before = bench::Allocations();
        for (auto _ : state) engine.Step(1.f / 60);
        const long long allocations = bench::Allocations() - before;
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
