/*
 * Runs small environment components in a real engine, frame by frame, and checks the transforms,
 * texture offsets and IK goals they leave behind. Each test builds its own engine and scene, so
 * nothing carries over between tests. Objects are wired first, then RunFrames or Step lets the
 * components act, and the results are read from the scene objects. Turns are mostly compared as an
 * angle within a tolerance, because many small float rotations do not add up exactly. The
 * EditorPath test instead writes a scene file and loads it, to check what the scene reader fills
 * in.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/environment/editor_path.h"
#include "game/gameplay/environment/look_at.h"
#include "game/gameplay/environment/material_movement.h"
#include "game/gameplay/environment/move_path_script.h"
#include "game/gameplay/environment/move_player_hands.h"
#include "game/gameplay/environment/offset_side_road.h"
#include "game/gameplay/environment/rotate_checkpoint.h"
#include "game/gameplay/environment/rotate_object.h"
#include "game/gameplay/environment/rotator.h"
#include "game/gameplay/environment/shadow.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using eng::Quat;
using eng::Vec3;

// Sixty of these steps make one second of game time, which the expected angles below rely on.
constexpr float kStep = 1.f / 60.f;

// Steps with the same fixed length each time, so a frame count converts directly to game time: 30
// frames are half a second.
void RunFrames(eng::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kStep);
}

// Angle in degrees between two rotations, for "turned by" checks.
float Between(Quat a, Quat b) {
    // An angle is a single number to hold against a tolerance, where comparing quaternions part by
    // part would be harder to judge.
    return eng::Angle(a, b);
}

// One combination of axis flags, with the single axis the prop is expected to turn about.
struct SpinCase {
    const char* name;
    bool x, y, z;
    Vec3 axis;  // zero: no turn
};
// Works for a component that has rotateX, rotateY and rotateZ. The speed is left alone, so the
// expected angle also depends on the component's default of 2.
template <class Spinner>
void ExpectSpin(const SpinCase& c) {
    test_support::PhoneEngine engine;
    eng::SceneObject& prop = engine.CreateObject("Prop");
    const Quat start = Quat::Euler(0, 0, 30);  // tilted, so own axes differ from the world's
    prop.transform.SetRotation(start);
    auto& s = prop.Add<Spinner>();
    s.rotateX = c.x;
    s.rotateY = c.y;
    s.rotateZ = c.z;
    RunFrames(engine, 10);  // 2 degrees a frame
    // Multiplying on the right turns about the prop's own axis; on the left it would be the
    // world's. Ten frames at 2 degrees give the 20. With no flag set, the start rotation must
    // survive.
    const Quat expected = c.axis == Vec3::Zero() ? start : start * Quat::AngleAxis(20, c.axis);
    EXPECT_LT(Between(prop.transform.Rotation(), expected), 0.01f);
}
class Spinners : public ::testing::TestWithParam<SpinCase> {};
// Both spinner types run against the same case, so they must agree on the axis choice and on the
// default speed.
TEST_P(Spinners, TurnAboutTheFirstChosenOwnAxisTwoDegreesAFrame) {
    ExpectSpin<RotateObject>(GetParam());
    ExpectSpin<RotateCheckpoint>(GetParam());
}
// The flags do not combine: XAndY expects a turn about Right alone and YAndZ about Up alone, so x
// goes before y and y before z. The lambda turns the case name into the test name, so names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flags, Spinners,
                         ::testing::Values(SpinCase{"None", false, false, false, {}},
                                           SpinCase{"X", true, false, false, Vec3::Right()},
                                           SpinCase{"XAndY", true, true, false, Vec3::Right()},
                                           SpinCase{"YAndZ", false, true, true, Vec3::Up()},
                                           SpinCase{"Z", false, false, true, Vec3::Forward()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first frame is measured apart from the following second, so a component that skipped or
// doubled its first turn would show up on its own.
TEST(RotatorTest, NinetyTurnsAQuarterTurnAboutItsOwnYPerSecondOfGameTime) {
    test_support::PhoneEngine engine;
    eng::SceneObject& prop = engine.CreateObject("Fan");
    const Quat start = Quat::Euler(30, 0, 0);
    prop.transform.SetRotation(start);
    prop.Add<Rotator>().Rotationspeed = 90;
    engine.Step(kStep);  // its first frame
    const Quat afterFirst = prop.transform.Rotation();
    RunFrames(engine, 60);
    // Sixty frames at 90 degrees a second give 90 degrees, counted from the rotation after the
    // first frame.
    EXPECT_LT(Between(prop.transform.Rotation(), afterFirst * Quat::AngleAxis(90, Vec3::Up())),
              0.01f);
    // The first frame alone must already turn the fan by 90 / 60 = 1.5 degrees.
    EXPECT_LT(Between(afterFirst, start * Quat::AngleAxis(1.5f, Vec3::Up())), 0.01f);

    engine.SetTimeScale(0);  // game time stands still, so does the fan
    const Quat frozen = prop.transform.Rotation();
    RunFrames(engine, 30);
    // Compared exactly, unlike the checks above: with no game time passing there is no rounding to
    // allow for.
    EXPECT_EQ(prop.transform.Rotation(), frozen);
}

// A prop at the origin and a three-point loop ahead of it on +x.
class MovePathTest : public ::testing::Test {
  protected:
    // The waypoints must exist as children of the path before they are collected. The mover's
    // speed is not set, and the first test relies on its default leaving the prop in place.
    void SetUp() override {
        eng::SceneObject& p = engine.CreateObject("Path");
        path = &p.Add<EditorPath>();
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject& w = engine.CreateObject("W" + std::to_string(i), &p);
            // Gives (10, 0, 10), (15, 0, 10) and (20, 0, 10), so the first waypoint lies at 45
            // degrees from a prop at the origin.
            w.transform.SetPosition({10.f + 5.f * i, 0, 10});
        }
        // Called by hand because these objects are built in code; a path loaded from a scene file
        // gets its list from the scene reader.
        path->CollectWaypoints();
        prop = &engine.CreateObject("Car");
        mover = &prop->Add<MovePathScript>();
        mover->PathFollow = path;
    }
    // Owns the objects the raw pointers below refer to, so they stay usable for the length of one
    // test.
    test_support::PhoneEngine engine;
    EditorPath* path = nullptr;
    eng::SceneObject* prop = nullptr;
    MovePathScript* mover = nullptr;
};

TEST_F(MovePathTest, SpeedZeroStaysAndOnlyTurnsTowardsTheFirstWaypoint) {
    // The direction from the origin to the first waypoint, a yaw of 45 degrees, so the prop starts
    // 45 degrees off.
    const Quat facing = Quat::LookRotation({10, 0, 10});
    const float before = Between(prop->transform.Rotation(), facing);
    RunFrames(engine, 10);
    EXPECT_EQ(prop->transform.Position(), Vec3::Zero());
    // After ten frames the angle must have shrunk but still be over half a degree, which rules out
    // both no turn and an instant one.
    const float part = Between(prop->transform.Rotation(), facing);
    EXPECT_LT(part, before);
    EXPECT_GT(part, 0.5f) << "eased, not snapped";
    RunFrames(engine, 300);
    EXPECT_EQ(prop->transform.Position(), Vec3::Zero());
    EXPECT_LT(Between(prop->transform.Rotation(), facing), 0.1f);
    // The prop stays about 14.1 units from the waypoint, well beyond the default reach distance of
    // 1, so the path must not advance.
    EXPECT_EQ(mover->currentWayPointID, 0);
}

// Counts laps by watching the waypoint index instead of the position, so it does not depend on the
// exact route between the points.
TEST_F(MovePathTest, WalksThePathAndLoopsBackToTheStart) {
    mover->speed = 30;
    prop->transform.SetPosition({10, 0, 10});  // on the first waypoint
    int lastId = 0, laps = 0;
    for (int i = 0; i < 240; ++i) {
        engine.Step(kStep);
        // The index only drops when the path wraps, as from 2 back to 0, so each drop is one lap.
        if (mover->currentWayPointID < lastId) ++laps;
        lastId = mover->currentWayPointID;
    }
    EXPECT_GE(laps, 2);
    EXPECT_GE(mover->currentWayPointID, 0);
    EXPECT_LT(mover->currentWayPointID, 3);
}

// Covers two ways of having nowhere to go: a path with no waypoints and no path at all. The speed
// is nonzero, so a prop that stays put does so because of the path.
TEST_F(MovePathTest, AnEmptyOrMissingPathLeavesThePropAlone) {
    path->path_objs.clear();
    mover->speed = 5;
    RunFrames(engine, 10);
    mover->PathFollow = nullptr;
    RunFrames(engine, 10);
    EXPECT_EQ(prop->transform.Position(), Vec3::Zero());
}

// A scene file read through the scene reader: the waypoints below the path, nested ones
// included, are collected in hierarchy order before anything is created.
TEST(EditorPathTest, TheSceneReaderCollectsTheWaypointsBelowThePath) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto root =
        std::filesystem::temp_directory_path() / ("editor-path-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine reads it. The path starts with a reference to "stale", which collecting has to
    // replace.
    std::ofstream(root / "scenes" / "Props.json") << R"({"objects": [
      {"name": "Path", "id": "path",
       "components": [{"type": "EditorPath", "fields": {"path_objs": [{"ref": "stale"}]}}],
       "children": [{"name": "A", "children": [{"name": "A1"}]}, {"name": "B"}]},
      {"name": "Stale", "id": "stale"},
      {"name": "Car", "components": [{"type": "MovePathScript",
        "fields": {"PathFollow": {"ref": "path"}, "speed": 2}}]},
      {"name": "Driver", "components": [{"type": "MovePlayerHands",
        "fields": {"shouldMoveHands": true, "Hands.leftHand": {"ref": "stale"}}}]}]})";
    test_support::PhoneEngine engine;
    engine.SetAssetRoot(root);
    engine.SetBuildList({"Props"});
    ASSERT_TRUE(engine.LoadSceneNow("Props")) << engine.LastSceneError();
    std::filesystem::remove_all(root);

    const EditorPath* path = engine.FindComponent<EditorPath>();
    ASSERT_NE(path, nullptr);
    std::vector<std::string> names;
    // An empty reference becomes "(none)", so it shows up in the comparison below instead of being
    // dereferenced.
    for (const auto& w : path->path_objs) names.push_back(w ? w->name : "(none)");
    // Parents come before their children and siblings keep their order: A, then A1 below it, then
    // B. "Stale" is gone, so the collected list replaces the one in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));
    // The file gives no rayColor, so this is the component's default.
    EXPECT_EQ(path->rayColor, (eng::Color{1, 1, 1, 1}));

    // The hand goals are reachable by scene data under their nested names.
    const MovePlayerHands* hands = engine.FindComponent<MovePlayerHands>();
    ASSERT_NE(hands, nullptr);
    ASSERT_TRUE(hands->Hands.leftHand);
    EXPECT_EQ(hands->Hands.leftHand->name, "Stale");
    // The file names only the left hand, so the right one must stay empty.
    EXPECT_FALSE(hands->Hands.rightHand);
}

// The first frame must detach the blob. From then on its pose comes from the target, not from the
// hierarchy.
TEST(ShadowTest, LeavesItsParentAndFollowsTheTargetsPositionAndHeadingOnly) {
    test_support::PhoneEngine engine;
    eng::SceneObject& bus = engine.CreateObject("Bus");
    eng::SceneObject& blob = engine.CreateObject("Shadow", &bus);
    blob.transform.SetLocalPosition({0, 0.1f, 0});
    auto& shadow = blob.Add<Shadow>();
    shadow.target = &bus;
    shadow.offset = 0.05f;
    engine.Step(kStep);
    EXPECT_EQ(blob.Parent(), nullptr);

    bus.transform.SetPosition({3, 1, -2});
    bus.transform.SetRotation(Quat::Euler(20, 45, 0));  // nose down on a slope
    engine.Step(kStep);
    // The height is the target's 1 plus the offset 0.05. The local height of 0.1 from before the
    // detaching no longer counts.
    const Vec3 p = blob.transform.Position();
    EXPECT_NEAR(p.x, 3.f, 1e-5f);
    EXPECT_NEAR(p.y, 1.05f, 1e-5f);
    EXPECT_NEAR(p.z, -2.f, 1e-5f);
    // Of the bus's pitch of 20 and yaw of 45, only the yaw reaches the shadow, so it stays level.
    EXPECT_LT(Between(blob.transform.Rotation(), Quat::Euler(0, 45, 0)), 0.01f);
}

TEST(LookAtTest, FacesTheActivePlayerVehicle) {
    test_support::PhoneEngine engine;
    eng::SceneObject& bus = engine.CreateObject("Bus");
    // Without this the bus would start to fall during the step.
    bus.Add<eng::Rigidbody>().useGravity = false;
    eng::VehicleController& vehicle = bus.Add<eng::VehicleController>();
    eng::VehicleController::SetActivePlayer(engine, &vehicle);
    bus.transform.SetPosition({10, 0, 0});
    eng::SceneObject& sign = engine.CreateObject("Sign");
    auto& look = sign.Add<LookAt>();
    engine.Step(kStep);
    // The test never sets the target, so the component has to find the active player's object
    // within its first frame.
    EXPECT_EQ(look.target.Get(), &bus);
    // The bus is straight along +x from the sign, so the sign's forward vector must be close to
    // (1, 0, 0).
    EXPECT_GT(sign.transform.Forward().x, 0.99f);
}

TEST(LookAtTest, WithoutAPlayerVehicleItStaysPut) {
    test_support::PhoneEngine engine;
    eng::SceneObject& sign = engine.CreateObject("Sign");
    sign.Add<LookAt>();
    RunFrames(engine, 3);
    // Exactly the starting rotation, since with no vehicle there is nothing to turn towards.
    EXPECT_EQ(sign.transform.Rotation(), Quat::Identity());
}

TEST(ScrollingTextures, OffsetRunsWithGameTimeAtEachSpeed) {
    test_support::PhoneEngine engine;
    eng::SceneObject& road = engine.CreateObject("Road");
    auto& roadRenderer = road.Add<eng::MeshRenderer>();
    road.Add<offset_side_road>();
    eng::SceneObject& belt = engine.CreateObject("Belt");
    auto& beltRenderer = belt.Add<eng::MeshRenderer>();
    belt.Add<Material_Movement>().Speed = 3;
    engine.CreateObject("Bare").Add<Material_Movement>();  // no renderer: no harm
    RunFrames(engine, 30);
    // The expected offsets come from the engine's own clock, so they hold whatever total the steps
    // add up to. The road uses its default speed of 0.5 and the belt the 3 set above.
    const float t = static_cast<float>(engine.GetTime().gameTime);
    EXPECT_NEAR(roadRenderer.textureOffset.x, t * 0.5f, 1e-5f);
    EXPECT_EQ(roadRenderer.textureOffset.y, 0.f);
    EXPECT_NEAR(beltRenderer.textureOffset.x, t * 3.f, 1e-5f);
}

// The markers sit at different places and the left one is tilted, so swapped hands or a dropped
// rotation would not match.
TEST(MovePlayerHandsTest, PinsBothHandsToTheWheelMarkersInTheIKPass) {
    test_support::PhoneEngine engine;
    eng::SceneObject& driver = engine.CreateObject("Driver");
    auto& animator = driver.Add<eng::Animator>();
    auto& hands = driver.Add<MovePlayerHands>();
    eng::SceneObject& left = engine.CreateObject("Left");
    left.transform.SetPosition({-0.3f, 1, 0.5f});
    left.transform.SetRotation(Quat::Euler(0, 0, 20));
    eng::SceneObject& right = engine.CreateObject("Right");
    right.transform.SetPosition({0.3f, 1, 0.5f});
    hands.Hands.leftHand = &left;
    hands.Hands.rightHand = &right;

    RunFrames(engine, 2);
    // The animator is never assigned by the test; the component finds the one on its own object.
    EXPECT_EQ(hands.myAnimator.Get(), &animator);
    EXPECT_EQ(animator.GetIKPositionWeight(eng::IKGoal::LeftHand), 0.f) << "off until asked";

    hands.shouldMoveHands = true;
    // One frame is enough to go from weight 0 to 1, so the hands are pinned at once and not
    // blended in.
    RunFrames(engine, 1);
    EXPECT_EQ(animator.GetIKPositionWeight(eng::IKGoal::LeftHand), 1.f);
    EXPECT_EQ(animator.GetIKPositionWeight(eng::IKGoal::RightHand), 1.f);
    // Compared exactly, because the goals are the markers' poses taken over without smoothing.
    EXPECT_EQ(animator.GetIKPosition(eng::IKGoal::LeftHand), left.transform.Position());
    EXPECT_EQ(animator.GetIKPosition(eng::IKGoal::RightHand), right.transform.Position());
    EXPECT_EQ(animator.GetIKRotation(eng::IKGoal::LeftHand), left.transform.Rotation());
}

}  // namespace
}  // namespace game
