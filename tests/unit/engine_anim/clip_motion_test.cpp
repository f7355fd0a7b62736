#include "engine/anim/clip_motion.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_player.h"
#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// A garage bus: "in" drives it from the back of the stage to its centre in 1 s, "out" drives
// it off the front and then out of sight; "idle" has no keys.
class ClipMotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player = &bus.Add<AnimationPlayer>();
        player->AddClip("in", 1.0f);
        player->AddClip("out", 0.5f);
        player->AddClip("idle", 1.0f);
        motion = &bus.Add<ClipMotion>();
        motion->keyClips = {"in", "in", "out", "out", "out"};
        motion->keyTimes = {0, 1, 0, 0.45f, 0.5f};
        motion->keyPositions = {{0, 0, -30}, {0, 0, 0}, {0, 0, 0}, {0, 0, 24}, {0, -60, 0}};
        motion->keyRotations = {{0, 0, 0}, {0, 90, 0}, {}, {}, {}};
        bus.transform.SetLocalPosition({0, -60, 0});
        engine.Step(kDt);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) engine.Step(kDt);
    }
    static constexpr float kDt = 1.f / 60;
    test_support::ServicedEngine engine;
    SceneObject& bus = engine.CreateObject("Bus_2");
    AnimationPlayer* player = nullptr;
    ClipMotion* motion = nullptr;
};

TEST_F(ClipMotionTest, InDrivesOntoTheStageAndHoldsThereOutLeavesOutOfSight) {
    EXPECT_EQ(bus.transform.LocalPosition().y, -60);  // nothing played: where the scene put it
    player->Play("in");
    Seconds(0.5f);
    const Vec3 half = bus.transform.LocalPosition();
    EXPECT_GT(half.z, -30);
    EXPECT_LT(half.z, 0);
    EXPECT_EQ(half.y, 0);
    Seconds(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(bus.transform.LocalPosition().z, 0, 1e-4);
    EXPECT_NEAR(bus.transform.LocalEulerAngles().y, 90, 1e-2);
    Seconds(1.0f);  // held at the clip's end
    EXPECT_NEAR(bus.transform.LocalPosition().z, 0, 1e-4);

    player->Play("out");
    Seconds(0.3f);
    EXPECT_GT(bus.transform.LocalPosition().z, 2);
    Seconds(0.5f);
    EXPECT_EQ(bus.transform.LocalPosition().y, -60);
    player->Play("idle");  // a clip without keys leaves the pose alone
    Seconds(0.3f);
    EXPECT_EQ(bus.transform.LocalPosition().y, -60);
}

TEST_F(ClipMotionTest, SampleOfKeysBeforeTheFirstAndUnknownClips) {
    Vec3 p, e;
    EXPECT_FALSE(motion->Sample("idle", 0.2f, p, e));
    ASSERT_TRUE(motion->Sample("in", -1, p, e));
    EXPECT_EQ(p.z, -30);
    ASSERT_TRUE(motion->Sample("in", 5, p, e));
    EXPECT_EQ(p.z, 0);
    // Lists of unequal length: the keys all lists have; missing rotations are zero.
    motion->keyRotations.clear();
    motion->keyPositions.pop_back();
    ASSERT_TRUE(motion->Sample("out", 0.5f, p, e));
    EXPECT_EQ(p.z, 24);
    EXPECT_EQ(e.y, 0);
}

}  // namespace
}  // namespace eng
