/*
 * Drives a whole GameApp frame by frame on a scratch folder and checks what start-up leaves
 * behind: how long the splash stays, what is logged, which services survive and which saved keys
 * are gone. SetUp writes the folder, App() builds the game on it, and BootToSplashStart() runs up
 * to the frame that starts the menu load and notes the time. SecondsUntilMenu() measures from that
 * note, so it has to come second. The last test uses no fixture and looks only at the saved values
 * of a game that is never booted.
 */
#include <gtest/gtest.h>

#include "tests/support/types.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "engine/core/reflect/registry.h"
#include "engine/prefs/prefs_service.h"
#include "game/ads/ads_controller.h"
#include "game/shell/custom_splish.h"
#include "game/shell/game_app.h"
#include "game/shell/player_pref.h"
#include "platform/tracking/tracking.h"

namespace game {

// Stands in for a persistent service singleton (ad facade, sound table).
class StandInService : public eng::Component {
  public:
    // Held per engine, so a claim made in one test's game is not seen by the game of the next.
    static eng::PerEngine<eng::Ref<StandInService>> Instance;
    void OnCreated() override {
        // Only the copy that wins the claim makes its object persistent. A copy that arrives with
        // a later scene loses the claim and so never marks its own object.
        if (eng::ClaimSingleton(Instance, *this)) GetEngine().MarkPersistent(GetObject());
    }
};
eng::PerEngine<eng::Ref<StandInService>> StandInService::Instance;
// The type has no fields for a scene to set, so there is nothing to describe.
void Describe([[maybe_unused]] eng::TypeBuilder<StandInService>& r) {}

void RegisterStandInTypes(eng::Registry& registry) {
    // The scene text written in SetUp names the component by this string, so the type has to be
    // registered before such a scene is loaded.
    BUS_TYPE(registry, StandInService);
}
BUS_TEST_TYPES(&RegisterStandInTypes);

namespace {

namespace fs = std::filesystem;

// A scratch asset folder: the real start-up scenes, plus a small menu and gameplay scene
// that each carry a copy of the stand-in service.
class StartupFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::ResetToDefaults();
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("bus-shell-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that stopped half-way may have left a folder of the same name, and its
        // saved data would change the result.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets/scenes");
        for (const char* s : {"Gate", "Splash"}) {
            fs::copy_file(fs::path(BUS_SOURCE_DIR) / "assets/scenes" / (std::string(s) + ".json"),
                          root_ / "assets/scenes" / (std::string(s) + ".json"));
        }
        // The menu and the gameplay scene get the same text, so every move between them brings in
        // another copy of the service.
        const char* withService =
            R"({"objects": [{"name": "Service", "components": [{"type": "StandInService"}]}]})";
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // game reads it.
        std::ofstream(root_ / "assets/scenes/GameScene.json") << withService;
        std::ofstream(root_ / "assets/scenes/GamePlay.json") << withService;
    }
    void TearDown() override {
        // The game goes first, so that whatever it does with its data folder while closing happens
        // before the folder is deleted.
        app_.reset();
        eng::Log::ResetToDefaults();
        fs::remove_all(root_);
    }
    // The returned reference stays valid until TearDown or another call, since app_ owns the game.
    GameApp& App(bool gate = false) {
        GameOptions o;
        o.assetRoot = root_ / "assets";
        o.dataDir = root_ / "data";
        o.trackingGate = gate;
        app_ = std::make_unique<GameApp>(o);
        return *app_;
    }
    // Steps until the menu is active; returns the game time it took from the load's start.
    double SecondsUntilMenu(GameApp& app) {
        // Gives up after 1200 frames, so a load that never ends shows up as a failed expectation
        // and not as a hang.
        for (int i = 0; i < 60 * 20 && app.GetEngine().ActiveSceneName() != "GameScene"; ++i)
            app.Step();
        EXPECT_EQ(app.GetEngine().ActiveSceneName(), "GameScene");
        return app.GetEngine().GetTime().gameTime - splashStart_;
    }
    void BootToSplashStart(GameApp& app) {
        app.Boot();
        app.Step();  // the splash comes up at the end of this frame
        app.Step();  // its first frame starts the load
        splashStart_ = app.GetEngine().GetTime().gameTime;
    }

    fs::path root_;
    std::unique_ptr<GameApp> app_;
    double splashStart_ = 0;
};

TEST_F(StartupFlow, QuickLoadStillKeepsTheSplashForTwoSeconds) {
    GameApp& app = App();
    app.GetEngine().SetSimulatedLoadSeconds(0.3);
    BootToSplashStart(app);
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Splash");
    // The load needs only 0.3 s, so the two-second minimum decides. The tolerance is two and a
    // half frames, about 0.042 s, because a scene can only change on a frame.
    EXPECT_NEAR(SecondsUntilMenu(app), 2.0, 2.5 / 60);
}

TEST_F(StartupFlow, SlowLoadActivatesAsSoonAsItIsDone) {
    GameApp& app = App();
    app.GetEngine().SetSimulatedLoadSeconds(5.0);
    BootToSplashStart(app);
    // Here the load outlasts the minimum and decides alone; adding the two waits would give 7 s.
    EXPECT_NEAR(SecondsUntilMenu(app), 5.0, 2.5 / 60);
}

TEST_F(StartupFlow, NothingIsLoggedOnceTheSplashHasRun) {
    GameApp& app = App();
    eng::LogCapture logs;
    BootToSplashStart(app);
    eng::Log::Info("after the splash");
    EXPECT_FALSE(logs.Contains("after the splash"));
    EXPECT_FALSE(CustomSplish::Is_From_Splish);
}

TEST_F(StartupFlow, GateWaitsForAnAnswerAndLoadsTheSplashOnce) {
    GameApp& app = App(/*gate=*/true);
    int splashLoads = 0;
    // Set before Boot, so that no scene load goes uncounted.
    app.GetEngine().Events().sceneLoaded = [&](std::string_view s) {
        splashLoads += s == "Splash";
    };
    eng::LogCapture logs;
    app.Boot();
    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_EQ(app.GetEngine().ActiveSceneName(), "Gate") << "no answer, no splash";
    EXPECT_TRUE(logs.Contains("Current authorization status: NOT_DETERMINED"));
    app.GetEngine().Get<plat::TrackingAuthorization>().SetStatus(
        plat::TrackingAuthorization::Denied);
    // Half a second more gives a second splash load time to show up in the count.
    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_EQ(splashLoads, 1);
    EXPECT_TRUE(logs.Contains("DENIED Splash Loading"));
}

TEST_F(StartupFlow, ReturningToTheMenuMakesNoSecondService) {
    GameApp& app = App();
    BootToSplashStart(app);
    // Called for its stepping; the time it returns does not matter here.
    SecondsUntilMenu(app);
    StandInService* first = StandInService::Instance.Get();
    ASSERT_NE(first, nullptr);
    // Starting from the menu, these three loads bring three more copies of the service. Each load
    // gets two frames before the next one is asked for.
    for (const char* scene : {"GamePlay", "GameScene", "GamePlay"}) {
        app.GetEngine().LoadScene(std::string_view(scene));
        app.Step();
        app.Step();
    }
    int services = 0, facades = 0;
    for (eng::Component* c : app.GetEngine().AllComponents()) {
        services += dynamic_cast<StandInService*>(c) != nullptr;
        facades += dynamic_cast<AdsController*>(c) != nullptr;
    }
    EXPECT_EQ(services, 1);
    // One service is not enough: it must be the first one, or pointers taken earlier would no
    // longer lead to the live service.
    EXPECT_EQ(StandInService::Instance.Get(), first);
    EXPECT_EQ(facades, 1) << "the splash's ad facade is the only one";
    EXPECT_TRUE(AdsController::Instance && AdsController::Instance->GetObject().IsPersistent());
}

TEST_F(StartupFlow, PersistentRootSurvivesAndKeepsItsCanvasLast) {
    GameApp& app = App();
    BootToSplashStart(app);
    SecondsUntilMenu(app);
    eng::SceneObject* plugins = nullptr;
    for (eng::SceneObject* r : app.GetEngine().Roots()) {
        if (r->name == "PluginManager") plugins = r;
    }
    ASSERT_NE(plugins, nullptr);
    EXPECT_TRUE(plugins->IsPersistent());
    EXPECT_EQ(plugins->Child(plugins->ChildCount() - 1)->name, "Canvas_Plugin");
}

TEST_F(StartupFlow, StartUpDeletesTheKeyNamedByTheWeatherIndex) {
    GameApp& app = App();
    eng::Prefs& prefs = eng::PrefsOf(app.GetEngine());
    // The stored index is 3, so the key that start-up deletes is literally "3". The index itself
    // and the unrelated "level" must outlive the deletion.
    PlayerPref::Set_weather_sysetm(prefs, 3);
    prefs.SetInt("3", 42);
    prefs.SetInt("level", 4);
    BootToSplashStart(app);
    EXPECT_FALSE(prefs.HasKey("3"));
    EXPECT_EQ(prefs.GetInt("level"), 4);
    EXPECT_EQ(PlayerPref::Get_weather_sysetm(prefs), 3);
}

TEST(SavedProgress, FreshInstallationReadsEveryDefault) {
    const fs::path dir = fs::temp_directory_path() / ("bus-fresh-" + std::to_string(::getpid()));
    // The folder must not exist yet, since one saved key would hide a default.
    fs::remove_all(dir);
    {
        GameOptions o;
        o.dataDir = dir;
        GameApp app(o);
        eng::Prefs& prefs = eng::PrefsOf(app.GetEngine());
        EXPECT_EQ(PlayerPref::Weather_system, "Day");
        EXPECT_EQ(PlayerPref::Get_weather_sysetm(prefs), 0);
        EXPECT_EQ(prefs.GetInt("level"), 0);
        EXPECT_EQ(prefs.GetInt("Vehicle_no"), 0);
        EXPECT_EQ(prefs.GetInt("Points"), 0);
        // The 1 comes from the caller's fallback, as the key has never been written.
        EXPECT_EQ(prefs.GetInt("level1", 1), 1);
        EXPECT_EQ(prefs.GetString("DailyReward_LastClaimDate", ""), "");
        EXPECT_FALSE(prefs.HasKey("gad_has_consent_for_cookies"));
        // A weather change is seen at once in the same process, flushed or not.
        PlayerPref::Set_weather_sysetm(prefs, 4);
        EXPECT_EQ(PlayerPref::Get_weather_sysetm(prefs), 4);
        // ReadDurable looks at the file and not at memory, so it finds nothing until Quit has
        // written the store.
        EXPECT_FALSE(eng::Prefs::ReadDurable(app.PrefsFile(), "Day").has_value());
        app.Quit();
        EXPECT_TRUE(eng::Prefs::ReadDurable(app.PrefsFile(), "Day").has_value())
            << "a normal quit flushes";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
