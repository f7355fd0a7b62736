// bus-sim: the game headless. See docs/bus-sim.md.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "apps/bus-sim/asset_root.h"
#include "apps/bus-sim/modes.h"
#include "engine/core/reflect/registry.h"
#include "game/register_types.h"
#include "scenario/script_runner.h"
#include "scenario/values.h"

namespace {

constexpr std::string_view kUsage =
    "usage:\n"
    "  bus-sim run [OPTIONS] FILE...        run scenario files, each from a fresh game\n"
    "  bus-sim boot [--seconds S] [OPTIONS] boot the game and print its timeline (default 10 s)\n"
    "  bus-sim autoplay --level L --bus B [--weather W] [--trace FILE.csv] [--map FILE.svg]\n"
    "                   [OPTIONS]           play a level through the menu to its outcome\n"
    "  bus-sim shell [OPTIONS]              type scenario commands at a prompt\n"
    "  bus-sim queue [--data-dir DIR]       print the analytics events waiting to be uploaded\n"
    "options:\n"
    "  --data-dir DIR   keep the preference store in DIR (default: a fresh temporary one)\n"

    "  --step SECONDS   the fixed frame step (default 1/60)\n"
    "  --seed N         the simulations' seed (default 1)\n"
    "  --analytics-endpoint URL  upload the analytics queue there (default:\n"
    "                   $BUS_ANALYTICS_ENDPOINT, else events stay queued locally)\n"
    "  --geolocation-host URL  where the region check asks for the country (default:\n"
    "                   $BUS_GEOLOCATION_HOST, else a local server that sdk region steers)\n"
    "The simulated phone's clock starts at 2026-01-01 12:00 UTC on every run.\n";

int Usage(std::string_view error) {
    if (!error.empty()) std::cerr << "bus-sim: " << error << "\n";
    std::cerr << kUsage;
    return 2;
}

// Everything the command line gives, filled by Parse and read by Run. Fields of other modes are
// not looked at, so boot accepts --level and ignores it. A repeated option overwrites the earlier
// value, while files pile up in the order given.
struct Args {
    std::string mode;
    sim::RunOptions run;
    std::vector<std::filesystem::path> files;
    double seconds = 10;
    sim::AutoplayOptions autoplay;
};

// Reads a literal that must be a number above zero; true and false are turned away before the
// conversion is tried. out is written only on success, so a caller's default survives a refusal.
bool PositiveNumber(std::string_view text, double& out) {
    auto v = sim::ParseLiteral(text);
    double d = 0;
    if (!v || std::holds_alternative<bool>(*v) || !eng::AsNumber(*v, d) || d <= 0) return false;
    out = d;
    return true;
}

// Returns an error text, empty when the arguments are good.
std::string Parse(int argc, char** argv, Args& args) {
    if (argc < 2) return "no mode given";
    // The first argument is taken as the mode unchecked, even if it looks like an option. It has
    // to be set before the loop, which uses it to decide whether a bare word is a file; Run judges
    // the name itself later.
    args.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. The value may begin with a dash, as in --weather -1. Null
        // means the command line ended.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--data-dir" || a == "--step" || a == "--seed" || a == "--seconds" ||
            a == "--level" || a == "--bus" || a == "--weather" || a == "--trace" || a == "--map" ||
            a == "--analytics-endpoint" || a == "--geolocation-host") {
            const char* v = value(a);
            if (!v) return std::string(a) + " needs a value";
            double d = 0;
            if (a == "--data-dir") {
                // An empty name would quietly keep no progress at all.
                if (!*v) return "--data-dir needs a directory name, not an empty one";
                args.run.dataDir = v;
            } else if (a == "--analytics-endpoint") {
                args.run.analyticsEndpoint = v;
            } else if (a == "--geolocation-host") {
                args.run.geolocationHost = v;
            } else if (a == "--step") {
                // The engine steps in floats: a step that is 0 or infinite as a float is refused.
                const float step = PositiveNumber(v, d) ? static_cast<float>(d) : 0.f;
                // Text that is no positive number has already become 0, so one test covers both
                // cases. 1e-50 is above zero as a double but rounds to 0 as a float. Written as
                // !(step > 0), the test also refuses NaN.
                if (!(step > 0) || !std::isfinite(step))
                    return "--step needs a positive number of seconds that fits a float";
                args.run.step = step;
            } else if (a == "--seed") {
                char* end = nullptr;
                // strtoull sets errno on overflow but does not clear it on success, so an old
                // ERANGE would be mistaken for its own.
                errno = 0;
                const unsigned long long n = std::strtoull(v, &end, 10);
                // Refuses an empty value, trailing characters (12x stops at x) and a sign in first
                // place, since strtoull would turn -1 into 18446744073709551615.
                if (!*v || *end || *v == '-' || *v == '+')
                    return "--seed needs a non-negative integer";
                if (errno == ERANGE) return "--seed must be at most 18446744073709551615";
                args.run.seed = n;
            } else if (a == "--seconds") {
                if (!PositiveNumber(v, d)) return "--seconds needs a positive number";
                args.seconds = d;
            } else if (a == "--level") {
                args.autoplay.level = v;
            } else if (a == "--bus") {
                args.autoplay.bus = v;
            } else if (a == "--trace") {
                args.autoplay.trace = v;
            } else if (a == "--map") {
                args.autoplay.map = v;
            } else {
                // --weather is the only name left from the list above. An option added to that
                // list needs its own branch before this one, or its value lands here.
                args.autoplay.weather = v;
            }
        } else if (a.starts_with("--")) {
            return "unknown option " + std::string(a);
        } else if (args.mode == "run") {
            args.files.emplace_back(a);
        } else {
            return "unexpected argument " + std::string(a);
        }
    }
    return {};
}

int Run(Args& args, const char* argv0) {
    // Answered before the asset search, so help works without any assets.
    if (args.mode == "help" || args.mode == "--help" || args.mode == "-h") {
        std::cout << kUsage;
        return 0;
    }
    constexpr std::string_view kModes[] = {"run", "boot", "autoplay", "shell", "queue"};
    // The last line of this function runs queue without a test of its own, which holds only
    // because other names are turned away here. A mode added to kModes needs its own branch
    // further down.
    if (std::find(std::begin(kModes), std::end(kModes), args.mode) == std::end(kModes))
        return Usage("unknown mode " + args.mode);
    const sim::AssetRoot assets = sim::FindAssetRoot(argv0);
    if (assets.path.empty()) {
        std::cerr << "bus-sim: " << assets.error << "\n";
        return 2;
    }
    args.run.assetRoot = assets.path;
    if (args.mode == "run") {
        if (args.files.empty()) return Usage("run needs at least one scenario file");
        return sim::RunFiles(args.files, args.run, std::cout);
    }
    if (args.mode == "boot") return sim::RunBoot(args.run, args.seconds, std::cout);
    if (args.mode == "autoplay") {
        // Empty means not given; RunAutoplay checks that the texts are whole numbers. A missing
        // weather is allowed and counts as 0.
        if (args.autoplay.level.empty() || args.autoplay.bus.empty())
            return Usage("autoplay needs --level and --bus");
        return sim::RunAutoplay(args.run, args.autoplay, std::cout);
    }
    if (args.mode == "shell") return sim::RunShell(args.run, std::cin, std::cout);
    return sim::RunQueue(args.run, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    // The simulated phone keeps UTC, so printed times read the same on every machine.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    eng::Registry::Global().Use(&game::RegisterGameTypes);
    Args args;
    if (std::string error = Parse(argc, argv, args); !error.empty()) return Usage(error);
    try {
        return Run(args, argv[0]);
    } catch (const std::exception& e) {
        // An exception that leaves Run ends as exit code 2, after the output so far is written
        // out.
        std::cout.flush();
        std::cerr << "bus-sim: " << e.what() << "\n";
        return 2;
    }
}
