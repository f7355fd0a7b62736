#pragma once
// Engine: the whole state of one running game. Headless and deterministic: each call of
// Step(dt) runs one frame (engine.cpp), in these phases:
//   1. queued platform callbacks (Post)        2. first-frame hooks
//   3. fixed steps: OnFixedStep, then systems (physics, contacts)
//   4. OnFrame          5. routines and delayed calls that are due
//   6. OnLateFrame      7. systems' Animate (animation, timelines, sound)
//   8. end of frame: the destroy queue, then a pending scene load (engine_scenes.cpp)
// Routines and delayed calls are the Scheduler's (scheduler.h).
// Systems (physics, UI, audio, ...) live in the engine as services, installed explicitly by
// the composition root (Install) and found with Get<T>() / Find<T>().
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"
#include "engine/core/routines/scheduler.h"
#include "engine/core/time.h"

namespace eng {

// A system that takes part in the frame. Services need not derive from it; those that do
// are called in the phases below, in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Animate(float /*gameDt*/, float /*realDt*/) {}
    virtual void EndOfFrame() {}
};

// Asking an engine for a service it was never given.
class MissingService : public std::logic_error {
  public:
    explicit MissingService(const std::type_info& type);
};
// The service already has an instance in this engine.
class DuplicateService : public std::logic_error {
  public:
    explicit DuplicateService(const char* mangledName);
};

// A background scene load. Progress rises to 0.9 and holds there until allowActivation.
struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool allowActivation = true;
    bool isDone = false;
    bool failed = false;
    double startedAt = 0;  // real time
};

// What the runner's timeline listens to. Every member may be empty.
struct EngineEvents {
    std::function<void(std::string_view scene)> sceneLoaded;
    std::function<void(const SceneObject&, bool on)> switched;  // own switch changed
};

class Engine {
  public:
    Engine();
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose statics (PerEngine) and log switch are in use on this thread: the one
    // made last, or made current explicitly, and the one running a frame, load or broadcast.
    static Engine* Current();
    void MakeCurrent();
    // Makes an engine current for a scope, then puts back the one that was.
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* previous_;
    };

    // This engine's log: its switch, and its own sink (lines go to the process sink while
    // it has none).
    LogState& GetLogState() { return log_; }

    void Step(float realDt);
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    // How far (0..1) game time has run into the next fixed step: the accumulator's remainder,
    // which drawing uses to blend physics poses.
    float FixedStepFraction() const {
        if (!(time_.fixedDeltaTime > 0)) return 0;
        const double f = fixedAccumulator_ / time_.fixedDeltaTime;
        return static_cast<float>(f < 0 ? 0 : (f > 1 ? 1 : f));
    }

    // The run's seed: every random source (game and simulated SDKs) derives its generator
    // from it, each with a salt of its own, so a seed replays a run byte for byte.
    void SetSeed(std::uint64_t seed) { seed_ = seed; }
    std::uint64_t Seed() const { return seed_; }

    // Objects. New objects are roots of the active scene until parented.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);  // at the end of the frame
    void Destroy(Component& component);
    // Runs the end-of-frame destruction now, outside the frame (tests, tools, benchmarks).
    void FinishDestroying() { ProcessDestroyQueue(); }
    void MarkPersistent(SceneObject& object);  // roots only: survives scene loads
    // Roots of the active scene in order, then the persistent roots.
    std::vector<SceneObject*> Roots() const;
    // Every component in the order they joined.
    const std::vector<Component*>& AllComponents() const {
        components_.CloseHoles();  // the caller walks them all anyway
        return components_.Items();
    }
    SceneObject* FindTagged(std::string_view tag) const;  // active objects only
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Component* c : components_.Items()) {
            if (!c || c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c);
                t && (includeInactive || c->GetObject().IsOnInTree()))
                return t;
        }
        return nullptr;
    }

    // Scenes. Names come from the build list; files are <assets>/scenes/<name>.json.
    void SetAssetRoot(std::filesystem::path root) { assetRoot_ = std::move(root); }
    const std::filesystem::path& AssetRoot() const { return assetRoot_; }
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    void LoadScene(std::string_view name);  // at the end of the frame
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // How long a background load takes to read its scene (simulated; real seconds).
    void SetSimulatedLoadSeconds(double s) { simulatedLoadSeconds_ = s; }
    const std::string& ActiveSceneName() const { return activeScene_; }
    int ActiveSceneIndex() const;
    // Loads now, outside the frame (tests and tools). False, with the error logged, if the
    // file is refused.
    bool LoadSceneNow(std::string_view name);
    const std::string& LastSceneError() const { return lastSceneError_; }
    // Builds a template instance from <assets>/templates/<name>.json; null if refused.
    SceneObject* Spawn(std::string_view templateName, SceneObject* parent = nullptr);

    // Thread-safe: fn runs on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    // Application lifecycle, delivered to every active component.
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();

    EngineEvents& Events() { return events_; }
    // True while the engine is being destroyed: systems may skip notifications then.
    bool TearingDown() const { return tearingDown_; }

    // Services. The composition root (the game's start-up object, a test's helper) installs
    // each one, in a fixed order; they are torn down in reverse. Get only looks up: asking
    // for one never installed is a fault of the caller (MissingService, naming the type).
    template <class T>
    T& Get() const {
        if (T* t = Find<T>()) return *t;
        throw MissingService(typeid(T));
    }
    template <class T>
    T* Find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.ptr);
    }
    template <class T>
    T& Install(std::unique_ptr<T> service) {
        T& ref = *service;
        EngineSystem* system = nullptr;
        if constexpr (std::is_base_of_v<EngineSystem, T>) system = service.get();
        auto holder =
            std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<T*>(p); });
        InstallService(std::type_index(typeid(T)), &ref, std::move(holder), system);
        return ref;
    }
    // Makes one from the engine (or from nothing) and installs it.
    template <class T>
    T& Install() {
        if constexpr (std::is_constructible_v<T, Engine&>) {
            return Install(std::make_unique<T>(*this));
        } else {
            return Install(std::make_unique<T>());
        }
    }

    // Runs fn, containing any exception (logged with `what` as context).
    bool Guard(const char* what, const Component* c, const std::function<void()>& fn);

    // Marks for Transform::MovedSince: a transform moved after a mark was taken tests true.
    std::uint64_t TakeTransformMark() { return transformEpoch_++; }

  private:
    friend class SceneObject;
    friend class Component;
    friend class SceneReader;
    friend class Transform;

    struct Service {
        void* ptr;
        std::shared_ptr<void> holder;
    };
    // Root objects in order, linked through the objects themselves: adding and removing a
    // root costs the same whatever the number of roots.
    struct RootList {
        SceneObject* first = nullptr;
        SceneObject* last = nullptr;
        std::size_t count = 0;
        void Append(SceneObject& o);
        void Remove(SceneObject& o);
        void AppendTo(std::vector<SceneObject*>& out) const;
    };

    void TearDown();
    void InstallService(std::type_index type, void* ptr, std::shared_ptr<void> holder,
                        EngineSystem* system);

    // Lifecycle plumbing (engine.cpp).
    void Register(Component& c);
    void Activate(SceneObject& o);    // subtree became active in hierarchy
    void Deactivate(SceneObject& o);  // subtree stopped being active
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CallHook(Component& c, void (Component::*hook)(), const char* name);
    void AddRoot(SceneObject& o);
    void RemoveRoot(SceneObject& o);
    SceneObject& NewObject(std::string name);  // owned, not yet live
    void DeleteObject(SceneObject& o);
    void MakeLive(SceneObject& root);  // assembled subtree joins the world
    void MarkDestroyPending(SceneObject& root);
    void Retire(Component& c);  // stops its work and says goodbye, once
    void FreeObject(SceneObject* root);
    void ProcessDestroyQueue();

    // The frame's phases (engine.cpp).
    void DeliverPosted();
    void RunFirstFrames();
    void RunFixedSteps();
    void RunHook(const ComponentList& list, void (Component::*hook)(), const char* name);
    void AnimateSystems(float realDt);
    void EndFrame();

    // Scenes (engine_scenes.cpp).
    void UnloadScene();
    bool ActivateScene(std::string_view name);
    void AdvanceAsyncLoads();
    std::filesystem::path ScenePath(std::string_view name) const;

    // Before the objects: it outlives every one of them.
    ObjectTable objectTable_;
    Time time_;
    Scheduler scheduler_{time_};
    double fixedAccumulator_ = 0;
    std::uint64_t transformEpoch_ = 1;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    RootList sceneRoots_;
    RootList persistentRoots_;
    mutable ComponentList components_;
    // Components whose type overrides a per-step hook, in registration order.
    ComponentList fixedHooks_;
    ComponentList frameHooks_;
    ComponentList lateHooks_;
    std::vector<Component*> pass_;  // snapshot reused by the application passes
    ComponentList pendingFirstFrame_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<SceneObject*> holdingRetired_;  // objects with retired components to drop
    std::vector<SceneObject*> freed_;           // objects to delete at the end of the frame
    bool componentsDirty_ = false;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedPass_;

    std::unordered_map<std::type_index, Service> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<EngineSystem*> systems_;

    std::filesystem::path assetRoot_ = "assets";
    std::vector<std::string> buildList_;
    std::string activeScene_;
    int sceneCounter_ = 0;
    std::optional<std::string> pendingScene_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    double simulatedLoadSeconds_ = 0.2;
    std::string lastSceneError_;
    EngineEvents events_;
    bool tearingDown_ = false;
    std::uint64_t seed_ = 1;
    LogState log_;
    // The values of the game's PerEngine statics, by key.
    friend std::unique_ptr<detail::StaticSlot>& detail::CurrentStaticSlot(std::size_t,
                                                                          const std::type_info&);
    std::vector<std::unique_ptr<detail::StaticSlot>> statics_;
};

}  // namespace eng
