// How a level is played and reported: the timeline follows the level's sequence, the intro
// may be waited out, and bad options are refused without touching the player's progress.
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/bus_autoplay/autoplay_fixture.h"

namespace autoplay::test {
namespace {

// One case: a level and fragments of its timeline. Each fragment is matched as a substring by
// Find, and lines between two matches are ignored, so a case lists only the milestones that
// matter.
struct Sequence {
    int level;
    std::vector<const char*> lines;  // must appear in this order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Sequence; a failing case then prints its level instead of raw bytes.
void PrintTo(const Sequence& s, std::ostream* os) {
    *os << "level " << s.level;
}

// AutoplayTest derives from plain Test, so the parameter interface is mixed in here and the TEST_F
// cases below can use the fixture without a parameter.
class AutoplayTimeline : public AutoplayTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(AutoplayTimeline, FollowsTheLevelInOrder) {
    std::vector<std::string> streamed;
    // The callback copies each view into a string, so the later comparison does not depend on how
    // long the viewed text lives.
    const AutoplayResult r =
        DriveLevel(*app, {.level = GetParam().level},
                   [&](std::string_view line) { streamed.emplace_back(line); });
    ASSERT_TRUE(r.completed) << Dump(r);
    EXPECT_EQ(streamed, r.timeline) << "every line is handed over as it happens";
    // Index of the last match, where the next search starts. That line is included again, so
    // neighbouring fragments may match the same line, but a fragment found only earlier fails.
    int at = 0;
    for (const char* line : GetParam().lines) {
        const int found = Find(r, line, at);
        ASSERT_GE(found, 0) << "\"" << line << "\" missing after line " << at << "\n" << Dump(r);
        at = found;
    }
    EXPECT_EQ(Find(r, "bus damaged"), -1) << "the route keeps clear of the barriers";
}

// The coin lines follow from the fares: level 0 has three passengers paying 10 on the way in and
// 10 on the way out, so 2 * 10 * 3 = 60 is there before the reward of 100. The cargo level has no
// fares and starts its reward from 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, AutoplayTimeline,
    ::testing::Values(
        // Intro skipped, then the stops of a passenger level; the walkers' timing is the game's.
        Sequence{0,
                 {"player presses Skip",
                  "intro ends",
                  "player presses Kill_BTN",
                  "autopilot takes the wheel",
                  "driving controls shown",
                  "warning TurnLeftImage",
                  "reached the pick-up stop",
                  "bus held",
                  "door opens",
                  "sound \"OpenDoor\"",
                  "passenger 1/3 walks to the bus",
                  "passenger 3/3 is aboard",
                  "bus released",
                  "engine on",
                  "sound \"Reached Terminal\"",
                  "reached the drop-off stop",
                  "sound \"THANKS\"",
                  "passenger 1/3 walks out",
                  "passenger 3/3 is off the bus",
                  "complete panel shown",
                  "coins 60 -> 160 (+100)",  // the three fares, then the level's reward
                  "outcome complete"}},
        // The mid-level cut-scene hides the bus and puts it back further on.
        Sequence{6,
                 {"player presses Kill_BTN", "passenger 4/4 is aboard",
                  "reached the mid-level cut-scene", "bus hidden", "bus shown",
                  "mid-level cut-scene ends", "second drop-off arrow shown",
                  "reached the drop-off stop", "complete panel shown"}},
        // Cargo: load at the supply stop, unload at the drop stop.
        Sequence{2,
                 {"reached the cargo pick-up stop", "cargo load panel shown", "player presses Load",
                  "cargo is on the bus", "bus released", "reached the cargo drop-off stop",
                  "cargo unload panel shown", "player presses Unload", "cargo is off the bus",
                  "unloaded cargo at the drop-off", "complete panel shown", "coins 0 -> 200"}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(AutoplayTest, EachCargoButtonIsPressedOnce) {
    const AutoplayResult r = DriveLevel(*app, {.level = 7});
    ASSERT_TRUE(r.completed) << Dump(r);
    for (const char* press : {"player presses Load", "player presses Unload"}) {
        const int first = Find(r, press);
        ASSERT_GE(first, 0) << press;
        // Searching from first + 1 skips the press already found, so -1 means there was no second
        // one.
        EXPECT_EQ(Find(r, press, first + 1), -1) << press << " twice\n" << Dump(r);
    }
}

TEST_F(AutoplayTest, WaitingOutTheIntroAlsoCompletesLater) {
    const AutoplayResult skipped = DriveLevel(*app, {.level = 3});
    // A new game on the same options, and so the same data directory. The new one is built before
    // the assignment destroys the old one.
    app = std::make_unique<game::GameApp>(app->Options());
    const AutoplayResult waited = DriveLevel(*app, {.level = 3, .skipIntro = false});
    ASSERT_TRUE(skipped.completed) << Dump(skipped);
    ASSERT_TRUE(waited.completed) << Dump(waited);
    EXPECT_EQ(Find(waited, "player presses Skip"), -1);
    EXPECT_LT(Find(waited, "intro ends"), Find(waited, "player presses Kill_BTN"));
    // Asks for 5 s of the 8 s intro, leaving 3 s for the time the skipped run spends before its
    // press and for other differences between the runs.
    EXPECT_GT(waited.gameSeconds, skipped.gameSeconds + 5) << "the intro runs 8 s";
}

TEST_F(AutoplayTest, TheTimeOutEndsARunThatHasNotFinished) {
    const AutoplayResult r = DriveLevel(*app, {.level = 4, .timeoutSeconds = 20});
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.outcome, "timeout");
    // The tolerance lets the run end slightly off the exact limit.
    EXPECT_NEAR(r.gameSeconds, 20, 0.1);
    EXPECT_EQ(r.coinsAfter, r.coinsBefore);
}

TEST_F(AutoplayTest, BadOptionsAreRefusedAndTheStoreIsLeftAlone) {
    // Values set beforehand and unlike one another, so a refused run that reset or overwrote one
    // of these keys would show below.
    Prefs().SetInt("level", 3);
    Prefs().SetInt("Vehicle_no", 1);
    Prefs().SetInt("Points", 77);
    // The text must appear in the outcome, so the refusal has to name the bad option; it also
    // labels the case when a check fails.
    struct Case {
        AutoplayOptions options;
        const char* says;
    };
    // Each case sets one option and leaves the rest at their defaults, so only that one can cause
    // the refusal. Levels run 0 to 9 and buses 0 to 3, which makes 10 and 4 the first values past
    // the end.
    const Case cases[] = {
        {{.level = -1}, "level -1"},
        {{.level = 10}, "level 10"},
        {{.bus = 4}, "bus 4"},
        {{.bus = -2}, "bus -2"},
        {{.weather = 6}, "weather 6"},
        {{.weather = -1}, "weather -1"},
        {{.timeoutSeconds = 0}, "time-out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> streamed;
        const AutoplayResult r =
            DriveLevel(*app, c.options, [&](std::string_view l) { streamed.emplace_back(l); });
        EXPECT_FALSE(r.completed);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(r.outcome.rfind("error: ", 0), 0u) << r.outcome;
        EXPECT_NE(r.outcome.find(c.says), std::string::npos) << r.outcome;
        EXPECT_EQ(streamed, r.timeline);
        // Checked after every case on the same game, so a write by one refusal is caught in that
        // case's trace.
        EXPECT_EQ(Prefs().GetInt("level"), 3);
        EXPECT_EQ(Prefs().GetInt("Vehicle_no"), 1);
        EXPECT_EQ(Prefs().GetInt("Points"), 77);
    }
}

TEST_F(AutoplayTest, AMissingSceneIsAnErrorNotACrash) {
    game::GameOptions options = app->Options();
    // The scratch directory starts empty, so this folder does not exist; the data directory is
    // unchanged and only the assets are missing.
    options.assetRoot = dir / "no-assets";
    app = std::make_unique<game::GameApp>(options);
    const AutoplayResult r = DriveLevel(*app, {.level = 0});
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.outcome.rfind("error: GamePlay does not load", 0), 0u) << r.outcome;
}

}  // namespace
}  // namespace autoplay::test
