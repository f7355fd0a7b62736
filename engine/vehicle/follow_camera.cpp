/*
 * Eases with an exponential factor taken from the frame time, so the pace of the chase does not
 * depend on frame rate. A pending snap survives frames in which no vehicle is found, because
 * OnLateFrame returns before clearing it.
 */
#include "engine/vehicle/follow_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

void FollowCamera::SetTarget(VehicleController* vehicle) {
    target = vehicle;
    snap_ = true;
}

void FollowCamera::OnLateFrame() {
    VehicleController* v = target.Get();
    if (!v) v = VehicleController::ActivePlayer(GetEngine());
    if (!v) return;
    const Transform& vt = v->GetTransform();
    Vec3 back = vt.Forward();
    back.y = 0;
    // A vehicle pointing straight up or down has no heading left once flattened; world forward
    // stands in.
    back = back.SqrLength() > 1e-6f ? back.Normalized() : Vec3::Forward();
    const Vec3 desired = vt.Position() - back * distance + Vec3::Up() * height;
    Transform& t = GetTransform();
    const float dt = GetTime().deltaTime;
    if (snap_) {
        t.SetPosition(desired);
        snap_ = false;
    } else if (dt > 0) {
        // With followRate 5 and a 0.1 s frame the factor is 1 - exp(-0.5), about 0.39 of the
        // remaining gap.
        t.SetPosition(Lerp(t.Position(), desired, 1.f - std::exp(-std::max(followRate, 0.f) * dt)));
    }
    t.LookAt(vt.Position() + Vec3::Up() * lookHeight);
}

}  // namespace eng
