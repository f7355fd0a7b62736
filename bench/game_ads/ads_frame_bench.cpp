// One steady-state frame of the menu ("GameScene") and of "GamePlay", booted from the splash
// as a device boots, with the ad layer live (the facade and the MAX adapter, banners on
// screen, loads in flight) and with its objects removed. The ad layer's share of a frame is
// the difference; the target is at most 1.2 x and zero heap allocations per frame.
//
//   build/bench/bench_game_ads --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include "bench/game_ads/ads_rig.h"
#include "engine/core/engine.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "game/ads/max_mediation.h"
#include "platform/max/max_sdk.h"

namespace {

// Boots to the menu; then either strips the ad layer or leaves it busy.
bool Boot(eng::Engine& engine, bool withAds, bool gameplay, benchmark::State& state) {
    if (!bench::LoadSplash(engine, state)) return false;
    bench::RunFor(engine, 4);  // the splash hands over to the menu; the SDK starts and loads
    if (gameplay) {
        engine.LoadScene("GamePlay");
        bench::RunFor(engine, 10);  // past the intro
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
        bench::RunFor(engine, 1);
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
    bench::RunFor(engine, 1);
    if (!sdk.ViewVisible(max->_BannerAdId[0]) || sdk.PendingCount() == 0) {
        state.SkipWithError("banners are not up or no load is in flight");
        return false;
    }
    return true;
}

void BM_Frame(benchmark::State& state) {
    const bool gameplay = state.range(0) != 0;
    const bool withAds = state.range(1) != 0;
    bench::TimeBootedFrames(state, "ads-bench", [&](eng::Engine& engine) {
        return Boot(engine, withAds, gameplay, state);
    });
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
