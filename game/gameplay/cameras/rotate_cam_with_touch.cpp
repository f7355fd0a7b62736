/*
 * Runs a chase camera in two steps per late frame. ChaseStep places and aims the rig from the
 * vehicle's pose and the current orbitRotation; OrbitStep then turns the orbitX and orbitY angles,
 * which drags change, into the orbitRotation that the next frame's ChaseStep uses. The reset calls
 * only set flags, which OrbitStep acts on later.
 */
#include "game/gameplay/cameras/rotate_cam_with_touch.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_handler.h"

namespace game {

using eng::Quat;
using eng::Vec3;

void RotateCamWithTouch::OnCreated() {
    thisCam = GetObject().FindBelow<eng::Camera>(true);
    eng::SceneObject* lensObject = thisCam ? &thisCam->GetObject() : nullptr;
    if (!lensObject) {
        eng::Log::Error("RotateCamWithTouch: no camera below " + GetObject().Path() +
                        "; the direction marker goes on the rig itself");
        // With no lens the marker is still created, on the rig, so Marker() has an object to
        // return.
        lensObject = &GetObject();
    }
    // A marker 10 units ahead of the lens, for whoever needs the view direction as a point.
    eng::SceneObject& marker = GetEngine().CreateObject("Camera Direction", lensObject);
    marker.transform.SetLocalPosition({0, 0, 10});
    marker.transform.SetLocalRotation(Quat::Identity());
    marker_ = &marker;

    // With the default speeds of 50 this starts the orbit at orbitX -25 and orbitY -15.
    OnDrag(-5.f, 3.f);
}

void RotateCamWithTouch::OnDrag(float x, float y) {
    orbitX += orbitXSpeed * x / 10.f;
    orbitY -= orbitYSpeed * y / 10.f;
    orbitResetTimer = 0;
}

void RotateCamWithTouch::OnDrag(const eng::PointerEvent& pointerData) {
    if (stopDragging) return;
    // Pixels are scaled to degrees: at speed 50 a 100 pixel drag turns the orbit by 5.
    orbitX += pointerData.delta.x * orbitXSpeed / 1000.f;
    orbitY -= pointerData.delta.y * orbitYSpeed / 1000.f;
    orbitResetTimer = kIdleSeconds;
    // A new drag cancels a swing-back in progress, which would otherwise pull against the finger.
    startChangingOrbit = false;
}

// Counts other than 0 and 1 change nothing.
void RotateCamWithTouch::ChangeFollowCamCustom(int count) {
    if (count == 1) {
        stopDragging = false;
        orbitReset = false;
        useOrbitInTPSCameraMode = true;
    } else if (count == 0) {
        stopDragging = true;
        orbitReset = true;
        resetOrbitExternally = true;
        useOrbitInTPSCameraMode = true;
    }
}

void RotateCamWithTouch::ResetOrbitFunNew() {
    // OrbitStep consumes the reset flag, so the orbit mode must be on for the request to take
    // effect.
    useOrbitInTPSCameraMode = true;
    resetOrbitExternally = true;
}

void RotateCamWithTouch::OnLateFrame() {
    const eng::SceneObject* car = playerCar.Get();
    // Without an active vehicle the rig holds its pose and the idle timer stands still too.
    if (!car || !car->IsOn()) return;
    const float dt = GetTime().deltaTime;
    ChaseStep(*car, dt);
    if (useOrbitInTPSCameraMode) OrbitStep(dt);
}

void RotateCamWithTouch::ChaseStep(const eng::SceneObject& car, float dt) {
    if (orbitReset && lastDirection != 1) {
        orbitX = 0;
        orbitY = 0;
    }
    lastDirection = 1;

    const Vec3 carPosition = car.transform.Position();
    const Quat carRotation = car.transform.Rotation();
    wantedRotation = carRotation;
    // Right after start-up the vehicle is still being placed: follow it rigidly.
    if (GetTime().gameTime > 1.0) {
        // The exponential makes the easing independent of frame rate: at damping 5 a 0.02 s frame
        // closes about 9.5% of the gap.
        currentRotation =
            eng::Lerp(currentRotation, wantedRotation, 1.f - std::exp(-dt * TPSRotationDamping));
    } else {
        currentRotation = wantedRotation;
    }

    eng::Transform& rig = GetTransform();
    // Only the rotation is eased; the position follows at once. For a vehicle at the origin facing
    // +Z, with no orbit, the defaults give (0, 2, -6).
    targetPosition = carPosition -
                     (currentRotation * orbitRotation) * Vec3::Forward() * TPSDistance +
                     Vec3::Up() * TPSHeight;
    rig.SetPosition(targetPosition);

    Vec3 lookAt = carPosition;
    if (!(TPSOffset == Vec3::Zero())) lookAt += carRotation * TPSOffset;
    rig.LookAt(lookAt);

    // Shifting after LookAt moves the view sideways or up without turning it back towards the
    // vehicle.
    rig.SetPosition(rig.Position() + rig.Right() * TPSOffsetX + rig.Up() * TPSOffsetY);
    // The sign flips before the clamp: a tilt angle of 20 with a maximum of 15 gives -15.
    const float tilt = eng::Clamp(-TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum);
    rig.Rotate(Vec3{TPSPitchAngle, 0, TPSYawAngle + tilt}, eng::Space::Self);

    collisionPos = eng::Lerp(collisionPos, Vec3::Zero(), eng::Clamp01(5.f * dt));
    if (dt != 0) collisionRot = eng::Lerp(collisionRot, Quat::Identity(), 5.f * dt);
    if (eng::SceneObject* p = pivot.Get()) {
        eng::Transform& t = p->transform;
        t.SetLocalPosition(eng::Lerp(t.LocalPosition(), collisionPos, eng::Clamp01(10.f * dt)));
        t.SetLocalRotation(eng::Lerp(t.LocalRotation(), collisionRot, 10.f * dt));
    }
}

void RotateCamWithTouch::OrbitStep(float dt) {
    orbitY = eng::Clamp(orbitY, minOrbitY, maxOrbitY);
    // One turn is taken off per frame, so 370 becomes 10, the same heading.
    if (orbitX < -360.f) orbitX += 360.f;
    if (orbitX > 360.f) orbitX -= 360.f;

    orbitRotation = eng::Lerp(orbitRotation, Quat::Euler(orbitY, orbitX, 0), orbitSmooth * dt);

    if (orbitX != oldOrbitX) {
        oldOrbitX = orbitX;
        orbitResetTimer = kIdleSeconds;
    }
    if (orbitY != oldOrbitY) {
        oldOrbitY = orbitY;
        orbitResetTimer = kIdleSeconds - dt;
    } else if (orbitResetTimer > 0) {
        orbitResetTimer -= dt;
    }

    if ((orbitResetTimer <= 0 && orbitReset) || resetOrbitExternally) {
        resetOrbitExternally = false;
        // This latch keeps the ease running: each eased step changes the angles, which restarts
        // the idle timer above.
        startChangingOrbit = true;
    } else if (!startChangingOrbit) {
        return;
    }

    orbitX = eng::LerpF(orbitX, 0, 2.f * dt);
    orbitY = eng::LerpF(orbitY, 0, 2.f * dt);
    // The ease never quite arrives: settle exactly once within a degree.
    if (orbitX >= -1.f && orbitX <= 1.f && orbitY >= -1.f && orbitY <= 1.f) {
        orbitX = 0;
        orbitY = 0;
        startChangingOrbit = false;
    }
}

}  // namespace game
