/*
 * Follows local notifications from the manager's configured entries to the pending list and on to
 * their arrival. The manager settles the Android permission first, then registers one channel and
 * schedules its entries. The tests set the SDK level and permission answers on the device and
 * bridge before the first Advance, because the manager's routine runs with the frames. An arrival
 * is logged and vibrates the device while the manager is enabled.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/register_types.h"
#include "game/services/notification_manager.h"
#include "platform/android/android_bridge.h"
#include "platform/notifications/local_notifications.h"
#include "tests/support/test_engine.h"
#include "tests/unit/game_services/services_fixture.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

using plat::AndroidBridge;

plat::Notification Titled(const char* title) {
    plat::Notification n;
    n.title = title;
    return n;
}

class NotificationManagerTest : public ServicesTest {
  protected:
    // Builds a manager with one child object per entry. Scheduling happens in a later frame, so a
    // test may still change the entries after this returns, as the one that sets a message does.
    NotificationManager& Manager(std::vector<std::tuple<const char*, int, int, int>> entries) {
        eng::SceneObject& o = engine.CreateObject("Notifications");
        auto& m = o.Add<NotificationManager>();
        for (auto [title, h, min, s] : entries) {
            auto& d = engine.CreateObject(title, &o).Add<NotificationData>();
            d.title = title;
            d.delayHours = h;
            d.delayMinutes = min;
            d.delaySeconds = s;
            m.notifications.emplace_back(&d);
        }
        return m;
    }
    AndroidBridge& Jni() { return engine.Get<AndroidBridge>(); }
    plat::LocalNotifications& Service() { return engine.Get<plat::LocalNotifications>(); }
    eng::LogCapture log;
};

// The fields up to grantOnAsk set up the device; asks and schedules are what is expected of the
// manager.
struct PermissionCase {
    const char* name;
    int sdk;
    bool grantedBefore;
    bool grantOnAsk;
    bool asks;
    bool schedules;
};

class PermissionTest : public NotificationManagerTest,
                       public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTest, AsksOnlyOnAndroid13AndSchedulesOnlyWithThePermission) {
    const PermissionCase& p = GetParam();
    engine.Get<eng::Device>().androidSdk = p.sdk;
    if (p.grantedBefore) Jni().Grant(AndroidBridge::kPostNotifications);
    Jni().grantOnRequest = p.grantOnAsk;
    Manager({{"A", 0, 0, 30}, {"B", 1, 0, 0}});
    // Stops just short of the three-second wait that follows a permission request. A case that
    // asks has nothing pending yet, while one that need not ask has already scheduled both
    // entries.
    Advance(2.9);
    const bool waitsForTheDialog = p.asks;
    EXPECT_EQ(Service().Pending().size(), waitsForTheDialog || !p.schedules ? 0u : 2u);
    Advance(0.2);
    EXPECT_EQ(Jni().RequestedPermissions().size(), p.asks ? 1u : 0u);
    EXPECT_EQ(Service().Pending().size(), p.schedules ? 2u : 0u);
    EXPECT_EQ(Service().Channels().size(), p.schedules ? 1u : 0u);
    // The denial line appears exactly in the cases that schedule nothing.
    EXPECT_EQ(log.Contains("User denied notification permission."), !p.schedules);
    EXPECT_EQ(Jni().LiveHandles(), 0) << "every bridge handle released";
}

// Notifications became a runtime permission with SDK 33, so 32 schedules without asking. The names
// become part of the test names, which must be free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Android, PermissionTest,
    ::testing::Values(PermissionCase{"Sdk32", 32, false, false, false, true},
                      PermissionCase{"Sdk33GrantedBefore", 33, true, false, false, true},
                      PermissionCase{"Sdk33GrantedInTheDialog", 33, false, true, true, true},
                      PermissionCase{"Sdk34DeniedInTheDialog", 34, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationManagerTest, ChannelAndScheduleCarryTheConfiguredValues) {
    engine.Get<eng::Device>().androidSdk = 32;
    auto& m = Manager({{"Back soon", 1, 30, 0}});
    // Set before the first frame, so the scheduled copy carries it.
    m.notifications[0]->message = "Drive again";
    Advance(0.1);
    ASSERT_EQ(Service().Channels().size(), 1u);
    const plat::NotificationChannel& c = Service().Channels()[0];
    EXPECT_EQ(c.id, "game_channel");
    EXPECT_EQ(c.name, "Game Notifications");
    EXPECT_EQ(c.description, "Notifications for reminders and rewards");
    EXPECT_EQ(c.importance, 3);
    EXPECT_TRUE(c.enableVibration);
    EXPECT_FALSE(c.canShowBadge || c.enableLights || c.canBypassDnd);
    ASSERT_EQ(Service().Pending().size(), 1u);
    const plat::PendingNotification& p = Service().Pending()[0];
    EXPECT_EQ(p.channelId, "game_channel");
    EXPECT_EQ(p.notification.text, "Drive again");
    // One hour and 30 minutes are 3600 + 1800 = 5400 seconds. The tolerance covers the tenth of a
    // second that has passed since scheduling.
    EXPECT_NEAR(p.notification.fireTime - Service().Now(), 5400, 0.2);
    EXPECT_TRUE(log.Contains("Scheduled notification: Back soon at "));

    // It fires after 90 minutes: the device vibrates and the arrival is logged.
    engine.Step(5399);
    // About 5399.1 seconds have passed since the start, just under the 5400. The next second
    // crosses the mark, and one more frame lets the manager hear the arrival.
    EXPECT_EQ(Service().Pending().size(), 1u);
    engine.Step(1);
    engine.Step(1.f / 60);
    EXPECT_TRUE(Service().Pending().empty());
    EXPECT_TRUE(log.Contains("Notification received: Back soon"));
    EXPECT_EQ(engine.Get<eng::Device>().vibrateCount, 1);
}

TEST_F(NotificationManagerTest, EmptyListRegistersTheChannelOnly) {
    engine.Get<eng::Device>().androidSdk = 32;
    Manager({});
    Advance(0.1);
    EXPECT_EQ(Service().Channels().size(), 1u);
    EXPECT_TRUE(Service().Pending().empty());
}

TEST_F(NotificationManagerTest, StartingAgainReplacesEachEntrysPendingCopy) {
    engine.Get<eng::Device>().androidSdk = 32;
    const auto file = dir.Path() / "notifications.json";
    // Ties the pending list to a file, which the relaunched game opens later to find the same
    // entries.
    Service().Open(file);
    auto& m = Manager({{"A", 0, 10, 0}, {"B", 2, 0, 0}});
    Advance(0.1);
    m.ScheduleNotifications();
    // Two and not four: scheduling again replaces the earlier copies.
    EXPECT_EQ(Service().Pending().size(), 2u);

    // A relaunch: a new game on the same device.
    test_support::PhoneEngine relaunched;
    relaunched.Get<eng::Device>().androidSdk = 32;
    auto& service = relaunched.Get<plat::LocalNotifications>();
    service.Open(file);
    EXPECT_EQ(service.Pending().size(), 2u);
    auto& again = relaunched.CreateObject("N").Add<NotificationManager>();
    for (const char* t : {"A", "B"}) {
        auto& d = relaunched.CreateObject(t).Add<NotificationData>();
        d.title = t;
        // B had two hours before and now gets ten minutes. If its old copy survived, its fire time
        // would be near 7200 seconds and not 600.
        d.delayMinutes = 10;
        again.notifications.emplace_back(&d);
    }
    relaunched.Step(1.f / 60);
    ASSERT_EQ(service.Pending().size(), 2u);
    for (const auto& p : service.Pending())
        EXPECT_NEAR(p.notification.fireTime - service.Now(), 600, 1);
}

TEST_F(NotificationManagerTest, AFailingBridgeCallEndsTheRoutineWithNothingScheduled) {
    Jni().Fail("androidx.core.content.ContextCompat.checkSelfPermission");
    Manager({{"A", 0, 1, 0}});
    // Runs past the three-second wait, so a routine that carried on after the failure would have
    // scheduled by now.
    Advance(4);
    EXPECT_TRUE(Service().Channels().empty());
    EXPECT_TRUE(Service().Pending().empty());
    EXPECT_EQ(Jni().LiveHandles(), 0);
}

TEST_F(NotificationManagerTest, ArrivalsAreHeardOnlyWhileEnabled) {
    auto& m = Manager({});
    Advance(0.1);
    Service().Arrive(Titled("Gift"));
    // The arrival is delivered with the frames, so each Arrive needs an Advance before the log is
    // checked.
    Advance(0.1);
    EXPECT_TRUE(log.Contains("Notification received: Gift"));
    m.SetEnabled(false);
    Service().Arrive(Titled("Ignored"));
    Advance(0.1);
    EXPECT_FALSE(log.Contains("Notification received: Ignored"));
    // One vibration for two arrivals: the disabled manager neither logs nor vibrates.
    EXPECT_EQ(engine.Get<eng::Device>().vibrateCount, 1);
}

}  // namespace
}  // namespace game
