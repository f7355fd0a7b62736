/*
 * Exercises the Java side that AndroidBridge plays, through the names Android itself uses for
 * classes, fields and methods. Objects are held by JavaHandle, which gives its reference back on
 * Release() or at the end of its scope, and LiveHandles() counts those still held. Anything that
 * cannot be done throws JavaException, so the tests check both the error and that no reference
 * stays behind.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "platform/android/android_bridge.h"
#include "tests/support/test_engine.h"

namespace plat {
namespace {

using B = AndroidBridge;

TEST(AndroidBridgeTest, TheRuntimeAnswersInItsOwnNamesAndRecordsTheCalls) {
    test_support::PhoneEngine e;
    e.Get<eng::Device>().androidSdk = 34;
    auto& jni = e.Get<B>();
    EXPECT_EQ(jni.GetStaticInt(jni.FindClass(B::kBuildVersion), "SDK_INT"), 34);
    {
        // The inner block ends the activity's life before the final count of 0.
        JavaHandle activity =
            jni.GetStaticObject(jni.FindClass(B::kPlayerClass), "currentActivity");
        auto check = [&] {
            // The class handle is a temporary that goes at the end of the statement, so repeated
            // checks do not add to the live count.
            return jni.CallStaticInt(
                jni.FindClass(B::kContextCompat), "checkSelfPermission",
                {JavaObjectId{activity.Id()}, std::string(B::kPostNotifications)});
        };
        EXPECT_EQ(check(), B::kPermissionDenied);
        jni.Call(activity, "requestPermissions",
                 {std::vector<std::string>{B::kPostNotifications}, 1001});
        EXPECT_EQ(check(), B::kPermissionDenied) << "the dialog answers later";
        e.Step(1.f / 60);
        EXPECT_EQ(check(), B::kPermissionGranted);
        EXPECT_EQ(jni.LiveHandles(), 1) << "only the activity is still held";
    }
    EXPECT_EQ(jni.LiveHandles(), 0);
    // Looking up a class is logged as a call of its own, ahead of the field read from it.
    EXPECT_EQ(jni.Calls().front(), "android.os.Build$VERSION.<class>");
    EXPECT_EQ(jni.Calls()[1], "android.os.Build$VERSION.SDK_INT");
}

TEST(AndroidBridgeTest, FailingCallsThrowAndReleaseWhatTheyHeld) {
    // The rows stop the same sequence at different points: before anything is held, with the
    // activity held, and with both activity and intent held.
    const struct {
        const char* what;
        bool onAndroid;
        const char* failing;
    } cases[] = {
        {"off Android", false, nullptr},
        {"the intent cannot be made", true, "android.content.Intent.<init>"},
        {"no settings screen", true, "android.app.Activity.startActivity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::PhoneEngine e;
        auto& jni = e.Get<B>();
        jni.onAndroid = c.onAndroid;
        // Named as class.member, with <init> for the constructor.
        if (c.failing) jni.Fail(c.failing);
        EXPECT_THROW(
            {
                JavaHandle activity =
                    jni.GetStaticObject(jni.FindClass(B::kPlayerClass), "currentActivity");
                JavaHandle intent = jni.NewObject(B::kIntent, {std::string(B::kWirelessSettings)});
                jni.Call(activity, "startActivity", {JavaObjectId{intent.Id()}});
            },
            JavaException);
        EXPECT_EQ(jni.LiveHandles(), 0);
        EXPECT_TRUE(jni.StartedActivities().empty());
    }
}

TEST(AndroidBridgeTest, UnknownMembersAndReleasedReferencesAreJavaErrors) {
    test_support::PhoneEngine e;
    auto& jni = e.Get<B>();
    EXPECT_THROW(jni.GetStaticInt(jni.FindClass(B::kBuildVersion), "RELEASE"), JavaException);
    JavaHandle activity = jni.GetStaticObject(jni.FindClass(B::kPlayerClass), "currentActivity");
    EXPECT_THROW(jni.Call(activity, "finishAffinity", {}), JavaException);
    activity.Release();
    // startActivity is a known member, so the error comes from the released handle.
    EXPECT_THROW(jni.Call(activity, "startActivity", {JavaObjectId{0}}), JavaException);
}

}  // namespace
}  // namespace plat
