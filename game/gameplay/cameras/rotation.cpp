/*
 * Orbits the camera around its target by turning yaw x and pitch y into a pose. Pointer events
 * only record positions and raise or drop isDrag; OnLateFrame reads that flag to choose between
 * drag input and the idle turn, then calls ApplyPose. The static flags are shared between Rotation
 * components, so a drag received by one also steers another in the same engine.
 */
#include "game/gameplay/cameras/rotation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/pointer_input.h"

namespace game {

using eng::Quat;
using eng::Vec3;

eng::PerEngine<bool> Rotation::isDrag{false};
eng::PerEngine<bool> Rotation::isMousePressed{false};
eng::PerEngine<eng::Ref<Rotation>> Rotation::instance;

namespace {
// Per-pixel turning rates of touch deltas and of the pointer axes.
constexpr float kTouchRate = 0.008f;
constexpr float kAxisRate = 0.02f;
constexpr double kReleaseTick = 0.02;
constexpr float kReleaseAfter = 0.01f;
}  // namespace

// With limits -20 and 80, 370 wraps to 10 and stays, while 100 is cut to 80.
float Rotation::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return eng::Clamp(angle, min, max);
}

void Rotation::OnCreated() {
    // The first component created keeps the slot; OnDestroyed clears it only for its holder.
    if (!instance) instance = this;
}

void Rotation::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void Rotation::OnFirstFrame() {
    isDrag = false;
    if (!target) {
        eng::Log::Error("Rotation: no target on " + GetObject().Path() + "; the camera stays put");
        return;
    }
    eng::Transform& t = GetTransform();
    t.LookAt(target->transform.Position());
    const Vec3 euler = t.EulerAngles();
    x = euler.y;
    // Euler angles read back in [0, 360); a camera looking up would otherwise clamp to the
    // lower limit's opposite end and flip over.
    y = eng::DeltaAngle(0.f, euler.x);
    // Keeps physics from turning a camera whose rotation is set here.
    if (auto* body = Get<eng::Rigidbody>()) body->freezeRotation = true;
    ApplyPose();
}

void Rotation::ApplyPose() {
    if (!target) return;
    rotation = Quat::Euler(y, x, 0);
    // The same rotation turns both the view and the offset, so the camera keeps facing the target.
    // At zero angles and distance 40 it sits 40 units behind on Z.
    position = rotation * Vec3{0, 0, -distance} + target->transform.Position();
    GetTransform().SetRotation(rotation);
    GetTransform().SetPosition(position);
}

bool Rotation::MultiTouch() const {
    return GetEngine().Get<eng::Device>().mobile &&
           GetEngine().Get<eng::PointerInput>().TouchCount() > 1;
}

void Rotation::OnFrame() {
    if (MultiTouch()) isDrag = false;
}

void Rotation::OnLateFrame() {
    if (!target) return;
    const eng::PointerInput& input = GetEngine().Get<eng::PointerInput>();
    if (isDrag && GetEngine().Get<eng::Device>().mobile) {
        const eng::Vec2 delta = input.GetTouch(0).delta;
        // The delta is already one frame's movement, so no deltaTime is applied: 10 pixels at
        // xSpeed 250 turn 20 degrees.
        x += delta.x * xSpeed * kTouchRate;
        y = ClampAngle(y - delta.y * ySpeed * kTouchRate, yMinLimit, yMaxLimit);
    } else if (isDrag) {
        x += input.AxisX() * xSpeed * kAxisRate;
        y = ClampAngle(y - input.AxisY() * ySpeed * kAxisRate, yMinLimit, yMaxLimit);
    } else {
        // With xSpeed 250 the idle turn is 5 times rotationSpeed in degrees per second.
        x += rotationSpeed * GetTime().deltaTime * xSpeed * kAxisRate;
        y = ClampAngle(y, yMinLimit, yMaxLimit);
    }
    ApplyPose();
}

void Rotation::OnPointerDown(const eng::PointerEvent& e) {
    if (MultiTouch()) isDrag = false;
    mouseDownPosition = e.position;
    isMousePressed = true;
}

void Rotation::OnDrag(const eng::PointerEvent& /*e*/) {
    if (MultiTouch()) isDrag = false;
    // A drag resumed before the release has run out must stop the routine, or it would clear
    // isDrag midway.
    if (releasing_) StopRoutine(release_);
    releasing_ = false;
    counter = 0;
    isDrag = true;
}

void Rotation::OnPointerUp(const eng::PointerEvent& e) {
    if (MultiTouch()) isDrag = false;
    isMousePressed = false;
    mouseUpPosition = e.position;
    xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
    // One short axis is enough: 120 pixels across but 3 up ends the drag here.
    if (xMouseMoved < kTapPixels || yMouseMoved < kTapPixels) {
        isDrag = false;
        return;
    }
    if (releasing_) StopRoutine(release_);
    releasing_ = true;
    release_ = StartRoutine(ReleaseCounter());
}

// Ends the drag shortly after a long release; it stops once it has, as nothing after that
// could change.
eng::Routine Rotation::ReleaseCounter() {
    for (;;) {
        co_await eng::WaitSeconds(kReleaseTick);
        // Adds the waking frame's deltaTime, not the tick: at 0.016 s the first wake ends the
        // drag, at 0.004 s the third.
        counter += GetTime().deltaTime;
        if (counter > kReleaseAfter) {
            isDrag = false;
            releasing_ = false;
            co_return;
        }
    }
}

}  // namespace game
