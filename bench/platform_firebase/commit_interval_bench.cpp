// How long an analytics event waits before it is in the file: from Record to the end of the
// commit that holds it (Flush returns then), with no server, with a server that accepts
// everything, and with an upload that a hung server holds open for its whole time-out. The
// counters give the median, the 99th percentile and the longest wait in milliseconds;
// AnalyticsQueue::kCommitInterval is the bound they should stay under.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/firebase/analytics_queue.h"
#include "tests/support/analytics_server.h"
#include "tests/support/hung_server.h"

namespace {

using namespace std::chrono_literals;

enum class Network { None, Accepting, Hung };

void Run(benchmark::State& state, Network network) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("analytics-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    test_support::HungServer hung;
    test_support::AnalyticsServer accepting({});
    plat::UploadOptions options;
    options.timeout = 60s;
    if (network == Network::Accepting) options.endpoint = accepting.Url();
    if (network == Network::Hung) options.endpoint = hung.Origin() + "/v1/events";
    std::vector<double> millis;
    {
        std::string error;
        auto queue = plat::AnalyticsQueue::Open(dir / "analytics.sqlite", options, error);
        if (!queue) {
            state.SkipWithError(error.c_str());
            return;
        }
        queue->Record({0, 1, 1, {"first", {}}, 0});
        if (network == Network::Hung) {
            while (!queue->Uploading()) std::this_thread::sleep_for(1ms);
        }
        std::int64_t n = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            queue->Record({0, ++n, 1, {"ad_impression", {{"value", 0.01f}, {"n", int(n)}}}, 0});
            queue->Flush();
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        if (network == Network::Hung && !queue->Uploading())
            state.SkipWithError("the upload did not stay hung");
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["commit_p50_ms"] = millis[millis.size() / 2];
        state.counters["commit_p99_ms"] = millis[millis.size() * 99 / 100];
        state.counters["commit_max_ms"] = millis.back();
        state.counters["bound_ms"] =
            static_cast<double>(plat::AnalyticsQueue::kCommitInterval.count());
    }
    std::filesystem::remove_all(dir);
}

void BM_CommitOffline(benchmark::State& state) {
    Run(state, Network::None);
}
void BM_CommitWhileTheServerAccepts(benchmark::State& state) {
    Run(state, Network::Accepting);
}
void BM_CommitWhileAnUploadHangs(benchmark::State& state) {
    Run(state, Network::Hung);
}
BENCHMARK(BM_CommitOffline)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_CommitWhileTheServerAccepts)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_CommitWhileAnUploadHangs)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
