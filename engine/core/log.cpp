/*
 * Sends each line to the installed sink, or to stderr when there is none. Write and Fault meet in
 * Deliver and differ only in whether the off switch can drop the line. LogCapture installs itself
 * as the sink and puts the previous one back when destroyed, so nested captures must end in
 * reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// The platform log is process-wide by nature; these two are its only state.
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteToStderr(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    // A string_view need not end in a null character, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Deliver(LogLevel level, std::string_view line, bool whateverTheSwitch) {
    Log::Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (!State().enabled && !whateverTheSwitch) return;
        // The sink is copied under the lock but called after its release, so it may itself log or
        // replace the sink without deadlocking.
        sink = State().sink;
    }
    if (sink) {
        sink(level, line);
    } else {
        WriteToStderr(level, line);
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Deliver(level, line, false);
}

void Log::Fault(std::string_view line) {
    Deliver(LogLevel::Error, line, true);
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // The swap leaves the old sink in the parameter, ready to return.
    std::swap(State().sink, sink);
    return sink;
}

void Log::ResetToDefaults() {
    std::lock_guard lock(State().mutex);
    State().enabled = true;
    State().sink = nullptr;
}

LogCapture::LogCapture() {
    previous_ =
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
