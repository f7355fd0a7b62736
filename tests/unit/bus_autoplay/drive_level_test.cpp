// Every level with every bus, driven by the autopilot from the start to the complete panel:
// the level's coins are paid and the unlock rule of its mode is applied.
#include <ostream>
#include <string>
#include <vector>

#include "game/gameplay/gp_manager.h"
#include "tests/unit/bus_autoplay/autoplay_fixture.h"

namespace autoplay::test {
namespace {

struct Combo {
    int level, bus;
};

void PrintTo(const Combo& c, std::ostream* os) {
    *os << "level " << c.level << ", bus " << c.bus;
}

class EveryLevelAndBus : public AutoplayTest, public ::testing::WithParamInterface<Combo> {};

TEST_P(EveryLevelAndBus, EndsOnTheCompletePanelWithCoinsAndUnlock) {
    const auto [level, bus] = GetParam();
    const bool mode2 = level >= 5;
    const int position = mode2 ? level - 5 : level;
    // Odd buses replay an earlier level than the highest unlocked one: no unlock then.
    const int count = position + 1 + bus % 2;
    Prefs().SetInt("Points", 40 + bus);
    Prefs().SetInt(mode2 ? "level2" : "level1", count);
    Prefs().SetInt(mode2 ? "level1" : "level2", 1);

    const AutoplayResult r = DriveLevel(*app, {.level = level, .bus = bus, .weather = bus});
    ASSERT_TRUE(r.completed) << r.outcome << "\n" << Dump(r);
    EXPECT_EQ(r.outcome, "complete");

    auto* gp = app->GetEngine().FindComponent<game::GP_Manager>(true);
    ASSERT_NE(gp, nullptr);
    const int reward = gp->Total_Points.at(static_cast<std::size_t>(level));
    EXPECT_EQ(r.levelReward, reward);
    EXPECT_EQ(r.coinsBefore, 40 + bus);
    EXPECT_EQ(r.coinsAfter, r.coinsBefore + FaresOf(level) + reward) << Dump(r);
    EXPECT_EQ(eng::Prefs::ReadDurable(app->PrefsFile(), "Points"),
              std::optional<eng::StoredValue>(r.coinsAfter))
        << "coins are flushed at once";

    const int expected = position <= 3 && position + 1 >= count ? count + 1 : count;
    EXPECT_EQ(Prefs().GetInt(mode2 ? "level2" : "level1"), expected);
    EXPECT_EQ(Prefs().GetInt(mode2 ? "level1" : "level2"), 1) << "the other mode is untouched";
    EXPECT_LT(r.gameSeconds, 180) << "inside the shortest clock";
}

std::vector<Combo> AllCombos() {
    std::vector<Combo> out;
    for (int level = 0; level < 10; ++level) {
        for (int bus = 0; bus < 4; ++bus) out.push_back({level, bus});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, EveryLevelAndBus, ::testing::ValuesIn(AllCombos()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_Bus" +
                                    std::to_string(info.param.bus);
                         });

}  // namespace
}  // namespace autoplay::test
