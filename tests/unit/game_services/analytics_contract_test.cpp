/*
 * Feeds sample events to ContractViolation, which returns an empty string for an event that fits
 * and a description for one that does not. A valid ad impression serves as the base, and each
 * rejected variant changes it in one respect, so a failing row points to one rule.
 */
#include <gtest/gtest.h>

#include "game/services/analytics_contract.h"

namespace game {
namespace {

using P = plat::FirebaseAnalytics::Params;

// Order and value types both count: the tests below rely on value being the fifth pair and the
// only float.
P Impression() {
    return {{"ad_platform", std::string("AdMob")},
            {"ad_source", std::string("AdMob")},
            {"ad_unit_name", std::string("unit")},
            {"ad_format", std::string("Banner")},
            {"value", 0.01f},
            {"currency", std::string("USD")}};
}

TEST(AnalyticsContractTest, EventsFitARowByNameKeysInOrderAndKinds) {
    P swapped = Impression();
    // Both pairs hold the same text, so the swap changes nothing but the order of the keys.
    std::swap(swapped[0], swapped[1]);
    P textValue = Impression();
    textValue[4].second = std::string("0.01");
    P extra = Impression();
    extra.emplace_back("country", std::string("English"));
    const struct {
        const char* what;
        plat::AnalyticsEvent event;
        bool fits;
    } cases[] = {
        {"bare impression", {"ad_impression", {}}, true},
        {"full impression", {"ad_impression", Impression()}, true},
        {"button event", {"User Clicked Restart Gamee Btn", {}}, true},
        {"keys out of order", {"ad_impression", swapped}, false},
        {"value sent as text", {"ad_impression", textValue}, false},
        {"a key too many", {"ad_impression", extra}, false},
        {"button event with a parameter",
         {"User Clicked Home Btn", {{"k", std::string("v")}}},
         false},
        {"corrected spelling", {"User Clicked Restart Game Btn", {}}, false},
    };
    // Names are matched exactly, which is why the row with the corrected spelling must be refused.
    for (const auto& c : cases) EXPECT_EQ(ContractViolation(c.event).empty(), c.fits) << c.what;
    EXPECT_NE(ContractViolation({"nope", {}}).find("not an event of the game"), std::string::npos);
}

}  // namespace
}  // namespace game
