// Cost of the flush the game makes after a coin or unlock write: ten changed keys, one
// transaction synced to the disk, in a store of typical size; and, as the baseline, the same
// transaction in plain SQLite with the same journal and sync settings (read them as a ratio).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {

// The preloaded rows and the rows rewritten by each flush. The changed keys have names of their
// own, so the first timed flush inserts them and the store then stays at 210 rows.
constexpr int kStoreKeys = 200;
constexpr int kChangedKeys = 10;

// The process id keeps simultaneous runs apart. Emptying the directory matters within one process
// too, as the library may call a benchmark function several times to settle on an iteration count.
std::filesystem::path FreshDir(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Sorts the caller's samples in place and picks by index: 200 samples give entries 100 and 198,
// and a single sample gives entry 0 for both. No samples means no counters.
void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["flush_p50_us"] = micros[micros.size() / 2];
    state.counters["flush_p99_us"] = micros[micros.size() * 99 / 100];
}

// The inner scope closes the store before its directory is deleted. The percentile counters cover
// Flush alone, while the benchmark's own time also includes the SetInt calls.
void BM_FlushTenChangedKeys(benchmark::State& state) {
    const std::filesystem::path dir = FreshDir("prefs-bench");
    std::vector<double> micros;
    {
        auto prefs = eng::Prefs::Open(dir / "prefs.sqlite");
        for (int i = 0; i < kStoreKeys; ++i) {
            prefs->SetString("key" + std::to_string(i), std::string(40, 'x'));
        }
        // Writes the preload out now, so that the first timed flush carries just the ten changed
        // keys.
        prefs->Flush();
        std::vector<std::string> keys;
        for (int i = 0; i < kChangedKeys; ++i) keys.push_back("changed" + std::to_string(i));

        int generation = 0;
        for (auto _ : state) {
            // A new number on each pass, so the keys really change and no flush repeats the values
            // of the last one.
            ++generation;
            for (const std::string& key : keys) prefs->SetInt(key, generation);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(prefs->Flush());
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    Percentiles(state, micros);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushTenChangedKeys)->Unit(benchmark::kMicrosecond);

// The same store and transaction in plain SQLite: the table, WAL with synchronous=FULL, ten
// prepared upserts between BEGIN IMMEDIATE and COMMIT.
void BM_RawSqliteFlushTenChangedKeys(benchmark::State& state) {
    const std::filesystem::path dir = FreshDir("prefs-bench-raw");
    std::vector<double> micros;
    sqlite3* db = nullptr;
    sqlite3_open((dir / "raw.sqlite").c_str(), &db);
    // The table must exist before the upsert is prepared, because SQLite compiles a statement
    // against the schema. The value column has no declared type, so it stores text and integers as
    // they are bound.
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                 " WITHOUT ROWID; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin, *commit, *upsert;
    sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                       SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    // Runs a statement that returns no rows and makes it ready for reuse. Without the reset, the
    // next bind on it would fail; clearing also drops pointers bound with SQLITE_STATIC.
    auto step = [](sqlite3_stmt* stmt) {
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    };
    const std::string filler(40, 'x');
    // One transaction around the whole preload, so it costs one commit and not 200.
    step(begin);
    for (int i = 0; i < kStoreKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        // SQLITE_TRANSIENT makes SQLite copy the key, which lives for one pass; the filler
        // outlives the loop and is bound without a copy.
        sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, 2);
        sqlite3_bind_text(upsert, 3, filler.c_str(), -1, SQLITE_STATIC);
        step(upsert);
    }
    step(commit);
    std::vector<std::string> keys;
    for (int i = 0; i < kChangedKeys; ++i) keys.push_back("changed" + std::to_string(i));

    int generation = 0;
    for (auto _ : state) {
        ++generation;
        // Here the clock covers the binding and the upserts as well as the commit.
        const auto start = std::chrono::steady_clock::now();
        step(begin);
        for (const std::string& key : keys) {
            // No copy is made: keys outlives the loop and step clears the binding before the next
            // one.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, generation);
            step(upsert);
        }
        step(commit);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    for (sqlite3_stmt* stmt : {begin, commit, upsert}) sqlite3_finalize(stmt);
    sqlite3_close(db);
    Percentiles(state, micros);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawSqliteFlushTenChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
