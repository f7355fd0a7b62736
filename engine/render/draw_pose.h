#pragma once
// DrawPose: where to draw an object this frame. Physics moves bodies in fixed steps, the
// window draws at its own rate; an object on (or under) a moving body is drawn blended
// between the body's last two step poses by the engine's FixedStepFraction, so motion is
// even at 30, 75 or 144 Hz. Everything else is drawn where its transform is.
//
//   eng::Vec3 p; eng::Quat q;
//   eng::DrawPose(engine, object, p, q);
#include "engine/core/math.h"

namespace eng {

class Engine;
class SceneObject;
class Rigidbody;

// The world pose of `object` to draw. True when a body's motion was blended.
bool DrawPose(Engine& engine, const SceneObject& object, Vec3& position, Quat& rotation);

// The same for an object that follows `body` without being under it (a chase camera).
bool DrawPoseFollowing(Engine& engine, const SceneObject& object, Rigidbody* body, Vec3& position,
                       Quat& rotation);

}  // namespace eng
