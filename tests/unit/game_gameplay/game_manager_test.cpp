/*
 * Builds a ten-level scene around one GameManager and checks how it starts the stored level, hands
 * the bus to the player, moves passengers, and handles skies, indicators, sounds and ad requests.
 * Build wires the scene while the manager's object is still off; Begin then stores level and
 * weather, switches the object on and runs a frame, so Build has to come first. Timed routines are
 * checked shortly before and after they are due. The seed test stands apart and creates a new
 * engine for each run, so that only the seed can differ.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/game_manager.h"
#include "gp_fixture.h"
#include "tests/support/test_engine.h"

namespace game::test {
namespace {

// Levels 0-9, one bus, two passengers per level, six skies: what the manager reads.
class LevelSetupTest : public GameplayTest {
  protected:
    // Fills in the references while the manager is switched off, so it starts only in Begin and
    // finds a complete scene. Passing 0 passengers leaves the group in place but empty.
    GameManager& Build(int passengers = 2) {
        eng::SceneObject& root = Obj("GameManager", nullptr, false);
        gm = &root.Add<GameManager>();
        // Camera, controls, kill button and bus start off, while the reward panel and the skip
        // button start on. Each is the opposite of what a hand-over check looks for, so a check
        // cannot pass on the initial state.
        followCamera = &Obj("FollowCamera", nullptr, false);
        followCamera->Add<eng::FollowCamera>();
        gm->Follow_Camera = followCamera;
        gm->Controls_Canvas = &Obj("Controls", nullptr, false);
        gm->Kill_BTN = &Obj("Kill", nullptr, false);
        gm->RewardPanel = &Obj("RewardPanel");
        gm->Skip = &Obj("Skip").Add<eng::Button>();

        bus = &Obj("Bus", nullptr, false);
        body = &bus->Add<eng::Rigidbody>();
        bus->Add<eng::VehicleController>();
        gm->Buses = {bus};
        eng::SceneObject& path = Obj("BoardingPath");
        path.Add<eng::PathContainer>();
        for (int w = 0; w < 2; ++w)
            Obj("W" + std::to_string(w), &path).transform.SetPosition({0, 0, w * 2.f});
        gm->Paths = {&path};

        for (int i = 0; i < 10; ++i) {
            eng::SceneObject& level = Obj("Level" + std::to_string(i));
            // The five parts come first, which puts Passengers at child index 5 and the arrow at
            // index 6.
            for (int c = 0; c < 5; ++c) Obj("Part" + std::to_string(c), &level);
            eng::SceneObject& group = Obj("Passengers", &level);
            for (int p = 0; p < passengers; ++p) {
                eng::SceneObject& walker = Obj("P" + std::to_string(p), &group);
                walker.Add<eng::PathMover>();
                walker.Add<eng::Animator>();
            }
            Obj("Pissanger Pick Arrow", &level, false);
            gm->Levels.emplace_back(&level);
            eng::SceneObject& start = Obj("Start" + std::to_string(i));
            // The x coordinate equals the level index, so the position of the bus tells which
            // starting point was used: level 3 puts it at x = 3.
            start.transform.SetPosition({static_cast<float>(i), 0, 5});
            gm->Starting_point.emplace_back(&start);
            eng::SceneObject& intro = Obj("Intro" + std::to_string(i), nullptr, false);
            // The intro lasts 2 s. The tests that wait 2.1 s for it, or skip it well before its
            // end, depend on this value.
            intro.Add<eng::Timeline>().duration = 2;
            gm->Playables.emplace_back(intro.Get<eng::Timeline>());
        }
        for (int s = 0; s < 6; ++s) gm->WeatherSky.emplace_back(&Obj("Sky" + std::to_string(s)));
        return *gm;
    }
    void Begin(int level, int weather = 0) {
        // Both values must be stored before the object is switched on, because the manager picks
        // its level and sky as it starts.
        Prefs().SetInt("level", level);
        Prefs().SetInt("Day", weather);
        gm->GetObject().SwitchOn(true);
        Frames(1);
    }
    // One digit per sky in list order, so "001000" means that only index 2 is lit. Comparing the
    // whole string also catches a second sky left on.
    std::string Skies() const {
        std::string s;
        for (auto& sky : gm->WeatherSky) s += sky->IsOn() ? '1' : '0';
        return s;
    }

    // These stay null until Build has run. The engine creates the objects; the fixture only points
    // at them.
    GameManager* gm = nullptr;
    eng::SceneObject* followCamera = nullptr;
    eng::SceneObject* bus = nullptr;
    eng::Rigidbody* body = nullptr;
};

TEST_F(LevelSetupTest, IntroLevelHandsOverWhenItsTimelineEnds) {
    Build();
    Begin(3);
    EXPECT_EQ(GameManager::_Instance.Get(), gm);
    EXPECT_EQ(gm->Level_Number, 3);
    EXPECT_TRUE(gm->Levels[3]->IsOn());
    EXPECT_FALSE(gm->Levels[2]->IsOn());
    EXPECT_EQ(gm->Vehicle_Selected.Get(), bus);
    EXPECT_TRUE(bus->IsOn());
    EXPECT_FLOAT_EQ(bus->transform.Position().x, 3.f);
    // Stops here on a wrong count, because the next line indexes the list.
    ASSERT_EQ(gm->Passengers.size(), 2u);
    EXPECT_EQ(gm->Passengers[0]->Get<eng::PathMover>()->path.Get(),
              gm->Paths[0]->Get<eng::PathContainer>());
    EXPECT_EQ(followCamera->Get<eng::FollowCamera>()->target.Get(),
              bus->Get<eng::VehicleController>());
    EXPECT_TRUE(gm->ActivePlayable->Playing());
    EXPECT_FALSE(gm->Controls_Canvas->IsOn());
    EXPECT_FALSE(followCamera->IsOn());

    // Runs 0.1 s past the end of the 2 s intro, so the hand-over has taken place.
    Seconds(2.1);
    EXPECT_FALSE(gm->ActivePlayable->GetObject().IsOn());
    EXPECT_TRUE(followCamera->IsOn());
    EXPECT_TRUE(gm->Levels[3]->FindChild("Pissanger Pick Arrow")->IsOn());
    EXPECT_TRUE(gm->Kill_BTN->IsOn());
    // The hand-over shows the kill button but not the driving controls; those appear after
    // boarding, as BoardingEndHandsTheBusBack checks.
    EXPECT_FALSE(gm->Controls_Canvas->IsOn());
    EXPECT_FALSE(gm->Skip->GetObject().IsOn());
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);
}

TEST_F(LevelSetupTest, LaterLevelStartsDrivingWithoutIntro) {
    Build();
    Begin(7);
    // After one frame, level 7 is already in the state that level 3 reaches only when its timeline
    // ends.
    EXPECT_TRUE(followCamera->IsOn());
    EXPECT_TRUE(gm->Kill_BTN->IsOn());
    EXPECT_FALSE(gm->Controls_Canvas->IsOn());
    EXPECT_FALSE(gm->Skip->GetObject().IsOn());
    EXPECT_FALSE(gm->ActivePlayable->GetObject().IsOn());
}

TEST_F(LevelSetupTest, SkipHandsOverAfterAShortPause) {
    Build();
    Begin(0);
    gm->CutScen_OFF();
    // The skip takes effect between 0.2 s and 0.4 s. The intro would run for 2 s, so the hand-over
    // seen here cannot come from its normal end.
    Seconds(0.2);
    EXPECT_TRUE(gm->RewardPanel->IsOn());
    Seconds(0.2);
    EXPECT_FALSE(gm->RewardPanel->IsOn());
    EXPECT_FALSE(gm->ActivePlayable->GetObject().IsOn());
    EXPECT_TRUE(followCamera->IsOn());
    EXPECT_TRUE(gm->Kill_BTN->IsOn());
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);
}

TEST_F(LevelSetupTest, StoredIndexOutsideTheListsFallsBackToTheFirst) {
    Build();
    // Capturing has to begin before Begin, since the messages are logged while the manager starts.
    eng::LogCapture log;
    Prefs().SetInt("Vehicle_no", 4);
    // Ten levels allow 0 to 9 and one bus allows only 0, so level 42 and bus 4 are both out of
    // range, and both fall back to index 0.
    Begin(42);
    EXPECT_EQ(gm->Level_Number, 0);
    EXPECT_EQ(gm->Bus_Number, 0);
    EXPECT_TRUE(gm->Levels[0]->IsOn());
    EXPECT_TRUE(log.Contains("no level 42"));
    EXPECT_TRUE(log.Contains("no bus 4"));
    EXPECT_EQ(Prefs().GetInt("level"), 42) << "the store is not rewritten";
}

TEST_F(LevelSetupTest, WeatherSkies) {
    Build();
    Begin(7, 2);
    EXPECT_EQ(Skies(), "001000");
    gm->FogWeather();
    EXPECT_EQ(Skies(), "000001");
    EXPECT_EQ(Prefs().GetInt("Day"), 2) << "the named weathers leave the store alone";
    // Unlike FogWeather, DaySky also stores the chosen index.
    gm->DaySky(4);
    EXPECT_EQ(Skies(), "000010");
    EXPECT_EQ(Prefs().GetInt("Day"), 4);
    gm->Weather_selection();
    EXPECT_EQ(Skies(), "000000");
    // With six skies the valid indices are 0 to 5: 6 is the first one past the end, -1 lies below
    // the start and 99 far beyond. An invalid sky lights nothing, whereas an invalid level falls
    // back to the first.
    for (int stored : {6, -1, 99}) {
        Prefs().SetInt("Day", stored);
        gm->WeatherSystemControl();
        gm->User_select_Weather();
        EXPECT_EQ(Skies(), "000000") << stored;
    }
    gm->Weather_selection2();  // rewarded, and there is no ad facade: nothing happens
    EXPECT_EQ(Skies(), "000000");
}

TEST_F(LevelSetupTest, IndicatorsToggle) {
    Build();
    Begin(7);
    auto* v = bus->Get<eng::VehicleController>();
    // Makes this bus the active player vehicle before the indicator buttons are used.
    eng::VehicleController::SetActivePlayer(engine, v);
    gm->leftindictor();
    EXPECT_EQ(v->indicatorState, 2);
    gm->leftindictor();
    EXPECT_EQ(v->indicatorState, 0);
    // Here 2 means left, 1 right and 0 off. The same button twice switches off, but the opposite
    // one changes sides directly: left gives 2, right gives 1, right again gives 0.
    gm->leftindictor();
    gm->rightindictor();
    EXPECT_EQ(v->indicatorState, 1);
    gm->rightindictor();
    EXPECT_EQ(v->indicatorState, 0);
}

TEST_F(LevelSetupTest, HitSoundIsOneOfTheFirstFour) {
    Build();
    auto& source = Obj("HitSource").Add<eng::SoundSource>();
    gm->CarHitSound = &source;
    // Two clips more than may be played, so a choice over the whole list would show up as hit4 or
    // hit5.
    for (int i = 0; i < 6; ++i) {
        auto& clip = Obj("Clip" + std::to_string(i)).Add<eng::SoundClip>();
        clip.clipName = "hit" + std::to_string(i);
        gm->hitsound.emplace_back(&clip);
    }
    Begin(7);
    std::set<std::string> played;
    // If the four clips are equally likely, the chance that one of them never comes up in 200
    // draws is about 4 in 10^25, so the exact comparison below is stable.
    for (int i = 0; i < 200; ++i) {
        gm->PlayHitSound();
        EXPECT_TRUE(source.IsPlaying());
        played.insert(source.clip);
    }
    EXPECT_EQ(played, (std::set<std::string>{"hit0", "hit1", "hit2", "hit3"}));
}

// The hit sounds a fresh manager plays under a run seed.
std::string HitSounds(std::uint64_t seed) {
    // A new engine per call keeps random state from carrying over, and the seed is set before the
    // manager exists.
    test_support::PhoneEngine engine;
    engine.SetSeed(seed);
    auto& gm = engine.CreateObject("GameManager").Add<GameManager>();
    auto& source = engine.CreateObject("HitSource").Add<eng::SoundSource>();
    gm.CarHitSound = &source;
    for (int i = 0; i < 4; ++i) {
        auto& clip = engine.CreateObject("Clip").Add<eng::SoundClip>();
        clip.clipName = std::to_string(i);
        gm.hitsound.emplace_back(&clip);
    }
    std::string played;
    // Gives a string of 40 digits, one per draw. With four equally likely clips, two unrelated
    // sequences match by chance once in 4^40, so different strings can be expected from different
    // seeds.
    for (int i = 0; i < 40; ++i) {
        gm.PlayHitSound();
        played += source.clip;
    }
    return played;
}

TEST(HitSoundSeed, TheRunSeedDecidesTheHitSounds) {
    EXPECT_EQ(HitSounds(1), HitSounds(1));
    EXPECT_NE(HitSounds(1), HitSounds(2));
    // The largest 64-bit value is a valid seed too and gives a sequence of its own.
    EXPECT_NE(HitSounds(2), HitSounds(std::numeric_limits<std::uint64_t>::max()));
}

TEST_F(LevelSetupTest, MusicSwitchesPauseAllSound) {
    Build();
    Begin(7);
    gm->MusicOnFun();
    // The flag belongs to the engine's audio service, so it silences more than music: MusicOnFun
    // sets it and MusicOffFun clears it.
    EXPECT_TRUE(engine.Get<eng::Audio>().paused);
    gm->MusicOffFun();
    EXPECT_FALSE(engine.Get<eng::Audio>().paused);
}

TEST_F(LevelSetupTest, PassengersBoardOneByOneThenTheBusIsReleased) {
    Build(2);
    Begin(7);
    // Holds the bus by hand, since the routine is started directly and not by a pick-up stop that
    // would do so.
    body->drag = GameManager::kHoldDrag;
    gm->StartRoutine(gm->Passengers_MoveToBus());
    auto* first = gm->Passengers[0]->Get<eng::Animator>();
    auto* second = gm->Passengers[1]->Get<eng::Animator>();
    // The checks fall at 6.4, 6.6, 8.1, 12.8 and 13.1 s. They place the first passenger's start
    // between 6.4 and 6.6 s, while the second is still waiting.
    Seconds(6.4);
    EXPECT_FALSE(first->GetBool("Walk"));
    Seconds(0.2);
    EXPECT_TRUE(first->GetBool("Walk"));
    EXPECT_FALSE(second->GetBool("Walk"));
    Seconds(1.5);
    EXPECT_TRUE(second->GetBool("Walk"));
    Seconds(4.7);  // 12.8 s: last one started at 8 s, release at 13 s
    EXPECT_FLOAT_EQ(body->drag, GameManager::kHoldDrag);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);
}

TEST_F(LevelSetupTest, EmptyPassengerGroupStillReleasesTheBus) {
    Build(0);
    Begin(7);
    body->drag = GameManager::kHoldDrag;
    gm->StartRoutine(gm->Passengers_MoveToBus());
    // With nobody to wait for, the release comes between 9.9 s and 10.1 s instead of 13 s.
    Seconds(9.9);
    EXPECT_FLOAT_EQ(body->drag, GameManager::kHoldDrag);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);

    // The boarding routine has released the bus, so it is held again; otherwise the drop-off check
    // would pass at once.
    body->drag = GameManager::kHoldDrag;
    gm->StartRoutine(gm->Passengers_DropToBus());
    Seconds(2.1);
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);
}

TEST_F(LevelSetupTest, PassengersWalkOutBackwards) {
    Build(2);
    Begin(7);
    gm->StartRoutine(gm->Passengers_DropToBus());
    auto* mover = gm->Passengers[0]->Get<eng::PathMover>();
    auto* animator = gm->Passengers[0]->Get<eng::Animator>();
    // Set after the routine has been started, so that finding it false at 3.1 s shows that the
    // routine cleared it.
    animator->SetBool("sit", true);
    Seconds(2.1);
    // At 2.1 s the path is already reversed but the walk has not begun; by 3.1 s the passenger
    // walks and no longer sits.
    EXPECT_TRUE(mover->reverse);
    EXPECT_FALSE(mover->moveToPath);
    EXPECT_FALSE(animator->GetBool("Walk"));
    Seconds(1);
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("sit"));
}

TEST_F(LevelSetupTest, BoardingEndHandsTheBusBack) {
    Build();
    Begin(7);
    auto* v = bus->Get<eng::VehicleController>();
    // Engine, drag, controls and camera are all put in the opposite of their final state, so the
    // checks below see real changes.
    v->engineRunning = false;
    body->drag = GameManager::kHoldDrag;
    gm->Controls_Canvas->SwitchOn(false);
    followCamera->SwitchOn(false);
    gm->Passanger_Sit();
    // The hand-over is delayed: the engine is still off after 0.1 s and on after 0.2 s.
    Seconds(0.1);
    EXPECT_FALSE(v->engineRunning);
    Seconds(0.1);
    EXPECT_TRUE(v->engineRunning);
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);
    EXPECT_TRUE(gm->Controls_Canvas->IsOn());
    EXPECT_TRUE(followCamera->IsOn());
}

// The level's facade calls: the level start and Engine_Start hide the banners and show
// banner 0; the skip and weather rewards ask for rewarded unit 0 and act only in the reward.
TEST_F(LevelSetupTest, FacadeCallsOfTheLevelStartSkipAndWeather) {
    Build();
    // The facade has to exist before Begin, or the requests made at level start would not be
    // recorded.
    auto& ads = Obj("Ads").Add<AdsController>();
    std::vector<std::string> requests;
    ads.requestObserver = [&](std::string_view r) { requests.emplace_back(r); };
    Begin(0);
    const std::vector<std::string> start = {"HideAllBanners_Max", "ShowBannerAd_Max 0"};
    EXPECT_EQ(requests, start);
    requests.clear();
    gm->Engine_Start();
    EXPECT_EQ(requests, start);

    requests.clear();
    gm->SkipRewardShow();
    gm->Weather_selection4();
    gm->wetherads();
    EXPECT_EQ(requests, (std::vector<std::string>{"ShowRewardedAd_All 0", "ShowRewardedAd_All 0",
                                                  "ShowRewardedAd_All 0"}));
    // Longer than the pause of a granted skip, which closes the reward panel within 0.4 s. A panel
    // still on shows that the request alone skipped nothing.
    Seconds(0.5);
    EXPECT_TRUE(gm->RewardPanel->IsOn()) << "no ad was ready: the skip is not granted";
    EXPECT_TRUE(gm->ActivePlayable->Playing());
    EXPECT_EQ(Skies(), "100000");
}

}  // namespace
}  // namespace game::test
