/*
 * Checks rotations, transforms and angle helpers against values worked out by hand. Angles are in
 * degrees, and results are compared within a tolerance because they pass through floating-point
 * trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Compares rotated axes instead of the angles, since different angle triples can describe one
// rotation. Two axes are needed: forward alone would miss a roll about itself.
TEST(Math, EulerAnglesRoundTripInDegrees) {
    const Vec3 cases[] = {{0, 0, 0},     {0, 90, 0},   {30, 45, 0},
                          {10, 200, 30}, {350, 10, 5}, {0, 0, 90}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        ExpectNear(Quat::Euler(q.EulerAngles()) * Vec3::Forward(), q * Vec3::Forward());
        ExpectNear(Quat::Euler(q.EulerAngles()) * Vec3::Up(), q * Vec3::Up());
    }
    ExpectNear(Quat::Euler(0, 90, 0).EulerAngles(), {0, 90, 0});
    // Angles are read back in the positive range, so -90 returns as 270.
    ExpectNear(Quat::Euler(0, -90, 0).EulerAngles(), {0, 270, 0});
}

TEST(Math, AxesOfAYawedObject) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    o.transform.SetEulerAngles({0, 90, 0});
    ExpectNear(o.transform.Forward(), {1, 0, 0});
    ExpectNear(o.transform.Right(), {0, 0, -1});
    ExpectNear(o.transform.Up(), {0, 1, 0});
}

TEST(Math, LookAtAndRotateAboutOwnAxes) {
    Engine e;
    SceneObject& o = e.CreateObject("O");
    o.transform.SetPosition({0, 0, 0});
    o.transform.LookAt({0, 0, -10});
    ExpectNear(o.transform.Forward(), {0, 0, -1});
    o.transform.Rotate(Vec3{0, 90, 0});  // own up axis
    ExpectNear(o.transform.Forward(), {-1, 0, 0});
    o.transform.Rotate(Vec3{-90, 0, 0});  // pitch up about own right
    ExpectNear(o.transform.Forward(), {0, 1, 0});
}

// Yawing the parent by 90 turns the child's offset of 2 from +Z to +X, giving 5 + 2 = 7. Setting a
// world position works backwards: one unit above the parent lies on the yaw axis, so the local
// offset is (0, 1, 0).
TEST(Math, ChildFollowsParentPose) {
    Engine e;
    SceneObject& parent = e.CreateObject("P");
    SceneObject& child = e.CreateObject("C", &parent);
    child.transform.SetLocalPosition({0, 0, 2});
    parent.transform.SetPosition({5, 0, 0});
    parent.transform.SetEulerAngles({0, 90, 0});
    ExpectNear(child.transform.Position(), {7, 0, 0});
    child.transform.SetPosition({5, 1, 0});
    ExpectNear(child.transform.LocalPosition(), {0, 1, 0});
}

TEST(Math, SlerpAndLerpOfRotations) {
    const Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Angle(a, Slerp(a, b, 0.5f)), 45, 1e-2);
    EXPECT_NEAR(Angle(a, Lerp(a, b, 0.5f)), 45, 0.5);
    EXPECT_NEAR(Angle(a, Slerp(a, b, 2.f)), 90, 1e-2) << "t is clamped";
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 10)), 10, 1e-2);
}

// Differences take the short way round, with a sign. LerpAngle adds half of 20 to 350 and does not
// wrap the result to 0. MoveTowardsF stops at the target: 9 plus 3 gives 10, not 12.
TEST(Math, AngleHelpers) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(MoveTowardsF(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowardsF(9, 10, 3), 10);
}

}  // namespace
}  // namespace eng
