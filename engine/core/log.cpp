/*
 * Routes each line to a sink or to stderr. The state consulted is the current engine's, or the
 * process's when no engine is current; its switch can drop ordinary lines but not faults. An
 * engine without a sink falls back to the process sink, though the process switch is not consulted
 * then.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace eng {
namespace {

// The process's log: where engines without a sink write, and the switch of code that runs
// with no engine current.
LogState& ProcessState() {
    static LogState state;
    return state;
}

LogState& CurrentState() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetLogState() : ProcessState();
}

void WriteToStderr(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Deliver(LogLevel level, std::string_view line, bool whateverTheSwitch) {
    LogState& state = CurrentState();
    // The sink is copied under the lock and called after its release, so a sink may change the
    // switch or the sink without deadlocking on this non-recursive mutex.
    Log::Sink sink;
    {
        std::lock_guard lock(state.mutex);
        if (!state.enabled && !whateverTheSwitch) return;
        sink = state.sink;
    }
    if (!sink && &state != &ProcessState()) {
        std::lock_guard lock(ProcessState().mutex);
        sink = ProcessState().sink;
    }
    if (sink) {
        sink(level, line);
    } else {
        WriteToStderr(level, line);
    }
}

}  // namespace

Log::Sink LogState::SetSink(Log::Sink s) {
    std::lock_guard lock(mutex);
    // After the swap, s holds the old sink.
    std::swap(sink, s);
    return s;
}

void Log::Write(LogLevel level, std::string_view line) {
    Deliver(level, line, false);
}

void Log::Fault(std::string_view line) {
    Deliver(LogLevel::Error, line, true);
}

void Log::SetEnabled(bool on) {
    LogState& state = CurrentState();
    std::lock_guard lock(state.mutex);
    state.enabled = on;
}

bool Log::Enabled() {
    LogState& state = CurrentState();
    std::lock_guard lock(state.mutex);
    return state.enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    return ProcessState().SetSink(std::move(sink));
}

void Log::ResetToDefaults() {
    std::lock_guard lock(ProcessState().mutex);
    ProcessState().enabled = true;
    ProcessState().sink = nullptr;
}

LogCapture::LogCapture() : LogCapture(ProcessState()) {}

LogCapture::LogCapture(LogState& state) : state_(state) {
    previous_ =
        state_.SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures on one state must end in reverse order, or an ended capture's sink is put back.
LogCapture::~LogCapture() {
    state_.SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
