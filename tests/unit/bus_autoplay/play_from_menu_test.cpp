// From a booted game through the menu's own buttons into the level and to its end; choices
// the menu does not offer end the run with a clear error.
#include <string>

#include "tests/unit/bus_autoplay/autoplay_fixture.h"

namespace autoplay::test {
namespace {

TEST_F(AutoplayTest, FromTheMenuToTheCompletePanel) {
    const AutoplayResult r = PlayFromMenu(*app, {.level = 0, .bus = 0, .weather = 2});
    ASSERT_TRUE(r.completed) << r.outcome << "\n" << Dump(r);
    EXPECT_GE(Find(r, "menu: player presses PlayGame"), 0);
    EXPECT_LT(Find(r, "menu: player presses Play"), Find(r, "player presses Kill_BTN"));
    EXPECT_EQ(Prefs().GetInt("Day"), 2) << "the weather was stored by the menu";
    EXPECT_EQ(r.coinsAfter, r.coinsBefore + FaresOf(0) + r.levelReward);
    EXPECT_GT(r.levelReward, 0);
}

TEST_F(AutoplayTest, TheMenuRefusesWhatAFreshInstallDoesNotOffer) {
    struct Case {
        AutoplayOptions options;
        const char* says;
    };
    const Case cases[] = {
        {{.level = 3}, "level 3 is locked"},
        {{.level = 0, .bus = 2}, "bus 2 is not owned"},
        {{.level = 12}, "level 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        app = std::make_unique<game::GameApp>(app->Options());
        const AutoplayResult r = PlayFromMenu(*app, c.options);
        EXPECT_FALSE(r.completed);
        EXPECT_NE(r.outcome.find(c.says), std::string::npos) << r.outcome << "\n" << Dump(r);
    }
}

}  // namespace
}  // namespace autoplay::test
