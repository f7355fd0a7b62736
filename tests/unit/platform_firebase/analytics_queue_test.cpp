/*
 * Records events into a queue file in a scratch directory and checks what an upload in the
 * background does with them. The tests compare up to three views of the same events: the queue's
 * snapshot and counters, the file as AnalyticsStore::ReadAll sees it, and the request bodies a
 * local test server accepted. Uploads run at their own pace, so a test that needs an outcome waits
 * for it with Eventually before checking. Where a server is used it is declared before the queue,
 * so the queue is destroyed first and does not outlive the server it sends to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/httplib_include.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "tests/support/analytics_server.h"
#include "tests/support/hung_server.h"
#include "tests/support/scratch_dir.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

// Polls until `done` holds; false after a generous deadline (never a timing assertion).
template <class F>
bool Eventually(F done) {
    // 1000 polls 10 ms apart give at least ten seconds, far more than the 200 ms time-out and 80
    // ms back-off ceiling that Open sets by default.
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

// GoogleTest builds a new fixture for each test, so no test sees another's file. Within one test,
// calling Open again on the same file stands for a later run of the app.
class AnalyticsQueueTest : public ::testing::Test {
  protected:
    AnalyticsQueueTest() : dir("analytics") {}
    std::filesystem::path File() const { return dir.Path() / "analytics.sqlite"; }
    // Small numbers keep the tests quick and make batching visible: five events need at least two
    // requests. The ceiling is four times the first back-off, so the default 20 ms can grow to 80
    // ms and no further.
    std::unique_ptr<AnalyticsQueue> Open(std::string endpoint = "",
                                         std::chrono::milliseconds backoff = 20ms,
                                         QueueLimits limits = {}) {
        UploadOptions o;
        o.endpoint = std::move(endpoint);
        o.batchSize = 3;
        o.timeout = 200ms;
        o.firstBackoff = backoff;
        o.maxBackoff = backoff * 4;
        o.limits = limits;
        return Open(o);
    }
    // Takes complete options for a test that needs other time-outs. EXPECT is used because the
    // ASSERT macros cannot appear in a function that returns a value.
    std::unique_ptr<AnalyticsQueue> Open(const UploadOptions& o) {
        std::string error;
        auto q = AnalyticsQueue::Open(File(), o, error);
        EXPECT_TRUE(q) << error;
        return q;
    }
    // The id is left at 0 and the stored rows carry their own. The static counter gives increasing
    // times, 1001 for the first event of the process, and the session is 7 throughout, which the
    // checks on stored and sent events rely on.
    static QueuedEvent Event(const char* name, FirebaseAnalytics::Params params = {}) {
        static std::int64_t t = 1000;
        return {0, ++t, 7, {name, std::move(params)}};
    }
    // A multiset keeps repeats: an event found in two accepted bodies is counted twice instead of
    // being merged.
    static std::multiset<std::int64_t> Ids(const std::vector<nlohmann::json>& bodies) {
        std::multiset<std::int64_t> ids;
        for (const auto& b : bodies)
            for (const auto& e : b["events"]) ids.insert(e["id"].get<std::int64_t>());
        return ids;
    }

    // Destroyed with the fixture, after the queues local to a test body have closed their file.
    test_support::ScratchDir dir;
};

TEST_F(AnalyticsQueueTest, EventsSurviveTheProcessWithTheirDetails) {
    {
        // The inner scope matters: destroying the queue has to commit what was recorded, since
        // nothing else here asks for it before the file is read.
        auto q = Open();
        q->Record(Event("ad_impression", {{"ad_platform", std::string("AdMob")},
                                          {"value", 0.0025f},
                                          {"count", 3},
                                          {"rendered", true}}));
        q->Record(Event("app_open"));
    }  // no flush, no upload: the end of the process
    std::string error;
    auto rows = AnalyticsStore::ReadAll(File(), error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].event.name, "ad_impression");
    EXPECT_EQ((*rows)[0].session, 7);
    EXPECT_LT((*rows)[0].id, (*rows)[1].id);
    // Equality covers the type as well as the value: a variant holding int 3 differs from one
    // holding float 3, and the float must come back exactly, not just nearly.
    const FirebaseAnalytics::Params want = {{"ad_platform", std::string("AdMob")},
                                            {"value", 0.0025f},
                                            {"count", 3},
                                            {"rendered", true}};
    EXPECT_EQ((*rows)[0].event.params, want);
    EXPECT_EQ((*rows)[1].event.name, "app_open");
}

TEST_F(AnalyticsQueueTest, ACorruptQueueIsMovedAsideOnceAndANewOneStarts) {
    // The file has to exist before Open, which must still return a working queue rather than fail.
    std::ofstream(File()) << "this is not a database, not even close to one........";
    eng::LogCapture log;
    auto q = Open();
    q->Record(Event("after"));
    EXPECT_EQ(q->QueuedCount(), 1u);
    int errors = 0;
    for (const auto& l : log.Lines()) errors += l.find("moved to") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnalyticsQueueTest, AcceptedBatchesLeaveTheQueueInOrder) {
    test_support::AnalyticsServer server({});
    auto q = Open(server.Url());
    for (const char* n : {"a", "b", "c", "d", "e"}) q->Record(Event(n, {{"k", std::string(n)}}));
    // An empty queue is not enough: the upload must also have ended before the bodies and counters
    // are compared.
    ASSERT_TRUE(Eventually([&] { return q->QueuedCount() == 0 && !q->Uploading(); }));
    const auto bodies = server.Accepted();
    // Five events in batches of three make 3 + 2. There can be more batches, since an upload may
    // start while events are still being recorded.
    ASSERT_GE(bodies.size(), 2u) << "batches of at most three";
    std::vector<std::string> names;
    for (const auto& b : bodies) {
        const std::string installation = b["installation"];
        EXPECT_FALSE(installation.empty());
        EXPECT_EQ(installation, q->InstallationId());
        EXPECT_EQ(b["dropped"], 0);
        EXPECT_LE(b["events"].size(), 3u);
        for (const auto& e : b["events"]) {
            // What a collector deduplicates on: the installation and the event's own id.
            EXPECT_EQ(e["uid"], installation + "-" + std::to_string(e["id"].get<std::int64_t>()));
            names.push_back(e["name"]);
            EXPECT_EQ(e["params"]["k"], e["name"]);
            EXPECT_EQ(e["session"], 7);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(q->Stats().uploaded, 5u);
}

TEST_F(AnalyticsQueueTest, RefusedAndTimedOutUploadsAreRetriedAndSendEachEventOnce) {
    // The first answer is either an immediate 503 or a 200 that comes after 600 ms, when the
    // client has given up at 200 ms. The sender must treat both as a failure.
    for (test_support::AnalyticsServer::Answer first :
         {test_support::AnalyticsServer::Answer{503, 0ms},
          test_support::AnalyticsServer::Answer{200, 600ms}}) {
        SCOPED_TRACE(first.status == 503 ? "refused" : "timed out");
        // Starts the second case from an empty queue; the previous iteration's queue is closed by
        // now.
        std::filesystem::remove(File());
        test_support::AnalyticsServer server({first});
        // A back-off far longer than the test: the retry comes when asked for.
        auto q = Open(server.Url(), 1h);
        q->Record(Event("x"));
        q->Record(Event("y"));
        // Exactly one failure can be expected here because the one-hour back-off rules out a
        // second attempt before UploadNow.
        ASSERT_TRUE(Eventually([&] { return q->Stats().failures == 1 && !q->Uploading(); }));
        EXPECT_EQ(q->Snapshot().size(), 2u) << "kept until the server accepts";
        q->UploadNow();
        ASSERT_TRUE(Eventually([&] { return q->QueuedCount() == 0; }));
        const auto calls = server.Calls();
        // Leaves time for a stray repeat to reach the server before the call count is compared.
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(server.Calls(), calls) << "nothing is sent again after it was accepted";
        const auto ids = Ids(server.Accepted());
        EXPECT_EQ(ids.size(), 2u);
        // Together with the size of two, this shows two different ids, not one id twice.
        for (auto id : ids) EXPECT_EQ(ids.count(id), 1u);
    }
}

// A connection cut in the middle of a 200 answer is no acceptance: the events stay.
TEST_F(AnalyticsQueueTest, AnAnswerCutShortKeepsTheBatch) {
    // The last field makes the server break the connection partway through its answer, so the
    // client sees a 200 status without a complete response.
    test_support::AnalyticsServer server({{200, 0ms, "", true}});
    auto q = Open(server.Url(), 1h);
    q->Record(Event("kept"));
    // Waits for the attempt to finish; checked earlier, the event would still be queued whatever
    // the outcome.
    ASSERT_TRUE(Eventually([&] { return q->Stats().attempts >= 1 && !q->Uploading(); }));
    EXPECT_EQ(q->Stats().uploaded, 0u) << q->Stats().lastError;
    EXPECT_EQ(q->QueuedCount(), 1u);
}

TEST_F(AnalyticsQueueTest, AMalformedEndpointIsOneErrorAndEventsStayLocal) {
    eng::LogCapture log;
    auto q = Open("http//missing-colon");
    q->Record(Event("kept"));
    EXPECT_EQ(q->QueuedCount(), 1u);
    EXPECT_EQ(q->Stats().attempts, 0);
    int errors = 0;
    for (const auto& l : log.Lines())
        errors += l.find("endpoint is not a usable") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnalyticsQueueTest, TheStandInStampsSessionsAndHandsEventsOver) {
    FirebaseAnalytics analytics;
    // The queue is handed over to the analytics object, so from here on it is reached through
    // Queue().
    analytics.AttachQueue(Open());
    analytics.LogEvent("one");
    analytics.LogEvent("two", {{"k", 1}});
    auto rows = analytics.Queue()->Snapshot();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].session, rows[1].session);
    EXPECT_EQ(rows[0].session, analytics.Session());
    // Not strictly less: two events logged in quick succession may share a millisecond.
    EXPECT_LE(rows[0].timeMs, rows[1].timeMs);
    // With collection off, LogEvent must stop the event before it reaches the queue, so the count
    // stays at two.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("dropped");
    EXPECT_EQ(analytics.Queue()->QueuedCount(), 2u);
}

TEST_F(AnalyticsQueueTest, RetryAfterSetsTheWaitWithinTheCeiling) {
    using Answer = test_support::AnalyticsServer::Answer;
    struct Case {
        Answer answer;
        std::chrono::milliseconds wait;  // with a first back-off of 20 ms and a ceiling of 80
    };
    const Case cases[] = {
        {{503, 0ms, "0"}, 0ms},
        {{429, 0ms, "0"}, 0ms},
        {{503, 0ms, "3600"}, 80ms},                          // never past the ceiling
        {{429, 0ms, "99999999999"}, 80ms},                   // too large to read: the ceiling
        {{503, 0ms, ""}, 20ms},                              // none: the back-off
        {{503, 0ms, "soon"}, 20ms},                          // unreadable: the back-off
        {{500, 0ms, "0"}, 20ms},                             // only 429 and 503 ask for a wait
        {{503, 0ms, "Thu, 01 Jan 1970 00:00:00 GMT"}, 0ms},  // a date gone by
        {{503, 0ms, "Fri, 31 Dec 9999 23:59:59 GMT"}, 80ms},
    };
    // A fresh file and a fresh server for each case, so the failure being judged comes from that
    // case's answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer.status) + " Retry-After: " + c.answer.retryAfter);
        std::filesystem::remove(File());
        test_support::AnalyticsServer server({c.answer});
        auto q = Open(server.Url());
        q->Record(Event("x"));
        // At least one, not exactly one: with a wait of 0 ms the next attempt may follow before
        // this poll looks.
        ASSERT_TRUE(Eventually([&] { return q->Stats().failures >= 1; }));
        EXPECT_EQ(q->Stats().lastWait, c.wait);
        ASSERT_TRUE(Eventually([&] { return q->QueuedCount() == 0; })) << "sent in the end";
    }
}

TEST_F(AnalyticsQueueTest, OfflineTheQueueKeepsTheNewestWithinItsLimitsAndReportsTheRest) {
    struct Case {
        const char* what;
        QueueLimits limits;
        std::size_t kept;
    };
    // Eight events of 40 bytes each as stored (name and parameters).
    const Case cases[] = {
        {"by count", {5, 1 << 20}, 5},
        {"by bytes", {1000, 130}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(File());
        {
            auto q = Open("", 20ms, c.limits);
            // "offline" and [["n","xx…x7"]]: 7 + 33 bytes.
            const auto value = [](std::size_t i) {
                return std::string(22, 'x') + std::to_string(i);
            };
            for (std::size_t i = 0; i < 8; ++i) q->Record(Event("offline", {{"n", value(i)}}));
            const auto rows = q->Snapshot();
            ASSERT_EQ(rows.size(), c.kept);
            // The oldest survivor carries the number of events dropped before it: x…x3 when five
            // are kept, x…x5 when three are.
            EXPECT_EQ(rows.front().event.params,
                      (FirebaseAnalytics::Params{{"n", value(8 - c.kept)}}));
            EXPECT_EQ(rows.front().storedBytes, 40u);
            EXPECT_EQ(q->Stats().dropped, 8 - c.kept);
        }
        // Online again, in a later run: the first batch says how many were dropped, once.
        test_support::AnalyticsServer server({});
        // Opens the file the closed queue left behind, so the dropped count must have been stored
        // with the events to be reported now.
        auto q = Open(server.Url(), 20ms, c.limits);
        ASSERT_TRUE(Eventually([&] { return q->QueuedCount() == 0; }));
        const auto bodies = server.Accepted();
        ASSERT_FALSE(bodies.empty());
        EXPECT_EQ(bodies.front()["dropped"], 8 - c.kept);
        std::size_t reported = 0, sent = 0;
        for (const auto& b : bodies) {
            // Summing over all bodies catches a count that is repeated in a later batch: five kept
            // events need two batches, and 3 + 3 would not equal 3.
            reported += b["dropped"].get<std::size_t>();
            sent += b["events"].size();
        }
        EXPECT_EQ(reported, 8 - c.kept);
        EXPECT_EQ(sent, c.kept);
    }
}

// The upload waits on a server that never answers; events recorded meanwhile are committed
// all the same, and closing the queue does not wait for the server.
TEST_F(AnalyticsQueueTest, AHungUploadHoldsUpNeitherCommitsNorShutdown) {
    test_support::HungServer hung;
    UploadOptions o;
    o.endpoint = hung.Origin() + "/v1/events";
    o.timeout = 120s;
    {
        auto q = Open(o);
        q->Record(Event("first"));
        // Uploading alone could mean that the connection is still being made; the server's own
        // count shows that it has been reached.
        ASSERT_TRUE(Eventually([&] { return q->Uploading() && hung.Accepted() > 0; }));
        for (int i = 0; i < 5; ++i) q->Record(Event("during"));
        q->Flush();  // returns: the upload does not hold the writer
        EXPECT_TRUE(q->Uploading());
        std::string error;
        const auto rows = AnalyticsStore::ReadAll(File(), error);
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(rows->size(), 6u) << "in the file, read by another connection";
    }
    // Closing at every moment of an upload: before it connects, while it connects, while it
    // waits for the answer.
    std::mt19937 rng(7);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        // The six events are still in the file, so every opening has something to send; the queue
        // is closed again at the end of the iteration.
        auto q = Open(o);
        q->UploadNow();
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    }
    // Waiting out one time-out alone would take two minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
    std::string error;
    EXPECT_EQ(AnalyticsStore::ReadAll(File(), error)->size(), 6u) << "nothing sent, nothing lost";
}

}  // namespace
}  // namespace plat
