#pragma once
// Component: behaviour attached to a scene object. Override the hooks you need; the engine
// calls them in this order (see Engine::Step for the frame phases):
//   OnCreated      once, when the object is first active in the hierarchy
//   OnEnabled      each time the component becomes enabled on an active object
//   OnFirstFrame   once, before the first OnFrame (skipped if destroyed before then)
//   OnFixedStep    every physics step;  OnFrame every frame;  OnLateFrame after all OnFrame
//   OnDisabled     each time it stops being enabled and active;  OnDestroyed at the end
// An exception escaping a hook is caught, logged, and ends only that call. The default
// hooks do nothing, and an override need not call them: the engine learns at compile time
// (MakeComponent, Add<T>, the registry) which per-step hooks a type overrides and
// calls only those.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/objects/component_list.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/component_pool.h"
#include "engine/core/routines/routine.h"
#include "engine/core/time.h"

namespace eng {

class Engine;
class SceneObject;
class Transform;

class Component;

// The per-step hooks a component type overrides, as a mask of Component::kHook* bits.
namespace detail {
template <class T>
constexpr std::uint8_t OverriddenHooks();
}

// Makes a component that tells the frame loop which per-step hooks it overrides. A component
// made any other way gets every hook called.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

class Component : public Object {
  public:
    static constexpr std::uint8_t kHookFixed = 1, kHookFrame = 2, kHookLate = 4;
    static constexpr std::uint8_t kAllHooks = kHookFixed | kHookFrame | kHookLate;

    Component() = default;
    ~Component() override = default;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const { return *engine_; }
    const Time& GetTime() const { return *time_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsRunning() const;
    bool Started() const { return started_; }
    // The name the component registry knows this type by ("" if unregistered).
    std::string_view TypeName() const;

    template <class T>
    T* Get() const;

    // Routines and delayed calls owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `seconds` of game time unless cancelled; keys name calls for CancelCalls.
    void CallLater(std::string_view key, double seconds, std::function<void()> fn);
    void CancelCalls(std::string_view key);
    bool IsCallPending(std::string_view key) const;

    // Lifecycle hooks.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEntered(SceneObject& /*other*/) {}
    virtual void OnTriggerExited(SceneObject& /*other*/) {}
    virtual void OnCollision(SceneObject& /*other*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    // Editing-time validation: run by the scene reader after a file's objects are built and
    // before any of them is created, as a scene editor would when saving.
    virtual void OnEditorValidate() {}

    // Components come from the component pool (component_pool.h); over-aligned types from
    // the plain heap.
    static void* operator new(std::size_t size) { return component_pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        component_pool::Release(p, size);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }

  protected:
    // For the bases of engine systems' components (colliders, animated components): joining
    // and leaving the system, called just before OnEnabled and just after OnDisabled, so
    // the hooks stay free for subclasses to override without calling a base.
    virtual void JoinSystems() {}
    virtual void LeaveSystems() {}

  private:
    friend class Engine;
    friend class ComponentList;
    friend class SceneObject;
    friend class SceneReader;
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    // The flags first: they fill the room the base leaves at its end, so a small component
    // with a float or two stays within one 64-byte block.
    std::uint8_t hooks_ = kAllHooks;
    bool enabled_ = true;
    bool created_ = false;
    bool inEnabledState_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool queuedFirstFrame_ = false;
    bool retiring_ = false;  // its object is being destroyed at the end of this frame
    // Whether it ever started a routine or a delayed call: leaving skips the scheduler if not.
    bool scheduled_ = false;
    SceneObject* object_ = nullptr;
    // Set on attach, so hooks reach the engine and the clocks without touching the object.
    Engine* engine_ = nullptr;
    const Time* time_ = nullptr;
};

namespace detail {
// A hook counts as overridden when its name, looked up in T, is not Component's own. A
// hook that T overrides out of reach (private) cannot be inspected and counts as overridden.
#define BUS_OVERRIDES_HOOK(T, hook)                                            \
    []<class U>() {                                                            \
        if constexpr (requires { &U::hook; })                                  \
            return !std::is_same_v<decltype(&U::hook), void (Component::*)()>; \
        else                                                                   \
            return true;                                                       \
    }.template operator()<T>()

template <class T>
constexpr std::uint8_t OverriddenHooks() {
    static_assert(std::is_base_of_v<Component, T>);
    return (BUS_OVERRIDES_HOOK(T, OnFixedStep) ? Component::kHookFixed : 0) |
           (BUS_OVERRIDES_HOOK(T, OnFrame) ? Component::kHookFrame : 0) |
           (BUS_OVERRIDES_HOOK(T, OnLateFrame) ? Component::kHookLate : 0);
}
#undef BUS_OVERRIDES_HOOK
}  // namespace detail

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c).hooks_ = detail::OverriddenHooks<T>();
    return c;
}

}  // namespace eng
