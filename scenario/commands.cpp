/*
 * Carries out the script commands that drive a running game, and finds the handler for each
 * command of a script. A handler checks its word count with Arity, reads its words and then acts
 * on the engine or the session; input it cannot use is thrown as a ScriptError, while waitfor
 * reports success or failure through the session. AddFlowCommands lists these handlers,
 * AllCommands joins them with the other groups into one table, and Execute looks up a command's
 * first word in it.
 */
#include "scenario/commands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "game/shell/game_app.h"
#include "scenario/paths.h"
#include "scenario/values.h"

namespace sim {

namespace {

// Seconds on the engine's realTime clock, used when waitfor names no limit of its own.
constexpr double kDefaultWaitFor = 120;
constexpr std::string_view kCallbackPrefix = "callback:";
constexpr std::int64_t kMaxFrames = 216000;  // an hour of the default step
constexpr double kMaxTimeScale = 10;

void Store(Session& s, const Command& c) {
    Arity(c, 2, 2, "store KEY VALUE");
    eng::Prefs& prefs = eng::PrefsOf(s.Engine());
    auto v = ParseLiteral(c.words[2]);
    // Checks come before the write, so a refused value leaves the preference as it was. Other
    // kinds of literal, such as a boolean, stop here.
    if (!v || !(std::holds_alternative<int>(*v) || std::holds_alternative<float>(*v) ||
                std::holds_alternative<std::string>(*v)))
        throw ScriptError("store takes an integer or a quoted text, not " + c.words[2].raw);
    if (auto* f = std::get_if<float>(&*v)) {
        // An integer that does not fit 32 bits would be kept as a decimal unasked.
        if (c.words[2].raw.find_first_of(".eE") == std::string::npos || !std::isfinite(*f))
            throw ScriptError(
                "store takes an integer from -2147483648 to 2147483647, a finite "
                "decimal or a quoted text, not " +
                c.words[2].raw);
    }
    // The literal's type picks the setter, so 5 is stored as an integer, 5.0 as a decimal and "5"
    // as a text.
    if (auto* i = std::get_if<int>(&*v)) {
        prefs.SetInt(c.words[1].text, *i);
    } else if (auto* f = std::get_if<float>(&*v)) {
        prefs.SetFloat(c.words[1].text, *f);
    } else {
        prefs.SetString(c.words[1].text, std::get<std::string>(*v));
    }
}

void Unstore(Session& s, const Command& c) {
    Arity(c, 1, 1, "unstore KEY");
    eng::PrefsOf(s.Engine()).DeleteKey(c.words[1].text);
}

void Flush(Session& s, const Command& c) {
    Arity(c, 0, 0, "flush");
    eng::PrefsOf(s.Engine()).Flush();
}

void Boot(Session& s, const Command& c) {
    Arity(c, 0, 0, "boot");
    s.App().Boot();
    s.Frame();  // the first scene comes up at the end of the first frame
}

void Load(Session& s, const Command& c) {
    Arity(c, 1, 1, "load SCENE");
    const std::string& name = c.words[1].text;
    const auto& list = s.Engine().BuildList();
    // Checked before the engine is asked, so a mistyped name gets the list of valid scenes and the
    // current scene keeps running.
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        std::string names;
        for (const auto& n : list) names += (names.empty() ? "" : ", ") + n;
        throw ScriptError("no scene " + name + " in the build list (" + names + ")");
    }
    // The load takes effect at the end of a frame, as when the game asks for it; then the
    // new scene runs its first frame.
    s.Engine().LoadScene(name);
    s.Frame();
    const bool loaded = s.Engine().ActiveSceneName() == name;
    // The second frame runs only if the scene did change; otherwise the old scene would advance
    // once more before the error is thrown.
    if (loaded) s.Frame();
    if (!loaded)
        throw ScriptError("scene " + name + " did not load: " + s.Engine().LastSceneError());
}

void Frames(Session& s, const Command& c) {
    Arity(c, 1, 1, "frames N");
    const auto n = IntegerIn(c.words[1], "the number of frames", 0, kMaxFrames);
    // The cast to unsigned relies on the lower bound of 0 above.
    s.Frames(static_cast<std::uint64_t>(n));
}

void Wait(Session& s, const Command& c) {
    Arity(c, 1, 1, "wait SECONDS");
    const double seconds = NumberIn(c.words[1], "the time to wait", 0, kMaxSeconds);
    s.Advance(seconds);
}

// Runs frames until the object is in the wanted state or the time is up. The state is looked at
// before the first frame, so a condition that already holds costs no frame, and a limit of 0 makes
// exactly one check.
void WaitFor(Session& s, const Command& c) {
    Arity(c, 2, 3, "waitfor PATH on|off [SECONDS]");
    const Word& path = c.words[1];
    const bool want = OnOff(c.words[2]);
    const double limit = c.words.size() > 3 ? NumberIn(c.words[3], "the time limit", 0, kMaxSeconds)
                                            : kDefaultWaitFor;
    // A malformed path can never resolve, so it fails here at once and not after the whole time
    // limit.
    if (ParsedPath p = ParsePath(path.raw); !p.error.empty()) throw ScriptError(p.error);
    // The object may come with a later scene, so the path is resolved again every frame.
    const double start = s.Engine().GetTime().realTime;
    std::string last = "no object there";
    while (true) {
        Resolved r = ResolvePath(s.Engine(), path.raw);
        // Only a missing object is worth waiting for; a path reported as bad ends the wait
        // straight away.
        if (r.status == Resolved::Status::Bad) throw ScriptError(r.message);
        if (r.object) {
            if (r.object->IsOn() == want) return s.Report(c, true, "", "");
            last = r.object->IsOn() ? "on" : "off";
        } else {
            last = r.message;
        }
        // The tiny allowance absorbs rounding in the summed frame times: a clock at 1.9999999999
        // counts as having reached 2 and does not run one more frame.
        if (s.Engine().GetTime().realTime - start + 1e-9 >= limit) break;
        s.Frame();
    }
    s.Report(c, false, path.raw + " " + c.words[2].raw + " within " + Show(float(limit)) + " s",
             last);
}

void TimeScale(Session& s, const Command& c) {
    Arity(c, 1, 1, "timescale X");
    const double x = NumberIn(c.words[1], "the time scale", 0, kMaxTimeScale);
    s.Engine().SetTimeScale(static_cast<float>(x));
}

constexpr std::size_t kMaxListLength = 1000;

// `set LIST []` and `set LIST.length N`: the list resized, new entries at their defaults.
void Resize(const FieldTarget& t, const Word& value, const std::string& field) {
    // A field without a resize function, a read-only one and a static one are all refused before
    // the length is read.
    if (!t.field->resize || t.field->readOnly || t.field->isStatic)
        throw ScriptError(field + " cannot be resized");
    const std::size_t n =
        value.raw == "[]"
            ? 0
            : static_cast<std::size_t>(IntegerIn(value, "the length of a list", 0, kMaxListLength));
    t.field->resize(t.component, n);
}

// An integer field takes a whole number in its range, never a truncated decimal.
void CheckInteger(const FieldTarget& t, const eng::Value& v, const Word& w) {
    // Only a decimal headed for an integer field needs the check; other values pass through to
    // WriteField.
    if (t.field->kind != eng::FieldKind::Int || !std::holds_alternative<float>(v)) return;
    const float f = std::get<float>(v);
    // Written as a negated equality so that NaN, which equals nothing, is refused too. The upper
    // bound is exclusive because a float cannot hold 2147483647: 3.0 passes, 3.5 and 2147483648 do
    // not.
    if (!(f == std::floor(f)) || f < -2147483648.f || f >= 2147483648.f)
        throw ScriptError(t.text + " holds an integer from -2147483648 to 2147483647, not " +
                          w.raw);
}

void Set(Session& s, const Command& c) {
    Arity(c, 2, 2, "set FIELD VALUE");
    if (!LooksLikeFieldRef(c.words[1].raw))
        throw ScriptError(c.words[1].raw +
                          " is not a field reference (@Type.field or PATH:Type.field)");
    const bool empty = c.words[2].raw == "[]";
    // `set X []` is looked up as X.length, so both ways of resizing a list end in Resize.
    ResolvedField f = ResolveField(s.Engine(), empty ? c.words[1].raw + ".length" : c.words[1].raw);
    if (!f.target) throw ScriptError(f.error);
    if (f.target->length) return Resize(*f.target, c.words[2], c.words[1].raw);
    // Only reached when [] was given but the resolved target is no list length.
    if (empty) throw ScriptError(c.words[1].raw + " is not a list: [] empties a list field");
    std::string error;
    if (f.target->reference) {
        // A reference takes an object, as when one is dragged onto the field in the editor.
        const Operand o = s.Operand(c.words[2]);
        // An operand with a value is a number, text or boolean and not an object, so it cannot
        // fill a reference.
        if (o.value)
            throw ScriptError(c.words[1].raw + " refers to an object: set it to a PATH or none");
        if (!WriteReference(*f.target, o.object, &error)) throw ScriptError(error);
        return;
    }
    const eng::Value v = s.Value(c.words[2]);
    // Must come before WriteField, so that a decimal is refused with a message that names the
    // field and its range.
    CheckInteger(*f.target, v, c.words[2]);
    if (!WriteField(*f.target, v, &error)) throw ScriptError(error);
}

// One argument of `call`, read as the operation's parameter wants it: a stand-in callback
// (`callback:NAME`, or none for an absent one), an object (a PATH, a reference field or
// none), else a number, text or boolean.
eng::Value CallArgument(Session& s, eng::FieldKind want, const Word& w) {
    if (want == eng::FieldKind::Callback) {
        if (w.raw == "none") return {};
        // The prefix counts only in an unquoted word and only with a name after it, so a bare
        // `callback:` is refused below.
        if (!w.quoted && w.raw.starts_with(kCallbackPrefix) &&
            w.raw.size() > kCallbackPrefix.size())
            return s.StandInCallback(w.raw.substr(kCallbackPrefix.size()));
        throw ScriptError("a callback argument is callback:NAME or none, not " + w.raw);
    }
    if (want == eng::FieldKind::Object) {
        const Operand o = s.Operand(w);
        if (o.value) throw ScriptError("an object argument is a PATH or none, not " + w.raw);
        // `none` arrives here as an operand without an object and is passed on as an empty object
        // argument.
        return eng::ObjectArg{o.object};
    }
    // Quoted, "none" is an ordinary text and goes on to the value reader; unquoted it would hide a
    // mistake in the script.
    if (w.raw == "none" && !w.quoted)
        throw ScriptError("none stands for no callback or no object; this argument takes " +
                          std::string(eng::KindName(want)));
    return s.Value(w);
}

// Every registered operation of that name, own ones first, then those of the bases.
std::vector<const eng::MethodInfo*> Overloads(const eng::TypeInfo& info, std::string_view name) {
    std::vector<const eng::MethodInfo*> out;
    for (const auto& m : info.methods)
        if (m.name == name) out.push_back(&m);
    for (const auto& b : info.bases) {
        // A base that is not registered is skipped. The recursion covers bases of bases, and the
        // pointers refer to the registry's own entries, which are not copied.
        if (const eng::TypeInfo* base = eng::Registry::Global().Find(b))
            for (const eng::MethodInfo* m : Overloads(*base, name)) out.push_back(m);
    }
    return out;
}

// The overload that takes `given` arguments; trailing callbacks may be left out (absent).
const eng::MethodInfo* ChooseOverload(const eng::TypeInfo& info, std::string_view name,
                                      std::size_t given) {
    const auto all = Overloads(info, name);
    // An exact match wins over one with callbacks left out, so this pass has to finish before the
    // looser one starts.
    for (const eng::MethodInfo* m : all)
        if (m->params.size() == given) return m;
    // Given one argument and the overloads (integer, callback) and (integer, callback, callback),
    // both qualify and the first listed is taken. An overload missing anything but callbacks at
    // its end does not qualify.
    for (const eng::MethodInfo* m : all) {
        if (m->params.size() < given) continue;
        const bool rest =
            std::all_of(m->params.begin() + static_cast<std::ptrdiff_t>(given), m->params.end(),
                        [](eng::FieldKind k) { return k == eng::FieldKind::Callback; });
        if (rest) return m;
    }
    return nullptr;
}

// "(an integer, a callback) or (an integer, a callback, a callback)" for messages.
std::string Signatures(const eng::TypeInfo& info, std::string_view name) {
    std::string out;
    for (const eng::MethodInfo* m : Overloads(info, name)) {
        std::string kinds;
        for (eng::FieldKind k : m->params)
            kinds += (kinds.empty() ? "" : ", ") + std::string(eng::KindName(k));
        out += (out.empty() ? "(" : " or (") + kinds + ")";
    }
    return out;
}

void Call(Session& s, const Command& c) {
    Arity(c, 2, 16, "call PATH Type.Method [ARG...]");
    eng::SceneObject& o = s.Object(c.words[1]);
    const std::string& qualified = c.words[2].text;
    const auto dot = qualified.find('.');
    // Both halves must be present: "Type", ".Method" and "Type." are all refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == qualified.size())
        throw ScriptError("expected Type.Method, not " + qualified);
    const std::string type = qualified.substr(0, dot);
    const std::string method = qualified.substr(dot + 1);
    eng::Component& comp = s.ComponentOn(o, type, c.words[1]);
    const eng::TypeInfo* info = eng::Registry::Global().Find(type);
    // The first three words are the command itself, the path and Type.Method; the rest are
    // arguments.
    const std::size_t given = c.words.size() - 3;
    const eng::MethodInfo* m = ChooseOverload(*info, method, given);
    if (!m) {
        // Tells an unknown operation from a known one called with the wrong number of arguments,
        // where the message lists the accepted forms.
        if (!info->FindMethod(method)) throw ScriptError(type + " has no operation " + method);
        throw ScriptError(qualified + " takes " + Signatures(*info, method) + ", not " +
                          std::to_string(given) + " argument(s)");
    }
    std::vector<eng::Value> args;
    for (std::size_t i = 0; i < given; ++i)
        args.push_back(CallArgument(s, m->params[i], c.words[i + 3]));
    // The added entries are default values, the same as CallArgument returns for a callback given
    // as none.
    args.resize(m->params.size());  // callbacks left out are absent
    std::string error;
    // False without an error: the operation threw, which the engine has logged.
    if (!eng::CallMethod(comp, *m, args, &error) && !error.empty())
        throw ScriptError(type + "." + error);
}

void App(Session& s, const Command& c) {
    Arity(c, 1, 1, "app pause|resume|focus|unfocus|quit");
    const std::string& what = c.words[1].raw;
    if (what == "pause") {
        s.Engine().SendAppPause(true);
    } else if (what == "resume") {
        s.Engine().SendAppPause(false);
    } else if (what == "focus") {
        s.Engine().SendAppFocus(true);
    } else if (what == "unfocus") {
        s.Engine().SendAppFocus(false);
    } else if (what == "quit") {
        s.App().Quit();
    } else {
        throw ScriptError("app takes pause, resume, focus, unfocus or quit, not " + what);
    }
}

// The switch belongs to the engine's log as a whole and not to a session, so the session parameter
// has no name.
void Logs(Session&, const Command& c) {
    Arity(c, 1, 1, "logs on|off");
    eng::Log::SetEnabled(OnOff(c.words[1]));
}

void Crash(Session& s, const Command& c) {
    Arity(c, 0, 0, "crash");
    s.Crash();
}

void Mark(Session& s, const Command& c) {
    Arity(c, 0, 0, "mark");
    s.Mark();
}

}  // namespace

// Each entry pairs the word a script uses with its usage text and handler. The usage is repeated
// in the handler's Arity call, so the two should be changed together.
void AddFlowCommands(std::vector<CommandInfo>& out) {
    out.push_back({"store", "store KEY VALUE", Store});
    out.push_back({"unstore", "unstore KEY", Unstore});
    out.push_back({"flush", "flush", Flush});
    out.push_back({"boot", "boot", Boot});
    out.push_back({"load", "load SCENE", Load});
    out.push_back({"frames", "frames N", Frames});
    out.push_back({"wait", "wait SECONDS", Wait});
    out.push_back({"waitfor", "waitfor PATH on|off [SECONDS]", WaitFor});
    out.push_back({"timescale", "timescale X", TimeScale});
    out.push_back({"set", "set FIELD VALUE", Set});
    out.push_back({"call", "call PATH Type.Method [ARG...]", Call});
    out.push_back({"app", "app pause|resume|focus|unfocus|quit", App});
    out.push_back({"logs", "logs on|off", Logs});
    out.push_back({"mark", "mark", Mark});
    out.push_back({"crash", "crash", Crash});
}

const std::vector<CommandInfo>& AllCommands() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<CommandInfo> all = [] {
        std::vector<CommandInfo> out;
        AddFlowCommands(out);
        AddInputCommands(out);
        AddInspectCommands(out);
        AddExpectCommand(out);
        AddSdkCommand(out);
        AddKeyCommand(out);
        AddTouchCommands(out);
        return out;
    }();
    return all;
}

// Echoes the command before running it, so the output shows which line was being run when an error
// is thrown. A line without words does nothing.
void Execute(Session& session, const Command& command) {
    if (session.echo) session.Out() << command.line << "> " << Printable(command.text) << "\n";
    if (command.words.empty()) return;
    const std::string& name = command.words[0].raw;
    // The first entry with the name wins, so if two groups used the same word, the one added
    // earlier in AllCommands would run.
    for (const CommandInfo& info : AllCommands()) {
        if (info.name == name) return info.run(session, command);
    }
    throw ScriptError("unknown command " + name + " (type help in the shell for the list)");
}

}  // namespace sim
