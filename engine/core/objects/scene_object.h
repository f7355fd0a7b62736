#pragma once
// SceneObject: a named node of the scene hierarchy with a tag, its own on/off switch, a
// Transform and components. Create objects through Engine::CreateObject or the scene reader.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/transform.h"

namespace eng {

class Engine;

class SceneObject : public Object {
  public:
    SceneObject(Engine& engine, std::string objectName);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    Engine& GetEngine() const { return engine_; }

    bool IsOn() const { return on_; }
    bool IsOnInTree() const { return onInTree_; }
    void SwitchOn(bool on);
    bool HasTag(std::string_view t) const { return tag == t; }

    // Children by position or name (direct children), parent, sibling order.
    std::size_t ChildCount() const { return transform.ChildCount(); }
    SceneObject* Child(std::size_t index) const;
    SceneObject* FindChild(std::string_view childName) const;
    SceneObject* Find(std::string_view path) const;  // "A/B/C" below this object
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorld = true);
    void MoveToEnd() { transform.MoveToEnd(); }
    std::string Path() const;  // "/Root/Child" for messages

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = MakeComponent<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    Component& Add(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
    }
    // Depth-first from this object; inactive objects are skipped unless includeInactive.
    template <class T>
    T* FindBelow(bool includeInactive = false) const {
        if (!includeInactive && !onInTree_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (std::size_t i = 0; i < ChildCount(); ++i) {
            if (T* t = Child(i)->FindBelow<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindAllBelow(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !onInTree_) return;
        GetAll(out);
        for (std::size_t i = 0; i < ChildCount(); ++i) Child(i)->FindAllBelow(out, includeInactive);
    }
    template <class T>
    T* FindAbove() const {
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (T* t = o->Get<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsPersistent() const;
    bool IsDestroyPending() const { return destroyPending_; }
    std::size_t RootIndex() const;

  private:
    friend class Engine;
    friend class Transform;
    friend class SceneReader;
    friend class Component;
    Component& Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasRoot);

    Engine& engine_;
    std::vector<std::unique_ptr<Component>> components_;
    bool on_ = true;
    bool onInTree_ = false;
    bool destroyPending_ = false;
    bool live_ = false;  // part of the world (not still being assembled by a reader)
    bool rootListed_ = false;
    bool holdsRetired_ = false;        // has retired components the engine has yet to drop
    std::size_t slot_ = 0;             // place in the engine's list of objects
    int scene_ = 0;                    // 0: persistent across loads
    SceneObject* prevRoot_ = nullptr;  // neighbours in the engine's list of roots
    SceneObject* nextRoot_ = nullptr;
};

inline bool Component::IsRunning() const {
    return enabled_ && object_ && object_->IsOnInTree() && !destroyed_;
}

template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}

}  // namespace eng
