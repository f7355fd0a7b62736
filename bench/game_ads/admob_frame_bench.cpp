// One steady-state menu frame, booted from the splash, with the AdMob adapter live beside
// MAX (every unit preloaded, two AdMob banners on screen, a banner load in flight) and with
// the AdMob adapter removed. AdMob's share of a frame is the difference; the target is the
// ad layer's: at most 1.2 x and zero heap allocations per frame.
//
//   build/bench/bench_game_ads --benchmark_filter=Admob --benchmark_repetitions=5
//                              --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/mobile_ads.h"
#include "platform/consent/geolocation.h"

namespace {

constexpr float kStep = 1.f / 60.f;

void Run(eng::Engine& engine, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) engine.Step(kStep);
}

bool Boot(eng::Engine& engine, bool withAdmob, benchmark::State& state) {
    engine.SetAssetRoot(std::filesystem::path(BUS_SOURCE_DIR) / "assets");
    engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
    engine.Get<eng::Device>().SetLocalDate("2026-03-10");
    // The region check stays on this machine (a closed port refuses it).
    engine.Get<plat::consent::Geolocation>().Override("http://127.0.0.1:9");
    if (!engine.LoadSceneNow("Splash")) {
        state.SkipWithError(engine.LastSceneError().c_str());
        return false;
    }
    Run(engine, 16);  // the menu is up; consent, SDK start and the spread-out preloads are done
    auto* admob = engine.FindComponent<game::AdmobManager>(true);
    if (engine.ActiveSceneName() != "GameScene") {
        state.SkipWithError("the menu did not come up");
        return false;
    }
    if (!admob || !game::AdsController::Instance) {
        state.SkipWithError("the first scene has no AdMob adapter");
        return false;
    }
    if (!withAdmob) {
        engine.Destroy(admob->GetObject());
        Run(engine, 1);
        return true;
    }
    if (!admob->_interstitialAd[0] || !admob->_rewardedAd[0] ||
        !admob->_rewardedInterstitialAd[0]) {
        state.SkipWithError("the AdMob units did not preload");
        return false;
    }
    admob->Show_BannerAd(0);
    Run(engine, 1.5);
    // A second banner whose load does not answer while the benchmark runs.
    engine.Get<plat::admob::MobileAds>().latency = 1e9;
    admob->Show_BannerAd(1);
    Run(engine, 1);
    if (!admob->_bannerViews[0] || !admob->_bannerViews[0]->Visible()) {
        state.SkipWithError("the AdMob banner is not up");
        return false;
    }
    return true;
}

void BM_AdmobMenuFrame(benchmark::State& state) {
    const bool withAdmob = state.range(0) != 0;
    eng::Log::SetEnabled(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("admob-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        eng::Engine engine;
        engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        if (Boot(engine, withAdmob, state)) {
            Run(engine, 1);
            const long long before = bench::Allocations();
            for (auto _ : state) engine.Step(kStep);
            state.counters["allocs_per_frame"] = bench::PerIteration(state, before);
        }
        game::AdsController::Instance = nullptr;
    }
    std::filesystem::remove_all(dir);
    eng::Log::ResetToDefaults();
}
BENCHMARK(BM_AdmobMenuFrame)
    ->ArgNames({"admob"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
