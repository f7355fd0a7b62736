#pragma once
// The words every simulated ad network shares (`sdk NETWORK init|latency|fill|fail-next|
// display-fail-next|close|reward|auto|revenue|random`) and the ad expectations (`expect ad`,
// `expect screen-ad`, `expect banner`, `expect loads`). A network joins with its hooks:
//
//   AddAdNetwork({"max", "the AppLovin MAX SDK",
//                 [](Session& s) { return &s.Engine().Get<plat::MaxSdk>(); },
//                 UnitIdOfMaxUnit, ErrorCheck});
//
// from its Add...Words function (sdk_words.h), and may add words of its own through `extra`;
// `mark` starts a new window for its `expect loads`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsim/ad_kind.h"
#include "scenario/sdk_words.h"

namespace plat::adsim {
class AdNetworkSim;
}

namespace sim {

struct AdNetworkHooks {
    std::string name;
    std::string description;
    std::function<plat::adsim::AdNetworkSim&(Session&)> network;
    // The unit id the game's adapter uses for unit INDEX of that kind; nullopt when there is
    // no such unit (or no adapter).
    std::function<std::optional<std::string>(Session&, plat::adsim::AdKind, int index)> unitId;
    // Throws ScriptError when CODE is not one of the network's error-code names.
    std::function<void(const std::string& code)> checkErrorCode;
    std::vector<SdkWord> extra;
};

bool AddAdNetwork(AdNetworkHooks hooks);

// The expectations, for the expect table.
void ExpectAd(Session& s, const Command& c);
void ExpectScreenAd(Session& s, const Command& c);
void ExpectBanner(Session& s, const Command& c);
void ExpectLoads(Session& s, const Command& c);
// `expect banner-extra N INDEX KEY "VALUE"|absent` and `expect banner-background N INDEX
// COLOUR`: the extra parameters and the background colour the game gave a banner's view.
void ExpectBannerExtra(Session& s, const Command& c);
void ExpectBannerBackground(Session& s, const Command& c);

}  // namespace sim
