/*
 * Walks a passenger along a path and checks that reaching one chosen waypoint pays coins into the
 * stored "Points" and sets off the coin effect and sound. The fixture wires everything but leaves
 * the passenger off, so a test can choose waypomtnumber first. Walk then switches the passenger
 * on, starts the mover and runs two seconds of frames. The mover's onWaypointReached event links
 * the walk to the fare, which listens only while enabled.
 */
#include "game/gameplay/environment/waypoint_particles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <variant>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/render/particle_effect.h"
#include "game/gameplay/game_manager.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

constexpr float kStep = 1.f / 60.f;

// A passenger walking a four-point path past the bus's coin effect, with a scratch store.
class FareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name give each test its own store, so balances do not leak
        // between tests or parallel runs.
        store = std::filesystem::temp_directory_path() /
                ("fare-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(store);
        engine.Install(eng::Prefs::Open(store));

        // The manager is only a registry here: its object stays off so it never starts.
        eng::SceneObject& managerObject = engine.CreateObject("GameManager");
        managerObject.SwitchOn(false);
        GameManager& manager = managerObject.Add<GameManager>();
        // Shared by the whole process, so each test must point it at its own manager.
        GameManager::_Instance = &manager;
        eng::SceneObject& cash = engine.CreateObject("CashParticles");
        coins = &cash.Add<eng::ParticleEffect>();
        sound = &cash.Add<eng::SoundSource>();
        sound->loop = true;  // still playing when the walk is checked
        manager.CashParticles = &cash;

        eng::SceneObject& p = engine.CreateObject("BoardingPath");
        path = &p.Add<eng::PathContainer>();
        for (int i = 0; i < 4; ++i) {
            engine.CreateObject("P" + std::to_string(i), &p).transform.SetPosition({2.f * i, 0, 0});
        }
        passenger = &engine.CreateObject("Passenger");
        // Kept off while its components are added, so the fare is not enabled before the path and
        // waypoint number are set.
        passenger->SwitchOn(false);
        mover = &passenger->Add<eng::PathMover>();
        mover->SetPath(path);
        // The points lie at x = 0, 2, 4 and 6, a path short enough for the 120 frames of a walk to
        // finish it.
        mover->speed = 8;
        fare = &passenger->Add<WaypointParticles>();
    }
    void TearDown() override { std::filesystem::remove(store); }
    // Switching on comes before StartMove, so the fare is already listening when the first
    // waypoint is reported.
    void Walk() {
        passenger->SwitchOn(true);
        mover->StartMove();
        for (int i = 0; i < 120; ++i) engine.Step(kStep);
    }
    int Points() { return eng::PrefsOf(engine).GetInt("Points"); }

    std::filesystem::path store;
    test_support::PhoneEngine engine;
    eng::ParticleEffect* coins = nullptr;
    eng::SoundSource* sound = nullptr;
    eng::PathContainer* path = nullptr;
    eng::SceneObject* passenger = nullptr;
    eng::PathMover* mover = nullptr;
    WaypointParticles* fare = nullptr;
};

TEST_F(FareTest, PaysTenCoinsOnceAtItsWaypointWithEffectAndSound) {
    // Starting from 5 shows that the fare is added and not written over the balance: 5 + 10 = 15.
    eng::PrefsOf(engine).SetInt("Points", 5);
    fare->waypomtnumber = 2;
    Walk();
    EXPECT_FALSE(mover->Moving()) << "the walk ended";
    EXPECT_EQ(Points(), 15);
    EXPECT_EQ(coins->PlayCount(), 1u);
    EXPECT_TRUE(sound->IsPlaying());
    // The test sets none of these three references; the component finds them itself.
    EXPECT_EQ(fare->mover.Get(), mover);
    EXPECT_EQ(fare->particle.Get(), coins);
    EXPECT_EQ(fare->CoinsSound.Get(), sound);
    // Flushed at once: a crash right after the fare keeps it.
    const auto durable = eng::Prefs::ReadDurable(store, "Points");
    ASSERT_TRUE(durable.has_value());
    EXPECT_EQ(std::get<int>(*durable), 15);
}

TEST_F(FareTest, AFareOnAWalletAtTheLimitKeepsItThere) {
    // Only 3 below the limit, so adding 10 would overflow an int. The total must stop at the
    // maximum instead of wrapping to a negative balance.
    eng::PrefsOf(engine).SetInt("Points", std::numeric_limits<int>::max() - 3);
    fare->waypomtnumber = 2;
    Walk();
    EXPECT_EQ(Points(), std::numeric_limits<int>::max());
}

TEST_F(FareTest, AWalkThatNeverReachesTheWaypointPaysNothing) {
    // The four points have the indices 0 to 3, so 7 is never reported.
    fare->waypomtnumber = 7;
    Walk();
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(coins->PlayCount(), 0u);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(FareTest, SwitchedOffItStopsListening) {
    fare->waypomtnumber = 3;
    passenger->SwitchOn(true);
    // Enabled first and disabled after, so the test covers removing a listener and not just never
    // adding one.
    fare->SetEnabled(false);
    mover->StartMove();
    for (int i = 0; i < 120; ++i) engine.Step(kStep);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(mover->onWaypointReached.ListenerCount(), 0u);

    // A second walk pays 10 and leaves one listener. A listener left over from before would have
    // paid twice.
    fare->SetEnabled(true);  // and listens again, once
    mover->StartMove();
    for (int i = 0; i < 120; ++i) engine.Step(kStep);
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(mover->onWaypointReached.ListenerCount(), 1u);
}

TEST_F(FareTest, WithoutTheCoinEffectTheFareIsStillPaid) {
    eng::LogCapture log;
    // With no manager the effect cannot be found. That must cost only a log line, not the fare,
    // even at the very first waypoint.
    GameManager::_Instance = nullptr;
    fare->waypomtnumber = 0;
    Walk();
    EXPECT_EQ(Points(), 10);
    EXPECT_TRUE(log.Contains("no coin effect"));
}

TEST_F(FareTest, APassengerSwitchedOnBeforeTheManagerStartsStillShowsTheEffect) {
    // Kept aside so the same manager can come back after the passenger is switched on without one.
    // The effect then has to be looked up later than that moment.
    GameManager* manager = GameManager::_Instance.Get();
    GameManager::_Instance = nullptr;
    fare->waypomtnumber = 1;
    passenger->SwitchOn(true);  // enabled at scene load, before the manager's first frame
    GameManager::_Instance = manager;
    Walk();
    EXPECT_EQ(coins->PlayCount(), 1u);
    EXPECT_EQ(Points(), 10);
}

}  // namespace
}  // namespace game
