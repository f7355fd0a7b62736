// Feeds arbitrary bytes to the scenario language: every line through the tokenizer, the path
// and value readers, then the whole script, bounded, on a fresh game. A script error is a
// fine answer; a crash, a hang or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/reflect/registry.h"
#include "game/register_types.h"
#include "scenario/commands.h"
#include "scenario/paths.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"
#include "scenario/values.h"

namespace {

constexpr std::size_t kMaxLines = 40;
constexpr std::uint64_t kMaxFrames = 120;  // two seconds of the default step per input

// Thrown from the frame hook when an input has used its time: only runner code is between
// the hook and the loop below.
struct OutOfTime {};

void ReadWords(std::string_view line) {
    const sim::TokenizeResult t = sim::Tokenize(line);
    for (const sim::Word& w : t.words) {
        (void)sim::ParsePath(w.raw);
        (void)sim::ParseLiteral(w);
        (void)sim::LooksLikeFieldRef(w.raw);
        (void)sim::Printable(w.text);
        (void)sim::QuoteIfNeeded(w.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "UTC", 1);
    eng::Registry::Global().Use(&game::RegisterGameTypes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::istringstream in(script);
    std::ostringstream out;
    sim::Session session(sim::RunOptions{}, out);
    std::uint64_t frames = 0;
    session.afterFrame = [&frames] {
        if (++frames > kMaxFrames) throw OutOfTime{};
    };
    std::string text;
    int line = 0;
    for (sim::LineRead read; (read = sim::ReadLine(in, text)) != sim::LineRead::End;) {
        if (read == sim::LineRead::TooLong || ++line > static_cast<int>(kMaxLines)) break;
        ReadWords(text);
        try {
            sim::Command c = sim::ReadCommand(line, text);
            if (c.words.empty()) continue;
            sim::Execute(session, c);
            if (!session.NewSceneFailure().empty()) break;
        } catch (const sim::ScriptError&) {
            break;  // the runner stops a wrong script here too
        } catch (const OutOfTime&) {
            break;
        }
    }
    session.afterFrame = nullptr;
    return 0;
}
