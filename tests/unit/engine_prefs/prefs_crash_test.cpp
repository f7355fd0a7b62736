// A writer killed at random points must never lose a value whose flush returned, and must
// never leave a store that the next open refuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/prefs/prefs.h"
#include "tests/unit/engine_prefs/prefs_fixture.h"

namespace eng {
namespace {

constexpr int kRounds = 80;
constexpr int kCounterKeys = 10;
// Each flush waits for the disk, so the writer needs some milliseconds to make a few.
constexpr int kMaxDelayUs = 40000;

// Flushes numbered generations until killed, reporting each one after its Flush returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd, unsigned seed) {
    std::mt19937 rng(seed);
    auto prefs = Prefs::Open(file);
    for (int next = prefs->GetInt("counter") + 1;; ++next) {
        for (int k = 0; k < kCounterKeys; ++k) prefs->SetInt("c" + std::to_string(k), next);
        // Varying sizes make pages split and free up under the kill.
        prefs->SetString("text", std::string(rng() % 3000, static_cast<char>('a' + next % 26)));
        prefs->SetInt("counter", next);
        if (!prefs->Flush()) _exit(2);
        if (write(reportFd, &next, sizeof next) != sizeof next) _exit(3);
        prefs->SetInt("unflushed", next);  // may or may not survive; must not break anything
    }
}

// The last generation the writer reported, or `previous` when it reported none.
int LastReported(int fd, int previous) {
    int value = 0;
    int last = previous;
    while (read(fd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

class PrefsCrashTest : public test::ScratchDir {};

TEST_F(PrefsCrashTest, KilledWriterNeverLosesAFlushedValue) {
    const std::filesystem::path file = Path("prefs.sqlite");
    std::mt19937 rng(20240611);
    int reported = 0;
    int counter = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const unsigned childSeed = rng();
        const auto delay = std::chrono::microseconds(rng() % kMaxDelayUs);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1], childSeed);
        }
        close(fds[1]);
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        reported = LastReported(fds[0], reported);
        close(fds[0]);

        test::LevelCapture log;
        auto prefs = Prefs::Open(file);
        EXPECT_TRUE(prefs->Durable());
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        counter = prefs->GetInt("counter");
        // The flush cut off between commit and report may have landed; nothing more.
        EXPECT_GE(counter, reported);
        EXPECT_LE(counter, reported + 1);
        for (int k = 0; k < kCounterKeys; ++k) {
            EXPECT_EQ(prefs->GetInt("c" + std::to_string(k)), counter) << "torn flush, key " << k;
        }
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad-1"));
        if (::testing::Test::HasFailure()) break;
        // What was read back is durable: the next writer starts from it, and a flush it makes
        // before its first report may land on top of it.
        reported = std::max(reported, counter);
    }
    // The writers really flushed, not only opened. How many flushes fit before a kill depends on
    // how fast the disk syncs, so only that some did is asserted.
    EXPECT_GT(counter, 0);
}

}  // namespace
}  // namespace eng
