#include "engine/render/draw_pose.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// A body gliding along +z at 12 m/s with nothing to slow it, and a child mesh 2 m above it.
class DrawPoseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Get<Physics>().gravity = {};
        body.transform.SetPosition({0, 0, 0});
        rb = &body.Add<Rigidbody>();
        rb->useGravity = false;
        rb->angularDrag = 0;
        rb->SetVelocity({0, 0, 12});
        child.transform.SetParent(&body.transform);
        child.transform.SetLocalPosition({0, 2, 0});
        engine.Step(1.f / 60);  // the body joins the world
    }
    test_support::ServicedEngine engine;
    SceneObject& body = engine.CreateObject("Bus");
    SceneObject& child = engine.CreateObject("Roof");
    Rigidbody* rb = nullptr;
};

TEST_F(DrawPoseTest, ConstantSpeedIsDrawnEvenlySpacedAtRefreshRatesOffTheStep) {
    for (const float hz : {30.f, 50.f, 75.f, 144.f}) {
        std::vector<float> drawn, raw;
        for (int f = 0; f < 40; ++f) {
            engine.Step(1.f / hz);
            Vec3 p;
            Quat q;
            DrawPose(engine, child, p, q);
            drawn.push_back(p.z);
            raw.push_back(child.transform.Position().z);
            EXPECT_NEAR(p.y, 2, 1e-4) << hz;
        }
        const float step = 12 / hz;
        float rawSpread = 0;
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i] - drawn[i - 1], step, 2e-3f) << hz << " Hz, frame " << i;
            rawSpread = std::max(rawSpread, std::abs((raw[i] - raw[i - 1]) - step));
        }
        // The fixed steps alone jump unevenly (75 Hz: 0 or 1 step a frame): that is the judder.
        if (hz == 75.f || hz == 144.f) {
            EXPECT_GT(rawSpread, step * 0.2f) << hz;
        }
    }
}

TEST_F(DrawPoseTest, TeleportedAndKinematicBodiesAreDrawnWhereTheyAre) {
    engine.Step(1.f / 75);
    body.transform.SetPosition({5, 0, 100});  // code put it there between steps
    Vec3 p;
    Quat q;
    EXPECT_FALSE(DrawPose(engine, child, p, q));
    EXPECT_NEAR(p.z, 100, 1e-4);
    EXPECT_NEAR(p.x, 5, 1e-4);
    engine.Step(1.f / 60);
    engine.Step(1.f / 150);
    EXPECT_TRUE(DrawPose(engine, child, p, q));
    EXPECT_GT(p.z, 100);  // blends from the teleported pose, never from before it
    rb->isKinematic = true;
    engine.Step(1.f / 75);
    EXPECT_FALSE(DrawPose(engine, child, p, q));
    EXPECT_EQ(p.z, child.transform.Position().z);
    SceneObject& loose = engine.CreateObject("Sign");
    loose.transform.SetPosition({1, 2, 3});
    EXPECT_FALSE(DrawPose(engine, loose, p, q));
    EXPECT_EQ(p.x, 1);
}

}  // namespace
}  // namespace eng
