#pragma once
// Log: the platform log. Three levels, an off switch per engine (the splash turns its game's
// output off for the rest of that game), and sinks so tests and the runner can capture
// lines: each engine may have a sink of its own; without one its lines go to the process
// sink (default stderr). Code running with no engine current (Engine::Current) uses the
// process's own switch. Faults of the engine itself (a scene that does not load, an exception that
// escapes a hook, a store it cannot use) are written whatever the switch: a game that
// silenced its own log must not hide why it broke.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // An error of the engine itself; reaches the sink even while the switch is off.
    static void Fault(std::string_view line);

    // When off, the game's lines are dropped before they reach any sink; faults are not.
    // The current engine's switch.
    static void SetEnabled(bool on);
    static bool Enabled();

    // Replaces the process sink (default: stderr). Returns the previous one so a capture can
    // restore it.
    static Sink SetSink(Sink sink);
    static void ResetToDefaults();  // the process's switch on, stderr sink
};

// One log's state: the process has one, each engine another (Engine::GetLogState).
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    Log::Sink sink;  // empty: the process sink
    Log::Sink SetSink(Log::Sink s);
};

// Collects lines for the duration of a scope (tests): the process's lines, or one engine's
// (that engine must outlive the capture).
class LogCapture {
  public:
    LogCapture();
    explicit LogCapture(LogState& state);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    LogState& state_;
    Log::Sink previous_;
};

}  // namespace eng
