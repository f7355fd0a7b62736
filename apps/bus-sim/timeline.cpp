/*
 * Turns callbacks from the engine, audio, analytics, ad networks and preferences into stamped
 * lines of text. The constructor fills the observer slots with functions that capture `this` and
 * the destructor empties them, so a Timeline must be destroyed before its engine. Line is the one
 * way out: it stamps, prints, counts and passes the text on. Two things are found by polling
 * instead, so the owner has to call AfterFrame after each frame.
 */
#include "apps/bus-sim/timeline.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "platform/admob/mobile_ads.h"
#include "platform/firebase/analytics.h"
#include "platform/max/max_sdk.h"
#include "scenario/values.h"

namespace sim {

Timeline::Timeline(eng::Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), logEnabled_(eng::Log::Enabled()) {
    // Assigning replaces what a slot held, so a second Timeline on the same engine would silence
    // the first.
    auto& events = engine_.Events();
    events.sceneLoaded = [this](std::string_view scene) {
        Line("scene " + std::string(scene) + " loaded");
    };
    events.switched = [this](const eng::SceneObject& o, bool on) {
        Line(o.Path() + (on ? " switched on" : " switched off"));
    };
    engine_.Get<eng::Audio>().observer = [this](const eng::SoundSource& s, bool playing) {
        Line("sound " + Quote(s.clip) + " on " + s.GetObject().Path() +
             (playing ? " started" : " stopped"));
    };
    engine_.Get<plat::FirebaseAnalytics>().observer = [this](const plat::AnalyticsEvent& e) {
        std::string text = "analytics " + Quote(e.name);
        for (const auto& [k, v] : e.params) text += " " + k + "=" + Show(v);
        Line(text);
    };
    // Makes an observer for one network. The name is copied into the inner function, which
    // outlives this constructor.
    const auto network = [this](std::string name) {
        return [this, name](const plat::adsim::AdEvent& e) {
            using T = plat::adsim::AdEventType;
            // Start-up events concern the SDK as a whole, so the ad kind is left out for them.
            // Unit and error code appear only when filled in.
            const bool startUp = e.type == T::Initialized || e.type == T::InitFailed;
            Line("sdk " + name + " " +
                 (startUp ? "" : std::string(plat::adsim::KindName(e.kind)) + " ") +
                 std::string(plat::adsim::EventTypeName(e.type)) +
                 (e.unitId.empty() ? "" : " " + e.unitId) +
                 (e.error.code.empty() ? "" : " (" + e.error.code + ")"));
        };
    };
    engine_.Get<plat::MaxSdk>().observer = network("max");
    engine_.Get<plat::admob::MobileAds>().observer = network("admob");
    // Preferences are hooked only if the engine has them by now; AfterFrame does not look for them
    // later.
    if (auto* prefs = engine_.Find<eng::Prefs>()) {
        prefs->SetObserver([this](const eng::Prefs::Change& c) {
            switch (c.kind) {
                case eng::Prefs::Change::Kind::Write:
                    Line("store " + c.key + " = " + c.value);
                    break;
                case eng::Prefs::Change::Kind::Delete:
                    Line("store " + c.key + " deleted");
                    break;
                case eng::Prefs::Change::Kind::Flush:
                    // For a flush, the value field carries the number of keys.
                    Line("store flushed (" + c.value + " keys)");
                    break;
            }
        });
    }
}

Timeline::~Timeline() {
    engine_.Events().sceneLoaded = nullptr;
    engine_.Events().switched = nullptr;
    // Looked up with a null check, so a service that is already gone is passed over.
    if (auto* audio = engine_.Find<eng::Audio>()) audio->observer = nullptr;
    if (auto* analytics = engine_.Find<plat::FirebaseAnalytics>()) analytics->observer = nullptr;
    if (auto* max = engine_.Find<plat::MaxSdk>()) max->observer = nullptr;
    if (auto* admob = engine_.Find<plat::admob::MobileAds>()) admob->observer = nullptr;
    if (auto* prefs = engine_.Find<eng::Prefs>()) prefs->SetObserver(nullptr);
    // The controller may have gone before the Timeline, so the reference is tested first.
    if (ads_) ads_->requestObserver = nullptr;
}

// A game time of 3.25 gives the stamp "    3.250  ". The listener gets the bare text, after the
// line is printed and counted.
void Timeline::Line(std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%9.3f  ", engine_.GetTime().gameTime);
    out_ << stamp << text << "\n";
    ++lines_;
    if (onLine) onLine(text);
}

void Timeline::LogLine(eng::LogLevel level, std::string_view text) {
    // Levels other than error and warning share the plain "log: " prefix.
    const char* kind = level == eng::LogLevel::Error     ? "log error: "
                       : level == eng::LogLevel::Warning ? "log warning: "
                                                         : "log: ";
    Line(kind + std::string(text));
}

void Timeline::AfterFrame() {
    // Comparing with the controller hooked last means the hook is set once for each, and set again
    // when a new one takes its place.
    if (game::AdsController* ads = game::AdsController::Instance.Get(); ads && ads != ads_.Get()) {
        ads_ = ads;
        ads->requestObserver = [this](std::string_view request) {
            Line("ad request " + std::string(request));
        };
    }
    // Compares states between frames, so the log going off and on again within one frame leaves no
    // line.
    const bool on = eng::Log::Enabled();
    if (on == logEnabled_) return;
    logEnabled_ = on;
    Line(on ? "platform log switched on"
            : "platform log switched off (the game's later lines are dropped)");
}

}  // namespace sim
