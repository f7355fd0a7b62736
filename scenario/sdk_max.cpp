// sdk max: the simulated AppLovin MAX SDK.
#include "engine/core/engine.h"
#include "game/ads/max_mediation.h"
#include "platform/max/max_sdk.h"
#include "scenario/sdk_ad_network.h"

namespace sim {

namespace {

void CheckCode(const std::string& code) {
    // Only a place for the lookup to write to: the check needs the yes or no, and the code itself
    // is dropped.
    plat::MaxErrorCode c;
    if (!plat::MaxErrorCodeFromName(code, c))
        throw ScriptError("unknown MAX error code " + code + " (" + plat::MaxErrorCodeNames() +
                          ")");
}

// The ids the game's MAX adapter uses, by unit list.
std::optional<std::string> UnitId(Session& s, plat::adsim::AdKind kind, int index) {
    const auto* max = s.Engine().FindComponent<game::MaxMediation>(true);
    if (!max) return std::nullopt;
    const std::vector<std::string>* ids = nullptr;
    // Every case either sets ids or returns, so ids is not null at the bounds check below. Banners
    // are read from a list of ids like the other kinds, with no view involved.
    switch (kind) {
        case plat::adsim::AdKind::Interstitial:
            ids = &max->InterstitialAdUnitId;
            break;
        case plat::adsim::AdKind::Rewarded:
            ids = &max->RewardedAdUnitId;
            break;
        case plat::adsim::AdKind::AppOpen:
            ids = &max->AppOpenAdUnitId;
            break;
        case plat::adsim::AdKind::Banner:
            ids = &max->_BannerAdId;
            break;
        case plat::adsim::AdKind::RewardedInterstitial:
            return std::nullopt;  // MAX serves none
    }
    // Negative indexes are ruled out before the cast to an unsigned type. With two ids in the
    // list, index 1 gives the second and index 2 gives nullopt.
    if (index < 0 || static_cast<std::size_t>(index) >= ids->size()) return std::nullopt;
    return (*ids)[static_cast<std::size_t>(index)];
}

}  // namespace

void AddMaxWords() {
    AddAdNetwork({
        "max",
        "the AppLovin MAX SDK",
        [](Session& s) -> plat::adsim::AdNetworkSim& { return s.Engine().Get<plat::MaxSdk>(); },
        UnitId,
        CheckCode,
        {},
    });
}

}  // namespace sim
