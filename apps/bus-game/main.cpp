// bus-game: the game in a desktop window. See README.md ("The desktop game").
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "apps/bus-game/modes.h"
#include "engine/core/reflect/registry.h"
#include "game/register_types.h"
#include "scenario/values.h"

namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  bus-game [OPTIONS]                                   play in a window\n"
    "  bus-game --script FILE.scn [--screenshot FILE.png] [--at SECONDS] [--watch] [OPTIONS]\n"
    "                       run a scenario in the window; write the frame at SECONDS (or the\n"
    "                       last frame) as a PNG; --watch shows it in real time\n"
    "options:\n"
    "  --data-dir DIR   keep the preference store in DIR\n"
    "  --seed N         the simulations' seed (default 1)\n"
    "  --size WxH       the window's size in pixels (default 1280x720)\n";

// Goes to stderr and gives exit status 2; --help prints the same text to stdout with status 0.
int Usage(std::string_view error) {
    if (!error.empty()) std::cerr << "bus-game: " << error << "\n";
    std::cerr << kUsage;
    return 2;
}

// Returns an empty string on success, else the message for Usage(). Options before the faulty one
// have already been stored in o by then.
std::string Parse(int argc, char** argv, desk::DeskOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--watch") {
            o.watch = true;
            continue;
        }
        // Unknown names are turned away before a value is looked for, so the final else below can
        // only be --at.
        if (a != "--data-dir" && a != "--seed" && a != "--size" && a != "--script" &&
            a != "--screenshot" && a != "--at")
            return "unknown argument " + std::string(a);
        if (i + 1 >= argc) return std::string(a) + " needs a value";
        const char* v = argv[++i];
        char* end = nullptr;
        if (a == "--data-dir") {
            o.run.dataDir = v;
        } else if (a == "--seed") {
            const unsigned long long n = std::strtoull(v, &end, 10);
            // strtoull accepts a minus sign and wraps the number, hence the check of the first
            // character; *end catches trailing text such as "12x".
            if (!*v || *end || *v == '-') return "--seed needs a non-negative integer";
            o.run.seed = n;
        } else if (a == "--size") {
            const long w = std::strtol(v, &end, 10);
            // For "1280x720" the first number must stop at the x and the second at the end of the
            // text. "x720" reads as width 0 and fails the minimum below.
            if (!end || *end != 'x') return "--size needs WIDTHxHEIGHT";
            const long h = std::strtol(end + 1, &end, 10);
            if (*end || w < 64 || h < 64 || w > 8192 || h > 8192)
                return "--size needs WIDTHxHEIGHT";
            o.width = static_cast<int>(w), o.height = static_cast<int>(h);
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--screenshot") {
            o.screenshot = v;
        } else {
            const double s = std::strtod(v, &end);
            // Written as !(s >= 0) so that NaN is refused along with negative numbers.
            if (!*v || *end || !(s >= 0)) return "--at needs a number of seconds";
            o.at = s;
        }
    }
    // Checked after the loop so the options may come in any order. As o.at is an optional, --at 0
    // counts as given.
    if (o.script.empty() && (!o.screenshot.empty() || o.at || o.watch))
        return "--screenshot, --at and --watch need --script";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    eng::Registry::Global().Use(&game::RegisterGameTypes);
    desk::DeskOptions options;
    // Help is recognised only as the first argument; after --watch, for instance, Parse() reports
    // it as unknown.
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (std::string error = Parse(argc, argv, options); !error.empty()) return Usage(error);
    return options.script.empty() ? desk::RunPlay(options) : desk::RunScript(options);
}
