#pragma once
// Event: what a button click, a timeline signal or a path end calls. It holds bindings
// from scene data (target object, component type, method, optional argument) and
// listeners added in code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/objects/ref.h"
#include "engine/core/reflect/value.h"

namespace eng {

class SceneObject;

struct Binding {
    Ref<SceneObject> target;
    std::string type;    // registered component type on the target
    std::string method;  // registered method of that type
    Value arg;           // monostate when the method takes none
};

using ListenerId = std::uint64_t;

class Event {
  public:
    std::vector<Binding> bindings;

    ListenerId AddListener(std::function<void()> fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    std::size_t ListenerCount() const;
    // Bindings first, in order, then listeners. A binding whose target is gone is skipped.
    void Invoke();

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    void Compact();
    std::vector<Listener> listeners_;
    std::vector<Listener> added_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

// Calls one binding through the component registry; false (and a logged error) if it
// cannot be resolved.
bool InvokeBinding(const Binding& binding);

}  // namespace eng
