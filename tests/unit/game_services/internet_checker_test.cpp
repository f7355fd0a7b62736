/*
 * Checks that the no-internet panel follows the device's reachability. The checker looks on its
 * first frame, then every two seconds of game time, on a direct call, and when the app regains
 * focus after the network settings were opened. The wasInSettings flag links that last pair:
 * opening the settings sets it and the return clears it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/register_types.h"
#include "game/services/internet_checker.h"
#include "platform/android/android_bridge.h"
#include "tests/unit/game_services/services_fixture.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

using plat::AndroidBridge;

class InternetCheckerTest : public ServicesTest {
  protected:
    // The panel is a reference, so it is bound in the initializer list; the engine belongs to the
    // base class and exists by then. The panel starts off and is handed over before the first
    // frame, when the first check happens.
    InternetCheckerTest() : panel(engine.CreateObject("NoInternet")) {
        panel.SwitchOn(false);
        checker = &Make<InternetChecker>("Checker");
        checker->noInternetPanel = &panel;
    }
    void Reach(eng::Reachability r) { engine.Get<eng::Device>().reachability = r; }
    AndroidBridge& Jni() { return engine.Get<AndroidBridge>(); }

    eng::SceneObject& panel;
    InternetChecker* checker = nullptr;
    eng::LogCapture log;
};

TEST_F(InternetCheckerTest, PanelFollowsReachabilityEveryTwoSecondsOfGameTime) {
    Reach(eng::Reachability::NotReachable);
    Advance(1.0 / 60);
    EXPECT_TRUE(panel.IsOn()) << "offline at start shows the panel on the first frame";
    Reach(eng::Reachability::Carrier);
    // The first check was one frame in. At 1.9 seconds more the panel is unchanged; at 2.1 the
    // second check has hidden it.
    Advance(1.9);
    EXPECT_TRUE(panel.IsOn());
    Advance(0.2);
    EXPECT_FALSE(panel.IsOn());
    Reach(eng::Reachability::NotReachable);
    engine.SetTimeScale(0);
    Advance(10);
    EXPECT_FALSE(panel.IsOn()) << "the periodic check stands still";
    // A direct call does not wait for the timer, so it works at time scale 0.
    checker->RecheckInternetNow();
    EXPECT_TRUE(panel.IsOn());
}

TEST_F(InternetCheckerTest, FocusReturnRechecksOnlyAfterTheSettings) {
    // Uses up the check at start while the device is still online; the panel can then change only
    // through the focus events.
    Advance(1.0 / 60);
    Reach(eng::Reachability::NotReachable);
    engine.SendAppFocus(true);
    EXPECT_FALSE(panel.IsOn()) << "no settings visit, no extra check";
    checker->OpenNetworkSettings();
    EXPECT_TRUE(checker->wasInSettings);
    EXPECT_EQ(Jni().StartedActivities(),
              std::vector<std::string>{AndroidBridge::kWirelessSettings});
    engine.SendAppFocus(false);
    EXPECT_TRUE(checker->wasInSettings);
    engine.SendAppFocus(true);
    EXPECT_FALSE(checker->wasInSettings);
    EXPECT_TRUE(panel.IsOn());
    EXPECT_TRUE(log.Contains("Returned from settings, rechecking connection..."));
    EXPECT_EQ(Jni().LiveHandles(), 0);
}

TEST_F(InternetCheckerTest, AFailingSettingsCallIsOneErrorAndLeavesThePanel) {
    for (bool offAndroid : {false, true}) {
        SCOPED_TRACE(offAndroid ? "off Android" : "the call fails");
        // The log is shared by both passes, so it is cleared to count the errors of this one.
        log.Clear();
        if (offAndroid)
            Jni().onAndroid = false;
        else
            Jni().Fail("android.app.Activity.startActivity");
        // Shown first, so a failing call that hid the panel would be noticed.
        panel.SwitchOn(true);
        checker->OpenNetworkSettings();
        // Left unset on failure, or the next focus return would count as coming back from the
        // settings.
        EXPECT_FALSE(checker->wasInSettings);
        EXPECT_TRUE(panel.IsOn());
        int errors = 0;
        for (const std::string& l : log.Lines())
            errors += l.find("cannot open the network settings") != std::string::npos;
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(Jni().LiveHandles(), 0) << "handles released also when the call fails";
        EXPECT_TRUE(Jni().StartedActivities().empty());
    }
}

}  // namespace
}  // namespace game
