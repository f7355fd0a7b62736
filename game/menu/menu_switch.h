#pragma once
// Small helpers the menu uses to switch scene references on and off, play their clips and
// sounds. Every helper skips a reference that is not wired, so a scene with a missing
// object degrades to "nothing happens" instead of a crash.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game::menu {

inline void SetOn(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* p = o.Get()) p->SwitchOn(on);
}

// Switches the object that carries the component.
template <class C>
void SetObjectOn(const eng::Ref<C>& c, bool on) {
    if (C* p = c.Get()) p->GetObject().SwitchOn(on);
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

inline eng::SceneObject* ChildOf(const eng::SceneObject* o, std::size_t index) {
    return o && index < o->ChildCount() ? o->Child(index) : nullptr;
}

inline void SetOn(eng::SceneObject* o, bool on) {
    if (o) o->SwitchOn(on);
}

// Plays a named clip on the object's animation player, if it has one.
void PlayClip(eng::SceneObject* o, std::string_view clip);
// Starts the object's sound source, if it has one.
void PlaySound(eng::SceneObject* o);
// Sets the interactable flag of the button on the object, if it has one.
void SetInteractable(eng::SceneObject* o, bool on);

}  // namespace game::menu
