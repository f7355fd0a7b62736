#pragma once
// `sdk NETWORK WORD ...`: each simulated SDK registers its own words here, so the rest of
// the language never changes per network. `sdk NETWORK help` lists a network's words.
//
//   static const bool kAdded = sim::AddSdkNetwork({"tracking", "tracking authorization",
//       {{"status", "status N", "set the authorization status (0..3)", SetStatus}}});
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "apps/bus-sim/session.h"

namespace sim {

struct SdkWord {
    std::string name;
    std::string usage;  // "status N"
    std::string help;
    // The words after the word's name.
    std::function<void(Session&, std::span<const Word> args)> run;
};

struct SdkNetwork {
    std::string name;
    std::string description;
    std::vector<SdkWord> words;
    // Called by `mark`: where the windows of the network's own expectations start. May be empty.
    std::function<void(Session&)> mark = nullptr;
};

bool AddSdkNetwork(SdkNetwork network);
const SdkNetwork* FindSdkNetwork(std::string_view name);
const std::vector<SdkNetwork>& SdkNetworks();
// Runs every network's mark (Session::Mark calls it).
void MarkSdkNetworks(Session& s);

}  // namespace sim
