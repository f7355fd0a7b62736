#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_reader.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;

template <class Fn>
void ForEachDepthFirst(SceneObject& o, Fn&& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ForEachDepthFirst(*o.Child(i), fn);
}
}  // namespace

Engine::Engine() {
    pass_.reserve(1024);
    routinePass_.reserve(256);
}

Engine::~Engine() {
    tearingDown_ = true;
    for (auto& st : routines_) {
        if (st->root) st->root.destroy();
        st->root = {};
    }
    routines_.clear();
    delayed_.clear();
    for (SceneObject* root : Roots()) {
        if (root->activeInHierarchy_) Deactivate(*root);
        ForEachDepthFirst(*root, [this](SceneObject& o) {
            for (auto& c : o.components_) {
                if (c->created_ && !c->destroyed_)
                    CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
                c->destroyed_ = true;
            }
        });
    }
    objects_.clear();
    // Services go in reverse order of installation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

void Engine::InstallService(std::type_index type, void* ptr, std::shared_ptr<void> holder,
                            EngineSystem* system) {
    services_[type] = Service{ptr, std::move(holder)};
    serviceOrder_.push_back(type);
    if (system) systems_.push_back(system);
}

bool Engine::Guard(const char* what, const Component* c, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Fault(std::string("Exception in ") + (c ? std::string(c->TypeName()) + "." : "") +
                   what + (c ? " on " + c->GetObject().Path() : "") + ": " + e.what());
    } catch (...) {
        Log::Fault(std::string("Unknown exception in ") + what);
    }
    return false;
}

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    try {
        (c.*hook)();
    } catch (...) {
        ReportHookFailure(c, name);
    }
}

void Engine::ReportHookFailure(Component& c, const char* name) {
    // Called from inside a catch block: rethrow to read what escaped.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Fault("Exception in " + std::string(c.TypeName()) + "." + name + " on " +
                   c.GetObject().Path() + ": " + e.what());
    } catch (...) {
        Log::Fault("Unknown exception in " + std::string(c.TypeName()) + "." + name + " on " +
                   c.GetObject().Path());
    }
}

// ---- Objects and lifecycle -------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.scene_ = sceneCounter_;
    if (parent) o.transform.SetParent(&parent->transform, false);
    MakeLive(o);
    return o;
}

void Engine::Register(Component& c) {
    components_.push_back(&c);
}

void Engine::AddRoot(SceneObject& o) {
    auto& list = o.scene_ == 0 ? persistentRoots_ : sceneRoots_;
    if (std::find(list.begin(), list.end(), &o) == list.end()) list.push_back(&o);
}

void Engine::RemoveRoot(SceneObject& o) {
    std::erase(sceneRoots_, &o);
    std::erase(persistentRoots_, &o);
}

void Engine::MakeLive(SceneObject& root) {
    ForEachDepthFirst(root, [this](SceneObject& o) {
        o.live_ = true;
        for (auto& c : o.components_) Register(*c);
    });
    SceneObject* parent = root.Parent();
    if (!parent) AddRoot(root);
    if (root.activeSelf_ && (!parent || parent->activeInHierarchy_)) Activate(root);
}

void Engine::Activate(SceneObject& o) {
    if (!o.activeSelf_ || o.activeInHierarchy_) return;
    o.activeInHierarchy_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!o.activeInHierarchy_) return;  // a hook switched the object off again
        if (c.destroyed_) continue;
        if (!c.created_) {
            c.created_ = true;
            CallHook(c, &Component::OnCreated, "OnCreated");
        }
        if (c.enabled_ && o.activeInHierarchy_) EnableComponent(c);
    }
    for (std::size_t i = 0; i < o.ChildCount() && o.activeInHierarchy_; ++i) {
        SceneObject& child = *o.Child(i);
        if (child.activeSelf_) Activate(child);
    }
}

void Engine::Deactivate(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        DisableComponent(c);
        StopRoutinesOf(c);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Deactivate(*o.Child(i));
}

void Engine::EnableComponent(Component& c) {
    if (c.inEnabledState_ || c.destroyed_) return;
    c.inEnabledState_ = true;
    CallHook(c, &Component::OnEnabled, "OnEnabled");
    if (!c.started_ && !c.queuedFirstFrame_) {
        c.queuedFirstFrame_ = true;
        pendingFirstFrame_.push_back(&c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.inEnabledState_) return;
    c.inEnabledState_ = false;
    CallHook(c, &Component::OnDisabled, "OnDisabled");
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    ForEachDepthFirst(object, [](SceneObject& o) { o.destroyPending_ = true; });
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    componentDestroyQueue_.push_back(&component);
}

void Engine::MarkPersistent(SceneObject& object) {
    if (object.Parent()) {
        Log::Warning("Only root objects persist across scene loads: " + object.Path());
        return;
    }
    if (object.scene_ == 0) return;
    RemoveRoot(object);
    object.scene_ = 0;
    AddRoot(object);
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out(sceneRoots_);
    out.insert(out.end(), persistentRoots_.begin(), persistentRoots_.end());
    return out;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : Roots()) {
        ForEachDepthFirst(*root, [&](SceneObject& o) {
            if (!found && o.activeInHierarchy_ && o.tag == tag && !o.destroyPending_) found = &o;
        });
        if (found) break;
    }
    return found;
}

void Engine::FreeObject(SceneObject* root) {
    // Switch the subtree off, then tell each component it is going, children first.
    if (root->activeInHierarchy_) Deactivate(*root);
    std::vector<SceneObject*> order;
    ForEachDepthFirst(*root, [&](SceneObject& o) { order.push_back(&o); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            StopRoutinesOf(*c);
            for (auto& d : delayed_) {
                if (d.owner == c.get()) d.cancelled = true;
            }
            if (c->created_ && !c->destroyed_) CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
            c->destroyed_ = true;
        }
    }
    if (root->Parent()) {
        root->transform.Detach();
    } else {
        RemoveRoot(*root);
    }
    for (SceneObject* o : order) o->live_ = false;
    componentsDirty_ = true;
}

void Engine::ProcessDestroyQueue() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            DisableComponent(*c);
            StopRoutinesOf(*c);
            for (auto& d : delayed_) {
                if (d.owner == c) d.cancelled = true;
            }
            if (c->created_) CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
            c->destroyed_ = true;
            componentsDirty_ = true;
        }
        std::vector<SceneObject*> queue;
        queue.swap(destroyQueue_);
        for (SceneObject* o : queue) {
            if (o->live_) FreeObject(o);
        }
    }
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingFirstFrame_, [](Component* c) { return c->destroyed_; });
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
    RecycleFinishedRoutines();
    for (auto& o : objects_) {
        auto& comps = o->components_;
        std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) {
        return !o->live_ && o->destroyPending_;
    });
}

// ---- Frame -----------------------------------------------------------------------------

void Engine::RunHook(std::uint8_t skipBit, void (Component::*hook)(), const char* name) {
    // Components are only ever removed at the end of the frame, so indices stay valid; ones
    // added during the pass wait for their first frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if ((c->skipHooks_ & skipBit) || !c->started_ || !c->IsActiveAndEnabled() ||
            c->object_->destroyPending_)
            continue;
        try {
            (c->*hook)();
        } catch (...) {
            ReportHookFailure(*c, name);
        }
    }
}

void Engine::Step(float realDt) {
    if (realDt < 0) realDt = 0;
    time_.frameCount++;
    time_.realDeltaTime = realDt;
    time_.realTime += realDt;
    const float clamped = std::min(realDt, time_.maxDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.gameTime += time_.deltaTime;

    // 1. Platform callbacks.
    {
        std::lock_guard lock(postMutex_);
        postedPass_.swap(posted_);
    }
    for (auto& fn : postedPass_) Guard("platform callback", nullptr, fn);
    postedPass_.clear();

    // 2. First frames.
    firstFramePass_.swap(pendingFirstFrame_);
    for (Component* c : firstFramePass_) {
        c->queuedFirstFrame_ = false;
        if (c->started_ || c->destroyed_ || c->object_->destroyPending_ || !c->IsActiveAndEnabled())
            continue;
        c->started_ = true;
        CallHook(*c, &Component::OnFirstFrame, "OnFirstFrame");
    }
    firstFramePass_.clear();

    // 3. Fixed steps.
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        RunHook(Component::kSkipFixed, &Component::OnFixedStep, "OnFixedStep");
        for (EngineSystem* s : systems_) s->FixedStep(time_.fixedDeltaTime);
    }

    // 4. Per frame.
    RunHook(Component::kSkipFrame, &Component::OnFrame, "OnFrame");

    // 5. Routines and delayed calls.
    RunRoutines();
    RunDelayedCalls();

    // 6. Late.
    RunHook(Component::kSkipLate, &Component::OnLateFrame, "OnLateFrame");

    // 7. Animation, timelines, sound.
    for (EngineSystem* s : systems_) s->Animate(time_.deltaTime, realDt);

    // 8. End of frame.
    ProcessDestroyQueue();
    for (EngineSystem* s : systems_) s->EndOfFrame();
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        ActivateScene(name);
    } else {
        for (auto& op : asyncLoads_) {
            if (op->isDone) continue;
            const double elapsed = time_.realTime - op->startedAt;
            const double frac =
                simulatedLoadSeconds_ <= 0 ? 1.0 : std::min(1.0, elapsed / simulatedLoadSeconds_);
            op->progress = static_cast<float>(0.9 * frac);
            if (frac >= 1.0 && op->allowActivation) {
                auto keep = op;  // ActivateScene may clear the list
                keep->isDone = true;
                keep->failed = !ActivateScene(keep->scene);
                keep->progress = 1.f;
                break;  // one activation per frame
            }
        }
        std::erase_if(asyncLoads_, [](const std::shared_ptr<AsyncLoad>& op) { return op->isDone; });
    }
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::SendAppPause(bool paused) {
    pass_.assign(components_.begin(), components_.end());
    for (Component* c : pass_) {
        if (c->IsActiveAndEnabled()) Guard("OnAppPause", c, [&] { c->OnAppPause(paused); });
    }
}

void Engine::SendAppFocus(bool focused) {
    pass_.assign(components_.begin(), components_.end());
    for (Component* c : pass_) {
        if (c->IsActiveAndEnabled()) Guard("OnAppFocus", c, [&] { c->OnAppFocus(focused); });
    }
}

void Engine::SendAppQuit() {
    pass_.assign(components_.begin(), components_.end());
    for (Component* c : pass_) {
        if (c->IsActiveAndEnabled()) CallHook(*c, &Component::OnAppQuit, "OnAppQuit");
    }
}

// ---- Routines --------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.object_ || !owner.object_->ActiveInHierarchy() || owner.destroyed_) {
        Log::Warning("Routine not started: " + owner.GetObject().Path() + " is not active");
        return {};
    }
    std::unique_ptr<RoutineState> st;
    if (spareRoutines_.empty()) {
        st = std::make_unique<RoutineState>();
    } else {
        st = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        *st = RoutineState{};
    }
    RoutineState& ref = *st;
    ref.id = nextRoutineId_++;
    ref.owner = &owner;
    Routine::Handle h = routine.Release();
    h.promise().state = &ref;
    ref.root = h;
    ref.leaf = h;
    routines_.push_back(std::move(st));
    ResumeRoutine(ref);
    return RoutineHandle{ref.id};
}

void Engine::ResumeRoutine(RoutineState& st) {
    st.gameTime = &time_.gameTime;
    st.realTime = &time_.realTime;
    st.frame = &time_.frameCount;
    st.clock = WaitClock::None;
    st.running = true;
    st.leaf.resume();
    st.running = false;
    auto root = Routine::Handle::from_address(st.root.address());
    if (root.done()) {
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                Log::Fault("Exception in routine of " + std::string(st.owner->TypeName()) + " on " +
                           st.owner->GetObject().Path() + ": " + e.what());
            } catch (...) {
                Log::Fault("Unknown exception in routine of " + st.owner->GetObject().Path());
            }
        }
        st.stopped = true;
    }
    if (st.stopped && st.root) {
        st.root.destroy();
        st.root = {};
        componentsDirty_ = true;
    }
}

void Engine::StopRoutine(RoutineHandle h) {
    if (!h) return;
    for (auto& st : routines_) {
        if (st->id != h.id || st->stopped) continue;
        st->stopped = true;
        if (!st->running && st->root) {
            st->root.destroy();
            st->root = {};
        }
        componentsDirty_ = true;
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& st : routines_) {
        if (st->owner == &owner && !st->stopped) StopRoutine(RoutineHandle{st->id});
    }
}

void Engine::RunRoutines() {
    routinePass_.clear();
    for (auto& st : routines_) routinePass_.push_back(st.get());
    for (RoutineState* st : routinePass_) {
        if (st->stopped || !st->root) continue;
        bool due = false;
        switch (st->clock) {
            case WaitClock::None:
            case WaitClock::Frame:
                due = time_.frameCount > st->waitFrame;
                break;
            case WaitClock::Game:
                due =
                    time_.frameCount > st->waitFrame && time_.gameTime + kTimeEpsilon >= st->wakeAt;
                break;
            case WaitClock::Real:
                due =
                    time_.frameCount > st->waitFrame && time_.realTime + kTimeEpsilon >= st->wakeAt;
                break;
        }
        if (due) ResumeRoutine(*st);
    }
    RecycleFinishedRoutines();
}

void Engine::RecycleFinishedRoutines() {
    // Finished records are kept for the next routine, so starting one in steady state does not
    // allocate; the order of the live ones is kept.
    auto live = routines_.begin();
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        if ((*it)->stopped && !(*it)->running) {
            spareRoutines_.push_back(std::move(*it));
        } else {
            if (live != it) *live = std::move(*it);
            ++live;
        }
    }
    routines_.erase(live, routines_.end());
}

void Engine::RunDelayedCalls() {
    duePass_.clear();
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        if (!delayed_[i].cancelled && time_.gameTime + kTimeEpsilon >= delayed_[i].due)
            duePass_.push_back(i);
    }
    if (duePass_.empty()) return;
    std::sort(duePass_.begin(), duePass_.end(), [this](std::size_t a, std::size_t b) {
        return delayed_[a].due != delayed_[b].due ? delayed_[a].due < delayed_[b].due
                                                  : delayed_[a].order < delayed_[b].order;
    });
    for (std::size_t i : duePass_) {
        if (delayed_[i].cancelled) continue;  // cancelled by an earlier call of this pass
        delayed_[i].cancelled = true;
        std::function<void()> fn = std::move(delayed_[i].fn);
        Component* owner = delayed_[i].owner;
        if (fn) Guard(delayed_[i].key.c_str(), owner, fn);
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

// ---- Scenes ----------------------------------------------------------------------------

std::filesystem::path Engine::ScenePath(std::string_view name) const {
    return assetRoot_ / "scenes" / (std::string(name) + ".json");
}

void Engine::LoadScene(std::string_view name) {
    pendingScene_ = std::string(name);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Fault("Scene position " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = std::string(name);
    op->startedAt = time_.realTime;
    asyncLoads_.push_back(op);
    return op;
}

int Engine::ActiveSceneIndex() const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == activeScene_) return static_cast<int>(i);
    }
    return -1;
}

bool Engine::LoadSceneNow(std::string_view name) {
    return ActivateScene(name);
}

void Engine::UnloadScene() {
    const std::vector<SceneObject*> roots(sceneRoots_);
    for (SceneObject* root : roots) {
        ForEachDepthFirst(*root, [](SceneObject& o) { o.destroyPending_ = true; });
        FreeObject(root);
    }
    ProcessDestroyQueue();
    componentsDirty_ = true;
    ProcessDestroyQueue();
}

bool Engine::ActivateScene(std::string_view name) {
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
        lastSceneError_ = "Scene \"" + std::string(name) + "\" is not in the build list";
        Log::Fault(lastSceneError_);
        return false;
    }
    std::string error;
    auto desc = SceneReader::ReadScene(ScenePath(name), assetRoot_, error);
    if (!desc) {
        lastSceneError_ = error;
        Log::Fault(error);
        return false;
    }
    asyncLoads_.clear();
    UnloadScene();
    ++sceneCounter_;
    activeScene_ = std::string(name);
    const std::vector<SceneObject*> roots = SceneReader::Build(*this, *desc, nullptr);
    for (SceneObject* root : roots) MakeLive(*root);
    if (events_.sceneLoaded) events_.sceneLoaded(activeScene_);
    return true;
}

SceneObject* Engine::Instantiate(std::string_view prefab, SceneObject* parent) {
    std::string error;
    auto desc = SceneReader::ReadPrefab(prefab, assetRoot_, error);
    if (!desc) {
        Log::Fault(error);
        return nullptr;
    }
    const std::vector<SceneObject*> roots = SceneReader::Build(*this, *desc, parent);
    if (roots.empty()) return nullptr;
    MakeLive(*roots.front());
    return roots.front();
}

}  // namespace eng
