#pragma once
// Session: one scenario's world — a fresh game with its own preference store, the log
// capture, the mark window and the tally of expectations. Commands (commands.h) act on it;
// `run` makes one per file, `shell` one per prompt session.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/reflect/value.h"
#include "scenario/tokenizer.h"
#include "scenario/values.h"

namespace eng {
class Engine;
class SceneObject;
class Component;
}  // namespace eng
namespace game {
class GameApp;
}

namespace sim {

// Where the simulated phone's clock starts unless a script says otherwise (`device date`):
// a fixed moment, so that every run prints the same times.
inline constexpr double kStartEpochSeconds = 1767268800;  // 2026-01-01 12:00:00 UTC
inline constexpr const char* kStartDate = "2026-01-01";

struct RunOptions {
    std::filesystem::path assetRoot;  // empty: the game's own default
    std::filesystem::path dataDir;    // empty: a fresh temporary directory per game
    float step = 1.f / 60.f;
    std::uint64_t seed = 1;
    std::string analyticsEndpoint;  // empty: $BUS_ANALYTICS_ENDPOINT, else no upload
    std::string geolocationHost;    // empty: $BUS_GEOLOCATION_HOST, else a local stand-in
};

// The script is wrong (unknown command, bad syntax, a path or type that resolves to nothing).
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Command {
    int line = 0;
    std::string text;  // the line as written, for the echo
    std::vector<Word> words;
};

class Session {
  public:
    Session(const RunOptions& options, std::ostream& out);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    game::GameApp& App() { return *app_; }
    // The game ends abruptly (nothing pending is flushed) and a fresh one starts on the same
    // data directory, as after a relaunch; `boot` then starts it.
    void Crash();
    // Shows a line that reached the platform log; unset, it is printed indented.
    std::function<void(eng::LogLevel, std::string_view)> showLog;
    // Told before a game ends (crash, end of session) and after a new one is made, so
    // observers of the engine (the shell's timeline) can let go and hook up again.
    std::function<void()> onGameEnding;
    std::function<void()> onGameStarted;

    eng::Engine& Engine();
    std::ostream& Out() { return out_; }
    // Scripts echo each command; at the prompt the typed line is already on screen.
    bool echo = true;
    const RunOptions& Options() const { return options_; }
    std::filesystem::path PrefsFile() const;

    // Time. Frames are of the fixed step; Advance rounds up to whole frames.
    float Step() const { return options_.step; }
    void Frame();
    void Frames(std::uint64_t n);
    // One frame whose step is one physics step, so exactly one contact pass runs.
    void FixedFrame();
    // Runs after every frame the script advances (the desktop app draws and captures there;
    // the shell records the bus's track).
    std::function<void()> afterFrame;
    // Takes the `key` command's keys when set (the desktop app queues them as real events).
    std::function<void(const std::string& key, bool down)> keySink;
    void Advance(double seconds);

    // Results of expectations.
    void Report(const Command& c, bool ok, const std::string& expected, const std::string& found);
    int Passed() const { return passed_; }
    int Failed() const { return failed_; }

    // A scene the game asked for that did not load, once: its error naming the file, else
    // empty. The runner's modes stop on it, whatever the game's log switch.
    std::string NewSceneFailure();

    // The window of `expect log` and `expect event`.
    void Mark();
    const std::vector<std::string>& LogLines() const { return logLines_; }
    std::size_t LogMark() const { return logMark_; }
    std::size_t EventMark() const { return eventMark_; }

    // Word readers that turn bad input into script errors.
    eng::SceneObject& Object(const Word& path);
    eng::Component& ComponentOn(eng::SceneObject& o, std::string_view type, const Word& path);
    // Where `enter` took the bus from, so `leave` can take it back.
    struct TriggerVisit {
        const eng::SceneObject* trigger;
        eng::Vec3 position;
        eng::Quat rotation;
    };
    std::vector<TriggerVisit> triggerVisits;

    // A stand-in callback for `call`: each run is counted under its name (`expect called`)
    // and shown. The count outlives the game that holds the callback.
    eng::CallbackArg StandInCallback(const std::string& name);
    int CalledCount(const std::string& name) const;

    eng::Value Value(const Word& word);
    sim::Operand Operand(const Word& word);  // a value, or an object for references and paths

  private:
    void MakeGame();

    RunOptions options_;
    std::ostream& out_;
    std::filesystem::path tempDir_;  // removed with the session
    std::unique_ptr<game::GameApp> app_;
    std::vector<std::string> logLines_;
    std::size_t logMark_ = 0;
    std::size_t eventMark_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    bool sceneFailureReported_ = false;
    // The simulated phone's wall clock and calendar date, carried across a crash.
    double wallClock_;
    std::string localDate_;
    struct CallbackRecord;
    std::shared_ptr<CallbackRecord> callbacks_;
};

// Checks the number of words after the command name; throws with the usage when wrong.
void Arity(const Command& c, std::size_t min, std::size_t max, std::string_view usage);
// Numbers of commands: finite, and in range where one is given (a script error naming the
// range otherwise). The ranges are the reference's.
double Number(const Word& w, std::string_view what);
double NumberIn(const Word& w, std::string_view what, double lo, double hi);
// Real seconds a command may advance or delay by: 0 to an hour.
inline constexpr double kMaxSeconds = 3600;
// Whole frames of `step` covering `seconds` (rounded up); a script error when they cannot
// be counted exactly.
std::uint64_t FrameCount(double seconds, float step);
std::int64_t Integer(const Word& w, std::string_view what);
std::int64_t IntegerIn(const Word& w, std::string_view what, std::int64_t lo, std::int64_t hi);
bool OnOff(const Word& w);      // on/off
bool TrueFalse(const Word& w);  // true/false

}  // namespace sim
