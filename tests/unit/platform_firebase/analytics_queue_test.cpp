/*
 * Tests the analytics queue with a real database file and a local HTTP server. Recorded events go
 * into the file, and with an endpoint set the queue uploads them in batches and drops them once
 * the server has accepted them. Uploads run alongside the test, so tests wait for a state with
 * Eventually before they check it. The fixture opens the queue with small batches and short times,
 * so that batching, timeouts and retries happen quickly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/httplib_include.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "tests/support/analytics_server.h"
#include "tests/support/scratch_dir.h"

namespace plat {
namespace {

using namespace std::chrono_literals;

// Polls until `done` holds; false after a generous deadline (never a timing assertion).
template <class F>
bool Eventually(F done) {
    // 1000 waits of 10 ms allow about 10 s. The check after the loop catches a condition that
    // became true during the last sleep.
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

class AnalyticsQueueTest : public ::testing::Test {
  protected:
    AnalyticsQueueTest() : dir("analytics") {}
    std::filesystem::path File() const { return dir.Path() / "analytics.sqlite"; }
    // An empty endpoint keeps events local, so tests that look only at the file need no server.
    // The back-off can grow to four times its first value, here from 20 ms to 80 ms.
    std::unique_ptr<AnalyticsQueue> Open(std::string endpoint = "",
                                         std::chrono::milliseconds backoff = 20ms) {
        UploadOptions o;
        o.endpoint = std::move(endpoint);
        o.batchSize = 3;
        o.timeout = 200ms;
        o.firstBackoff = backoff;
        o.maxBackoff = backoff * 4;
        std::string error;
        auto q = AnalyticsQueue::Open(File(), o, error);
        EXPECT_TRUE(q) << error;
        return q;
    }
    static QueuedEvent Event(const char* name, FirebaseAnalytics::Params params = {}) {
        // Shared by all tests in the process, so each event gets a later time than the one before.
        // The id is passed as 0 because the store assigns the real one.
        static std::int64_t t = 1000;
        return {0, ++t, 7, {name, std::move(params)}};
    }
    // A multiset keeps repeats, so an event that was accepted twice shows up as a count of 2.
    static std::multiset<std::int64_t> Ids(const std::vector<nlohmann::json>& bodies) {
        std::multiset<std::int64_t> ids;
        for (const auto& b : bodies)
            for (const auto& e : b["events"]) ids.insert(e["id"].get<std::int64_t>());
        return ids;
    }

    test_support::ScratchDir dir;
};

TEST_F(AnalyticsQueueTest, EventsSurviveTheProcessWithTheirDetails) {
    {
        auto q = Open();
        q->Record(Event("ad_impression", {{"ad_platform", std::string("AdMob")},
                                          {"value", 0.0025f},
                                          {"count", 3},
                                          {"rendered", true}}));
        q->Record(Event("app_open"));
    }  // no flush, no upload: the end of the process
    std::string error;
    // Reads the file directly, with no queue open, so the rows can only come from what was stored
    // on disk.
    auto rows = AnalyticsStore::ReadAll(File(), error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].event.name, "ad_impression");
    EXPECT_EQ((*rows)[0].session, 7);
    EXPECT_LT((*rows)[0].id, (*rows)[1].id);
    // Built from the same literals, so text, float, integer and boolean must all come back
    // unchanged for the two to be equal.
    const FirebaseAnalytics::Params want = {{"ad_platform", std::string("AdMob")},
                                            {"value", 0.0025f},
                                            {"count", 3},
                                            {"rendered", true}};
    EXPECT_EQ((*rows)[0].event.params, want);
    EXPECT_EQ((*rows)[1].event.name, "app_open");
}

TEST_F(AnalyticsQueueTest, ACorruptQueueIsMovedAsideOnceAndANewOneStarts) {
    std::ofstream(File()) << "this is not a database, not even close to one........";
    eng::LogCapture log;
    auto q = Open();
    q->Record(Event("after"));
    EXPECT_EQ(q->QueuedCount(), 1u);
    int errors = 0;
    // Adds 1 for each log line that reports the move; the count must be exactly one.
    for (const auto& l : log.Lines()) errors += l.find("moved to") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnalyticsQueueTest, AcceptedBatchesLeaveTheQueueInOrder) {
    test_support::AnalyticsServer server({});
    auto q = Open(server.Url());
    for (const char* n : {"a", "b", "c", "d", "e"}) q->Record(Event(n, {{"k", std::string(n)}}));
    ASSERT_TRUE(Eventually([&] { return q->QueuedCount() == 0; }));
    const auto bodies = server.Accepted();
    // Five events at three a batch need at least two requests. There can be more, because an
    // upload may start before all five are recorded.
    ASSERT_GE(bodies.size(), 2u) << "batches of at most three";
    std::vector<std::string> names;
    for (const auto& b : bodies) {
        EXPECT_FALSE(b["installation"].get<std::string>().empty());
        EXPECT_LE(b["events"].size(), 3u);
        for (const auto& e : b["events"]) {
            names.push_back(e["name"]);
            EXPECT_EQ(e["params"]["k"], e["name"]);
            EXPECT_EQ(e["session"], 7);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(q->Stats().uploaded, 5u);
}

TEST_F(AnalyticsQueueTest, RefusedAndTimedOutUploadsAreRetriedAndSendEachEventOnce) {
    // The first answer is either a refusal with 503 or a success that takes 600 ms, three times
    // the client's 200 ms timeout. Later requests are answered normally.
    for (test_support::AnalyticsServer::Answer first :
         {test_support::AnalyticsServer::Answer{503, 0ms},
          test_support::AnalyticsServer::Answer{200, 600ms}}) {
        SCOPED_TRACE(first.status == 503 ? "refused" : "timed out");
        // The queue of the previous round is already destroyed here; without removing its file,
        // the rounds would share stored data.
        std::filesystem::remove(File());
        test_support::AnalyticsServer server({first});
        // A back-off far longer than the test: the retry comes when asked for.
        auto q = Open(server.Url(), 1h);
        q->Record(Event("x"));
        q->Record(Event("y"));
        // Waits until the failed attempt is completely over, so UploadNow starts a fresh one
        // instead of meeting it halfway.
        ASSERT_TRUE(Eventually([&] { return q->Stats().failures == 1 && !q->Uploading(); }));
        EXPECT_EQ(q->Snapshot().size(), 2u) << "kept until the server accepts";
        q->UploadNow();
        ASSERT_TRUE(Eventually([&] { return q->QueuedCount() == 0; }));
        const auto calls = server.Calls();
        // Leaves time for a stray second send to reach the server; it would change the call count.
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(server.Calls(), calls) << "nothing is sent again after it was accepted";
        const auto ids = Ids(server.Accepted());
        EXPECT_EQ(ids.size(), 2u);
        for (auto id : ids) EXPECT_EQ(ids.count(id), 1u);
    }
}

TEST_F(AnalyticsQueueTest, AMalformedEndpointIsOneErrorAndEventsStayLocal) {
    eng::LogCapture log;
    auto q = Open("http//missing-colon");
    q->Record(Event("kept"));
    EXPECT_EQ(q->QueuedCount(), 1u);
    // The bad address is caught before any request is tried, so there is no failed attempt to
    // retry and recording goes on as usual.
    EXPECT_EQ(q->Stats().attempts, 0);
    int errors = 0;
    for (const auto& l : log.Lines())
        errors += l.find("endpoint is not a usable") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnalyticsQueueTest, TheStandInStampsSessionsAndHandsEventsOver) {
    FirebaseAnalytics analytics;
    // Opened without an endpoint, so the events stay in the queue to be inspected.
    analytics.AttachQueue(Open());
    analytics.LogEvent("one");
    analytics.LogEvent("two", {{"k", 1}});
    auto rows = analytics.Queue()->Snapshot();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].session, rows[1].session);
    EXPECT_EQ(rows[0].session, analytics.Session());
    // Equal times are allowed, since both events can fall within the same millisecond.
    EXPECT_LE(rows[0].timeMs, rows[1].timeMs);
    // Turning collection off drops new events but leaves the two already queued.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("dropped");
    EXPECT_EQ(analytics.Queue()->QueuedCount(), 2u);
}

}  // namespace
}  // namespace plat
