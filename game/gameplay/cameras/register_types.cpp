// The component types of this module, with their scene-editor fields and bound operations.
#include "game/gameplay/cameras/register_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_input.h"
#include "game/gameplay/cameras/camera_drag.h"
#include "game/gameplay/cameras/camera_orbit.h"
#include "game/gameplay/cameras/euler_field.h"
#include "game/gameplay/cameras/rotate_cam_with_touch.h"
#include "game/gameplay/cameras/rotation.h"

namespace game {

namespace {

// Each type has its own overload of Describe, told apart by the TypeBuilder argument.
void Describe([[maybe_unused]] eng::TypeBuilder<CameraDrag>& r) {
    BUS_FIELD(r, cam);
}

void Describe([[maybe_unused]] eng::TypeBuilder<CAmeraOrbit>& r) {
    BUS_FIELD(r, mouseSensitivity);
    BUS_FIELD(r, rotationy);
    BUS_FIELD(r, rotationx);
}

// Plain members go through BUS_FIELD. The four quaternions go through EulerField instead, because
// scene files give rotations as three angles in degrees.
void Describe(eng::TypeBuilder<RotateCamWithTouch>& r) {
    using C = RotateCamWithTouch;
    BUS_FIELD(r, playerCar);
    BUS_FIELD(r, thisCam);
    BUS_FIELD(r, pivot);
    BUS_FIELD(r, useOrbitInTPSCameraMode);
    BUS_FIELD(r, targetPosition);
    BUS_FIELD(r, lastDirection);
    BUS_FIELD(r, TPSDistance);
    BUS_FIELD(r, TPSHeight);
    BUS_FIELD(r, TPSRotationDamping);
    BUS_FIELD(r, TPSTiltMaximum);
    BUS_FIELD(r, TPSTiltAngle);
    BUS_FIELD(r, TPSYawAngle);
    BUS_FIELD(r, TPSPitchAngle);
    BUS_FIELD(r, TPSOffsetX);
    BUS_FIELD(r, TPSOffsetY);
    BUS_FIELD(r, TPSOffset);
    BUS_FIELD(r, collisionPos);
    // Writing (0, 90, 0) stores a quarter turn of yaw as a quaternion. Any other kind of value is
    // refused with false and leaves the member as it was. Both accessors dereference the
    // component, so they need an existing object of this type.
    r.AddField(EulerField("collisionRot", &C::collisionRot));
    r.AddField(EulerField("orbitRotation", &C::orbitRotation));
    BUS_FIELD(r, orbitX);
    BUS_FIELD(r, orbitY);
    BUS_FIELD(r, minOrbitY);
    BUS_FIELD(r, maxOrbitY);
    BUS_FIELD(r, orbitXSpeed);
    BUS_FIELD(r, orbitYSpeed);
    BUS_FIELD(r, orbitSmooth);
    BUS_FIELD(r, orbitReset);
    BUS_FIELD(r, orbitResetTimer);
    BUS_FIELD(r, oldOrbitX);
    BUS_FIELD(r, oldOrbitY);
    // The string is the lookup key and is separate from the member pointer, so renaming the member
    // does not rename the field. Angles read back are worked out from the quaternion and may be an
    // equivalent set, not the numbers written.
    r.AddField(EulerField("currentRotation", &C::currentRotation));
    r.AddField(EulerField("wantedRotation", &C::wantedRotation));
    BUS_FIELD(r, stopDragging);
    BUS_FIELD(r, resetOrbitExternally);
    BUS_FIELD(r, startChangingOrbit);
    // These are bound by name alone. OnDrag has two overloads, so its binding below spells out the
    // signature to choose one.
    BUS_METHOD(r, ChangeFollowCamCustom);
    BUS_METHOD(r, ResetOrbitFunNew);
    BUS_METHOD(r, ResetOnVehicleSectionfun);
    // The programmatic nudge; the pointer overload is reached by the input system.
    r.Method("OnDrag", static_cast<void (C::*)(float, float)>(&C::OnDrag));
}

void Describe(eng::TypeBuilder<Rotation>& r) {
    BUS_FIELD(r, target);
    BUS_FIELD(r, distance);
    BUS_FIELD(r, xSpeed);
    BUS_FIELD(r, ySpeed);
    BUS_FIELD(r, yMinLimit);
    BUS_FIELD(r, yMaxLimit);
    BUS_FIELD(r, rotationSpeed);
    BUS_FIELD(r, x);
    BUS_FIELD(r, y);
    BUS_FIELD(r, position);
    r.AddField(EulerField("rotation", &Rotation::rotation));
    // This and the next flag belong to the class, not to an object: a value written for one
    // Rotation holds for all of them.
    BUS_STATIC_FIELD(r, isDrag);
    BUS_STATIC_FIELD(r, isMousePressed);
    BUS_FIELD(r, counter);
    BUS_FIELD(r, mouseUpPosition);
    BUS_FIELD(r, mouseDownPosition);
    BUS_FIELD(r, xMouseMoved);
    BUS_FIELD(r, yMouseMoved);
}

}  // namespace

// The registry can find these types only after this has run. A new component of this module needs
// a Describe overload above and a line here.
void RegisterCameraTypes(eng::Registry& registry) {
    BUS_TYPE(registry, CameraDrag);
    BUS_TYPE(registry, CAmeraOrbit);
    BUS_TYPE(registry, RotateCamWithTouch);
    BUS_TYPE(registry, Rotation);
}

}  // namespace game
