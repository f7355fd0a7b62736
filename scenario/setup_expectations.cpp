/*
 * Compares what the game has set on the ad, consent, analytics, notification and device services
 * with the value written in a script line. Each handler checks the word count, reads the state
 * through the session's engine and hands both sides to Session::Report as text. A mismatch is thus
 * a counted failure, while an unknown key or a malformed value throws ScriptError. The word
 * "expect" is words[0] and the expectation's name words[1], so its own arguments start at
 * words[2].
 */
#include "scenario/setup_expectations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "platform/admob/mobile_ads.h"
#include "platform/consent/consent_information.h"
#include "platform/firebase/analytics.h"
#include "platform/max/max_sdk.h"
#include "platform/notifications/local_notifications.h"
#include "scenario/values.h"

namespace sim {

namespace {

std::string YesNo(bool b) {
    return b ? "true" : "false";
}

// COUNT: an integer or a field reference holding one.
int Count(Session& s, const Word& w) {
    // Value resolves the word against the running game and throws by itself when that fails.
    const eng::Value v = s.Value(w);
    // Just the int alternative is accepted, so a field holding the float 2.0 is refused, as is -1.
    if (auto* i = std::get_if<int>(&v); i && *i >= 0) return *i;
    throw ScriptError("a count is an integer of 0 or more, not " + w.raw);
}

void ReportCount(Session& s, const Command& c, const std::string& what, int found,
                 const Word& want) {
    // The wanted count is read here, after the caller has fetched the found one. With 3 wanted and
    // 2 found, the report says expected "3 vibrations", found "2".
    const int n = Count(s, want);
    s.Report(c, found == n, std::to_string(n) + " " + what, std::to_string(found));
}

const char* GeographyName(plat::consent::DebugGeography g) {
    using G = plat::consent::DebugGeography;
    switch (g) {
        case G::Disabled:
            return "disabled";
        case G::EEA:
            return "eea";
        case G::NotEEA:
            return "not-eea";
        case G::RegulatedUSState:
            return "regulated-us";
        case G::Other:
            return "other";
    }
    // Reached for a value outside the listed enumerators. No accepted geography name equals "?",
    // so the expectation then fails visibly instead of matching by accident.
    return "?";
}

}  // namespace

void ExpectConfig(Session& s, const Command& c) {
    // Arity leaves out the word "expect", so "expect config max do-not-sell true" counts as 4.
    Arity(c, 4, 4, "expect config max do-not-sell true|false | expect config admob KEY true|false");
    const std::string& network = c.words[2].raw;
    const std::string& key = c.words[3].raw;
    // Parsed before the network and key are looked at, so a value other than true or false is the
    // first error shown.
    const bool want = TrueFalse(c.words[4]);
    bool found = false;
    if (network == "max") {
        if (key != "do-not-sell") throw ScriptError("expect config max knows do-not-sell");
        found = s.Engine().Get<plat::MaxSdk>().DoNotSell();
    } else if (network == "admob") {
        // Bound by reference and read at once; the three keys each select one flag of the same
        // configuration.
        const auto& config = s.Engine().Get<plat::admob::MobileAds>().GetRequestConfiguration();
        if (key == "child-directed") {
            found = config.tagForChildDirectedTreatment;
        } else if (key == "under-age") {
            found = config.tagForUnderAgeOfConsent;
        } else if (key == "first-party-id") {
            found = config.publisherFirstPartyIdEnabled;
        } else {
            throw ScriptError(
                "expect config admob knows child-directed, under-age and "
                "first-party-id, not " +
                key);
        }
    } else {
        throw ScriptError("expect config takes max or admob, not " + network);
    }
    s.Report(c, found == want, network + " " + key + " " + YesNo(want), YesNo(found));
}

void ExpectConsent(Session& s, const Command& c) {
    Arity(c, 3, 3,
          "expect consent geography NAME | expect consent updates|forms|privacy-forms|resets "
          "COUNT");
    const auto& consent = s.Engine().Get<plat::consent::ConsentInformation>();
    const std::string& what = c.words[2].raw;
    if (what == "geography") {
        const std::string& want = c.words[3].raw;
        static constexpr const char* kNames[] = {"eea",   "regulated-us", "not-eea",
                                                 "other", "disabled",     "none"};
        // Checks the wanted name against the full list first. A misspelling such as "us" would
        // otherwise be reported as a failed expectation and blamed on the game.
        if (std::find(std::begin(kNames), std::end(kNames), want) == std::end(kNames))
            throw ScriptError(
                "a debug geography is eea, regulated-us, not-eea, other, disabled "
                "or none, not " +
                want);
        // Empty until an update has been requested, which is reported as "none". The checks below
        // must keep their order, since the debug settings can be read only once the parameters are
        // known to exist.
        const auto& last = consent.LastParameters();
        // Without debug settings the request asks for no geography: disabled.
        const std::string found = !last ? "none"
                                  : !last->hasDebugSettings
                                      ? "disabled"
                                      : GeographyName(last->debugSettings.geography);
        // Geography is compared as text and returns here; the other forms are counts and share the
        // report at the end.
        return s.Report(c, found == want, "debug geography " + want, found);
    }
    int found = 0;
    if (what == "updates") {
        found = consent.Updates();
    } else if (what == "forms") {
        found = consent.FormsShown();
    } else if (what == "privacy-forms") {
        found = consent.PrivacyFormsShown();
    } else if (what == "resets") {
        found = consent.Resets();
    } else {
        throw ScriptError(
            "expect consent takes geography, updates, forms, privacy-forms or "
            "resets, not " +
            what);
    }
    // With "forms 1" and no form shown, this reports expected "1 consent forms", found "0".
    ReportCount(s, c, "consent " + what, found, c.words[3]);
}

void ExpectUserProperty(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect user-property NAME \"VALUE\" | expect user-property NAME absent");
    const std::string& name = c.words[2].text;
    const std::string* value = nullptr;
    for (const auto& [k, v] : s.Engine().Get<plat::FirebaseAnalytics>().UserProperties())
        if (k == name) value = &v;  // the last one set counts
    const bool absent = c.words[3].raw == "absent";
    // A bare word other than absent is a script error, so a forgotten pair of quotes is not taken
    // for a value.
    if (!absent && !c.words[3].quoted)
        throw ScriptError("a user property's value is a quoted text, not " + c.words[3].raw);
    const std::string want = absent ? "absent" : Quote(c.words[3].text);
    // An unset property becomes the bare word absent, while a set one is shown quoted, even when
    // its value is empty.
    const std::string found = value ? Quote(*value) : "absent";
    s.Report(c, want == found, name + " " + want, found);
}

void ExpectSessionTimeout(Session& s, const Command& c) {
    Arity(c, 2, 2, "expect session-timeout SECONDS");
    const double want = NumberIn(c.words[2], "the session time-out", 0, 1e9);
    const double found = s.Engine().Get<plat::FirebaseAnalytics>().SessionTimeoutDuration();
    // The durations are compared as doubles within a tolerance; the narrowing to float serves the
    // printed text alone and does not affect the result.
    s.Report(c, std::fabs(found - want) <= kTolerance, Show(float(want)) + " s",
             Show(float(found)) + " s");
}

void ExpectChannel(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect channel \"ID\" OPTION VALUE");
    const auto& channels = s.Engine().Get<plat::LocalNotifications>().Channels();
    const plat::NotificationChannel* channel = nullptr;
    // The loop runs to the end without stopping at a match, so if an id occurs twice the later
    // channel is used. The pointer stays null when none matches.
    for (const auto& ch : channels)
        if (ch.id == c.words[2].text) channel = &ch;
    const std::string& option = c.words[3].raw;
    const Word& want = c.words[4];
    // A channel that is not there is a failed expectation, not a script error, because registering
    // it is the game's job. The report lists the ids that do exist, to show a misspelt one.
    if (!channel) {
        std::string ids;
        for (const auto& ch : channels) ids += (ids.empty() ? "" : ", ") + Quote(ch.id);
        return s.Report(c, false, "a channel " + Quote(c.words[2].text),
                        ids.empty() ? "no channel registered" : "channels " + ids);
    }
    // The three helpers below read the wanted word according to the option's type: as text, as
    // true or false, or as an integer. The word is therefore parsed only after the option is
    // recognised, and a value of the wrong kind, such as "vibration 1", throws instead of failing.
    auto text = [&](const std::string& found) {
        s.Report(c, found == want.text, option + " " + Quote(want.text), Quote(found));
    };
    auto flag = [&](bool found) {
        const bool w = TrueFalse(want);
        s.Report(c, found == w, option + " " + YesNo(w), YesNo(found));
    };
    auto number = [&](std::int64_t found) {
        const auto w = Integer(want, option);
        s.Report(c, found == w, option + " " + std::to_string(w), std::to_string(found));
    };
    if (option == "name") return text(channel->name);
    if (option == "description") return text(channel->description);
    if (option == "group") return text(channel->group);
    // Importance is compared as a plain number, so the script must give the integer the channel
    // stores.
    if (option == "importance") return number(channel->importance);
    if (option == "lock-screen") return number(channel->lockScreenVisibility);
    // The number of entries is compared, not the entries themselves: a pattern of four durations
    // matches 4 whatever they are.
    if (option == "vibration-pattern")
        return number(static_cast<std::int64_t>(channel->vibrationPattern.size()));
    if (option == "vibration") return flag(channel->enableVibration);
    if (option == "bypass-dnd") return flag(channel->canBypassDnd);
    if (option == "badge") return flag(channel->canShowBadge);
    if (option == "lights") return flag(channel->enableLights);
    // Reached when no option above returned, so a new channel field needs both its own line above
    // and a mention in this text.
    throw ScriptError(
        "a channel option is name, description, group, importance, lock-screen, "
        "vibration-pattern (its length), vibration, bypass-dnd, badge or lights, "
        "not " +
        option);
}

void ExpectVibrations(Session& s, const Command& c) {
    Arity(c, 2, 2, "expect vibrations COUNT");
    // Reads the device's running total, which is not tied to the window set by mark.
    ReportCount(s, c, "vibrations", s.Engine().Get<eng::Device>().vibrateCount, c.words[2]);
}

}  // namespace sim
