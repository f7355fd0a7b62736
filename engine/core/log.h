#pragma once
// Log: the platform log. Three levels, one process-wide off switch (the splash turns the
// game's output off for the rest of the process), and sinks so tests and the runner can
// capture lines. Faults of the engine itself (a scene that does not load, an exception that
// escapes a hook, a store it cannot use) are written whatever the switch: a game that
// silenced its own log must not hide why it broke.
#include <functional>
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
    static void SetEnabled(bool on);
    static bool Enabled();

    // Replaces the sink (default: stderr). Returns the previous one so a capture can restore it.
    static Sink SetSink(Sink sink);
    static void ResetToDefaults();  // output on, stderr sink
};

// Collects lines for the duration of a scope (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace eng
