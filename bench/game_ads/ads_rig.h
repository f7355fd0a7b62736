#pragma once
// The rig the ad layer's frame benchmarks share: a fresh engine on a scratch prefs store,
// booted from the splash as a device boots, then timed one steady frame per iteration.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/ads/ads_controller.h"
#include "platform/consent/geolocation.h"
#include "tests/support/test_engine.h"

namespace bench {

constexpr float kAdsStep = 1.f / 60.f;

inline void RunFor(eng::Engine& engine, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kAdsStep); ++i) engine.Step(kAdsStep);
}

// The game's scenes on a fixed date, "Splash" loaded. False (the benchmark skipped) when
// the splash does not load.
inline bool LoadSplash(eng::Engine& engine, benchmark::State& state) {
    engine.SetAssetRoot(std::filesystem::path(BUS_SOURCE_DIR) / "assets");
    engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
    engine.Get<eng::Device>().SetLocalDate("2026-03-10");
    // The AdMob adapter's region check stays on this machine (a closed port refuses it).
    engine.Get<plat::consent::Geolocation>().Override("http://127.0.0.1:9");
    if (!engine.LoadSceneNow("Splash")) {
        state.SkipWithError(engine.LastSceneError().c_str());
        return false;
    }
    return true;
}

// Runs `boot(engine)` on a fresh engine with the log off and its prefs in a scratch folder
// named after `tag`; when it is ready, one more second, then one frame per iteration with
// allocs_per_frame counted. Everything is torn down afterwards.
template <class Boot>
void TimeBootedFrames(benchmark::State& state, const std::string& tag, Boot boot) {
    eng::Log::SetEnabled(false);
    const auto dir =
        std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        test_support::PhoneEngine engine;
        engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        if (boot(engine)) {
            RunFor(engine, 1);
            const long long before = Allocations();
            for (auto _ : state) engine.Step(kAdsStep);
            state.counters["allocs_per_frame"] = PerIteration(state, before);
        }
    }
    std::filesystem::remove_all(dir);
    eng::Log::ResetToDefaults();
}

}  // namespace bench
