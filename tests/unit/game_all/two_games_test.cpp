// Two games in one process, stepped frame by frame in turn: each keeps its own singletons,
// events, flags, log switch and store, so what one player does never shows in the other game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/menu/main_menu.h"
#include "game/shell/custom_splish.h"
#include "game/shell/game_app.h"
#include "tests/support/scratch_dir.h"

namespace game {
namespace {

GameOptions OptionsIn(const std::filesystem::path& dir) {
    GameOptions o;
    o.dataDir = dir;
    return o;
}

class TwoGames : public ::testing::Test {
  protected:
    // Alternate frames until `done` holds (checked with each game current in turn).
    template <class Done>
    void StepBothUntil(Done done, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            a.Step();
            b.Step();
        }
    }
    static eng::Prefs& Store(GameApp& app) { return eng::PrefsOf(app.GetEngine()); }

    test_support::ScratchDir dirA{"two-games-a"};
    test_support::ScratchDir dirB{"two-games-b"};
    GameApp a{OptionsIn(dirA.Path())};
    GameApp b{OptionsIn(dirB.Path())};
};

TEST_F(TwoGames, EachBootsOnItsOwnAndOnlyOnePlaysALevel) {
    a.Boot();
    b.Boot();
    StepBothUntil([&] {
        return a.GetEngine().ActiveSceneName() == "GameScene" &&
               b.GetEngine().ActiveSceneName() == "GameScene";
    });
    ASSERT_EQ(a.GetEngine().ActiveSceneName(), "GameScene");
    ASSERT_EQ(b.GetEngine().ActiveSceneName(), "GameScene");

    // Each menu is its own game's instance, and each splash switched off only its own log.
    a.GetEngine().MakeCurrent();
    Main_Menu* menuA = Main_Menu::instance.Get();
    AdsController* adsA = AdsController::Instance.Get();
    EXPECT_FALSE(eng::Log::Enabled());
    b.GetEngine().MakeCurrent();
    Main_Menu* menuB = Main_Menu::instance.Get();
    AdsController* adsB = AdsController::Instance.Get();
    ASSERT_NE(menuA, nullptr);
    ASSERT_NE(menuB, nullptr);
    EXPECT_NE(menuA, menuB);
    ASSERT_NE(adsA, nullptr);
    EXPECT_NE(adsA, adsB);
    EXPECT_EQ(&menuB->GetEngine(), &b.GetEngine());

    // Only the second game goes on into the first level.
    Store(b).SetInt("level", 0);
    b.GetEngine().LoadScene("GamePlay");
    StepBothUntil([&] {
        b.GetEngine().MakeCurrent();
        return b.GetEngine().ActiveSceneName() == "GamePlay" && GP_Manager::_Instance &&
               GameManager::_Instance;
    });
    ASSERT_EQ(b.GetEngine().ActiveSceneName(), "GamePlay");
    EXPECT_EQ(a.GetEngine().ActiveSceneName(), "GameScene");
    b.GetEngine().MakeCurrent();
    EXPECT_FALSE(Main_Menu::instance);
    EXPECT_EQ(AdsController::Instance.Get(), adsB);  // the persistent facade survived the load
    GP_Manager::_Instance->Complete();
    for (int i = 0; i < 10; ++i) {
        a.Step();
        b.Step();
    }

    a.GetEngine().MakeCurrent();
    EXPECT_EQ(Main_Menu::instance.Get(), menuA);
    EXPECT_FALSE(GameManager::_Instance);
    EXPECT_FALSE(GP_Manager::_Instance);
    EXPECT_EQ(Store(a).GetInt("Points"), 0);
    EXPECT_EQ(Store(a).GetInt("level1"), 1);
    b.GetEngine().MakeCurrent();
    EXPECT_GT(Store(b).GetInt("Points"), 0);
    EXPECT_EQ(Store(b).GetInt("level1"), 2);
    ASSERT_TRUE(GP_Manager::_Instance);
    EXPECT_TRUE(GP_Manager::_Instance->Complete_Panel->IsOn());

    // What each wrote is in its own file.
    a.Quit();
    b.Quit();
    EXPECT_EQ(eng::Prefs::Open(a.PrefsFile())->GetInt("Points"), 0);
    EXPECT_EQ(eng::Prefs::Open(b.PrefsFile())->GetInt("level1"), 2);
}

TEST_F(TwoGames, AGameStartsWithFreshStaticsWhateverAnotherChanged) {
    a.GetEngine().MakeCurrent();
    CustomSplish::Is_From_Splish = true;
    eng::Log::SetEnabled(false);
    b.GetEngine().MakeCurrent();
    EXPECT_FALSE(CustomSplish::Is_From_Splish);
    EXPECT_TRUE(eng::Log::Enabled());
    a.GetEngine().MakeCurrent();
    EXPECT_TRUE(CustomSplish::Is_From_Splish);
}

}  // namespace
}  // namespace game
