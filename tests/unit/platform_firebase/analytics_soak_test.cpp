// A recording process, killed at random moments, against a server that accepts, refuses,
// hangs and cuts connections at random: every event recorded more than the commit interval
// before a kill reaches the server at least once, and no event leaves the queue without a
// 2xx for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "platform/firebase/analytics_queue.h"
#include "tests/support/analytics_server.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

constexpr int kFirstSeq = 1;
// The interval is a property of the optimised build; a sanitizer build runs the same code
// several times slower, and is judged on a proportionally longer interval.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif
// Sanitized, each life is longer: half as many keep the test's time in bounds.
constexpr int kKills = kSlowdown > 1 ? 20 : 40;
constexpr std::int64_t kIntervalNs =
    std::chrono::nanoseconds(AnalyticsQueue::kCommitInterval).count() * kSlowdown;
// A recorder reports every 1.5 ms at most; a gap this long means the machine stalled.
constexpr auto kStall = std::chrono::nanoseconds(AnalyticsQueue::kCommitInterval) / 2;

struct Report {
    std::int32_t seq;
    std::int64_t recordedNs;  // CLOCK_MONOTONIC, shared by both processes
};

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

UploadOptions Options(const std::string& endpoint) {
    UploadOptions o;
    o.endpoint = endpoint;
    o.batchSize = 16;
    o.timeout = 100ms;
    o.firstBackoff = 5ms;
    o.maxBackoff = 40ms;
    o.limits.maxEvents = 1 << 20;  // nothing dropped for the cap here
    return o;
}

// Records numbered events until killed, reporting each one once Record has returned.
[[noreturn]] void RunRecorder(const std::filesystem::path& file, const std::string& endpoint,
                              int fd, int firstSeq, unsigned seed) {
    std::string error;
    auto queue = AnalyticsQueue::Open(file, Options(endpoint), error);
    if (!queue) _exit(2);
    std::mt19937 rng(seed);
    for (int seq = firstSeq;; ++seq) {
        queue->Record({0, seq, 1, {"soak", {{"seq", seq}}}, 0});
        const Report r{seq, NowNs()};
        if (write(fd, &r, sizeof r) != sizeof r) _exit(3);
        std::this_thread::sleep_for(std::chrono::microseconds(300 + rng() % 1200));
    }
}

std::filesystem::path SoakDir() {
    // The interval holds for a disk that syncs well within it; a shared machine's disk under
    // load may not, and that is not what this test is about.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    auto dir = base / ("analytics-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::set<int> Seqs(const std::vector<QueuedEvent>& rows) {
    std::set<int> out;
    for (const auto& e : rows)
        for (const auto& [k, v] : e.event.params)
            if (k == "seq")
                if (const int* i = std::get_if<int>(&v)) out.insert(*i);
    return out;
}

TEST(AnalyticsSoakTest, KilledRecordersLoseNothingOldAndRemoveNothingUnaccepted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The recorders are forked from a process whose test server runs threads; a sanitizer's
    // runtime is not fork-safe there (a child can stall on a lock another thread held at the
    // fork), so what this judges, commit latency, is judged in the optimised build only.
    GTEST_SKIP() << "forked recorders under a sanitizer";
#endif
    const auto dir = SoakDir();
    const auto file = dir / "analytics.sqlite";
    enum Kind { kOk, k503, k429, k500, kHang, kReset, kKinds };
    std::array<std::atomic<int>, kKinds> answers{};
    std::mt19937 serverRng(99);
    test_support::AnalyticsServer server({});
    server.Choose([&](std::size_t) -> test_support::AnalyticsServer::Answer {
        const unsigned r = serverRng() % 100;
        const Kind kind = r < 40   ? kOk
                          : r < 50 ? k503
                          : r < 58 ? k429
                          : r < 70 ? k500
                          : r < 84 ? kHang
                                   : kReset;
        ++answers[kind];
        switch (kind) {
            case k503:
                return {503, 0ms, "0"};
            case k429:
                return {429, 0ms, "0"};
            case k500:
                return {500};
            case kHang:
                return {200, 300ms};  // past the client's time-out: never seen
            case kReset:
                return {200, 0ms, "", true};
            default:
                return {200};
        }
    });

    std::mt19937 rng(20270105);
    std::vector<Report> early;  // recorded more than the interval before their kill
    std::set<int> everQueued;
    int recorded = 0, lostBeforeKill = 0, removedWithout2xx = 0, nextSeq = kFirstSeq;
    std::int64_t oldestLostMs = 0;
    int stalledRounds = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const unsigned seed = rng();
        // Long enough that every life has events older than the interval.
        const auto life = std::chrono::milliseconds(kIntervalNs / 1000000 + 20 + rng() % 180);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunRecorder(file, server.Url(), fds[1], nextSeq, seed);
        }
        close(fds[1]);
        const std::int64_t bornNs = NowNs();
        std::this_thread::sleep_for(life);
        const std::int64_t killedNs = NowNs();
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the recorder exited with " << WEXITSTATUS(status);
        std::vector<Report> reports;
        Report r;
        while (read(fds[0], &r, sizeof r) == sizeof r) reports.push_back(r);
        close(fds[0]);
        recorded += static_cast<int>(reports.size());
        // One more may have been recorded but not reported: leave its number unused.
        if (!reports.empty()) nextSeq = reports.back().seq + 2;

        std::string error;
        const auto rows = AnalyticsStore::ReadAll(file, error);
        ASSERT_TRUE(rows) << error;
        const std::set<int> queued = Seqs(*rows);
        std::set<int> accepted;
        for (const auto& body : server.Accepted())
            for (const auto& e : body["events"]) accepted.insert(e["params"]["seq"].get<int>());
        // A machine so loaded that these processes went without the CPU for a good part of
        // the interval (the parent overslept, or the recorder's steady reports broke off)
        // says nothing about the queue: such a round is not judged, and counted.
        std::int64_t stallNs = killedNs - bornNs - std::chrono::nanoseconds(life).count();
        for (std::size_t i = 1; i < reports.size(); ++i)
            stallNs = std::max(stallNs, reports[i].recordedNs - reports[i - 1].recordedNs);
        if (!reports.empty()) stallNs = std::max(stallNs, killedNs - reports.back().recordedNs);
        if (stallNs > kStall.count()) {
            ++stalledRounds;
            reports.clear();
        }
        for (const Report& rep : reports) {
            if (killedNs - rep.recordedNs <= kIntervalNs) continue;
            early.push_back(rep);
            if (!queued.count(rep.seq) && !accepted.count(rep.seq)) {
                ++lostBeforeKill;
                oldestLostMs = std::max(oldestLostMs, (killedNs - rep.recordedNs) / 1000000);
            }
        }
        for (int s : everQueued)
            if (!queued.count(s) && !accepted.count(s)) ++removedWithout2xx;
        everQueued.insert(queued.begin(), queued.end());
    }

    // The network heals: what is left goes out.
    server.Choose([](std::size_t) { return test_support::AnalyticsServer::Answer{}; });
    {
        std::string error;
        auto queue = AnalyticsQueue::Open(file, Options(server.Url()), error);
        ASSERT_TRUE(queue) << error;
        for (int i = 0; i < 2000 && queue->QueuedCount() > 0; ++i) std::this_thread::sleep_for(5ms);
        EXPECT_EQ(queue->QueuedCount(), 0u);
    }
    std::map<int, int> deliveries;
    std::set<std::string> uids;
    std::size_t sent = 0;
    for (const auto& body : server.Accepted()) {
        for (const auto& e : body["events"]) {
            ++deliveries[e["params"]["seq"].get<int>()];
            uids.insert(e["uid"].get<std::string>());
            ++sent;
        }
    }
    int undelivered = 0;
    for (const Report& rep : early) undelivered += deliveries.count(rep.seq) == 0;
    std::printf(
        "analytics soak: %d kills, %d events recorded (%zu more than %lld ms before their kill), "
        "%zu delivered (%zu sent, %zu repeats a collector drops by uid); lost before a kill %d, "
        "removed without a 2xx %d, never delivered %d; server answers: 200 %d, 503 %d, 429 %d, "
        "500 %d, hung %d, reset %d; rounds not judged for a stalled machine %d\n",
        kKills, recorded, early.size(), static_cast<long long>(kIntervalNs / 1000000),
        deliveries.size(), sent, sent - uids.size(), lostBeforeKill, removedWithout2xx, undelivered,
        answers[kOk].load(), answers[k503].load(), answers[k429].load(), answers[k500].load(),
        answers[kHang].load(), answers[kReset].load(), stalledRounds);
    EXPECT_EQ(lostBeforeKill, 0) << "the oldest was recorded " << oldestLostMs
                                 << " ms before its kill";
    EXPECT_EQ(removedWithout2xx, 0);
    EXPECT_EQ(undelivered, 0);
    EXPECT_EQ(uids.size(), deliveries.size()) << "one uid per event, across every run";
    EXPECT_GT(early.size(), static_cast<std::size_t>(kKills));
    EXPECT_LT(stalledRounds, kKills / 2) << "too loaded a machine to judge";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plat
