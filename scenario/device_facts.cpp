/*
 * Changes one fact of the simulated device from a key and a value word in a script. Most keys
 * write a field of the engine's Device, while the screen size and safe area go to its Screen. Each
 * branch checks the value before it stores anything, so a refused value throws ScriptError and
 * leaves the earlier fact in place.
 */
#include "scenario/device_facts.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/screen.h"
#include "scenario/session.h"

namespace sim {

namespace {

// Length and dashes are tested first, which keeps the fixed indexes below within the string.
bool IsDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
    }
    // stoi throws on text without digits, so these two calls rely on the loop above.
    const int month = std::stoi(d.substr(5, 2));
    const int day = std::stoi(d.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

void SetDeviceFact(eng::Engine& engine, std::string_view key, const Word& value) {
    eng::Device& device = engine.Get<eng::Device>();
    if (key == "memory-mb") {
        const auto mb = IntegerIn(value, "memory-mb", 0, 1048576);
        device.memoryMb = static_cast<int>(mb);
    } else if (key == "language") {
        device.language = value.text;
    } else if (key == "reachability") {
        if (value.raw == "none") {
            device.reachability = eng::Reachability::NotReachable;
        } else if (value.raw == "carrier") {
            device.reachability = eng::Reachability::Carrier;
        } else if (value.raw == "lan") {
            device.reachability = eng::Reachability::LocalNetwork;
        } else {
            throw ScriptError("reachability is none, carrier or lan, not " + value.raw);
        }
    } else if (key == "mobile") {
        device.mobile = TrueFalse(value);
    } else if (key == "android-sdk") {
        device.androidSdk = static_cast<int>(IntegerIn(value, "android-sdk", 1, 100));
    } else if (key == "date") {
        if (!IsDate(value.text)) throw ScriptError("date is YYYY-MM-DD, not " + value.raw);
        device.localDate = value.text;
    } else if (key == "screen") {
        int w = 0, h = 0;
        char end = 0;
        // The final %c catches trailing text: 1080x1920 fills two fields and passes, 1080x1920px
        // fills three and is refused.
        if (std::sscanf(value.text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0)
            throw ScriptError("screen is WIDTHxHEIGHT in pixels, not " + value.raw);
        engine.Get<eng::Screen>().SetSize(w, h);
    } else if (key == "safe-area") {
        float x = 0, y = 0, w = 0, h = 0;
        char end = 0;
        // X and Y may be negative and the sizes may be zero. A fifth match, on %c, means leftover
        // text.
        if (std::sscanf(value.text.c_str(), "%f,%f,%f,%f%c", &x, &y, &w, &h, &end) != 4 || w < 0 ||
            h < 0)
            throw ScriptError("safe-area is X,Y,WIDTH,HEIGHT in pixels, not " + value.raw);
        engine.Get<eng::Screen>().safeArea = {x, y, w, h};
    } else {
        throw ScriptError("unknown device fact " + std::string(key) +
                          " (memory-mb, language, reachability, mobile, android-sdk, date, "
                          "screen, safe-area)");
    }
}

}  // namespace sim
