/*
 * Ties an object's own switch, its place in the hierarchy and its components to the engine that
 * runs them. Hierarchy calls go through the Transform, which reports a finished parent change back
 * through OnParentChanged. SwitchOn, Attach and OnParentChanged do their engine work only once
 * live_ is set; before that they just record state.
 */
#include "engine/core/objects/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

SceneObject::SceneObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine) {
    JoinTable(engine.objectTable_);
}

SceneObject::~SceneObject() = default;

void SceneObject::SwitchOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    if (!live_) return;
    if (engine_.events_.switched) engine_.events_.switched(*this, on);
    const SceneObject* parent = Parent();
    const bool parentActive = !parent || parent->onInTree_;
    // Under an inactive parent only the switch changes, since the object stays inactive in the
    // tree either way.
    if (!parentActive || destroyPending_) return;
    if (on) {
        engine_.Activate(*this);
    } else {
        engine_.Deactivate(*this);
    }
}

SceneObject* SceneObject::Child(std::size_t index) const {
    Transform* t = transform.Child(index);
    return t ? &t->Object() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    Transform* t = transform.FindChild(childName);
    return t ? &t->Object() : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? &t->Object() : nullptr;
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform.Parent();
    return p ? &p->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    transform.SetParent(parent ? &parent->transform : nullptr, keepWorld);
}

std::string SceneObject::Path() const {
    std::string path;
    for (const SceneObject* o = this; o; o = o->Parent()) path.insert(0, "/" + o->name);
    return path;
}

bool SceneObject::IsPersistent() const {
    const SceneObject* root = this;
    while (root->Parent()) root = root->Parent();
    // The root decides, because a child's scene_ isn't updated when it is moved under another
    // object.
    return root->scene_ == 0;
}

std::size_t SceneObject::RootIndex() const {
    const auto& roots = scene_ == 0 ? engine_.persistentRoots_ : engine_.sceneRoots_;
    std::size_t i = 0;
    // Walks the linked list, so the cost grows with the number of roots; an object not on the list
    // gets the list's length.
    for (const SceneObject* o = roots.first; o && o != this; o = o->nextRoot_) ++i;
    return i;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Comes before the hooks, because a Ref to a component without a table slot would be null.
    static_cast<Object&>(c).JoinTable(engine_.objectTable_);
    c.object_ = this;
    c.engine_ = &engine_;
    c.time_ = &engine_.GetTime();
    c.retiring_ = destroyPending_;
    components_.push_back(std::move(component));
    if (live_) {
        engine_.Register(c);
        if (onInTree_) {
            c.created_ = true;
            engine_.CallHook(c, &Component::OnCreated, "OnCreated");
            // OnCreated may disable the component or switch its object off, so both flags are read
            // after it.
            if (c.enabled_ && onInTree_) engine_.EnableComponent(c);
        }
    }
    return c;
}

void SceneObject::OnParentChanged(bool wasRoot) {
    if (!live_) return;
    const bool isRoot = Parent() == nullptr;
    if (wasRoot && !isRoot) engine_.RemoveRoot(*this);
    if (!wasRoot && isRoot) {
        // A child that becomes a root belongs to the current scene from here on, whatever its
        // scene_ said before.
        scene_ = engine_.sceneCounter_;
        engine_.AddRoot(*this);
    }
    const bool shouldBeActive = on_ && (isRoot || Parent()->onInTree_);
    // Acts only on a change of the effective state: moving between two active parents calls
    // neither Activate nor Deactivate.
    if (shouldBeActive && !onInTree_) engine_.Activate(*this);
    if (!shouldBeActive && onInTree_) engine_.Deactivate(*this);
}

}  // namespace eng
