#pragma once
// What GameManager's feature files share: switching an optional object and indexing the
// editor's lists, where an index past the end (or an empty entry) reads as nothing.
#include <vector>

#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game::game_manager {

inline void Switch(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (object) object->SwitchOn(on);
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace game::game_manager
