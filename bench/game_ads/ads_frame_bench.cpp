// One steady-state frame of the menu ("GameScene") and of "GamePlay", booted from the splash
// as a device boots, with the ad layer live (the facade and the MAX adapter, banners on
// screen, loads in flight) and with its objects removed. The ad layer's share of a frame is
// the difference; the target is at most 1.2 x and zero heap allocations per frame.
//
//   build/bench/bench_game_ads --benchmark_repetitions=5 --benchmark_report_aggregates_only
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
#include "game/ads/max_mediation.h"
#include "platform/consent/geolocation.h"
#include "platform/max/max_sdk.h"

namespace {

constexpr float kStep = 1.f / 60.f;

void Run(eng::Engine& engine, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) engine.Step(kStep);
}

// Boots to the menu; then either strips the ad layer or leaves it busy.
bool Boot(eng::Engine& engine, bool withAds, bool gameplay, benchmark::State& state) {
    engine.SetAssetRoot(std::filesystem::path(BUS_SOURCE_DIR) / "assets");
    engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
    engine.Get<eng::Device>().SetLocalDate("2026-03-10");
    // The AdMob adapter's region check stays on this machine (a closed port refuses it).
    engine.Get<plat::consent::Geolocation>().Override("http://127.0.0.1:9");
    if (!engine.LoadSceneNow("Splash")) {
        state.SkipWithError(engine.LastSceneError().c_str());
        return false;
    }
    Run(engine, 4);  // the splash hands over to the menu; the SDK starts and loads
    if (gameplay) {
        engine.LoadScene("GamePlay");
        Run(engine, 10);  // past the intro
    }
    // AdMob is the other adapter's to measure: out in both variants.
    if (auto* admob = engine.FindComponent<game::AdmobManager>(true))
        engine.Destroy(admob->GetObject());
    auto* ads = game::AdsController::Instance.Get();
    auto* max = engine.FindComponent<game::MaxMediation>(true);
    if (!ads || !max) {
        state.SkipWithError("the first scene has no ad layer");
        return false;
    }
    if (!withAds) {
        engine.Destroy(ads->GetObject());
        engine.Destroy(max->GetObject());
        Run(engine, 1);
        return true;
    }
    // Banners up (loaded by now), and loads that will not answer while the benchmark runs.
    ads->HideAllBanners_Max();
    ads->ShowBannerAd_Max(0);
    ads->ShowBannerAd_Max(2);
    auto& sdk = engine.Get<plat::MaxSdk>();
    sdk.latency = 1e9;
    max->LoadInterstitial(0);
    max->LoadRewardedAd(0);
    Run(engine, 1);
    if (!sdk.ViewVisible(max->_BannerAdId[0]) || sdk.PendingCount() == 0) {
        state.SkipWithError("banners are not up or no load is in flight");
        return false;
    }
    return true;
}

void BM_Frame(benchmark::State& state) {
    const bool gameplay = state.range(0) != 0;
    const bool withAds = state.range(1) != 0;
    eng::Log::SetEnabled(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("ads-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        eng::Engine engine;
        engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        if (Boot(engine, withAds, gameplay, state)) {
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
BENCHMARK(BM_Frame)
    ->ArgNames({"gameplay", "ads"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);
// The level's clock runs out about 170 s in and the outcome panel asks for its ads: stop
// well before that, in steady state.
BENCHMARK(BM_Frame)
    ->ArgNames({"gameplay", "ads"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(8000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
