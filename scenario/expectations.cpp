// expect ...: each prints `ok LINE` or `FAIL LINE: expected ..., found ...` and the script
// goes on. What cannot be asked (a missing component, an unknown type) is a script error.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/audio_manager.h"
#include "platform/firebase/analytics.h"
#include "scenario/admob_expectations.h"
#include "scenario/commands.h"
#include "scenario/paths.h"
#include "scenario/sdk_ad_network.h"
#include "scenario/service_expectations.h"
#include "scenario/setup_expectations.h"
#include "scenario/values.h"

namespace sim {

namespace {

using Expectation = std::function<void(Session&, const Command&)>;

std::string OnOffText(bool on) {
    return on ? "on" : "off";
}

// Finds the component an expectation is about, or throws a ScriptError that names the path both as
// typed and as resolved. The caller passes the type's name in `what` because the template cannot
// spell T in a message.
template <class T>
T& Need(Session& s, const Word& path, std::string_view what) {
    eng::SceneObject& o = s.Object(path);
    T* t = o.Get<T>();
    if (!t) throw ScriptError(path.raw + " (" + o.Path() + ") has no " + std::string(what));
    return *t;
}

// Serves both on and off: `want` is compared with the object's own switch. Ancestors do not count
// here, so a child that is on under a parent that is off still satisfies expect on; Visible is the
// one that looks at the tree.
void Switch(Session& s, const Command& c, bool want) {
    // The limits count the words after `expect`: expect on PATH is three words and is checked as
    // 2, which makes words[2] valid below.
    Arity(c, 2, 2, want ? "expect on PATH" : "expect off PATH");
    eng::SceneObject& o = s.Object(c.words[2]);
    s.Report(c, o.IsOn() == want, c.words[2].raw + " " + OnOffText(want), OnOffText(o.IsOn()));
}

// Goes by the state in the tree, so hidden holds both for an object that is itself off and for one
// under an ancestor that is off.
void Visible(Session& s, const Command& c, bool want) {
    Arity(c, 2, 2, want ? "expect visible PATH" : "expect hidden PATH");
    eng::SceneObject& o = s.Object(c.words[2]);
    auto name = [](bool v) { return v ? std::string("visible") : std::string("hidden"); };
    std::string found = name(o.IsOnInTree());
    if (!o.IsOnInTree() && o.IsOn()) found += " (an ancestor is off)";
    s.Report(c, o.IsOnInTree() == want, c.words[2].raw + " " + name(want), found);
}

// Asks ResolvePath directly because a path that leads nowhere is an answer here, not a script
// error.
void Exists(Session& s, const Command& c, bool want) {
    Arity(c, 2, 2, want ? "expect exists PATH" : "expect missing PATH");
    Resolved r = ResolvePath(s.Engine(), c.words[2].raw);
    // A Bad path proves neither presence nor absence, so even expect missing throws on it.
    if (r.status == Resolved::Status::Bad) throw ScriptError(r.message);
    const bool found = r.status == Resolved::Status::Found;
    s.Report(c, found == want, c.words[2].raw + (want ? " to exist" : " to be missing"),
             found ? r.object->Path() : r.message);
}

// Counts components, not objects: one object with two matching components adds 2. An unknown type
// name throws instead of counting as 0, so a typo cannot satisfy expect count Type 0.
void Count(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect count Type N");
    const eng::TypeInfo* info = eng::Registry::Global().Find(c.words[2].text);
    if (!info) throw ScriptError("unknown component type " + c.words[2].text);
    const auto want = Integer(c.words[3], "the count");
    std::int64_t n = 0;
    for (eng::SceneObject* o : HierarchyOrder(s.Engine())) {
        for (const auto& comp : o->Components()) {
            if (info->isInstance(comp.get())) ++n;
        }
    }
    s.Report(c, n == want, std::to_string(want) + " " + info->name, std::to_string(n));
}

// Compares the straight-line distance with the tolerance, not each axis by itself. With the target
// at 0 0 0 and the object at 3 4 0 the distance is 5, so a tolerance of 5 passes and 4.9 fails.
void Position(Session& s, const Command& c) {
    Arity(c, 5, 6, "expect position PATH X Y Z [TOL]");
    eng::SceneObject& o = s.Object(c.words[2]);
    const eng::Vec3 want{static_cast<float>(Number(c.words[3], "X")),
                         static_cast<float>(Number(c.words[4], "Y")),
                         static_cast<float>(Number(c.words[5], "Z"))};
    const double tol = c.words.size() > 6 ? NumberIn(c.words[6], "the tolerance", 0, 1e6) : 0.01;
    const eng::Vec3 at = o.transform.Position();
    const double dx = at.x - want.x, dy = at.y - want.y, dz = at.z - want.z;
    const double off = std::sqrt(dx * dx + dy * dy + dz * dz);
    char found[64];
    std::snprintf(found, sizeof found, " (%.3f away)", off);
    // The added 1e-9 keeps rounding in the square root from failing a distance that equals the
    // tolerance.
    s.Report(c, off <= tol + 1e-9, Show(eng::Value(want)) + " within " + Show(float(tol)),
             Show(eng::Value(at)) + found);
}

void Enabled(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect enabled PATH Type true|false");
    const bool want = TrueFalse(c.words[4]);
    eng::SceneObject& o = s.Object(c.words[2]);
    const eng::Component& comp = s.ComponentOn(o, c.words[3].text, c.words[2]);
    auto name = [](bool on) { return std::string(on ? "enabled" : "disabled"); };
    s.Report(c, comp.Enabled() == want, c.words[3].text + " " + name(want), name(comp.Enabled()));
}

void Tag(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect tag PATH \"TAG\"");
    eng::SceneObject& o = s.Object(c.words[2]);
    s.Report(c, o.tag == c.words[3].text, "tag " + Quote(c.words[3].text), "tag " + Quote(o.tag));
}

// A TextLabel wins over a TextInput when the object has both. The whole string must match, not a
// part of it.
void Text(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect text PATH \"TEXT\"");
    eng::SceneObject& o = s.Object(c.words[2]);
    const std::string* shown = nullptr;
    if (auto* label = o.Get<eng::TextLabel>()) {
        shown = &label->text;
    } else if (auto* input = o.Get<eng::TextInput>()) {
        shown = &input->text;
    } else {
        throw ScriptError(c.words[2].raw + " (" + o.Path() + ") has no TextLabel or TextInput");
    }
    s.Report(c, *shown == c.words[3].text, Quote(c.words[3].text), Quote(*shown));
}

void Interactable(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect interactable PATH true|false");
    const bool want = TrueFalse(c.words[3]);
    auto& button = Need<eng::Button>(s, c.words[2], "Button");
    s.Report(c, button.interactable == want, want ? "interactable" : "not interactable",
             button.interactable ? "interactable" : "not interactable");
}

void SliderValue(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect slider PATH X");
    const double want = Number(c.words[3], "the slider value");
    auto& slider = Need<eng::Slider>(s, c.words[2], "Slider");
    // The script's number is narrowed to float first, since 0.1 as a double and 0.1 as a float are
    // different values. Two numbers can be compared, so the optional is dereferenced directly.
    s.Report(c, *Compare(eng::Value(slider.value), CompareOp::Eq, eng::Value(float(want))),
             Show(float(want)), Show(slider.value));
}

// `OP VALUE` at word `opWord`, against `left`. Kinds that cannot compare (a text and a
// number, an order of colours, an object and a number) are the script's fault.
void Comparison(Session& s, const Command& c, const Operand& left, std::size_t opWord,
                const std::string& what) {
    auto op = ParseOp(c.words[opWord].raw);
    if (!op)
        throw ScriptError("expected a comparison (==, !=, <, <=, >, >=), not " +
                          c.words[opWord].raw);
    const Operand right = s.Operand(c.words[opWord + 1]);
    auto holds = Compare(left, *op, right);
    // An empty result means the two kinds have no such comparison. That stops the script, whereas
    // a comparison that is merely false is reported as FAIL and the script goes on.
    if (!holds)
        throw ScriptError("cannot compare " + KindOf(left) + " (" + Show(left) + ") with " +
                          KindOf(right) + " (" + Show(right) + ") by " + std::string(OpText(*op)));
    // `what` ends in a space supplied by the caller: "coins " with >= and 10 gives coins >= 10.
    s.Report(c, *holds, what + std::string(OpText(*op)) + " " + Show(right), Show(left));
}

void ValueExpect(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect value VALUE OP VALUE");
    Comparison(s, c, s.Operand(c.words[2]), 3, c.words[2].raw + " ");
}

std::optional<eng::Value> FromStored(const std::optional<eng::StoredValue>& v) {
    if (!v) return std::nullopt;
    return std::visit([](const auto& x) { return eng::Value(x); }, *v);
}

// The type of a key is the one whose read does not fall back to the default.
std::optional<eng::Value> Stored(const eng::Prefs& prefs, std::string_view key) {
    // Needed first: an absent key would fail both tests below and come out as a float.
    if (!prefs.HasKey(key)) return std::nullopt;
    // For a stored integer 7 both reads give 7 and agree. For another type they give back INT_MIN
    // and INT_MAX, which differ, so the text test comes next, and what fails that too is read as a
    // float.
    if (prefs.GetInt(key, INT_MIN) == prefs.GetInt(key, INT_MAX))
        return eng::Value(prefs.GetInt(key));
    if (prefs.GetString(key, "\x01") == prefs.GetString(key, "\x02"))
        return eng::Value(prefs.GetString(key));
    return eng::Value(prefs.GetFloat(key));
}

// `durable` picks the source: the prefs file on disk, or the prefs of the running engine. Both end
// up as an optional Value, so the rest is shared. The word count then picks the form, four words
// for absent and five for OP VALUE.
void StoreExpect(Session& s, const Command& c, bool durable) {
    const char* usage = durable ? "expect durable KEY OP VALUE | expect durable KEY absent"
                                : "expect store KEY OP VALUE | expect store KEY absent";
    Arity(c, 3, 4, usage);
    const std::string& key = c.words[2].text;
    const std::optional<eng::Value> v =
        durable ? FromStored(eng::Prefs::ReadDurable(s.PrefsFile(), key))
                : Stored(eng::PrefsOf(s.Engine()), key);
    const std::string where = durable ? " on disk" : "";
    if (c.words.size() == 4) {
        if (c.words[3].raw != "absent") throw ScriptError(std::string("usage: ") + usage);
        s.Report(c, !v, key + " absent" + where, v ? key + " = " + Show(*v) : "");
        return;
    }
    // An absent key fails under every operator, != included, because there is no value to compare.
    if (!v) {
        // The operator is still checked, so a malformed command is a script error whether or not
        // the key exists.
        if (!ParseOp(c.words[3].raw)) throw ScriptError(std::string("usage: ") + usage);
        s.Value(c.words[4]);  // a bad value is still the script's fault
        s.Report(c, false, key + " " + c.words[3].raw + " " + c.words[4].raw + where,
                 key + " absent" + where);
        return;
    }
    Comparison(s, c, Operand{*v, nullptr}, 3, key + " ");
}

// Collects the log lines from the mark onwards as pointers into the session's own list, so use
// them before anything more is logged. A mark at or past the end gives an empty result.
std::vector<const std::string*> LinesSinceMark(Session& s) {
    std::vector<const std::string*> out;
    for (std::size_t i = s.LogMark(); i < s.LogLines().size(); ++i) out.push_back(&s.LogLines()[i]);
    return out;
}

// One search serves both forms, which differ in what they report: log gives the number of lines
// searched, nolog quotes the first line that matched. An empty TEXT is found in every line.
void LogExpect(Session& s, const Command& c, bool want) {
    Arity(c, 2, 2, want ? "expect log \"TEXT\"" : "expect nolog \"TEXT\"");
    const std::string& text = c.words[2].text;
    const std::string* hit = nullptr;
    auto lines = LinesSinceMark(s);
    for (const std::string* line : lines) {
        if (line->find(text) != std::string::npos) {
            hit = line;
            break;
        }
    }
    if (want) {
        s.Report(c, hit != nullptr, "a log line containing " + Quote(text),
                 std::to_string(lines.size()) + " lines since the mark, none containing it");
    } else {
        s.Report(c, hit == nullptr, "no log line containing " + Quote(text),
                 hit ? Quote(*hit) : "");
    }
}

// A COUNT: an integer, or a field reference whose value is one (`@Type.field.length`).
std::int64_t CountWord(Session& s, const Word& w, std::string_view what) {
    const eng::Value v = s.Value(w);
    if (auto* i = std::get_if<int>(&v)) return *i;
    throw ScriptError(std::string(what) + " must be an integer, not " + w.raw);
}

// Counts lines, not occurrences: a line with TEXT in it twice adds 1, since the find test is a
// bool.
void LogCount(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect logs N \"TEXT\"");
    const auto want = CountWord(s, c.words[2], "the number of log lines");
    const std::string& text = c.words[3].text;
    std::int64_t n = 0;
    for (const std::string* line : LinesSinceMark(s)) n += line->find(text) != std::string::npos;
    s.Report(c, n == want, std::to_string(want) + " log lines containing " + Quote(text),
             std::to_string(n));
}

// An empty name selects every event. The pointers lead into the analytics service's list, so use
// them before that list changes.
std::vector<const plat::AnalyticsEvent*> EventsSinceMark(Session& s, std::string_view name) {
    const auto& all = s.Engine().Get<plat::FirebaseAnalytics>().Events();
    std::vector<const plat::AnalyticsEvent*> out;
    // The clamp covers a list shorter than the mark: mark 5 with 3 events starts at 3 and returns
    // nothing.
    for (std::size_t i = std::min(s.EventMark(), all.size()); i < all.size(); ++i) {
        if (name.empty() || all[i].name == name) out.push_back(&all[i]);
    }
    return out;
}

std::string ShowEvent(const plat::AnalyticsEvent& e) {
    std::string out = Quote(e.name);
    for (const auto& [k, v] : e.params) out += " " + k + "=" + Show(v);
    return out;
}

std::string ShowEvents(const std::vector<const plat::AnalyticsEvent*>& events) {
    if (events.empty()) return "no events since the mark";
    std::string out;
    for (std::size_t i = 0; i < events.size() && i < 8; ++i)
        out += (i ? "; " : "") + ShowEvent(*events[i]);
    if (events.size() > 8) out += "; ...";
    return out;
}

// Holds when a single event since the mark has the name and every listed parameter; further
// parameters on it are ignored. For level=3 score=10, one event with level=3 and another with
// score=10 do not add up to a match.
void EventExpect(Session& s, const Command& c) {
    Arity(c, 2, 40, "expect event \"NAME\" [KEY=VALUE...]");
    const std::string& name = c.words[2].text;
    std::vector<std::pair<std::string, eng::Value>> wanted;
    for (std::size_t i = 3; i < c.words.size(); ++i) {
        const std::string& raw = c.words[i].raw;
        // Splits at the first =, so a=b=c is key a with value b=c. A word that starts with = has
        // no key and is refused.
        const auto eq = raw.find('=');
        if (eq == std::string::npos || eq == 0)
            throw ScriptError("an event parameter is KEY=VALUE, not " + raw);
        TokenizeResult t = Tokenize(raw.substr(eq + 1));
        if (!t.error.empty() || t.words.size() != 1)
            throw ScriptError("bad value in " + raw + (t.error.empty() ? "" : ": " + t.error));
        wanted.emplace_back(raw.substr(0, eq), s.Value(t.words[0]));
    }
    auto events = EventsSinceMark(s, name);
    bool ok = false;
    for (const plat::AnalyticsEvent* e : events) {
        bool all = true;
        for (const auto& want : wanted) {
            auto it = std::find_if(e->params.begin(), e->params.end(),
                                   [&](const auto& p) { return p.first == want.first; });
            // Kinds that cannot be compared count as a mismatch here, unlike in Comparison, since
            // another event may still carry the key with a fitting value.
            if (it == e->params.end() ||
                !Compare(it->second, CompareOp::Eq, want.second).value_or(false))
                all = false;
        }
        if (all) ok = true;
    }
    std::string expected = Quote(name);
    for (const auto& [k, v] : wanted) expected += " " + k + "=" + Show(v);
    // When no event has the name, the report lists the events of all names since the mark, which
    // makes a misspelt name easy to spot.
    s.Report(c, ok, "event " + expected,
             events.empty() ? ShowEvents(EventsSinceMark(s, "")) : ShowEvents(events));
}

// Looks at the name alone; the command takes no parameters. An empty NAME asks for no events of
// any kind.
void NoEvent(Session& s, const Command& c) {
    Arity(c, 2, 2, "expect noevent \"NAME\"");
    auto events = EventsSinceMark(s, c.words[2].text);
    s.Report(c, events.empty(), "no event " + Quote(c.words[2].text), ShowEvents(events));
}

void EventCount(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect events N \"NAME\"");
    const auto want = CountWord(s, c.words[2], "the number of events");
    auto events = EventsSinceMark(s, c.words[3].text);
    // The size is cast to a signed type so that a negative N stays negative in the comparison and
    // simply fails.
    s.Report(c, static_cast<std::int64_t>(events.size()) == want,
             std::to_string(want) + " " + Quote(c.words[3].text) + " events",
             std::to_string(events.size()));
}

void Scene(Session& s, const Command& c) {
    Arity(c, 2, 2, "expect scene NAME");
    const std::string& active = s.Engine().ActiveSceneName();
    s.Report(c, active == c.words[2].text, "scene " + c.words[2].text,
             active.empty() ? "no scene" : "scene " + active);
}

// Shared by timescale and volume. It reads the expected number from words[2], so the caller has to
// run Arity first, and narrows it to float to meet `actual` in the same type.
void Approx(Session& s, const Command& c, float actual, std::string_view what) {
    const double want = Number(c.words[2], what);
    s.Report(c, *Compare(eng::Value(actual), CompareOp::Eq, eng::Value(float(want))),
             std::string(what) + " " + Show(float(want)), Show(actual));
}

void Sound(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect sound \"NAME\" playing|stopped");
    const std::string& state = c.words[3].raw;
    if (state != "playing" && state != "stopped")
        throw ScriptError("expect sound takes playing or stopped, not " + state);
    // Without an AudioManager there is nothing to ask, and the script stops rather than taking
    // every sound as stopped.
    if (!game::AudioManager::Instance) throw ScriptError("no sound table in this scene");
    const bool playing = game::AudioManager::Instance->IsPlaying(c.words[2].text);
    s.Report(c, playing == (state == "playing"), Quote(c.words[2].text) + " " + state,
             playing ? "playing" : "stopped");
}

void AnimatorExpect(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect animator PATH PARAM true|false");
    const bool want = TrueFalse(c.words[4]);
    auto& animator = Need<eng::Animator>(s, c.words[2], "Animator");
    const std::string& param = c.words[3].text;
    // The parameter list is searched before GetBool is called, so a name the Animator does not
    // list throws and cannot pass as false.
    if (std::find(animator.parameters.begin(), animator.parameters.end(), param) ==
        animator.parameters.end())
        throw ScriptError("the Animator on " + c.words[2].raw + " has no parameter " + param);
    const bool v = animator.GetBool(param);
    s.Report(c, v == want, param + " " + (want ? "true" : "false"), v ? "true" : "false");
}

void DragExpect(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect drag PATH X");
    const double want = Number(c.words[3], "the drag");
    auto& body = Need<eng::Rigidbody>(s, c.words[2], "Rigidbody");
    s.Report(c, *Compare(eng::Value(body.drag), CompareOp::Eq, eng::Value(float(want))),
             "drag " + Show(float(want)), Show(body.drag));
}

void EngineExpect(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect engine PATH running|off");
    const std::string& state = c.words[3].raw;
    if (state != "running" && state != "off")
        throw ScriptError("expect engine takes running or off, not " + state);
    // Through the registry: the vehicle's engine switch is one of its editor fields.
    eng::SceneObject& o = s.Object(c.words[2]);
    eng::Component& v = s.ComponentOn(o, "VehicleController", c.words[2]);
    const eng::FieldInfo* f = eng::Registry::Global().TypeOf(v)->FindField("engineRunning");
    if (!f || !f->get) throw ScriptError("VehicleController has no engineRunning field");
    const eng::Value on = f->get(&v, 0);
    // holds_alternative has to come first, as std::get throws on the wrong type. A value that is
    // no bool reads as off.
    const bool running = std::holds_alternative<bool>(on) && std::get<bool>(on);
    s.Report(c, running == (state == "running"), "engine " + state,
             running ? "engine running" : "engine off");
}

// COUNT: an integer or a field reference holding one (a list's .length).
std::int64_t CountWord(Session& s, const Word& w) {
    const eng::Value v = s.Value(w);
    if (auto* i = std::get_if<int>(&v)) return *i;
    throw ScriptError("a count is an integer, not " + w.raw);
}

// A callback that was handed over but not yet called can be expected with COUNT 0. A negative
// count means no such callback was handed over, and that throws, so a misspelt name cannot pass as
// one that was not called.
void Called(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect called NAME COUNT");
    const std::string& name = c.words[2].text;
    const int n = s.CalledCount(name);
    if (n < 0) throw ScriptError("no callback:" + name + " was handed to an operation by call");
    const auto want = CountWord(s, c.words[3]);
    s.Report(c, n == want, "callback " + name + " called " + std::to_string(want) + " time(s)",
             std::to_string(n));
}

void Playing(Session& s, const Command& c) {
    Arity(c, 3, 3, "expect playing PATH true|false");
    const bool want = TrueFalse(c.words[3]);
    auto& source = Need<eng::SoundSource>(s, c.words[2], "SoundSource");
    s.Report(c, source.IsPlaying() == want, want ? "playing" : "not playing",
             source.IsPlaying() ? "playing" : "not playing");
}

// Maps each kind to its handler; paired kinds such as on and off share a function through a lambda
// that fixes the bool. The map's sorted order gives ExpectationKinds and the unknown-kind message
// their name order, and a new row here shows up in both. The table is built on the first call.
const std::map<std::string, Expectation, std::less<>>& Table() {
    static const std::map<std::string, Expectation, std::less<>> table = {
        {"on", [](Session& s, const Command& c) { Switch(s, c, true); }},
        {"off", [](Session& s, const Command& c) { Switch(s, c, false); }},
        {"visible", [](Session& s, const Command& c) { Visible(s, c, true); }},
        {"hidden", [](Session& s, const Command& c) { Visible(s, c, false); }},
        {"exists", [](Session& s, const Command& c) { Exists(s, c, true); }},
        {"missing", [](Session& s, const Command& c) { Exists(s, c, false); }},
        {"count", Count},
        {"position", Position},
        {"enabled", Enabled},
        {"tag", Tag},
        {"logs", LogCount},
        {"text", Text},
        {"interactable", Interactable},
        {"slider", SliderValue},
        {"value", ValueExpect},
        {"store", [](Session& s, const Command& c) { StoreExpect(s, c, false); }},
        {"durable", [](Session& s, const Command& c) { StoreExpect(s, c, true); }},
        {"log", [](Session& s, const Command& c) { LogExpect(s, c, true); }},
        {"nolog", [](Session& s, const Command& c) { LogExpect(s, c, false); }},
        {"event", EventExpect},
        {"noevent", NoEvent},
        {"events", EventCount},
        {"scene", Scene},
        {"timescale",
         [](Session& s, const Command& c) {
             Arity(c, 2, 2, "expect timescale X");
             Approx(s, c, s.Engine().GetTime().timeScale, "time scale");
         }},
        {"volume",
         [](Session& s, const Command& c) {
             Arity(c, 2, 2, "expect volume X");
             Approx(s, c, s.Engine().Get<eng::Audio>().volume, "volume");
         }},
        {"sound", Sound},
        {"animator", AnimatorExpect},
        {"drag", DragExpect},
        {"engine", EngineExpect},
        {"playing", Playing},
        {"called", Called},
        {"config", ExpectConfig},
        {"consent", ExpectConsent},
        {"user-property", ExpectUserProperty},
        {"session-timeout", ExpectSessionTimeout},
        {"channel", ExpectChannel},
        {"vibrations", ExpectVibrations},
        {"banner-extra", ExpectBannerExtra},
        {"banner-background", ExpectBannerBackground},
        {"sent", ExpectSent},
        {"notifications", ExpectNotifications},
        {"notification", ExpectNotification},
        {"queued", ExpectQueued},
        {"contract", ExpectContract},
        {"ad", ExpectAd},
        {"request", ExpectRequest},
        {"sdkpref", ExpectSdkPref},
        {"screen-ad", ExpectScreenAd},
        {"banner", ExpectBanner},
        {"loads", ExpectLoads},
    };
    return table;
}

// Looks up the kind in words[1] and hands over the whole command, so a handler's own arguments
// start at words[2]. The size check must stay ahead of the lookup, since a bare expect has no
// words[1].
void Expect(Session& s, const Command& c) {
    if (c.words.size() < 2) throw ScriptError("expect needs a kind: expect on PATH, ...");
    auto it = Table().find(c.words[1].raw);
    if (it == Table().end()) {
        std::string kinds;
        for (const auto& [k, _] : Table()) kinds += (kinds.empty() ? "" : ", ") + k;
        throw ScriptError("unknown expectation " + c.words[1].raw + " (" + kinds + ")");
    }
    it->second(s, c);
}

}  // namespace

std::vector<std::string> ExpectationKinds() {
    std::vector<std::string> out;
    for (const auto& [kind, _] : Table()) out.push_back(kind);
    return out;
}

// One entry covers all kinds; the choice between them is made in Expect when the command runs.
void AddExpectCommand(std::vector<CommandInfo>& out) {
    out.push_back({"expect", "expect KIND ...", Expect});
}

}  // namespace sim
