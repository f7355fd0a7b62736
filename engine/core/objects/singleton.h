#pragma once
// The "first copy wins" rule of the persistent singletons: the first live instance is kept;
// a copy that arrives later (with another scene) destroys its own object.
#include "engine/core/engine.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace eng {

// Call from OnCreated. Returns true when `self` is (now) the instance.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T& self) {
    if (T* current = instance.Get(); current && current != &self) {
        self.GetEngine().Destroy(self.GetObject());
        return false;
    }
    instance = &self;
    return true;
}

template <class T>
bool ClaimSingleton(PerEngine<Ref<T>>& instance, T& self) {
    return ClaimSingleton(instance.Value(), self);
}

}  // namespace eng
