/*
 * Works out where to draw an object by carrying it along with the blended pose of a body. DrawPose
 * picks the nearest body found by FindAbove and leaves the work to DrawPoseFollowing, which a
 * caller can use directly with a body of its own choice.
 */
#include "engine/render/draw_pose.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

bool DrawPoseFollowing(Engine& engine, const SceneObject& object, Rigidbody* body, Vec3& position,
                       Quat& rotation) {
    const Transform& t = object.transform;
    // Filled in before the early returns, so a false result still leaves a usable pose: the plain
    // transform.
    position = t.Position();
    rotation = t.Rotation();
    Physics* physics = engine.Find<Physics>();
    if (!body || !physics) return false;
    Vec3 bodyPos;
    Quat bodyRot;
    if (!physics->DrawPose(*body, engine.FixedStepFraction(), bodyPos, bodyRot)) return false;
    // The body's step from where it is to where it is drawn, applied to the object.
    const Transform& bt = body->GetTransform();
    // The turn is in world space, so it multiplies from the left. Without turning, a body at x =
    // 10 drawn at 9.8 moves an object at 12 to 9.8 + (12 - 10) = 11.8.
    const Quat turn = bodyRot * bt.Rotation().Inverse();
    position = bodyPos + turn * (position - bt.Position());
    rotation = turn * rotation;
    return true;
}

bool DrawPose(Engine& engine, const SceneObject& object, Vec3& position, Quat& rotation) {
    return DrawPoseFollowing(engine, object, object.FindAbove<Rigidbody>(), position, rotation);
}

}  // namespace eng
