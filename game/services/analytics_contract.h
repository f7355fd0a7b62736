#pragma once
// The analytics contract: every event the game sends, with its exact parameter keys in
// order. The places that send events name them here; tests and the runner check what a run
// actually sent against this one table.
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebase/analytics.h"

namespace game {

struct EventContract {
    std::string_view name;
    std::vector<std::string_view> keys;  // in order; empty: no parameters
    std::string_view floatKey;           // the one floating-point parameter, if any
};

const std::vector<EventContract>& AnalyticsContract();

// Empty when the contract has a row for the event (name, keys in order, kinds); otherwise
// what is wrong with it.
std::string ContractViolation(const plat::AnalyticsEvent& event);

}  // namespace game
