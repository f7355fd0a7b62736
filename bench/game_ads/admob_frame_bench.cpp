// One steady-state menu frame, booted from the splash, with the AdMob adapter live beside
// MAX (every unit preloaded, two AdMob banners on screen, a banner load in flight) and with
// the AdMob adapter removed. AdMob's share of a frame is the difference; the target is the
// ad layer's: at most 1.2 x and zero heap allocations per frame.
//
//   build/bench/bench_game_ads --benchmark_filter=Admob --benchmark_repetitions=5
//                              --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include "bench/game_ads/ads_rig.h"
#include "engine/core/engine.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/mobile_ads.h"

namespace {

bool Boot(eng::Engine& engine, bool withAdmob, benchmark::State& state) {
    if (!bench::LoadSplash(engine, state)) return false;
    bench::RunFor(engine,
                  16);  // the menu is up; consent, SDK start and the spread-out preloads are done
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
        bench::RunFor(engine, 1);
        return true;
    }
    if (!admob->_interstitialAd[0] || !admob->_rewardedAd[0] ||
        !admob->_rewardedInterstitialAd[0]) {
        state.SkipWithError("the AdMob units did not preload");
        return false;
    }
    admob->Show_BannerAd(0);
    bench::RunFor(engine, 1.5);
    // A second banner whose load does not answer while the benchmark runs.
    engine.Get<plat::admob::MobileAds>().latency = 1e9;
    admob->Show_BannerAd(1);
    bench::RunFor(engine, 1);
    if (!admob->_bannerViews[0] || !admob->_bannerViews[0]->Visible()) {
        state.SkipWithError("the AdMob banner is not up");
        return false;
    }
    return true;
}

void BM_AdmobMenuFrame(benchmark::State& state) {
    const bool withAdmob = state.range(0) != 0;
    bench::TimeBootedFrames(state, "admob-bench",
                            [&](eng::Engine& engine) { return Boot(engine, withAdmob, state); });
}
BENCHMARK(BM_AdmobMenuFrame)
    ->ArgNames({"admob"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
