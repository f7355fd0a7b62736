/*
 * Runs one game for a script and keeps what must outlive that game: captured log lines, the
 * phone's clock and date, the tally and the callback counts. The constructor installs the log
 * sink, picks the data directory and calls MakeGame; Crash saves the clock, drops the game and
 * calls MakeGame again on the same directory. Frame and FixedFrame move the game on, and the mark
 * positions say where the current window of lines and events begins. The free functions at the end
 * turn script words into checked values and throw ScriptError for bad ones.
 */
#include "scenario/session.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "game/shell/game_app.h"
#include "keyboard/keyboard_controls.h"
#include "platform/consent/geolocation.h"
#include "platform/firebase/analytics.h"
#include "platform/notifications/local_notifications.h"
#include "scenario/paths.h"
#include "scenario/sdk_words.h"
#include "scenario/values.h"

namespace sim {

namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bus-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself, so pattern holds the real
    // path once the call succeeds.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

const char* LevelMark(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info:
            return "I";
        case eng::LogLevel::Warning:
            return "W";
        case eng::LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

// The session owns this record and the callbacks hold it weakly, so a callback kept by the game
// neither prolongs its life nor writes through a stale pointer.
struct Session::CallbackRecord {
    std::map<std::string, int> counts;
    std::ostream* out = nullptr;
};

Session::Session(const RunOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      wallClock_(kStartEpochSeconds),
      localDate_(kStartDate),
      callbacks_(std::make_shared<CallbackRecord>()) {
    callbacks_->out = &out_;
    // Every line that reaches the platform log is kept for `expect log` and shown indented.
    eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
        // The line is stored before it is shown, so the capture is the same whether or not showLog
        // is set. The sink is installed before the first MakeGame so that start-up lines are
        // caught too.
        logLines_.emplace_back(line);
        if (showLog) return showLog(level, line);
        out_ << "      " << LevelMark(level) << " " << Printable(line) << "\n";
    });
    if (options_.dataDir.empty()) {
        tempDir_ = MakeTempDir();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (ec)
            throw std::runtime_error("cannot create the data directory " +
                                     options_.dataDir.string() + ": " + ec.message());
    }
    MakeGame();
}

void Session::MakeGame() {
    game::GameOptions game;
    game.dataDir = tempDir_.empty() ? options_.dataDir : tempDir_;
    game.scratchData = !tempDir_.empty();  // removed when the session ends
    game.assetRoot = options_.assetRoot;
    game.seed = options_.seed;
    game.step = options_.step;
    game.analyticsEndpoint = options_.analyticsEndpoint;
    game.geolocationHost = options_.geolocationHost;
    // No lookup leaves the machine unless a host was named: the local service fails until
    // `sdk region` says otherwise.
    const char* env = std::getenv(plat::consent::Geolocation::kEnvironment);
    // True when the options name no host and the environment variable is unset or empty.
    game.localRegionService = game.geolocationHost.empty() && !(env && *env);
    app_ = std::make_unique<game::GameApp>(game);
    app_->GetEngine().Install<KeyboardControls>();  // the `key` command's desktop keyboard
    // A new game knows nothing of the session's clock, so the time and date are handed over here:
    // the start values at first, the saved ones after a crash.
    Engine().Get<plat::LocalNotifications>().SetNow(wallClock_);
    Engine().Get<eng::Device>().localDate = localDate_;
    // Lines of an earlier game stay in logLines_, but the window now begins after them and after
    // those logged while the game was being built. Event positions restart at 0 with the new
    // engine.
    logMark_ = logLines_.size();
    eventMark_ = 0;
    // The visits hold raw pointers to scene objects of the previous game, which would dangle.
    triggerVisits.clear();
    if (onGameStarted) onGameStarted();
}

void Session::Crash() {
    // Observers are told while the old engine still exists, so they can detach from it.
    if (onGameEnding) onGameEnding();
    // The phone's clock goes on across the relaunch.
    wallClock_ = Engine().Get<plat::LocalNotifications>().Now();
    // Time and date must be read before app_ is reset, because they live in the engine's services.
    localDate_ = Engine().Get<eng::Device>().localDate;
    // Nothing pending reaches the disk, and no teardown code of the game may save it.
    if (auto* prefs = Engine().Find<eng::Prefs>()) prefs->Abandon();
    // Destroys the old game before the next is built. The assignment in MakeGame alone would
    // construct the new one first, leaving two alive on the same data directory.
    app_.reset();
    // A relaunched process: the fresh engine brings fresh statics and its log switch on; the
    // log keeps going to this session.
    MakeGame();
}

Session::~Session() {
    if (onGameEnding) onGameEnding();
    // The game goes before the sink is reset, so lines logged during teardown are still captured.
    // The reset must follow because the sink holds this session's address, and the directory is
    // removed last, when the game no longer uses it.
    app_.reset();
    eng::Log::ResetToDefaults();
    if (!tempDir_.empty()) {
        std::error_code ec;
        // Takes an error code so that a failed removal does not throw out of the destructor.
        std::filesystem::remove_all(tempDir_, ec);
    }
}

eng::Engine& Session::Engine() {
    return app_->GetEngine();
}

std::filesystem::path Session::PrefsFile() const {
    return app_->PrefsFile();
}

void Session::Frame() {
    app_->Step();
    if (afterFrame) afterFrame();
}

void Session::FixedFrame() {
    // Steps the engine directly by its fixed delta instead of by options_.step.
    Engine().Step(Engine().GetTime().fixedDeltaTime);
    if (afterFrame) afterFrame();
}

void Session::Frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) Frame();
}

void Session::Advance(double seconds) {
    if (seconds <= 0) return;
    Frames(FrameCount(seconds, options_.step));
}

std::uint64_t FrameCount(double seconds, float step) {
    // The small allowance absorbs the rounding of a float step. With 0.1 s and a step of 0.02f the
    // quotient is about 5.0000001, which would round up to 6 frames; less 1e-6 it gives 5.
    const double frames = std::ceil(seconds / step - 1e-6);
    // Past 2^53 frames the count is no longer exact (and past 2^64 it does not convert).
    if (!(frames < 9007199254740992.0))
        throw ScriptError("cannot advance " + std::to_string(seconds) +
                          " s: too many frames of the step to count");
    // A span far below one step, such as 1e-9 s, falls under zero after the allowance and counts
    // as no frames.
    return frames > 0 ? static_cast<std::uint64_t>(frames) : 0;
}

void Session::Report(const Command& c, bool ok, const std::string& expected,
                     const std::string& found) {
    // A failed expectation is counted and printed, not thrown; ScriptError is kept for lines that
    // are wrong in themselves.
    if (ok) {
        ++passed_;
        out_ << "ok " << c.line << "\n";
    } else {
        ++failed_;
        out_ << "FAIL " << c.line << ": expected " << Printable(expected) << ", found "
             << Printable(found) << "\n";
    }
}

std::string Session::NewSceneFailure() {
    // The engine keeps the last load error; a fresh engine per session has none.
    const std::string& error = Engine().LastSceneError();
    // The flag is not cleared by MakeGame, so one failure is reported per session, even across a
    // crash.
    if (error.empty() || sceneFailureReported_) return {};
    sceneFailureReported_ = true;
    return "a scene did not load (assets in " + app_->Options().assetRoot.string() + "): " + error;
}

void Session::Mark() {
    logMark_ = logLines_.size();
    // Stores the current number of events, which is the index of the first one still to come.
    eventMark_ = Engine().Get<plat::FirebaseAnalytics>().Events().size();
    MarkSdkNetworks(*this);
}

eng::SceneObject& Session::Object(const Word& path) {
    Resolved r = ResolvePath(Engine(), path.raw);
    if (r.status != Resolved::Status::Found) throw ScriptError(r.message);
    return *r.object;
}

eng::Component& Session::ComponentOn(eng::SceneObject& o, std::string_view type, const Word& path) {
    // The type name is checked first, so a misspelt type gives a different message from an object
    // that lacks the component.
    if (!eng::Registry::Global().Find(type))
        throw ScriptError("unknown component type " + std::string(type));
    eng::Component* c = eng::FindComponentOfType(o, type);
    if (!c) throw ScriptError(path.raw + " (" + o.Path() + ") has no " + std::string(type));
    return *c;
}

eng::CallbackArg Session::StandInCallback(const std::string& name) {
    // Enters the name with 0 so that CalledCount can tell "not run yet" (0) from "no such
    // callback" (-1). A name already present keeps its count.
    callbacks_->counts.try_emplace(name, 0);
    std::weak_ptr<CallbackRecord> record = callbacks_;
    return {name, [record, name] {
                if (auto r = record.lock()) {
                    ++r->counts[name];
                    *r->out << "  callback " << name << " called\n";
                }
            }};
}

int Session::CalledCount(const std::string& name) const {
    auto it = callbacks_->counts.find(name);
    return it == callbacks_->counts.end() ? -1 : it->second;
}

eng::Value Session::Value(const Word& word) {
    ValueResult r = EvaluateValue(Engine(), word);
    if (!r.value) throw ScriptError(r.error);
    return *r.value;
}

sim::Operand Session::Operand(const Word& word) {
    OperandResult r = EvaluateOperand(Engine(), word);
    if (!r.operand) throw ScriptError(r.error);
    return *r.operand;
}

void Arity(const Command& c, std::size_t min, std::size_t max, std::string_view usage) {
    // The command name is not counted: "expect vibrations 2" has three words and gives n = 2.
    const std::size_t n = c.words.size() - 1;
    if (n < min || n > max)
        throw ScriptError(c.words[0].text +
                          (n < min ? " needs more words" : " has too many words") + ": " +
                          std::string(usage));
}

namespace {
std::string Exact(double d) {
    return Show(eng::Value(static_cast<float>(d)));
}
}  // namespace

double Number(const Word& w, std::string_view what) {
    auto v = ParseLiteral(w);
    double d = 0;
    // Text and booleans are ruled out by name before the conversion, leaving d to be filled from a
    // numeric literal.
    if (!v || std::holds_alternative<std::string>(*v) || std::holds_alternative<bool>(*v) ||
        !eng::AsNumber(*v, d))
        throw ScriptError(std::string(what) + " must be a number, not " + w.raw);
    if (!std::isfinite(d))
        throw ScriptError(std::string(what) + " must be a finite number, not " + w.raw);
    return d;
}

double NumberIn(const Word& w, std::string_view what, double lo, double hi) {
    const double d = Number(w, what);
    // Both ends are allowed. NaN, which would pass both comparisons, has already been refused by
    // Number.
    if (d < lo || d > hi)
        throw ScriptError(std::string(what) + " goes from " + Exact(lo) + " to " + Exact(hi) +
                          ", not " + w.raw);
    return d;
}

std::int64_t Integer(const Word& w, std::string_view what) {
    auto v = ParseLiteral(w);
    // A literal with no point or exponent that still parsed as a float is a whole number too large
    // for int, such as 3000000000, so the message gives the range instead of calling it a
    // non-integer.
    if (v && std::holds_alternative<float>(*v) && w.raw.find_first_of(".eE") == std::string::npos)
        throw ScriptError(std::string(what) + " must be an integer from -2147483648 to " +
                          "2147483647, not " + w.raw);
    if (!v || !std::holds_alternative<int>(*v))
        throw ScriptError(std::string(what) + " must be an integer, not " + w.raw);
    // The value fits an int; the wider return type lets callers compare it with 64-bit bounds.
    return std::get<int>(*v);
}

std::int64_t IntegerIn(const Word& w, std::string_view what, std::int64_t lo, std::int64_t hi) {
    const std::int64_t n = Integer(w, what);
    if (n < lo || n > hi)
        throw ScriptError(std::string(what) + " goes from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not " + w.raw);
    return n;
}

bool OnOff(const Word& w) {
    if (w.raw == "on") return true;
    if (w.raw == "off") return false;
    throw ScriptError("expected on or off, not " + w.raw);
}

bool TrueFalse(const Word& w) {
    if (w.raw == "true") return true;
    if (w.raw == "false") return false;
    throw ScriptError("expected true or false, not " + w.raw);
}

}  // namespace sim
