// Contact bookkeeping: which pairs touch after a step, and the events that follow from it.
#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/objects/scene_object.h"
#include "engine/physics/body_state.h"

namespace eng {

void Physics::CollectContacts() {
    current_.clear();
    btCollisionDispatcher& dispatcher = world_->dispatcher;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* ea = static_cast<const detail::Endpoint*>(m->getBody0()->getUserPointer());
        const auto* eb = static_cast<const detail::Endpoint*>(m->getBody1()->getUserPointer());
        if (!ea || !eb || ea->object == eb->object) continue;
        Pair p = ea->id < eb->id ? Pair{ea->id, eb->id, ea->object, eb->object, false}
                                 : Pair{eb->id, ea->id, eb->object, ea->object, false};
        p.trigger = ea->trigger || eb->trigger;
        // A new pair needs real overlap; a known one stays while Bullet keeps its points,
        // so a resting contact does not flicker in and out.
        bool touching = std::binary_search(previous_.begin(), previous_.end(), p);
        for (int j = 0; j < points && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= 0;
        if (touching) current_.push_back(p);
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

    // Merge the sorted lists: new pairs enter, vanished trigger pairs exit.
    auto prev = previous_.begin();
    auto cur = current_.begin();
    while (prev != previous_.end() || cur != current_.end()) {
        if (cur != current_.end() && (prev == previous_.end() || *cur < *prev)) {
            events_.push_back({cur->objectA, cur->objectB,
                               cur->trigger ? EventKind::Enter : EventKind::Collision});
            ++cur;
        } else if (prev != previous_.end() && (cur == current_.end() || *prev < *cur)) {
            if (prev->trigger) events_.push_back({prev->objectA, prev->objectB, EventKind::Exit});
            ++prev;
        } else {
            ++prev;
            ++cur;
        }
    }
    previous_.swap(current_);
}

void Physics::DispatchEvents() {
    injectedPass_.swap(injected_);
    for (auto& [a, b] : injectedPass_) {
        if (a && b) events_.push_back({a, b, EventKind::Collision});
    }
    injectedPass_.clear();
    // Hooks may switch objects off or add bodies; those changes only edit our lists, and
    // the events of this step were fixed above.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent& e = events_[i];
        SceneObject* a = e.a.Get();
        SceneObject* b = e.b.Get();
        if (!a || !b || !a->IsOnInTree() || !b->IsOnInTree()) continue;
        Deliver(e.a, e.b, e.kind);
        Deliver(e.b, e.a, e.kind);
    }
    events_.clear();
}

void Physics::Deliver(const Ref<SceneObject>& self, const Ref<SceneObject>& other, EventKind kind) {
    SceneObject* s = self.Get();
    if (!s) return;
    const std::size_t count = s->Components().size();  // components added by a hook wait
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* me = self.Get();
        SceneObject* them = other.Get();
        if (!me || !them || i >= me->Components().size()) return;
        Component& c = *me->Components()[i];
        if (!c.IsRunning()) continue;
        RunContained("contact hook", &c, [&] {
            switch (kind) {
                case EventKind::Enter:
                    c.OnTriggerEntered(*them);
                    break;
                case EventKind::Exit:
                    c.OnTriggerExited(*them);
                    break;
                case EventKind::Collision:
                    c.OnCollision(*them);
                    break;
            }
        });
    }
}

}  // namespace eng
