/*
 * Runs single script lines against a booted game and checks which are refused, with what message,
 * and which take effect. A line goes through ReadCommand and Execute, which throws a ScriptError
 * when it refuses; ErrorOf turns that into text so that a table of lines can be checked in one
 * test. The session keeps its state from line to line, so the good lines at the end of a test run
 * after all the refused ones. The last test needs no session and checks how values are printed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/types.h"

#include "game/register_types.h"
#include "scenario/commands.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"
#include "scenario/values.h"

BUS_TEST_TYPES(&game::RegisterGameTypes);

namespace sim {
namespace {

// One booted game at the menu; each line runs on it and either holds or is refused.
class CommandsTest : public ::testing::Test {
  protected:
    // The wait gives the game time to reach its menu, where the components named below, such as
    // Main_Menu, can be found.
    void SetUp() override {
        session_ = std::make_unique<Session>(RunOptions{}, out_);
        Run("boot");
        Run("wait 2.5");
    }
    // Lets a ScriptError through, so a line that is expected to work fails its test when it is
    // refused.
    void Run(const std::string& line) { Execute(*session_, ReadCommand(1, line)); }
    // The script error a line gives, "" when it runs.
    std::string ErrorOf(const std::string& line) {
        // Catches script errors alone; another kind of exception still escapes and fails the test.
        try {
            Run(line);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }

    // Declared before session_, which is built with it, so that it is destroyed after the session.
    std::ostringstream out_;
    std::unique_ptr<Session> session_;
};

TEST_F(CommandsTest, NumbersOutOfRangeOrNotANumberAreScriptErrors) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Nan needs a check of its own, since it compares false with both ends of a range. 2147483648
    // is one more than a 32-bit int can hold, so it must be refused before it is converted.
    const Case cases[] = {
        {"waitfor /Canvas on nan", "the time limit must be a finite number, not nan"},
        {"waitfor /Canvas on inf", "the time limit must be a finite number"},
        {"waitfor /Canvas on 1e30", "the time limit goes from 0 to 3600, not 1e30"},
        {"timescale 1e30", "the time scale goes from 0 to 10, not 1e30"},
        {"timescale nan", "the time scale must be a finite number"},
        {"timescale -1", "the time scale goes from 0 to 10"},
        {"drive 0 0 1e30", "the time to drive goes from 0 to 3600"},
        {"drive nan 0 1", "the throttle must be a finite number"},
        {"drive 0 -inf 1", "the steering must be a finite number"},
        {"drive 2 0 1", "the throttle goes from -1 to 1, not 2"},
        {"wait 1e9", "the time to wait goes from 0 to 3600, not 1e9"},
        {"frames 2147483648", "must be an integer from -2147483648 to 2147483647"},
        {"frames 1000000", "the number of frames goes from 0 to 216000"},
        {"set @Main_Menu.Next_Level_Int 2147483648", "holds an integer from -2147483648"},
        {"set @Main_Menu.Next_Level_Int 1.5", "holds an integer from -2147483648"},
        {"set @AdsController.adPriority.length 1001", "the length of a list goes from 0 to 1000"},
        {"set @AdsController.TestMode []", "is not a list"},
        {"device memory-mb -1", "memory-mb goes from 0 to 1048576"},
        {"sdk max latency nan", "must be a finite number"},
        {"drag /Canvas 1e30 0", "DX goes from -100000 to 100000"},
        {"store Points 2147483648", "store takes an integer from -2147483648 to 2147483647"},
        {"store Points nan", "a finite decimal or a quoted text, not nan"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.line).find(c.error), std::string::npos)
            << c.line << " gave: " << ErrorOf(c.line);
    // In range they run, an integral decimal included.
    EXPECT_EQ(ErrorOf("set @Main_Menu.Next_Level_Int 2147483647"), "");
    // A decimal without a fraction is accepted for an integer field and arrives as 3, while 1.5
    // above is refused.
    EXPECT_EQ(ErrorOf("set @Main_Menu.Next_Level_Int 3.0"), "");
    Run("expect value @Main_Menu.Next_Level_Int == 3");
    // Refused lines are thrown, not counted as failed expectations, so the count is still 0 after
    // the whole table.
    EXPECT_EQ(session_->Failed(), 0);
}

TEST_F(CommandsTest, CallReadsEachArgumentAsItsParameterWants) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The parameter decides how a word is read: a quoted "callback:y" is a text and no callback,
    // and none does not pass for a text. A wrong number of arguments is answered with the forms
    // the operation has.
    const Case cases[] = {
        {"call @AlertMessage AlertMessage.ShowAlert_YesNo \"a\" \"b\" yes none",
         "a callback argument is callback:NAME or none, not yes"},
        {"call @AlertMessage AlertMessage.ShowAlert_YesNo \"a\" \"b\" \"callback:y\" none",
         "a callback argument is callback:NAME or none"},
        {"call @AlertMessage AlertMessage.ShowAlert none \"b\"", "none stands for no callback"},
        {"call @AlertMessage AlertMessage.ShowAlert \"a\"",
         "AlertMessage.ShowAlert takes (a text, a text), not 1 argument(s)"},
        {"call @AdsController AdsController.ShowRewardedAd_All 0 1 2 3",
         "takes (an integer, a callback) or (an integer, a callback, a callback), not 4"},
        {"call @AlertMessage AlertMessage.ShowAlert_AutoHide \"\" \"m\" true", "needs a number"},
        {"call @DailyRewards DailyRewards.SetObjectColor 3 true",
         "an object argument is a PATH or none, not 3"},
        {"call @AlertMessage AlertMessage.Nothing", "AlertMessage has no operation Nothing"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.line).find(c.error), std::string::npos)
            << c.line << " gave: " << ErrorOf(c.line);
    // A trailing callback may be left out: the overload with one callback is chosen, and a
    // callback nobody was handed is a script error to expect.
    EXPECT_EQ(ErrorOf("call @AdsController AdsController.ShowRewardedAd_Loading_All 0 callback:r"),
              "");
    // The callback r was handed over but has not been called, so 0 holds. A name that was not
    // handed over is an error even when 0 calls are expected, which exposes a mistyped name.
    EXPECT_EQ(ErrorOf("expect called r 0"), "");
    EXPECT_NE(ErrorOf("expect called never 0").find("no callback:never was handed"),
              std::string::npos);
    EXPECT_EQ(ErrorOf("call @DailyRewards DailyRewards.SetObjectColor none false"), "");
}

// The lengths 3 and 4 are given because a C string would end at its zero byte. A line break prints
// in its short form, and the other control bytes as two hex digits.
TEST(Messages, NumbersPrintExactAndControlBytesEscaped) {
    EXPECT_EQ(Show(eng::Value(2147483648.f)), "2147483648");
    EXPECT_EQ(Show(eng::Value(0.1f)), "0.1");
    EXPECT_EQ(Show(eng::Value(1e30f)), "1e+30");
    EXPECT_EQ(Show(eng::Value(std::string("a\0b", 3))), "\"a\\x00b\"");
    EXPECT_EQ(Printable(std::string("x\0\x1b\n", 4)), "x\\x00\\x1b\\n");
}

}  // namespace
}  // namespace sim
