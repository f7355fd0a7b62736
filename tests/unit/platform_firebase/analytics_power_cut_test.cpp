// The power goes at a random write or sync while the analytics queue commits batches and
// removes accepted ones: every committed event must be there after the reboot (unless its
// removal was under way), no batch may be half there, no confirmed removal may come back,
// and the queue must open as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "engine/core/log.h"
#include "platform/firebase/analytics_store.h"
#include "tests/support/power_cut_vfs.h"
#include "tests/support/scratch_dir.h"

namespace plat {
namespace {

constexpr int kCuts = 1000;
constexpr int kMaxSteps = 40;
constexpr unsigned kMaxOpsToCut = 120;

// Each event says which batch it came in and how large that batch was, and carries a text
// whose length follows from its number, so a torn row or batch shows.
QueuedEvent Event(int seq, int batch, int batchSize) {
    return {0,
            seq,
            1,
            {"cut",
             {{"seq", seq},
              {"batch", batch},
              {"size", batchSize},
              {"text", std::string(static_cast<std::size_t>(seq * 53 % 64), 'q')}}},
            0};
}

int Param(const QueuedEvent& e, const char* key) {
    for (const auto& [k, v] : e.event.params)
        if (k == key)
            if (const int* i = std::get_if<int>(&v)) return *i;
    return -1;
}

TEST(AnalyticsPowerCutTest, CommittedEventsSurviveEveryCut) {
    test_support::ScratchDir dir("analytics-cut");
    const auto file = dir / "analytics.sqlite";
    test_support::PowerCutVfs vfs;
    std::mt19937 rng(20270104);
    std::set<int> present;  // committed and not removed, as far as the test knows
    std::set<int> removed;  // removals that were confirmed
    std::map<int, std::vector<int>> batchSeqs;  // every batch tried, committed or not
    int seq = 0, batches = 0;
    int cuts = 0, lost = 0, unopenable = 0, torn = 0, resurrected = 0, commits = 0, removals = 0;
    eng::LogCapture quiet;  // the failing commits after each cut report themselves
    for (int round = 0; round < kCuts; ++round) {
        std::set<int> removing;  // removals under way at the cut: either outcome is right
        {
            std::string error;
            auto store = AnalyticsStore::Open(file, error);
            ASSERT_TRUE(store) << error;
            vfs.Arm(1 + rng() % kMaxOpsToCut, rng());
            for (int step = 0; step < kMaxSteps && !vfs.Cut(); ++step) {
                if (rng() % 3 != 0 || present.empty()) {
                    const int size = 1 + static_cast<int>(rng() % 6);
                    std::vector<QueuedEvent> batch;
                    ++batches;
                    for (int i = 0; i < size; ++i) {
                        batch.push_back(Event(++seq, batches, size));
                        batchSeqs[batches].push_back(seq);
                    }
                    if (store->Insert(batch)) {
                        ++commits;
                        for (const auto& e : batch) present.insert(Param(e, "seq"));
                    }
                    continue;
                }
                // The server accepted the oldest few.
                const auto oldest = store->Oldest(4 + rng() % 12);
                std::vector<std::int64_t> ids;
                std::set<int> seqs;
                for (const auto& e : oldest) {
                    ids.push_back(e.id);
                    seqs.insert(Param(e, "seq"));
                }
                removing = seqs;
                if (store->Remove(ids)) {
                    ++removals;
                    for (int s : seqs) present.erase(s), removed.insert(s);
                    removing.clear();
                }
            }
        }
        ASSERT_TRUE(vfs.Cut()) << "round " << round << " never reached its cut";
        vfs.Settle();
        ++cuts;

        std::string error;
        auto store = AnalyticsStore::Open(file, error);
        if (!store || store->MovedAside()) {
            ++unopenable;
            ADD_FAILURE() << "round " << round << ": " << error;
            break;
        }
        std::set<int> found, batchesFound;
        for (const auto& e : store->Oldest(1 << 20)) {
            const int s = Param(e, "seq");
            found.insert(s);
            batchesFound.insert(Param(e, "batch"));
            if (Param(e, "size") != static_cast<int>(batchSeqs[Param(e, "batch")].size())) ++torn;
            const std::string* text = nullptr;
            for (const auto& [k, v] : e.event.params)
                if (k == "text") text = std::get_if<std::string>(&v);
            if (!text || text->size() != static_cast<std::size_t>(s * 53 % 64)) ++torn;
        }
        for (int s : present)
            if (!found.count(s) && !removing.count(s)) ++lost;
        for (int s : found) resurrected += removed.count(s) > 0;
        // A batch found at all is whole, but for what removals took out of it.
        for (int batch : batchesFound)
            for (int s : batchSeqs[batch])
                if (!found.count(s) && !removed.count(s) && !removing.count(s)) ++torn;
        // What was read back is on the disk now: the next rounds build on it.
        present = found;
        for (int s : found) removed.erase(s);
        for (int s : removing)
            if (!found.count(s)) removed.insert(s);  // the removal landed after all
        if (lost || torn || resurrected) break;
    }
    const auto& totals = vfs.Totals();
    std::printf(
        "analytics power cuts: %d, committed batches %d, confirmed removals %d, events lost %d, "
        "torn %d, removed that came back %d, queues that failed to open %d; writes %llu, syncs "
        "%llu, unsynced sectors kept %llu, lost %llu\n",
        cuts, commits, removals, lost, torn, resurrected, unopenable,
        static_cast<unsigned long long>(totals.writes),
        static_cast<unsigned long long>(totals.syncs),
        static_cast<unsigned long long>(totals.sectorsKept),
        static_cast<unsigned long long>(totals.sectorsLost));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(resurrected, 0);
    EXPECT_EQ(unopenable, 0);
    EXPECT_EQ(cuts, kCuts);
    EXPECT_GT(commits, kCuts);
}

}  // namespace
}  // namespace plat
