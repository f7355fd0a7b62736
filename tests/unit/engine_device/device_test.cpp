/*
 * Checks the simulated phone: its default values, its record of requested services and its date
 * check. Device is a plain object that also works without an engine, so only the defaults test
 * fetches it from one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device_module.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

TEST(DeviceTest, DefaultsDescribeAConnectedAndroidPhoneOnToday) {
    test_support::ServicedEngine e;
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
    // Covers both value and shape: 2023 has no 29 February, and "2024-1-01" lacks a digit. One
    // trailing space is enough for a refusal.
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "24-01-01",
                            "2024/01/01", "2024-01-01 ", "abcd-ef-gh", ""}) {
        EXPECT_FALSE(d.SetLocalDate(bad)) << bad;
    }
    // A refused date changes nothing, so after nine failed calls the last accepted one still
    // stands.
    EXPECT_EQ(d.localDate, "2024-02-29");
}

}  // namespace
}  // namespace eng
