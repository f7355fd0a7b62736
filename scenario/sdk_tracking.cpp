// sdk tracking: the tracking-authorization status the game reads.
#include "engine/core/engine.h"
#include "platform/tracking/tracking.h"
#include "scenario/sdk_words.h"

namespace sim {

namespace {

// Receives just the words after the word's own name, so "sdk tracking status 2" arrives as the
// single word 2.
void Status(Session& s, std::span<const Word> args) {
    if (args.size() != 1) throw ScriptError("usage: sdk tracking status N (0..3)");
    const auto n = Integer(args[0], "the tracking status");
    // Integer has already refused text and fractions. Checking the range before the service is
    // touched means a refused number, such as 4, leaves the earlier status in place.
    if (n < 0 || n > 3)
        throw ScriptError(
            "the tracking status is 0 (not determined), 1 (restricted), 2 (denied) "
            "or 3 (authorized), not " +
            args[0].raw);
    s.Engine().Get<plat::TrackingAuthorization>().SetStatus(static_cast<int>(n));
}

}  // namespace

void AddTrackingWords() {
    AddSdkNetwork(
        {"tracking",
         "the tracking-authorization service",
         {{"status", "status N",
           "set the authorization status: 0 not determined, 1 restricted, 2 denied, 3 authorized",
           Status}}});
}

}  // namespace sim
