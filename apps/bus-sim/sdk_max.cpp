// sdk max: the simulated AppLovin MAX SDK.
#include "apps/bus-sim/sdk_ad_network.h"
#include "engine/core/engine.h"
#include "platform/max/max_sdk.h"

namespace sim {

namespace {

// Used for its verdict alone: the parsed code is dropped, and an unknown name raises an error that
// lists the known ones.
void CheckCode(const std::string& code) {
    plat::MaxErrorCode c;
    if (!plat::MaxErrorCodeFromName(code, c))
        throw ScriptError("unknown MAX error code " + code + " (" + plat::MaxErrorCodeNames() +
                          ")");
}

}  // namespace

// The engine is asked from the session at each call, so the words reach the current game after a
// restart.
void AddMaxWords() {
    AddAdNetwork({
        "max",
        "the AppLovin MAX SDK",
        [](Session& s) -> plat::adsim::AdNetworkSim& { return s.Engine().Get<plat::MaxSdk>(); },
        nullptr,
        CheckCode,
        {},
    });
}

}  // namespace sim
