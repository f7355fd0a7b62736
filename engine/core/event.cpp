#include "engine/core/event.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {

ListenerId Event::AddListener(std::function<void()> fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void Event::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Event::Invoke() {
    // Copies guard against a handler that changes this event while it runs.
    const std::vector<Binding> bound = bindings;
    for (const Binding& b : bound) InvokeBinding(b);
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l.fn) l.fn();
    }
}

bool InvokeBinding(const Binding& b) {
    SceneObject* target = b.target.Get();
    if (!target) return false;
    Component* c = FindComponentOfType(*target, b.type);
    if (!c) {
        Log::Error("Binding target " + target->Path() + " has no " + b.type);
        return false;
    }
    std::string error;
    const bool hasArg = !std::holds_alternative<std::monostate>(b.arg);
    const bool ok =
        CallMethod(*c, b.method,
                   hasArg ? std::span<const Value>(&b.arg, 1) : std::span<const Value>(), &error);
    if (!ok)
        Log::Error("Binding " + b.type + "." + b.method + " on " + target->Path() + ": " + error);
    return ok;
}

}  // namespace eng
