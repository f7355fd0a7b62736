// Cost of the flush the game makes after a coin or unlock write: ten changed keys, one
// transaction, in a store of typical size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {

// The store is filled with this many 40-character strings before any timing starts.
constexpr int kStoreKeys = 200;
constexpr int kChangedKeys = 10;

void BM_FlushTenChangedKeys(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(getpid()));
    // The name holds only the process id, so a folder left by an earlier process with the same id
    // is cleared first.
    std::filesystem::remove_all(dir);
    std::vector<double> micros;
    {
        // The store lives in this inner block so that it is destroyed before its folder is removed
        // below.
        auto prefs = eng::Prefs::Open(dir / "prefs.sqlite");
        for (int i = 0; i < kStoreKeys; ++i) {
            prefs->SetString("key" + std::to_string(i), std::string(40, 'x'));
        }
        // Writes the fill out now; otherwise the first timed flush would carry 200 extra keys.
        prefs->Flush();
        std::vector<std::string> keys;
        for (int i = 0; i < kChangedKeys; ++i) keys.push_back("changed" + std::to_string(i));

        int generation = 0;
        for (auto _ : state) {
            // A new number each iteration means every key really changes before its flush.
            ++generation;
            for (const std::string& key : keys) prefs->SetInt(key, generation);
            // The clock starts after the ten SetInt calls, so these samples cover the flush alone,
            // while the benchmark's own time includes both.
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(prefs->Flush());
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // Indexes into the sorted samples: 1000 of them give 500 here and 990 for p99, and a
        // single sample gives 0 for both.
        state.counters["flush_p50_us"] = micros[micros.size() / 2];
        state.counters["flush_p99_us"] = micros[micros.size() * 99 / 100];
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushTenChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
