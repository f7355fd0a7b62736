/*
 * Compares the object's position with the one stored a frame earlier and turns the ground speed
 * into a blend weight. That weight scales a sine wave, which sets the limbs' local rotations. The
 * starting position must be stored before the first step is measured.
 */
#include "engine/render/walker_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

void WalkerLook::OnFirstFrame() {
    last_ = GetObject().transform.Position();
}

void WalkerLook::OnLateFrame() {
    const float dt = GetObject().GetEngine().GetTime().deltaTime;
    const Vec3 now = GetObject().transform.Position();
    const Vec3 step = now - last_;
    last_ = now;
    // The new position is already stored, so movement during a zero-length frame is dropped, not
    // counted as speed later.
    if (!(dt > 0)) return;
    const float speed = std::sqrt(step.x * step.x + step.z * step.z) / dt;
    const bool walking = speed > 0.2f && speed < 20.f;  // not a teleport
    // Fades over a quarter second: at dt 0.05 the weight moves by 0.2.
    amount_ = std::clamp(amount_ + (walking ? dt : -dt) * 4.f, 0.f, 1.f);
    phase_ = std::fmod(phase_ + dt * stridesPerSecond * 2 * kPi, 2 * kPi);
    const float a = std::sin(phase_) * swing * amount_;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (auto* o = legs[i].Get())
            o->transform.SetLocalRotation(Quat::Euler(i % 2 ? -a : a, 0, 0));
    }
    for (std::size_t i = 0; i < arms.size(); ++i) {
        if (auto* o = arms[i].Get())
            o->transform.SetLocalRotation(Quat::Euler(i % 2 ? a : -a, 0, 0));
    }
}

}  // namespace eng
