#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "game/register_types.h"
#include "game/shell/game_app.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "tests/support/analytics_server.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/types.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

using namespace std::chrono_literals;

// The game's own events reach a configured server: app_open once Firebase is up, then the
// menu's button events; the queue empties as the server accepts them.
TEST(AnalyticsUploadTest, TheBootedGameUploadsItsEventsAndEmptiesItsQueue) {
    test_support::ScratchDir dir("upload");
    test_support::AnalyticsServer server({});
    GameOptions options;
    options.dataDir = dir.Path();
    options.analyticsEndpoint = server.Url();
    GameApp app(options);
    app.Boot();
    for (int i = 0; i < 60; ++i) app.Step();
    auto* queue = app.GetEngine().Get<plat::FirebaseAnalytics>().Queue();
    ASSERT_NE(queue, nullptr);
    bool sent = false;
    for (int i = 0; i < 1000 && !sent; ++i) {
        for (const auto& body : server.Accepted())
            for (const auto& e : body["events"]) sent = sent || e["name"] == "app_open";
        if (!sent) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(sent);
    for (int i = 0; i < 1000 && queue->QueuedCount() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(queue->QueuedCount(), 0u);
    eng::Log::ResetToDefaults();  // the splash switched the log off for the process
}

}  // namespace
}  // namespace game
