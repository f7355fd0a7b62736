/*
 * Connects a component to its engine: enable changes go to the engine itself, routines and delayed
 * calls to its scheduler. The scheduling calls other than StartRoutine need an attached component,
 * since they go straight through engine_.
 */
#include "engine/core/objects/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"

namespace eng {

Transform& Component::GetTransform() const {
    return object_->transform;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the object is live, or after destruction, only the flag changes.
    if (!object_ || !object_->live_ || destroyed_) return;
    Engine& e = GetEngine();
    // Switching on while the object is not on in the tree only stores the flag; switching off is
    // passed on regardless.
    if (on && object_->IsOnInTree()) {
        e.EnableComponent(*this);
    } else if (!on) {
        e.DisableComponent(*this);
    }
}

std::string_view Component::TypeName() const {
    const TypeInfo* info = Registry::Global().TypeOf(*this);
    return info ? std::string_view(info->name) : std::string_view();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!object_ || !object_->IsOnInTree() || destroyed_) {
        Log::Warning("Routine not started: " + (object_ ? GetObject().Path() : std::string("?")) +
                     " is not active");
        return {};
    }
    // Set before the scheduler holds anything, because a component that leaves with this false
    // skips the scheduler.
    scheduled_ = true;
    return engine_->scheduler_.Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    engine_->scheduler_.Stop(handle);
}
void Component::StopAllRoutines() {
    engine_->scheduler_.StopRoutinesOf(*this);
}

void Component::CallLater(std::string_view key, double seconds, std::function<void()> fn) {
    scheduled_ = true;
    engine_->scheduler_.CallLater(*this, key, seconds, std::move(fn));
}

void Component::CancelCalls(std::string_view key) {
    engine_->scheduler_.Cancel(*this, key);
}

bool Component::IsCallPending(std::string_view key) const {
    return engine_->scheduler_.IsPending(*this, key);
}

}  // namespace eng
