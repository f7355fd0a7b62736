/*
 * Holds the table of permitted events and checks a sent event against it. ContractViolation tries
 * the rows with the event's name until one fits, and otherwise builds a message that tells an
 * unknown name from wrong parameters.
 */
#include "game/services/analytics_contract.h"

#include <variant>

namespace game {

const std::vector<EventContract>& AnalyticsContract() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<EventContract> table = {
        {"app_open", {}, {}},
        // AdMob sends the bare event first, then the parametrised one; MAX only the latter.
        {"ad_impression", {}, {}},
        {"ad_impression",
         {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"},
         "value"},
        {"User Clicked Play Btn", {}, {}},
        {"User Clicked Select Btn", {}, {}},
        {"User Clicked Mode Selection Btn", {}, {}},
        {"User Clicked Weather Selection Btn", {}, {}},
        {"User Clicked Game Exit  Btn", {}, {}},
        {"User Clicked Main Menu  Btn", {}, {}},
        {"User Clicked Name panel  Btn", {}, {}},
        {"User Clicked Vehicle Selection Btn", {}, {}},
        {"User Failds Level Btn", {}, {}},
        {"User Clicked Pause Btn", {}, {}},
        {"User Clicked Home Btn", {}, {}},
        {"User Clicked Restart Gamee Btn", {}, {}},
        {"User Clicked Resume Btn", {}, {}},
    };
    return table;
}

std::string ContractViolation(const plat::AnalyticsEvent& event) {
    bool named = false;
    for (const EventContract& row : AnalyticsContract()) {
        // A name can have several rows, so a mismatch moves on to the next row instead of failing.
        // An ad_impression without parameters fits its first row, one with six is compared with
        // the second, and one with five fits neither.
        if (row.name != event.name) continue;
        named = true;
        if (row.keys.size() != event.params.size()) continue;
        bool fits = true;
        for (std::size_t i = 0; fits && i < row.keys.size(); ++i) {
            const auto& [key, value] = event.params[i];
            const bool wantFloat = key == row.floatKey;
            // Position counts: the same keys in another order do not fit. The row's float key must
            // hold a float, and the others a string.
            fits = key == row.keys[i] && (wantFloat ? std::holds_alternative<float>(value)
                                                    : std::holds_alternative<std::string>(value));
        }
        if (fits) return {};
    }
    if (!named) return "\"" + event.name + "\" is not an event of the game";
    std::string keys;
    for (const auto& [k, v] : event.params) keys += (keys.empty() ? "" : ", ") + k;
    return "\"" + event.name + "\" with parameters (" + keys + ") fits no row of the contract";
}

}  // namespace game
