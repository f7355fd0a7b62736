// `bus-sim shell`: scenario commands at a prompt, with the timeline of what each one made
// happen, help, completion, and the pictures of the run so far.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "apps/autoplay/bus_trace.h"
#include "apps/bus-sim/line_editor.h"
#include "apps/bus-sim/modes.h"
#include "apps/bus-sim/run_pictures.h"
#include "apps/bus-sim/shell_completion.h"
#include "apps/bus-sim/shell_help.h"
#include "apps/bus-sim/timeline.h"
#include "engine/core/engine.h"
#include "scenario/commands.h"
#include "scenario/script_runner.h"

namespace sim {

namespace {

constexpr const char* kPrompt = "bus-sim> ";

// The shell's view of the game: the timeline of what happens and the bus's track, hooked
// to each game the session makes (a crash makes a new one).
class Watch {
  public:
    // The hooks capture `this`, which is why a Watch cannot be copied and must clear them before
    // it goes.
    Watch(Session& session, std::ostream& out) : session_(session), out_(out) {
        // Has to run while the old engine still exists, because the Timeline unhooks itself from
        // that engine when destroyed.
        session_.onGameEnding = [this] { Detach(); };
        session_.onGameStarted = [this] { Attach(); };
        session_.afterFrame = [this] {
            // Both pointers are empty between the end of one game and the start of the next.
            if (timeline_) timeline_->AfterFrame();
            if (trace_) trace_->Sample();
        };
        session_.showLog = [this](eng::LogLevel level, std::string_view line) {
            if (timeline_) timeline_->LogLine(level, line);
        };
        // The session already has a game at this point, so it is attached by hand; the hook serves
        // the later ones.
        Attach();
    }
    ~Watch() {
        // The hooks go first, so that the session cannot call back into a Watch that is being
        // taken apart.
        session_.onGameEnding = nullptr;
        session_.onGameStarted = nullptr;
        session_.afterFrame = nullptr;
        session_.showLog = nullptr;
        Detach();
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The count belongs to the current Timeline and starts again at 0 with a new game.
    std::size_t Lines() const { return timeline_ ? timeline_->Lines() : 0; }
    // Needs an attached game, as the pointer is not checked. The reference ends with that game, so
    // fetch it anew for each command.
    const autoplay::BusTrace& Trace() const { return *trace_; }

  private:
    void Attach() {
        // The trace comes first because the timeline's lines are marked on it through onLine.
        // Detach goes the other way round, so no line can reach a trace that is gone.
        trace_ = std::make_unique<autoplay::BusTrace>(session_.Engine());
        timeline_ = std::make_unique<Timeline>(session_.Engine(), out_);
        timeline_->onLine = [this](std::string_view text) { trace_->Event(text); };
    }
    void Detach() {
        timeline_.reset();
        trace_.reset();
    }

    Session& session_;
    std::ostream& out_;
    std::unique_ptr<Timeline> timeline_;
    std::unique_ptr<autoplay::BusTrace> trace_;
};

void Map(Session& session, const Watch& watch, const Command& c, std::ostream& out) {
    Arity(c, 1, 1, "map FILE.svg");
    const std::string title = "bus-sim shell, scene " + session.Engine().ActiveSceneName();
    // A write error becomes a ScriptError, which RunShell prints before it prompts again. The
    // track covers the current game only, since Attach starts a new trace.
    if (std::string error = WriteMapSvg(session.Engine(), watch.Trace(), c.words[1].text, title);
        !error.empty())
        throw ScriptError(error);
    out << "  map of " << watch.Trace().Samples().size() << " track points written to "
        << c.words[1].text << "\n";
}

void Trace(const Watch& watch, const Command& c, std::ostream& out) {
    Arity(c, 1, 1, "trace FILE.csv");
    if (std::string error = WriteTraceCsv(watch.Trace(), c.words[1].text); !error.empty())
        throw ScriptError(error);
    out << "  " << watch.Trace().Samples().size() << " rows of the bus's track written to "
        << c.words[1].text << "\n";
}

}  // namespace

int RunShell(const RunOptions& options, std::istream& in, std::ostream& out) {
    Session session(options, out);
    session.echo = false;
    // Declared after the session and so destroyed before it, as the destructor of Watch still
    // writes to the session.
    Watch watch(session, out);
    LineEditor editor(in, out, [&session](std::string_view line, std::size_t start) {
        return CompleteWord(session.Engine(), line, start);
    });
    out << "bus-sim shell: a fresh game; boot starts it. help lists the commands"
        << (editor.Editing() ? ", Tab completes, arrows recall" : "") << ".\n";
    int line = 0;
    // The loop ends when Read gives no text, or at quit or exit.
    while (auto text = editor.Read(kPrompt)) {
        // Blank lines count too, so the number in an error message is that of the prompt, not of
        // the command.
        ++line;
        try {
            // Read inside the try, so a line that cannot be parsed is reported like a failed
            // command.
            Command c = ReadCommand(line, *text);
            if (c.words.empty()) continue;
            const std::string& name = c.words[0].raw;
            if (name == "quit" || name == "exit") break;
            // Taken before the command runs, to tell afterwards whether time passed and whether
            // the timeline wrote anything.
            const double before = session.Engine().GetTime().gameTime;
            const std::size_t shown = watch.Lines();
            if (name == "help") {
                ShowHelp(session, c, out);
            } else if (name == "map") {
                Map(session, watch, c, out);
            } else if (name == "trace") {
                Trace(watch, c, out);
            } else {
                Execute(session, c);
            }
            // Time moved and nothing showed: say where the game stands.
            const double now = session.Engine().GetTime().gameTime;
            // If a command takes game time from 12 to 17.5 without a timeline line, this prints "
            // 17.500  (nothing changed on the way; ...", in the same column layout as the
            // timeline. The engine is asked again because the command may have replaced the game.
            if (now != before && watch.Lines() == shown) {
                char status[64];
                std::snprintf(status, sizeof status, "%9.3f  ", now);
                const std::string& scene = session.Engine().ActiveSceneName();
                out << status << "(nothing changed on the way; scene "
                    << (scene.empty() ? "none" : scene) << ")\n";
            }
        } catch (const ScriptError& e) {
            // A script error prints its own message; other exceptions are marked as failures of
            // the runner. Either way the session goes on.
            out << "shell:" << line << ": " << e.what() << "\n";
        } catch (const std::exception& e) {
            out << "shell:" << line << ": the runner failed: " << e.what() << "\n";
        }
    }
    // At the prompt an expectation is a question, so its answer is no failure.
    out << "\nshell: " << session.Passed() << " expectations held, " << session.Failed()
        << " did not\n";
    return 0;
}

}  // namespace sim
