// sdk notifications: the notification permission and arriving notifications; sdk android:
// runtime-bridge calls that fail. `expect notifications` and `expect notification` read the
// pending list.
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "platform/android/android_bridge.h"
#include "platform/notifications/local_notifications.h"
#include "scenario/sdk_words.h"
#include "scenario/service_expectations.h"

namespace sim {

namespace {

void Permission(Session& s, std::span<const Word> args) {
    if (args.size() != 1)
        throw ScriptError(
            "usage: sdk notifications permission granted|denied|grant-on-ask|deny-on-ask");
    auto& jni = s.Engine().Get<plat::AndroidBridge>();
    const std::string& w = args[0].raw;
    const char* permission = plat::AndroidBridge::kPostNotifications;
    // Leaves grantOnRequest as it was, so an earlier `deny-on-ask` still decides the answer if the
    // permission is revoked later by other means.
    if (w == "granted") {
        jni.Grant(permission);
    } else if (w == "denied" || w == "deny-on-ask") {
        jni.Revoke(permission);
        jni.grantOnRequest = false;
    } else if (w == "grant-on-ask") {
        // The permission is taken away first, so that an app that held it has something to ask
        // for; the flag then makes the request succeed.
        jni.Revoke(permission);
        jni.grantOnRequest = true;
    } else {
        throw ScriptError("the permission is granted, denied, grant-on-ask or deny-on-ask, not " +
                          w);
    }
}

void Arrive(Session& s, std::span<const Word> args) {
    if (args.size() != 1) throw ScriptError("usage: sdk notifications arrive \"TITLE\"");
    // Only the title is filled in; the other fields keep the defaults of a new Notification.
    plat::Notification n;
    n.title = args[0].text;
    s.Engine().Get<plat::LocalNotifications>().Arrive(std::move(n));
}

void Fail(Session& s, std::span<const Word> args) {
    // The dot is required because the call is named by class and method together; a bare
    // `startActivity` gets the usage text.
    if (args.size() != 1 || args[0].raw.find('.') == std::string::npos)
        throw ScriptError(
            "usage: sdk android fail CLASS.METHOD (e.g. android.app.Activity.startActivity)");
    s.Engine().Get<plat::AndroidBridge>().Fail(args[0].text);
}

void Available(Session& s, std::span<const Word> args) {
    if (args.size() != 1) throw ScriptError("usage: sdk android available true|false");
    s.Engine().Get<plat::AndroidBridge>().onAndroid = TrueFalse(args[0]);
}

// Builds the "found" text for both notification expectations. Times are shown relative to the
// service's own clock: a fireTime of 130 when Now is 100 reads `in 30.0`, and a time already past
// comes out negative.
std::string ShowPending(const plat::LocalNotifications& service) {
    std::string out;
    for (const auto& p : service.Pending()) {
        char in[32];
        std::snprintf(in, sizeof in, "%.1f", p.notification.fireTime - service.Now());
        out += (out.empty() ? "" : "; ") + Quote(p.notification.title) + " in " + in;
    }
    return out.empty() ? "none pending" : out;
}

}  // namespace

// Registers two networks, since the words act on different things: `arrive` goes to the
// notification service, while `permission`, `fail` and `available` all change the one
// AndroidBridge.
void AddNotificationWords() {
    AddSdkNetwork(
        {"notifications",
         "the Android local-notification service",
         {{"permission", "permission granted|denied|grant-on-ask|deny-on-ask",
           "whether the app holds the notification permission, and the answer to a request",
           Permission},
          {"arrive", "arrive \"TITLE\"", "a notification with that title arrives now", Arrive}}});
    AddSdkNetwork(
        {"android",
         "the Android runtime bridge",
         {{"fail", "fail CLASS.METHOD", "that bridge call fails from now on", Fail},
          {"available", "available true|false",
           "whether there is an Android runtime at all (false: every call fails)", Available}}});
}

void ExpectNotifications(Session& s, const Command& c) {
    Arity(c, 2, 2, "expect notifications COUNT");
    // The count is resolved through the session's Value before it is converted. Something that is
    // not a number is a script error, not a failed expectation.
    double want = 0;
    if (!eng::AsNumber(s.Value(c.words[2]), want))
        throw ScriptError("the number of notifications is a number, not " + c.words[2].raw);
    const auto& service = s.Engine().Get<plat::LocalNotifications>();
    // Compared as doubles, so a fractional count such as 2.5 matches no list.
    s.Report(c, static_cast<double>(service.Pending().size()) == want,
             std::to_string(static_cast<long long>(want)) + " pending",
             std::to_string(service.Pending().size()) + " pending: " + ShowPending(service));
}

void ExpectNotification(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect notification \"TITLE\" in SECONDS");
    if (c.words[3].raw != "in")
        throw ScriptError("usage: expect notification \"TITLE\" in SECONDS");
    const double seconds = Number(c.words[4], "the seconds");
    const auto& service = s.Engine().Get<plat::LocalNotifications>();
    bool ok = false;
    // One match is enough, so several notifications may share the title as long as one of them is
    // due at the right time. The tolerance is one second either way, ends included: for `in 60`, a
    // notification due in 59.0 to 61.0 seconds passes and one due in 58.5 does not.
    for (const auto& p : service.Pending()) {
        if (p.notification.title == c.words[2].text &&
            std::abs(p.notification.fireTime - service.Now() - seconds) <= 1.0)
            ok = true;
    }
    s.Report(c, ok, Quote(c.words[2].text) + " in " + c.words[4].raw, ShowPending(service));
}

}  // namespace sim
