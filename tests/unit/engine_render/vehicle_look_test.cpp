/*
 * Checks that a vehicle's visible parts follow its simulation: wheels roll and steer, lamps follow
 * the controls, and a door leaf slides with its animator's state. The fixture builds the bus from
 * separate scene objects and hands them to a VehicleLook. Tests then set input, velocity or
 * animator state, step the engine and read the look and the transforms back.
 */
#include "engine/render/vehicle_look.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// A bus floating above nothing (no gravity), its model with a front and a rear wheel, a brake
// lamp, a reverse lamp and one door leaf that opens 0.5 m back.
class VehicleLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Get<Physics>().gravity = {};
        rb = &bus.Add<Rigidbody>();
        rb->useGravity = false;
        vc = &bus.Add<VehicleController>();
        door.Add<Animator>().states = {"Closed", "Open"};
        door.transform.SetParent(&bus.transform);
        model.transform.SetParent(&bus.transform);
        for (SceneObject* o : {&front, &rear, &brake, &reverse, &leaf})
            o->transform.SetParent(&model.transform);
        brake.Add<MeshRenderer>().color = {1, 0, 0, 1};
        reverse.Add<MeshRenderer>().color = {1, 1, 1, 1};
        // This is the closed position. The open offset is added to it, so the leaf is expected at
        // z = 4 - 0.5 = 3.5 when open and back at 4 when closed.
        leaf.transform.SetLocalPosition({1.3f, 1, 4});
        look = &model.Add<VehicleLook>();
        look->frontWheels = {&front};
        look->rearWheels = {&rear};
        look->brakeLamps = {&brake};
        look->reverseLamps = {&reverse};
        look->doors = {&leaf};
        look->doorOpenOffsets = {{0, 0, -0.5f}};
        look->door = &door;
        Seconds(0.1f);
    }
    void Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number loses none. 0.4 s gives 24 steps and 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Step(1.f / 60);
    }
    // Must stay above the references below: members are initialised in declaration order, and each
    // reference is bound to an object this engine creates.
    test_support::ServicedEngine engine;
    SceneObject& bus = engine.CreateObject("Bus");
    SceneObject& door = engine.CreateObject("Door");
    SceneObject& model = engine.CreateObject("Model");
    SceneObject& front = engine.CreateObject("Wheel_F");
    SceneObject& rear = engine.CreateObject("Wheel_R");
    SceneObject& brake = engine.CreateObject("Brake");
    SceneObject& reverse = engine.CreateObject("Reverse");
    SceneObject& leaf = engine.CreateObject("Leaf");
    Rigidbody* rb = nullptr;
    VehicleController* vc = nullptr;
    VehicleLook* look = nullptr;
};

TEST_F(VehicleLookTest, WheelsRollWithSpeedAndTheFrontOnesSteer) {
    vc->SetInput(0, 1, 0);  // full right lock, coasting
    rb->SetVelocity({0, 0, 5.5f});
    Seconds(0.25f);
    // The turn is compared between two samples. Adding 360 before the modulo keeps the difference
    // right if the angle wraps: from 300 to 83 is -217, which becomes 143.
    const float turned = look->WheelTurn();
    EXPECT_GT(turned, 0);
    Seconds(0.25f);
    // 5.5 m/s on 0.55 m wheels: 10 rad/s, about 143 degrees in a quarter second.
    EXPECT_NEAR(std::fmod(look->WheelTurn() - turned + 360.f, 360.f), 143, 25);
    EXPECT_GT(vc->SteerAngle(), 10);
    // The front wheels take their yaw from the controller's steering angle, while the rear ones
    // must stay straight although they roll too.
    EXPECT_NEAR(front.transform.LocalEulerAngles().y, vc->SteerAngle(), 0.5f);
    EXPECT_NEAR(rear.transform.LocalEulerAngles().y, 0, 0.01f);
    EXPECT_FALSE(look->BrakeLit());
    EXPECT_FALSE(look->ReverseLit());
}

TEST_F(VehicleLookTest, BrakeAndReverseLampsFollowTheDriveAndTheDoorFollowsItsAnimator) {
    vc->SetInput(0, 0, 1);
    Seconds(0.05f);
    EXPECT_TRUE(look->BrakeLit());
    EXPECT_GT(brake.Get<MeshRenderer>()->GetFloat("_EmissionIntensity"), 0);
    vc->SetInput(-1, 0, 0);
    // The bus is given backward speed as well, so negative throttle means driving in reverse and
    // not slowing a forward motion.
    rb->SetVelocity({0, 0, -3});
    Seconds(0.05f);
    EXPECT_TRUE(look->ReverseLit());
    EXPECT_FALSE(look->BrakeLit());  // backing up on the throttle is no braking
    EXPECT_LT(reverse.Get<MeshRenderer>()->color.r, 1.01f);

    door.Get<Animator>()->Play("Open");
    // After 0.4 s the leaf must be under way, neither shut nor fully open, so a door that jumps
    // between its ends fails here.
    Seconds(0.4f);
    EXPECT_GT(look->DoorOpening(), 0.3f);
    EXPECT_LT(look->DoorOpening(), 0.7f);
    Seconds(0.6f);
    // The exact comparison needs the opening to stop at 1 and not run past it in the remaining
    // time.
    EXPECT_EQ(look->DoorOpening(), 1);
    EXPECT_NEAR(leaf.transform.LocalPosition().z, 3.5f, 1e-4);
    door.Get<Animator>()->Play("Closed");
    Seconds(1.0f);
    // Closing must lead back to the starting position, so offsets may not add up over a cycle.
    EXPECT_NEAR(leaf.transform.LocalPosition().z, 4, 1e-4);
}

}  // namespace
}  // namespace eng
