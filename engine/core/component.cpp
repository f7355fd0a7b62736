/*
 * Passes a component's requests on to the engine that runs its object. Nearly everything here goes
 * through object_, so the component must be attached first; SetEnabled tests for that itself.
 * Delayed calls sit in one list of the engine and are matched by owner and key.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace eng {

Transform& Component::GetTransform() const {
    return object_->transform;
}
const Time& Component::GetTime() const {
    return object_->GetEngine().GetTime();
}
Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the object is live only the flag changes; Engine::Activate reads it later.
    if (!object_ || !object_->live_ || destroyed_) return;
    Engine& e = GetEngine();
    if (on && object_->ActiveInHierarchy()) {
        e.EnableComponent(*this);
    } else if (!on) {
        // No test for an active object is needed, since DisableComponent returns when the
        // component is not in its enabled state.
        e.DisableComponent(*this);
    }
}

std::string_view Component::TypeName() const {
    const TypeInfo* info = Registry::Global().TypeOf(*this);
    return info ? std::string_view(info->name) : std::string_view();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().StopRoutine(handle);
}
void Component::StopAllRoutines() {
    GetEngine().StopRoutinesOf(*this);
}

void Component::CallLater(std::string_view key, double seconds, std::function<void()> fn) {
    Engine& e = GetEngine();
    // The due time is absolute game time: 2.5 seconds asked for at 10 falls due at 12.5.
    e.delayed_.push_back(
        {this, std::string(key), e.time_.gameTime + seconds, e.nextCallOrder_++, std::move(fn)});
}

void Component::CancelCalls(std::string_view key) {
    for (auto& d : GetEngine().delayed_) {
        // The entry stays in the list, so IsCallPending has to skip cancelled ones.
        if (d.owner == this && d.key == key) d.cancelled = true;
    }
}

bool Component::IsCallPending(std::string_view key) const {
    for (const auto& d : GetEngine().delayed_) {
        if (d.owner == this && d.key == key && !d.cancelled) return true;
    }
    return false;
}

}  // namespace eng
