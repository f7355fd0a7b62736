#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device_module.h"

namespace eng {
namespace {

TEST(DeviceTest, DefaultsDescribeAConnectedAndroidPhoneOnToday) {
    Engine e;
    Device& d = e.Get<Device>();
    EXPECT_EQ(d.memoryMb, 4096);
    EXPECT_EQ(d.language, "English");
    EXPECT_EQ(d.reachability, Reachability::LocalNetwork);
    EXPECT_TRUE(d.mobile);
    EXPECT_EQ(d.androidSdk, 33);
    EXPECT_EQ(d.localDate, TodayLocalDate());
    EXPECT_TRUE(IsCalendarDate(d.localDate));
    EXPECT_FALSE(d.quitRequested);
}

TEST(DeviceTest, ServicesAreRecordedNotPerformed) {
    Device d;
    d.Vibrate();
    d.Vibrate();
    d.OpenUrl("https://play.google.com/store/apps/details?id=x");
    d.OpenUrl("x; rm -rf /");  // recorded as text, never run
    d.Quit();
    EXPECT_EQ(d.vibrateCount, 2);
    EXPECT_EQ(d.openedUrls, (std::vector<std::string>{
                                "https://play.google.com/store/apps/details?id=x", "x; rm -rf /"}));
    EXPECT_TRUE(d.quitRequested);
}

TEST(DeviceTest, LocalDateAcceptsOnlyRealCalendarDates) {
    Device d;
    EXPECT_TRUE(d.SetLocalDate("2024-02-29"));  // leap day
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "24-01-01",
                            "2024/01/01", "2024-01-01 ", "abcd-ef-gh", ""}) {
        EXPECT_FALSE(d.SetLocalDate(bad)) << bad;
    }
    EXPECT_EQ(d.localDate, "2024-02-29");
}

TEST(AndroidBridgeTest, PermissionAnswerArrivesOnTheNextFrameAndSticks) {
    Engine e;
    AndroidBridge& b = e.Get<AndroidBridge>();
    e.Get<Device>().androidSdk = 34;
    EXPECT_EQ(b.SdkInt(), 34);
    EXPECT_FALSE(b.HasPermission(AndroidBridge::kPostNotifications));

    std::optional<bool> answer;
    b.RequestPermission(AndroidBridge::kPostNotifications, [&](bool granted) { answer = granted; });
    EXPECT_FALSE(answer.has_value());  // the dialog is up
    e.Step(1.f / 60);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(b.HasPermission(AndroidBridge::kPostNotifications));

    b.permissionAnswer = false;
    b.RequestPermission("android.permission.CAMERA", nullptr);  // no callback: polled instead
    e.Step(1.f / 60);
    EXPECT_FALSE(b.HasPermission("android.permission.CAMERA"));
    EXPECT_EQ(b.RequestedPermissions().size(), 2u);

    EXPECT_TRUE(b.StartActivity(AndroidBridge::kWirelessSettings));
    EXPECT_EQ(b.StartedActivities(), (std::vector<std::string>{AndroidBridge::kWirelessSettings}));
}

TEST(AndroidBridgeTest, EveryCallFailsWithAnErrorOffAndroid) {
    Engine e;
    AndroidBridge& b = e.Get<AndroidBridge>();
    b.Grant(AndroidBridge::kPostNotifications);
    b.onAndroid = false;
    LogCapture log;

    EXPECT_EQ(b.SdkInt(), 0);
    EXPECT_FALSE(b.HasPermission(AndroidBridge::kPostNotifications));
    EXPECT_FALSE(b.StartActivity(AndroidBridge::kWirelessSettings));
    std::optional<bool> answer;
    b.RequestPermission(AndroidBridge::kPostNotifications, [&](bool granted) { answer = granted; });
    e.Step(1.f / 60);
    EXPECT_EQ(answer, false);  // callers waiting on the answer are not left hanging

    for (const char* call : {"SdkInt", "HasPermission", "StartActivity", "RequestPermission"}) {
        EXPECT_TRUE(log.Contains(std::string("AndroidBridge.") + call + ": not running on Android"))
            << call;
    }
    EXPECT_TRUE(b.StartedActivities().empty());
    EXPECT_TRUE(b.RequestedPermissions().empty());
}

TEST(AndroidBridgeTest, EmptyIntentActionIsRefused) {
    Engine e;
    LogCapture log;
    EXPECT_FALSE(e.Get<AndroidBridge>().StartActivity(""));
    EXPECT_TRUE(log.Contains("no intent action"));
}

}  // namespace
}  // namespace eng
