/*
 * Feeds trigger contacts to a bus controller and checks what they switch on or off, play, or
 * schedule for later. A test gets or makes a tagged trigger object, passes it to Enter, steps
 * simulated time with Seconds or Frames, then reads the scene. Delays are bracketed by one check
 * shortly before the due time and one shortly after, so the waits inside a test add up and
 * changing one shifts those behind it. The last test uses a bare engine instead of the fixture, to
 * show that absent managers end in log lines.
 */
#include <gtest/gtest.h>

#include "bus_stops_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/gameplay/bus_camera_two.h"
#include "game/gameplay/scend_cutscene_off.h"
#include "tests/support/test_engine.h"

namespace game::test {
namespace {

TEST_F(StopsTest, PickUpSnapsHoldsAndShowsTheStopCamera) {
    eng::SceneObject& stop = Trigger("PickPassanger");
    Enter(stop);
    EXPECT_FALSE(stop.IsOn()) << "a stop fires once per level";
    EXPECT_FALSE(LevelChild("Pissanger Pick Arrow")->IsOn());
    EXPECT_TRUE(LevelChild("Pissanger Drop Arrow 1")->IsOn());
    EXPECT_NEAR((bus->transform.Position() - kPickPose).Length(), 0, 1e-4);
    ExpectDrivingHidden();
    EXPECT_TRUE(controller->BusCamera->IsOn());
    ExpectHeld();
    EXPECT_TRUE(content->IsOn()) << "the level's content stays at the pick-up";
}

TEST_F(StopsTest, DoorOpensOnlyAfterOnePointSixSeconds) {
    Enter(Trigger("PickPassanger"));
    // The checks fall at 1.5 s and 1.7 s after the pick-up, on either side of the 1.6 s delay.
    Seconds(1.5);
    EXPECT_FALSE(Door("DoorOpen"));
    Seconds(0.2);
    EXPECT_TRUE(Door("DoorOpen"));
}

TEST_F(StopsTest, BoardingAnnouncementsRunTheirFullThirtyNineSeconds) {
    Enter(Trigger("PickPassanger"));
    // The bus may leave the stop early: the announcements go on.
    Seconds(1);
    gm->DragDown();
    struct Cue {
        double at;
        const char* sound;
    };
    double now = 1;
    for (const Cue c :
         {Cue{2, "OpenDoor"}, Cue{10, "Pessanger Sit"}, Cue{35, "Enjoy"}, Cue{39, "Yes Sir"}}) {
        // Waits until 0.1 s before the cue. For the first, now is 1, so the wait is 2 - 0.1 - 1 =
        // 0.9 s and the check falls at 1.9 s; 0.2 s later, at 2.1 s, the sound must play. The
        // second then waits 10 - 0.1 - 2.1 = 7.8 s. The cues must stay in ascending order, or this
        // wait turns negative.
        Seconds(c.at - 0.1 - now);
        EXPECT_FALSE(Playing(c.sound)) << c.sound << " before " << c.at;
        Seconds(0.2);
        EXPECT_TRUE(Playing(c.sound)) << c.sound << " at " << c.at;
        now = c.at + 0.1;
    }
}

TEST_F(StopsTest, DropOffSwitchesTheContentOffAndThanksThePassengers) {
    // The music has to be playing beforehand, or the later check that the drop-off stops it would
    // pass without proving anything.
    AudioManager::instance->Play("GamePlay");
    Enter(Trigger("PickPassanger"));
    Seconds(1);
    eng::SceneObject& stop = Trigger("DropPassanger");
    Enter(stop);
    EXPECT_FALSE(stop.IsOn());
    EXPECT_FALSE(Playing("GamePlay"));
    EXPECT_TRUE(Playing("THANKS"));
    EXPECT_FALSE(LevelChild("Pissanger Drop Arrow 1")->IsOn());
    EXPECT_FALSE(content->IsOn());
    EXPECT_NEAR((bus->transform.Position() - kDropPose).Length(), 0, 1e-4);
    ExpectHeld();
    ExpectDrivingHidden();
    EXPECT_TRUE(controller->BusCamera->IsOn());
    // No time is stepped between the contact and this check: the closing state must not be set at
    // the moment of arrival.
    EXPECT_FALSE(Door("DoorColsed"));
}

TEST_F(StopsTest, WalkEndsTellBoardingFromTheLevelEnd) {
    int boarded = 0, ended = 0;
    // The listeners hold references to the two local counters, so these events must not be raised
    // once the test body has returned.
    poses->Boarding_End.AddListener([&] { ++boarded; });
    poses->Level_End.AddListener([&] { ++ended; });
    Enter(Trigger("PickPassanger"));
    // The same call reports both kinds of arrival. Which event it raises depends on the stop
    // entered last: boarding after the pick-up, level end after the drop-off.
    poses->Passengers_Arrived();
    EXPECT_EQ(boarded, 1);
    EXPECT_EQ(ended, 0);
    Enter(Trigger("DropPassanger"));
    poses->Passengers_Arrived();
    poses->Passengers_Arrived();
    EXPECT_EQ(boarded, 1);
    EXPECT_EQ(ended, 1) << "the level ends once";
}

TEST_F(StopsTest, MidLevelCutSceneHidesTheBusAndItsEndHandsItBack) {
    Enter(Trigger("PickPassanger"));
    // Gives the bus a speed of 12, so that finding it at rest after the cutscene shows that the
    // velocity was cleared.
    body->SetVelocity({0, 0, 12});
    eng::SceneObject& start = Trigger("Cutscen2");
    Enter(start);
    EXPECT_FALSE(bus->IsOn());
    EXPECT_FALSE(start.IsOn());
    EXPECT_FALSE(LevelChild("Pissanger Drop Arrow 1")->IsOn());
    EXPECT_TRUE(cutscene->GetObject().IsOn());
    EXPECT_FALSE(content->IsOn());
    ExpectHeld();
    ExpectDrivingHidden();

    eng::SceneObject& target = Obj("Target");
    target.transform.SetPosition({0, 0, 120});
    auto& end = cutscene->GetObject().Add<Scend_Cutscene_Off>();
    end.Target = &target;
    // Called by hand, so the test does not depend on how long the cutscene runs. Target has to be
    // set first, because it gives the place where the bus reappears.
    end.Cutscene1();
    Frames(1);
    EXPECT_TRUE(bus->IsOn());
    // A simulated frame has run by now, hence a wider tolerance than the 1e-4 used for poses
    // checked right after a contact.
    EXPECT_NEAR((bus->transform.Position() - eng::Vec3{0, 0, 120}).Length(), 0, 0.05);
    EXPECT_NEAR(body->Velocity().Length(), 0, 1e-3) << "it comes back standing";
    EXPECT_FLOAT_EQ(body->drag, GameManager::kReleaseDrag);
    // The engine state is compared only when the fixture can report one.
    if (auto running = EngineRunning()) {
        EXPECT_TRUE(*running);
    }
    // The arrow moves on from 1 to 2: the first was switched off when the cutscene began.
    EXPECT_TRUE(LevelChild("Pissanger Drop Arrow 2")->IsOn());
    EXPECT_TRUE(gm->Follow_Camera->IsOn());
    EXPECT_TRUE(gm->Controls_Canvas->IsOn());
    EXPECT_FALSE(cutscene->GetObject().IsOn());
    for (const auto& p : gm->Passengers) {
        auto* animator = p->Get<eng::Animator>();
        EXPECT_TRUE(animator->GetBool("Walk"));
        EXPECT_TRUE(animator->GetBool("sit"));
    }
}

TEST_F(StopsTest, HidingTheBusForTheCutSceneCutsNeitherAnnouncementsNorWarningClearUp) {
    Enter(Trigger("PickPassanger"));
    Seconds(20);
    eng::SceneObject& sign = Obj("Sign");
    sign.tag = "slopdown";
    Enter(sign);
    Seconds(0.5);
    Enter(Trigger("Cutscen2"));
    // Stops the test here if the bus is still visible, since the rest is about timers that outlive
    // its hiding.
    ASSERT_FALSE(bus->IsOn());
    Seconds(1.2);  // 1.7 s after the warning
    EXPECT_FALSE(gm->SlopDownImag->IsOn()) << "no warning is left on screen";
    // The waits so far are 20 + 0.5 + 1.2 = 21.7 s after the pick-up. This one leads to 34.9 s,
    // the next to 35.1 s, and the final 4 s to 39.1 s, just past the last announcement.
    Seconds(35 - 21.7 - 0.1);
    EXPECT_FALSE(Playing("Enjoy"));
    Seconds(0.2);
    EXPECT_TRUE(Playing("Enjoy")) << "35 s after the pick-up, bus hidden or not";
    Seconds(4);
    EXPECT_TRUE(Playing("Yes Sir"));
}

TEST_F(StopsTest, CargoStopsOpenTheirCamerasAndPanels) {
    // Created switched off, so that the manager is already disabled when its object goes on. The
    // instance pointer is then assigned by hand instead of relying on the manager's own start-up.
    eng::SceneObject& gpObject = Obj("GP_Manager", nullptr, false);
    auto& gp = gpObject.Add<GP_Manager>();
    gp.SetEnabled(false);
    gpObject.SwitchOn(true);
    GP_Manager::_Instance = &gp;
    gp.Load_Supply_Panel = &Obj("Load_Supply_Panel", nullptr, false);
    gp.LoadDrop_Panel = &Obj("LoadDrop_Panel", nullptr, false);
    auto& cameraScript = controller->BusCamera_Two->Add<BusCamera_Two>();

    eng::SceneObject& pick = Trigger("6Cutscene");
    Enter(pick);
    EXPECT_FALSE(pick.IsOn());
    EXPECT_FLOAT_EQ(body->drag, GameManager::kHoldDrag);
    ExpectDrivingHidden();
    EXPECT_TRUE(controller->BusCamera_Two->IsOn());
    EXPECT_FALSE(gp.Load_Supply_Panel->IsOn()) << "the panel waits for the camera";
    cameraScript.Loading_Supply();
    EXPECT_TRUE(gp.Load_Supply_Panel->IsOn());

    eng::SceneObject& drop = Trigger("LoadDrop");
    Enter(drop);
    EXPECT_FALSE(drop.IsOn());
    EXPECT_TRUE(controller->BusCamera_Three->IsOn());
    ExpectDrivingHidden();
    // The drop-off shows camera three, yet its panel is opened by the script that sits on camera
    // two.
    cameraScript.Loading_Drop();
    EXPECT_TRUE(gp.LoadDrop_Panel->IsOn());
}

struct WarningCase {
    const char* tag;
    // A pointer to a member of GameManager, so one loop can check a different image field per row
    // through gm->*c.image.
    eng::Ref<eng::SceneObject> GameManager::*image;
    const char* sound;  // null: a silent warning
};

TEST_F(StopsTest, EachWarningShowsItsImageAndItsSound) {
    const WarningCase cases[] = {
        {"Left", &GameManager::TurnLeftImage, "Trun Left"},
        {"Trun Right", &GameManager::TurnRightImage, "Trun Right"},
        {"dangrousroads", &GameManager::DangrousRoadsImage, nullptr},
        {"slopdown", &GameManager::SlopDownImag, nullptr},
        {"slopup", &GameManager::SlopUpImage, nullptr},
        {"soonwe", &GameManager::SoonwewillImage, nullptr},
    };
    eng::SceneObject& sign = Obj("Sign");
    for (const WarningCase& c : cases) {
        sign.tag = c.tag;
        Enter(sign);
        EXPECT_TRUE(sign.IsOn()) << c.tag << ": warnings fire on every entry";
        EXPECT_TRUE((gm->*c.image)->IsOn()) << c.tag;
        if (c.sound) {
            EXPECT_TRUE(Playing(c.sound)) << c.tag;
        }
        // Outlasts the warning, so the image is gone before the same sign is reused with the next
        // tag.
        Seconds(1.7);
        EXPECT_FALSE((gm->*c.image)->IsOn()) << c.tag;
    }
}

TEST_F(StopsTest, TwoWarningsOneSecondApartHideTogetherAfterTheFirstsDelay) {
    eng::SceneObject& left = Obj("Left");
    left.tag = "Left";
    eng::SceneObject& slope = Obj("Slope");
    slope.tag = "slopup";
    Enter(left);
    Seconds(1);
    // Entering the second sign does not restart the delay. Its image appears at 1 s and is gone by
    // 1.7 s, after at most 0.7 s on screen, because the clear-up started by the first sign hides
    // both.
    Enter(slope);
    Seconds(0.5);
    EXPECT_TRUE(gm->TurnLeftImage->IsOn());
    EXPECT_TRUE(gm->SlopUpImage->IsOn());
    Seconds(0.2);  // 1.7 s after the first warning
    EXPECT_FALSE(gm->TurnLeftImage->IsOn());
    EXPECT_FALSE(gm->SlopUpImage->IsOn());
}

TEST_F(StopsTest, TerminalAnnouncesOnEveryEntry) {
    eng::SceneObject& terminal = Obj("Terminal");
    terminal.tag = "BusTerminal";
    Enter(terminal);
    EXPECT_TRUE(Playing("Reached Terminal"));
    Seconds(1);
    Enter(terminal);
    EXPECT_TRUE(Playing("Reached Terminal"));
    EXPECT_TRUE(terminal.IsOn());
}

// Adds walking pedestrians to the stop scene, for contacts that knock a person over instead of
// starting a stop.
class PedestrianTest : public StopsTest {
  protected:
    // Makes a walker that is already moving along z from 5 to 25. The tag, which also serves as
    // the object's name, decides the voice heard on a hit. No Rigidbody is added here: the hit has
    // to bring it.
    eng::SceneObject& Pedestrian(const char* tag) {
        eng::SceneObject& p = Obj(tag);
        p.tag = tag;
        p.transform.SetPosition({0, 0, 5});
        eng::SceneObject& path = Obj("Walk");
        Obj("A", &path).transform.SetPosition({0, 0, 5});
        Obj("B", &path).transform.SetPosition({0, 0, 25});
        auto& mover = p.Add<eng::PathMover>();
        mover.SetPath(&path.Add<eng::PathContainer>());
        mover.StartMove();
        p.Add<eng::Animator>();
        return p;
    }
};

TEST_F(PedestrianTest, HitPedestrianIsPushedAlongTheBusAndVanishesLater) {
    for (const auto& [tag, voice] :
         {std::pair{"Male", "People_Voice"}, std::pair{"Female", "Female_Voice"}}) {
        // The walker's path runs along z, so turning the bus to +x separates a push along the
        // bus's heading from the walker's own motion.
        bus->transform.SetEulerAngles({0, 90, 0});  // heading +x
        eng::SceneObject& p = Pedestrian(tag);
        Enter(p);
        auto* mover = p.Get<eng::PathMover>();
        EXPECT_FALSE(mover->Moving()) << tag;
        EXPECT_FALSE(mover->Enabled()) << tag;
        EXPECT_FALSE(p.Get<eng::Animator>()->Enabled()) << tag;
        EXPECT_TRUE(Playing(voice)) << tag;
        auto* pushed = p.Get<eng::Rigidbody>();
        ASSERT_NE(pushed, nullptr) << tag;
        Frames(2);
        const eng::Vec3 v = pushed->Velocity();
        EXPECT_GT(v.x, 1.f) << tag << ": pushed the way the bus drives";
        EXPECT_NEAR(v.z, 0, 1e-3) << tag;
        // Together with the two frames above, this check falls about 2.33 s after the hit and the
        // next at about 2.63 s; the pedestrian disappears in between.
        Seconds(2.3);
        EXPECT_TRUE(p.IsOn()) << tag;
        Seconds(0.3);
        EXPECT_FALSE(p.IsOn()) << tag;
    }
}

TEST_F(PedestrianTest, SecondContactAddsNoSecondBodyAndEachHitRemovesItsOwnPedestrian) {
    eng::SceneObject& first = Pedestrian("Male");
    eng::SceneObject& second = Pedestrian("Female");
    Enter(first);
    Seconds(1);
    // The repeated contact must not restart the removal. If it did, the first pedestrian would be
    // only 1.6 s into its delay at the next checks and still visible, as the second one is.
    Enter(first);
    Enter(second);
    std::vector<eng::Rigidbody*> bodies;
    first.GetAll(bodies);
    EXPECT_EQ(bodies.size(), 1u);
    Seconds(1.6);  // 2.6 s after the first hit, 1.6 s after the second
    EXPECT_FALSE(first.IsOn());
    EXPECT_TRUE(second.IsOn());
    Seconds(1);
    EXPECT_FALSE(second.IsOn());
}

TEST_F(StopsTest, RoofShowsOnlyInModeTwoLevels) {
    // The stored levels sit on both sides of the limits: 4 is just below the range with a roof, 5
    // and 9 are its ends, and 10 is just above.
    for (const auto& [stored, shown] :
         {std::pair{0, false}, {4, false}, {5, true}, {9, true}, {10, false}}) {
        Prefs().SetInt("level", stored);
        // Clears the static left by the previous controller, so the check below shows that the new
        // one registered itself.
        Bus_Controller::instance = nullptr;
        eng::SceneObject& other = Obj("Bus_" + std::to_string(stored), nullptr, false);
        auto& c = other.Add<Bus_Controller>();
        // The roof starts in the opposite of the expected state, so the check passes only if the
        // controller switched it. The object stays off until this reference is set.
        c.Bus_Roof = &Obj("Roof", &other, !shown);
        other.SwitchOn(true);
        Frames(1);
        EXPECT_EQ(c.Bus_Roof->IsOn(), shown) << stored;
        EXPECT_EQ(Bus_Controller::instance.Get(), &c);
    }
}

TEST(StopsWithoutScene, MissingManagersAreReportedNotFatal) {
    test_support::PhoneEngine engine;
    eng::LogCapture log;
    eng::SceneObject& bus = engine.CreateObject("Bus");
    auto& c = bus.Add<Bus_Controller>();
    eng::SceneObject& trigger = engine.CreateObject("Trigger");
    for (const char* tag : {"PickPassanger", "DropPassanger", "Cutscen2", "6Cutscene", "LoadDrop",
                            "Left", "BusTerminal", "Male"}) {
        trigger.tag = tag;
        // A stop may have switched the shared trigger off in an earlier round, so it goes back on
        // before the next contact.
        trigger.SwitchOn(true);
        c.OnTriggerEntered(trigger);
    }
    // 200 frames are about 3.3 s, enough for the door and pedestrian delays seen above to run out
    // without managers.
    for (int i = 0; i < 200; ++i) engine.Step(1.f / 60);
    // This camera script belongs to no scene object and there is no GP_Manager, so the call can
    // only report the gap.
    BusCamera_Two camera;
    camera.Loading_Supply();
    EXPECT_TRUE(log.Contains("[Stops] missing GameManager"));
    EXPECT_TRUE(log.Contains("missing GP_Manager"));
}

}  // namespace
}  // namespace game::test
