#pragma once
// Component: behaviour attached to a scene object. Override the hooks you need; the engine
// calls them in this order (see Engine::Step for the frame phases):
//   OnCreated      once, when the object is first active in the hierarchy
//   OnEnabled      each time the component becomes enabled on an active object
//   OnFirstFrame   once, before the first OnFrame (skipped if destroyed before then)
//   OnFixedStep    every physics step;  OnFrame every frame;  OnLateFrame after all OnFrame
//   OnDisabled     each time it stops being enabled and active;  OnDestroyed at the end
// An exception escaping a hook is caught, logged, and ends only that call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace eng {

class Engine;
class SceneObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }
    // The name the component registry knows this type by ("" if unregistered).
    std::string_view TypeName() const;

    template <class T>
    T* GetComponent() const;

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
    // The default per-step hooks mark themselves unused on their first call, so the frame
    // loop skips components that do not override them. Overrides need not call them.
    virtual void OnFixedStep() { skipHooks_ |= kSkipFixed; }
    virtual void OnFrame() { skipHooks_ |= kSkipFrame; }
    virtual void OnLateFrame() { skipHooks_ |= kSkipLate; }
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

  private:
    friend class Engine;
    friend class SceneObject;
    static constexpr std::uint8_t kSkipFixed = 1, kSkipFrame = 2, kSkipLate = 4;
    std::uint8_t skipHooks_ = 0;
    friend class SceneReader;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool inEnabledState_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool queuedFirstFrame_ = false;
};

}  // namespace eng
