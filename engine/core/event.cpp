#include "engine/core/event.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"

namespace eng {

ListenerId Event::AddListener(std::function<void()> fn) {
    // While an Invoke runs, the list must not move: new listeners wait beside it.
    (depth_ > 0 ? added_ : listeners_).push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void Event::RemoveListener(ListenerId id) {
    for (auto* list : {&listeners_, &added_}) {
        for (auto& l : *list) {
            if (l.id == id) l.fn = nullptr;  // compacted once no Invoke is running
        }
    }
    if (depth_ == 0) Compact();
}

void Event::RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
    added_.clear();
    if (depth_ == 0) Compact();
}

std::size_t Event::ListenerCount() const {
    std::size_t n = 0;
    for (const auto& l : listeners_) n += l.fn != nullptr;
    for (const auto& l : added_) n += l.fn != nullptr;
    return n;
}

void Event::Compact() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    for (auto& l : added_) {
        if (l.fn) listeners_.push_back(std::move(l));
    }
    added_.clear();
}

void Event::Invoke() {
    // By index, without copies: handlers may add or remove listeners while this runs.
    ++depth_;
    for (std::size_t i = 0; i < bindings.size(); ++i) InvokeBinding(bindings[i]);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].fn) listeners_[i].fn();
    }
    if (--depth_ == 0) Compact();
}

bool InvokeBinding(const Binding& b) {
    SceneObject* target = b.target.Get();
    // A target that is gone, or going with its scene, is skipped like a dead one.
    if (!target || target->IsDestroyPending()) return false;
    Component* c = FindComponentOfType(*target, b.type);
    if (!c) {
        Log::Fault("Binding target " + target->Path() + " has no " + b.type);
        return false;
    }
    std::string error;
    const bool hasArg = !std::holds_alternative<std::monostate>(b.arg);
    const bool ok =
        CallMethod(*c, b.method,
                   hasArg ? std::span<const Value>(&b.arg, 1) : std::span<const Value>(), &error);
    if (!ok)
        Log::Fault("Binding " + b.type + "." + b.method + " on " + target->Path() + ": " + error);
    return ok;
}

}  // namespace eng
