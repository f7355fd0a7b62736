/*
 * Schedules local notifications in one engine and opens the same file in another, as a relaunched
 * app would. State passes between the two through that JSON file alone, so the checks show what
 * was written and how it is read back. Due times are set relative to the service's own Now(),
 * which lets a test make one overdue without waiting.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/notifications/local_notifications.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace plat {
namespace {

Notification At(const char* title, double fireTime) {
    Notification n;
    n.title = title;
    n.fireTime = fireTime;
    return n;
}

TEST(LocalNotifications, TheDeviceKeepsPendingOnesAndShowsWhatCameDueWhileClosed) {
    test_support::ScratchDir dir("notifications");
    const auto file = dir.Path() / "notifications.json";
    {
        // This engine is gone at the end of the block without having been stepped, so the overdue
        // notification is left for the next launch to find.
        test_support::PhoneEngine engine;
        auto& n = engine.Get<LocalNotifications>();
        ASSERT_TRUE(n.Open(file));
        n.Schedule(At("past", n.Now() - 1), "game_channel", 1);
        n.Schedule(At("later", n.Now() + 3600), "game_channel", 2);
        // Reuses id 2, so it takes the place of "later" instead of adding a second pending entry.
        n.Schedule(At("replaced", n.Now() + 60), "game_channel", 2);
    }
    test_support::PhoneEngine relaunched;
    auto& n = relaunched.Get<LocalNotifications>();
    int heard = 0;
    // Added before Open, so that a call made while the file is loaded would be counted too.
    n.AddReceivedListener([&](const Notification&) { ++heard; });
    ASSERT_TRUE(n.Open(file));
    ASSERT_EQ(n.Pending().size(), 1u);
    EXPECT_EQ(n.Pending()[0].notification.title, "replaced");
    ASSERT_EQ(n.Delivered().size(), 1u) << "shown by the system while the app was closed";
    EXPECT_EQ(n.Delivered()[0].title, "past");
    // One frame, in case the listener calls were put off until the next update.
    relaunched.Step(1.f / 60);
    EXPECT_EQ(heard, 0) << "the app was not running when it came";
    // Without an id of its own it gets the next after the highest stored, 2 + 1 = 3, even though
    // that id was given in the previous launch.
    EXPECT_EQ(n.Schedule(At("fresh", n.Now() + 5), "game_channel"), 3) << "ids go on";
}

TEST(LocalNotifications, AnUnreadableFileIsReportedAndNothingIsPending) {
    test_support::ScratchDir dir("notifications");
    const auto file = dir.Path() / "notifications.json";
    // Well-formed JSON, but the id is a string where the service uses a number, so the content is
    // refused and not the syntax.
    std::ofstream(file) << "{\"pending\": [{\"id\": \"one\"}]}";
    eng::LogCapture log;
    test_support::PhoneEngine engine;
    auto& n = engine.Get<LocalNotifications>();
    EXPECT_FALSE(n.Open(file));
    EXPECT_TRUE(n.Pending().empty());
    EXPECT_TRUE(log.Contains("cannot be read"));
    n.Schedule(At("new", n.Now() + 10), "c", 5);
    // The first engine is still alive, so the file must have been written by Schedule itself and
    // not at shutdown.
    test_support::PhoneEngine again;
    auto& m = again.Get<LocalNotifications>();
    EXPECT_TRUE(m.Open(file)) << "the next write replaced the bad file";
    EXPECT_EQ(m.Pending().size(), 1u);
}

}  // namespace
}  // namespace plat
