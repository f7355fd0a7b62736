/*
 * Dresses a vehicle from its simulation state: wheels, lamps and doors. The first frame caches
 * lamp meshes with their lit colours and the closed door positions, and must come before the late
 * frames that use them. Each late frame reads the VehicleController above the object, the scene's
 * ambient light and the door's Animator, then writes the results to transforms, mesh colours and
 * lights. Without a controller, speed and steering count as zero.
 */
#include "engine/render/vehicle_look.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {

constexpr const char* kEmission = "_EmissionIntensity";
// Below this ambient brightness the scene counts as night: headlamps on.
constexpr float kDarkAmbient = 0.25f;

}  // namespace

// Keeps each mesh with its colour at this moment as the lit one, so it must run before Show dims
// anything. Empty references and objects without a mesh are dropped.
void VehicleLook::Collect(const std::vector<Ref<SceneObject>>& from, std::vector<Lamp>& to) {
    to.clear();
    for (const auto& r : from) {
        if (auto* o = r.Get()) {
            if (auto* m = o->Get<MeshRenderer>()) to.push_back({m, m->color});
        }
    }
}

void VehicleLook::Show(std::vector<Lamp>& lamps, bool on) {
    for (Lamp& l : lamps) {
        // Off, a lamp keeps a dim tint of its glass.
        const float k = on ? 1.f : 0.3f;
        l.mesh->color = {l.lit.r * k, l.lit.g * k, l.lit.b * k, l.lit.a};
        l.mesh->SetFloat(kEmission, on ? 1.6f : 0.f);
    }
}

void VehicleLook::OnFirstFrame() {
    Collect(brakeLamps, brakeL_);
    Collect(reverseLamps, reverseL_);
    Collect(leftLamps, leftL_);
    Collect(rightLamps, rightL_);
    Collect(headLamps, headL_);
    doorClosed_.clear();
    for (const auto& d : doors) {
        // An empty reference still gets an entry, keeping indices in step with `doors`.
        doorClosed_.push_back(d.Get() ? d.Get()->transform.LocalPosition() : Vec3{});
    }
}

void VehicleLook::OnLateFrame() {
    Engine& engine = GetObject().GetEngine();
    const Time& time = engine.GetTime();
    const float dt = time.deltaTime;
    const VehicleController* vc = GetObject().FindAbove<VehicleController>();
    const float speed = vc ? vc->ForwardSpeed() : 0;
    const float steer = vc ? vc->SteerAngle() : 0;
    if (wheelRadius > 0) {
        // Distance over radius is the angle in radians: 5 m/s on a 0.5 m wheel for 0.02 s is 0.2
        // rad, about 11.5 degrees. The remainder keeps the angle small, so precision does not fade
        // on long drives.
        spin_ = std::fmod(spin_ + speed / wheelRadius * dt * kRadToDeg, 360.f);
    }
    for (const auto& w : frontWheels) {
        if (auto* o = w.Get()) o->transform.SetLocalRotation(Quat::Euler(spin_, steer, 0));
    }
    for (const auto& w : rearWheels) {
        if (auto* o = w.Get()) o->transform.SetLocalRotation(Quat::Euler(spin_, 0, 0));
    }

    const int indicator = vc ? vc->indicatorState : 0;
    const bool blinkOn =
        std::fmod(time.gameTime, static_cast<double>(kBlinkPeriod)) < kBlinkPeriod * 0.5;
    // Negative throttle while still rolling forward counts as braking; once the vehicle moves
    // backwards the reverse lamps take over.
    brake_ = vc && (vc->BrakeInput() > 0.05f || (vc->ThrottleInput() < -0.05f && speed > 0.3f));
    reverse_ = vc && speed < -0.3f;
    // State 1 is right, 2 is left and 3 is both. Blinking follows game time, so all vehicles flash
    // together.
    left_ = blinkOn && (indicator == 2 || indicator == 3);
    right_ = blinkOn && (indicator == 1 || indicator == 3);
    if (const RenderSettings* rs = engine.Find<RenderSettings>()) {
        const Color& a = rs->ambientLight;
        // Weighted brightness of the ambient colour. The RenderSettings defaults give about 0.226,
        // under 0.25, so headlamps are on.
        head_ = (0.3f * a.r + 0.59f * a.g + 0.11f * a.b) * rs->ambientIntensity < kDarkAmbient;
    } else {
        head_ = false;
    }
    Show(brakeL_, brake_);
    Show(reverseL_, reverse_);
    Show(leftL_, left_);
    Show(rightL_, right_);
    Show(headL_, head_);
    for (const auto& h : headLights) {
        if (auto* o = h.Get()) {
            if (auto* l = o->Get<Light>()) l->intensity = head_ ? headLightIntensity : 0.f;
        }
    }

    const Animator* anim = door.Get() ? door.Get()->Get<Animator>() : nullptr;
    const bool open = anim && anim->CurrentState() == "Open";
    const float rate = dt / kDoorSeconds;
    // Moves from the current fraction, so a door reversed halfway does not jump.
    door_ = open ? std::min(1.f, door_ + rate) : std::max(0.f, door_ - rate);
    // Eases in and out: a quarter of the way through, the door has moved only about 0.16 of its
    // offset.
    const float ease = door_ * door_ * (3 - 2 * door_);
    for (std::size_t i = 0; i < doors.size() && i < doorClosed_.size(); ++i) {
        SceneObject* d = doors[i].Get();
        if (!d) continue;
        const Vec3 off = i < doorOpenOffsets.size() ? doorOpenOffsets[i] : Vec3{};
        d->transform.SetLocalPosition(doorClosed_[i] + off * ease);
    }
}

}  // namespace eng
