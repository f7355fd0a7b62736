/*
 * Runs scenario files line by line, each in a Session of its own, and turns the results into one
 * exit status. RunFile reads with ReadLine, parses with ReadCommand and passes the command to
 * Execute. It stops at the first script error or scene failure, and RunFiles then goes on with the
 * next file.
 */
#include "scenario/script_runner.h"

#include <fstream>
#include <limits>
#include <system_error>

#include "scenario/commands.h"

namespace sim {

Command ReadCommand(int line, std::string_view text) {
    Command c;
    c.line = line;
    std::size_t start = text.find_first_not_of(" \t\r");
    // `#` starts a comment only as the first character that is not blank; further along the line
    // it is left to Tokenize.
    if (start == std::string_view::npos || text[start] == '#') return c;
    std::size_t end = text.find_last_not_of(" \t\r");
    c.text = std::string(text.substr(start, end - start + 1));
    TokenizeResult t = Tokenize(c.text);
    if (!t.error.empty()) throw ScriptError(t.error);
    c.words = std::move(t.words);
    return c;
}

LineRead ReadLine(std::istream& in, std::string& text) {
    text.clear();
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly bypasses the stream's own flags, so the end is marked by
            // hand. A last line without a newline still counts as Line, and the next call returns
            // End.
            in.setstate(std::ios::eofbit);
            return text.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested after the newline check, so a line of exactly kMaxLineBytes passes and one more
        // byte makes it TooLong. Skipping the rest leaves the stream at the start of the next
        // line.
        if (text.size() == kMaxLineBytes) {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return LineRead::TooLong;
        }
        text.push_back(static_cast<char>(c));
    }
}

FileResult RunFile(const std::filesystem::path& file, const RunOptions& options, std::ostream& out,
                   const SessionHooks& hooks) {
    FileResult result;
    std::error_code ec;
    // The error_code form does not throw; a path that does not exist gives false and is reported
    // by the failed open below.
    if (std::filesystem::is_directory(file, ec)) {
        out << file.string() << ": is a folder, not a scenario file\n";
        result.scriptError = true;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << file.string() << ": cannot read the file\n";
        result.scriptError = true;
        return result;
    }
    out << "== " << file.string() << "\n";
    Session session(options, out);
    if (hooks.started) hooks.started(session);
    std::string text;
    int line = 0;
    for (LineRead read; (read = ReadLine(in, text)) != LineRead::End;) {
        ++line;
        if (read == LineRead::TooLong) {
            out << file.string() << ":" << line << ": the line is longer than " << kMaxLineBytes
                << " bytes\n";
            result.scriptError = true;
            break;
        }
        if (line == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // UTF-8 mark
        try {
            Command c = ReadCommand(line, text);
            // Blank and comment lines were counted in `line` already, so later messages keep the
            // right number.
            if (c.words.empty()) continue;
            Execute(session, c);
            // Asked after each command, so the message names the line that brought the failure
            // about.
            if (std::string failure = session.NewSceneFailure(); !failure.empty()) {
                out << file.string() << ":" << line << ": " << failure << "\n";
                result.sceneFailed = true;
                break;
            }
        } catch (const ScriptError& e) {
            out << file.string() << ":" << line << ": " << Printable(e.what()) << "\n";
            result.scriptError = true;
            break;
        } catch (const std::exception& e) {
            out << file.string() << ":" << line << ": the runner failed: " << Printable(e.what())
                << "\n";
            result.scriptError = true;
            break;
        }
    }
    // Reached after an early break too, while the session is still alive. The two returns above
    // come before the session exists and call neither hook.
    if (hooks.finished) hooks.finished(session);
    result.passed = session.Passed();
    result.failed = session.Failed();
    return result;
}

int RunFiles(const std::vector<std::filesystem::path>& files, const RunOptions& options,
             std::ostream& out) {
    int passed = 0, failed = 0;
    bool scriptError = false, sceneFailed = false;
    for (const auto& file : files) {
        FileResult r = RunFile(file, options, out);
        passed += r.passed;
        failed += r.failed;
        scriptError = scriptError || r.scriptError;
        sceneFailed = sceneFailed || r.sceneFailed;
    }
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    // The gravest result wins: with a failed expectation in one file and a script error in
    // another, the status is 2; a scene failure anywhere makes it kExitSceneFailed.
    return sceneFailed ? kExitSceneFailed : scriptError ? 2 : failed > 0 ? 1 : 0;
}

}  // namespace sim
