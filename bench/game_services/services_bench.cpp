// The services: recording one analytics event on the main thread (the SQLite write happens
// on the queue's writer thread), and a gameplay frame with every service live (Firebase,
// SolarEngine, notifications, the connectivity watch, the typed instruction and a frame-rate
// counter). Heap allocations are counted only inside the timed frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer.h"
#include "game/services/firebase_analytics_handler.h"
#include "game/services/internet_checker.h"
#include "game/services/notification_manager.h"
#include "game/shell/game_app.h"
#include "game/ui/auto_type_text.h"
#include "game/ui/fps_checker.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "platform/notifications/local_notifications.h"

namespace {

std::filesystem::path Assets() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

std::filesystem::path Scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One ad_impression with its six parameters, as the ad adapters log it, into the stand-in
// with its durable queue attached. Each event is timed on its own; the counter is the
// median of those times.
void BM_RecordAnalyticsEvent(benchmark::State& state) {
    const auto dir = Scratch("bench-analytics");
    {
        plat::FirebaseAnalytics analytics;
        std::string error;
        analytics.AttachQueue(plat::AnalyticsQueue::Open(dir / "analytics.sqlite", {}, error));
        std::vector<double> micros;
        micros.reserve(1 << 20);
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            analytics.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                 {"ad_source", std::string("AppLovin")},
                                                 {"ad_unit_name", std::string("unit-0001")},
                                                 {"ad_format", std::string("INTER")},
                                                 {"value", 0.0025f},
                                                 {"currency", std::string("USD")}});
            const auto t1 = std::chrono::steady_clock::now();
            if (micros.size() < micros.capacity())
                micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            // The in-memory record is for tests; keep it from growing without end here.
            if (analytics.Events().size() > 4096) analytics.Clear();
        }
        std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
        state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
        analytics.Queue()->Flush();
        state.counters["queued"] = static_cast<double>(analytics.Queue()->QueuedCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecordAnalyticsEvent)->Iterations(50000)->Unit(benchmark::kMicrosecond);

// The game booted through the splash (so the persistent services run), then a level with
// the controls and the typed instruction up, its clock held far from running out.
void BM_GameplayFrameWithServices(benchmark::State& state) {
    const auto dir = Scratch("bench-services");
    {
        game::GameOptions options;
        options.assetRoot = Assets();
        options.dataDir = dir;
        game::GameApp app(options);
        eng::Engine& e = app.GetEngine();
        app.Boot();
        for (int i = 0; i < 6 * 60; ++i) app.Step();  // splash, menu, Firebase, notifications
        eng::Prefs& prefs = eng::PrefsOf(e);
        prefs.SetInt("level", 5);
        prefs.SetInt("Vehicle_no", 0);
        e.LoadScene("GamePlay");
        for (int i = 0; i < 3; ++i) app.Step();
        game::GameManager* gm = game::GameManager::_Instance.Get();
        if (!gm || !gm->Kill_BTN || !game::FirebaseAnalyticsHandler::Ready() ||
            e.Get<plat::LocalNotifications>().Pending().empty()) {
            state.SkipWithError("the level or a service is not up");
            return;
        }
        gm->Kill_BTN->Get<eng::Button>()->Click();
        eng::SceneObject& counter = e.CreateObject("Fps");
        auto& label = counter.Add<eng::TextLabel>();
        counter.Add<game::FpsChecker>().fpsText = &label;
        // Typing done, the level's start-up routines over (the scheduler's recycling lists
        // have grown to size), every routine in its steady rhythm.
        for (int i = 0; i < 30 * 60; ++i) {
            if (game::Timer* t = e.FindComponent<game::Timer>()) t->totalTimeSec = 1e6f;
            app.Step();
        }
        const bool typed = game::AutoTypeText::_Instance.Get() != nullptr;
        const long long before = bench::Allocations();
        for (auto _ : state) app.Step();
        state.counters["allocs_per_frame"] = bench::PerIteration(state, before);
        state.counters["typed_instruction"] = typed ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameplayFrameWithServices)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
