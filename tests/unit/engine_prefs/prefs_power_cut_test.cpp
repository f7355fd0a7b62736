// The power goes at a random write or sync during a storm of flushes (or while the store
// opens): every flush that returned true must be there after the reboot, the store must open
// as it is, and no flush may be half there.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/prefs/prefs.h"
#include "tests/support/power_cut_vfs.h"
#include "tests/unit/engine_prefs/prefs_fixture.h"

namespace eng {
namespace {

constexpr int kCuts = 1000;
constexpr int kKeys = 10;
constexpr int kMaxFlushes = 60;
constexpr unsigned kMaxOpsToCut = 160;

// One generation: every key holds it, and the text's length and letter follow from it.
std::string Text(int generation) {
    return std::string(static_cast<std::size_t>(generation * 37 % 2500),
                       static_cast<char>('a' + generation % 26));
}

void WriteGeneration(Prefs& prefs, int generation) {
    for (int k = 0; k < kKeys; ++k) prefs.SetInt("c" + std::to_string(k), generation);
    prefs.SetString("text", Text(generation));
    prefs.SetInt("counter", generation);
}

bool Whole(const Prefs& prefs) {
    const int g = prefs.GetInt("counter");
    for (int k = 0; k < kKeys; ++k)
        if (prefs.GetInt("c" + std::to_string(k), -1) != g) return false;
    return g == 0 ? !prefs.HasKey("text") : prefs.GetString("text") == Text(g);
}

class PrefsPowerCutTest : public test::ScratchDir {};

TEST_F(PrefsPowerCutTest, ConfirmedFlushesSurviveEveryCut) {
    const std::filesystem::path file = Path("prefs.sqlite");
    test_support::PowerCutVfs vfs;
    std::mt19937 rng(20270103);
    int generation = 0;  // the last one written, confirmed or not
    int confirmed = 0;   // the last one whose flush returned true (or was read back)
    int cuts = 0, lost = 0, unopenable = 0, torn = 0, confirmedFlushes = 0, cutsInOpen = 0;
    for (int round = 0; round < kCuts; ++round) {
        vfs.Arm(1 + rng() % kMaxOpsToCut, rng());
        {
            test::LevelCapture quiet;  // the failing flushes and opens report themselves
            auto prefs = Prefs::Open(file);
            if (!prefs->Durable()) ++cutsInOpen;
            for (int f = 0; f < kMaxFlushes && !vfs.Cut(); ++f) {
                // Now and then the game quits and starts again: the close checkpoints the
                // log into the file and removes it, and the open reads it back, both of which
                // the power may cut too.
                if (rng() % 8 == 0) {
                    prefs.reset();
                    prefs = Prefs::Open(file);
                    if (!prefs->Durable()) ++cutsInOpen;
                }
                WriteGeneration(*prefs, ++generation);
                if (prefs->Flush()) {
                    confirmed = generation;
                    ++confirmedFlushes;
                }
            }
            prefs->Abandon();
        }
        ASSERT_TRUE(vfs.Cut()) << "round " << round << " never reached its cut";
        vfs.Settle();
        ++cuts;

        test::LevelCapture log;
        auto prefs = Prefs::Open(file);
        if (!prefs->Durable() || !log.Errors().empty() ||
            std::filesystem::exists(file.string() + ".bad-1")) {
            ++unopenable;
            ADD_FAILURE() << "round " << round << ": "
                          << (log.Errors().empty() ? "not durable" : log.Errors().front());
            break;
        }
        const int found = prefs->GetInt("counter");
        if (found < confirmed) ++lost;
        if (!Whole(*prefs)) ++torn;
        EXPECT_LE(found, generation) << "round " << round;
        // What was read back is on the disk now: the next rounds build on it.
        confirmed = std::max(confirmed, found);
    }
    const auto& totals = vfs.Totals();
    std::printf(
        "power cuts: %d (%d while opening), confirmed flushes %d, lost %d, stores that failed "
        "to open %d, torn %d; writes %llu, syncs %llu, unsynced sectors kept %llu, lost %llu\n",
        cuts, cutsInOpen, confirmedFlushes, lost, unopenable, torn,
        static_cast<unsigned long long>(totals.writes),
        static_cast<unsigned long long>(totals.syncs),
        static_cast<unsigned long long>(totals.sectorsKept),
        static_cast<unsigned long long>(totals.sectorsLost));
    EXPECT_EQ(cuts, kCuts);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unopenable, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(confirmedFlushes, kCuts) << "the storms really flushed";
}

}  // namespace
}  // namespace eng
