#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/component.h"

namespace eng {
namespace {

// The game's log switch silences the game's lines only; the engine's own faults still
// come through, so a broken scene or a throwing hook is never silent.
struct LogSwitchTest : ::testing::Test {
    LogCapture logs;
    void SetUp() override { Log::SetEnabled(false); }
    void TearDown() override { Log::ResetToDefaults(); }
};

TEST_F(LogSwitchTest, DropsTheGamesLinesButNotFaults) {
    Log::Info("info");
    Log::Warning("warning");
    Log::Error("game error");
    Log::Fault("engine fault");
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0], "engine fault");
}

class Thrower : public Component {
  public:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(LogSwitchTest, SceneAndHookFailuresReachTheLogWhileItIsOff) {
    Engine e;
    e.SetAssetRoot(std::filesystem::path(BUS_SOURCE_DIR) / "tests/fixtures/assets");
    e.SetBuildList({"Missing"});
    EXPECT_FALSE(e.LoadSceneNow("Missing"));
    EXPECT_TRUE(logs.Contains("scenes/Missing.json"));

    e.CreateObject("Thrower").Add<Thrower>();
    e.Step(0.02f);
    e.Step(0.02f);
    EXPECT_TRUE(logs.Contains("boom"));
}

}  // namespace
}  // namespace eng
