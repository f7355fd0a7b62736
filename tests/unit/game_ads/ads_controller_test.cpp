/*
 * Drives the ads facade with no ad adapters attached, in an engine that has two empty scenes to
 * move between. The tests cover which copy owns the shared Instance across scene changes, what
 * callers hear when no network can serve them, and when the facade logs. The last one stops a
 * loading countdown early and checks that the game gets its clock and sound back. Object removal,
 * scene changes and the countdown need frames to take effect, so the tests step the engine by hand
 * before they look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ads_controller.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

class AdsControllerTest : public ::testing::Test {
  protected:
    // Objects made outside any scene count as persistent; give them a scene to belong to.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("ads_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        for (const char* name : {"One", "Two"})
            std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
        // The scene files must be on disk, and the root and build list set, before the first load
        // can find "One".
        engine.SetAssetRoot(dir);
        engine.SetBuildList({"One", "Two"});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // scene.
        ASSERT_TRUE(engine.LoadSceneNow("One"));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    AdsController& MakeFacade(const char* name = "Ads", eng::SceneObject* parent = nullptr) {
        return engine.CreateObject(name, parent).Add<AdsController>();
    }

    std::filesystem::path dir;
    test_support::PhoneEngine engine;
};

TEST_F(AdsControllerTest, FirstCopyWinsAndATopLevelFacadePersists) {
    AdsController& first = MakeFacade();
    EXPECT_EQ(AdsController::Instance.Get(), &first);
    EXPECT_TRUE(first.GetObject().IsPersistent());

    // The copy is made while the first facade is alive, so it must give way and take its object
    // with it. The scene change then shows that the first one survives because it is persistent.
    eng::SceneObject& second = engine.CreateObject("Ads2");
    second.Add<AdsController>();
    engine.LoadScene("Two");
    engine.Step(1.f / 60);
    EXPECT_EQ(AdsController::Instance.Get(), &first);
    EXPECT_EQ(engine.FindComponent<AdsController>(true), &first) << "the copy removed its object";
    // The same again inside the second scene, without a scene change that could have cleared the
    // copy away.
    engine.CreateObject("Ads3").Add<AdsController>();
    engine.Step(1.f / 60);
    EXPECT_EQ(engine.FindComponent<AdsController>(true), &first);
}

// Below a parent, the facade leaves persistence to that parent. Here the root isn't persistent, so
// the scene change destroys both, and Instance must read as empty and not point at a dead facade.
TEST_F(AdsControllerTest, FacadeBelowAParentDoesNotMarkItself) {
    eng::SceneObject& root = engine.CreateObject("Root");
    AdsController& ads = MakeFacade("Ads", &root);
    EXPECT_EQ(AdsController::Instance.Get(), &ads);
    EXPECT_FALSE(root.IsPersistent());
    engine.LoadScene("Two");
    engine.Step(1.f / 60);
    EXPECT_FALSE(AdsController::Instance) << "it went with its parent's scene";
}

TEST_F(AdsControllerTest, WithoutAdaptersNothingIsReadyAndNoRewardIsGranted) {
    AdsController& ads = MakeFacade();
    ads.DebugMode = true;
    // Both networks are listed, but neither has an adapter, so each show has to walk past them and
    // end at the "none available" message.
    ads.adPriority = {static_cast<int>(AdNetwork::Max), static_cast<int>(AdNetwork::AdMob)};
    eng::LogCapture log;
    int rewards = 0, failures = 0;

    ads.ShowRewardedAd_All(0, [&] { ++rewards; });
    ads.ShowRewardedAd_All(
        0, [&] { ++rewards; }, [&] { ++failures; });
    ads.ShowInterstitialAd_Loading_All(0);
    ads.HideAllBanners_Max();
    ads.ShowBannerAd_Max(0);
    ads.ShowBannerAd_Max(2);
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 0.f) << "the countdown holds the game";
    // 200 frames are about 3.3 s, just over the 3 s countdown. The countdown itself sets timeScale
    // to 0, so it has to count time that the scale doesn't stop.
    for (int i = 0; i < 200; ++i) engine.Step(1.f / 60);

    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failures, 1) << "only the two-callback form reports the failure";
    EXPECT_FALSE(ads.MaxRewardedReady(0) || ads.AdmobRewardedReady(0));
    EXPECT_FALSE(ads.MaxInterstitialReady(0) || ads.AdmobInterstitialReady(0));
    EXPECT_TRUE(log.Contains("###AdsController### No Rewarded Ad Available"));
    EXPECT_TRUE(log.Contains("###AdsController### No Ad Network is available"));
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.f) << "and lets it go after 3 s";
}

TEST_F(AdsControllerTest, LogsOnlyInDebugMode) {
    AdsController& ads = MakeFacade();
    eng::LogCapture log;
    ads.ShowRewardedAd_All(0, [] {});
    ads.ShowInterstitialAd_All(0);
    ads.ShowInterstitial_Max(0);
    // The second argument doesn't decide whether a line is written: true stays silent with
    // DebugMode off, and false is logged below with it on.
    ads.PrintStatus("hello", true);
    EXPECT_TRUE(log.Lines().empty());

    ads.DebugMode = true;
    ads.PrintStatus("hello", false);
    ads.ShowInterstitial_Max(0);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("###AdsController### hello"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("_maxMediation Script's Reference is not Added in AdsController"),
              std::string::npos);
}

TEST_F(AdsControllerTest, UnknownAndEmptyPriorityEntriesAreSkipped) {
    AdsController& ads = MakeFacade();
    ads.DebugMode = true;
    // Neither value names a network. The message comes once per call and not once per entry, so
    // this list and the empty one below give 2 lines together.
    ads.adPriority = {7, -1};
    eng::LogCapture log;
    ads.ShowInterstitialAd_All(0);
    ads.adPriority.clear();
    ads.ShowInterstitialAd_All(0);
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.find("No Ad Network is available") != std::string::npos;
    EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A loading countdown stopped half-way, by each way a routine can end early, gives the game
// back its clock and its sound.
TEST_F(AdsControllerTest, ACountdownStoppedHalfWayPutsTheClockAndTheSoundBack) {
    // The lambdas capture nothing and so convert to plain function pointers. Each name also serves
    // as the name of the facade's object in its round.
    const std::pair<const char*, void (*)(AdsController&)> stops[] = {
        {"stopped", [](AdsController& a) { a.StopAllRoutines(); }},
        {"switched off", [](AdsController& a) { a.GetObject().SwitchOn(false); }},
        {"destroyed", [](AdsController& a) { a.GetEngine().Destroy(a.GetObject()); }},
    };
    eng::Audio& audio = engine.Get<eng::Audio>();
    for (const auto& [how, stop] : stops) {
        SCOPED_TRACE(how);
        AdsController& ads = MakeFacade(how);
        // Makes the countdown silence the game as well as freeze it, so there are two things to
        // put back.
        ads.PuaseAudioListerner_Defualt = true;  // the countdown starts from the defaults
        ads.ShowInterstitialAd_Loading_All(0);
        for (int i = 0; i < 90; ++i) engine.Step(1.f / 60);
        ASSERT_FLOAT_EQ(engine.GetTime().timeScale, 0.f) << "1.5 s into a 3 s countdown";
        ASSERT_FLOAT_EQ(audio.volume, 0.f);
        stop(ads);
        engine.Step(1.f / 60);
        EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.f);
        EXPECT_FLOAT_EQ(audio.volume, 1.f);
        // The first two ways leave the facade alive. It would keep Instance, and the next round's
        // facade would be removed as a copy. In the third the object is already gone, so ads must
        // not be touched again.
        if (std::string_view(how) != "destroyed") engine.Destroy(ads.GetObject());
        engine.Step(1.f / 60);
    }
}

}  // namespace
}  // namespace game
