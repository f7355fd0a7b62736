/*
 * Runs the game frame by frame and carries objects and their components from joining the world to
 * deletion. MakeLive registers an assembled subtree, Activate and Deactivate switch it, and
 * Destroy only queues it; ProcessDestroyQueue does the removal at the end of the frame. Flags on
 * the components decide which hooks may run, so a pass can meet new, disabled or departing
 * components without harm to its walk. Hooks run with their own engine current, and an exception
 * ends only the call that threw it.
 */
#include "engine/core/engine.h"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/failure.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Slack for rounding in the accumulated time: a fixed step that is short by less than this counts
// as due.
constexpr double kTimeEpsilon = 1e-6;

// Visits a parent before its children. The child count is read again on each turn, so children
// appended by fn are visited too.
template <class Fn>
void ForEachDepthFirst(SceneObject& o, Fn&& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ForEachDepthFirst(*o.Child(i), fn);
}
thread_local Engine* current = nullptr;
}  // namespace

Engine* Engine::Current() {
    return current;
}

void Engine::MakeCurrent() {
    current = this;
}

// The old engine is remembered before the new one is set, so scopes can nest and unwind in order.
Engine::Scope::Scope(Engine& engine) : previous_(current) {
    current = &engine;
}

Engine::Scope::~Scope() {
    current = previous_;
}

namespace detail {

// Keys are shared by the whole process and handed out atomically; each engine then keeps its own
// value under the same key.
std::size_t NextStaticKey() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::unique_ptr<StaticSlot>& CurrentStaticSlot(std::size_t key, const std::type_info& type) {
    Engine* engine = current;
    if (!engine) {
        std::fprintf(stderr, "a game static (%s) was used with no engine current\n", type.name());
        std::abort();
    }
    // The table grows on demand: key 5 in a table of 3 makes it 6 long, with empty slots. Growing
    // may move the slots, so the returned reference must not be kept across another lookup.
    if (key >= engine->statics_.size()) engine->statics_.resize(key + 1);
    return engine->statics_[key];
}

}  // namespace detail

Engine::Engine() {
    pass_.reserve(1024);
    MakeCurrent();
}

Engine::~Engine() {
    // Teardown hooks see this engine's statics; afterwards no engine is current unless
    // another one was.
    Engine* previous = current == this ? nullptr : current;
    current = this;
    TearDown();
    current = previous;
}

// Parting hooks run first, while objects, statics and services all still exist. Objects are then
// deleted before the services, so component destructors can still reach those. The flag is raised
// before any hook so that systems can test it.
void Engine::TearDown() {
    tearingDown_ = true;
    scheduler_.Clear();
    for (SceneObject* root : Roots()) {
        if (root->onInTree_) Deactivate(*root);
        ForEachDepthFirst(*root, [this](SceneObject& o) {
            for (auto& c : o.components_) {
                // A component that never got OnCreated gets no OnDestroyed either.
                if (c->created_ && !c->destroyed_)
                    CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
                c->destroyed_ = true;
            }
        });
    }
    objects_.clear();
    statics_.clear();
    // Services go in reverse order of installation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

namespace {
// Falls back to the mangled name when demangling fails. The buffer comes from malloc, hence free;
// freeing null does nothing.
std::string Readable(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}
}  // namespace

MissingService::MissingService(const std::type_info& type)
    : std::logic_error("no " + Readable(type.name()) + " service was installed in this engine") {}

DuplicateService::DuplicateService(const char* mangledName)
    : std::logic_error(Readable(mangledName) + " is already installed in this engine") {}

void Engine::InstallService(std::type_index type, void* ptr, std::shared_ptr<void> holder,
                            EngineSystem* system) {
    // Thrown before anything is recorded, so the installed service stays in place and the rejected
    // one is deleted with its holder.
    if (services_.count(type)) throw DuplicateService(type.name());
    services_[type] = Service{ptr, std::move(holder)};
    serviceOrder_.push_back(type);
    if (system) systems_.push_back(system);
}

bool Engine::Guard(const char* what, const Component* c, const std::function<void()>& fn) {
    return RunContained(what, c, fn);
}

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    Scope scope(*this);  // a hook called between frames still sees its own engine's statics
    RunContained(name, &c, [&] { (c.*hook)(); });
}

// ---- The frame -------------------------------------------------------------------------

void Engine::Step(float realDt) {
    Scope scope(*this);
    if (realDt < 0) realDt = 0;
    time_.frameCount++;
    time_.realDeltaTime = realDt;
    time_.realTime += realDt;
    // Only game time is capped, and before scaling: a real step of 0.5 with a cap of 0.1 and scale
    // 2 gives 0.2 of game time, while realTime gains the full 0.5.
    const float clamped = std::min(realDt, time_.maxDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.gameTime += time_.deltaTime;

    DeliverPosted();                                              // 1. platform callbacks
    RunFirstFrames();                                             // 2. first frames
    RunFixedSteps();                                              // 3. OnFixedStep, physics
    RunHook(frameHooks_, &Component::OnFrame, "OnFrame");         // 4. per frame
    scheduler_.RunDue();                                          // 5. routines, delayed calls
    RunHook(lateHooks_, &Component::OnLateFrame, "OnLateFrame");  // 6. late
    AnimateSystems(realDt);                                       // 7. animation, sound
    EndFrame();                                                   // 8. destroy, scene load
}

void Engine::DeliverPosted() {
    {
        std::lock_guard lock(postMutex_);
        // The callbacks run after the lock is released, so one of them may call Post without
        // deadlock; what it posts waits for the next frame. Swapping also lets both vectors keep
        // their capacity.
        postedPass_.swap(posted_);
    }
    for (auto& fn : postedPass_) RunContained("platform callback", nullptr, fn);
    postedPass_.clear();
}

void Engine::RunFirstFrames() {
    // Components enabled during the pass wait for the next frame.
    const std::size_t n = pendingFirstFrame_.Size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingFirstFrame_[i];
        if (!c) continue;
        // Cleared even when the component is skipped below: one that was switched off before its
        // first frame can then be queued again by EnableComponent.
        c->queuedFirstFrame_ = false;
        if (c->started_ || c->destroyed_ || c->retiring_ || !c->IsRunning()) continue;
        c->started_ = true;
        CallHook(*c, &Component::OnFirstFrame, "OnFirstFrame");
    }
    // Drops just the entries walked above; those added by the hooks move to the front for the next
    // frame.
    pendingFirstFrame_.DropFront(n);
}

// Turns uneven frames into even steps. With a fixed step of 0.02, a frame of 0.05 runs two steps
// and leaves 0.01 for the next frame. A fixed step of zero or less runs none, as the loop would
// otherwise never end.
void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        RunHook(fixedHooks_, &Component::OnFixedStep, "OnFixedStep");
        for (EngineSystem* s : systems_) s->FixedStep(time_.fixedDeltaTime);
    }
}

void Engine::RunHook(const ComponentList& list, void (Component::*hook)(), const char* name) {
    // Components leave the lists (leaving holes) only at the end of the frame; ones added
    // during the pass wait for their first frame. Only the component's own flags are read:
    // the pass never touches the objects.
    // Components sit wherever they were allocated: with many of them the pass waits on
    // memory, so it asks for the ones a few places ahead early.
    constexpr std::size_t kAhead = 8;
    const std::vector<Component*>& items = list.Items();
    // Walks by index and reads the size again each time, because a hook may add components and
    // make the vector reallocate.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + kAhead < items.size()) __builtin_prefetch(items[i + kAhead]);
        Component* c = items[i];
        if (!c || !c->started_ || !c->inEnabledState_ || c->retiring_) continue;
        try {
            (c->*hook)();
        } catch (...) {
            ReportFailure(std::current_exception(), name, c);
        }
    }
}

void Engine::AnimateSystems(float realDt) {
    for (EngineSystem* s : systems_) s->Animate(time_.deltaTime, realDt);
}

void Engine::EndFrame() {
    ProcessDestroyQueue();
    for (EngineSystem* s : systems_) s->EndOfFrame();
    if (pendingScene_) {
        // The request is taken out before the scene is activated, so a LoadScene made by a hook of
        // the new scene is kept for the next frame instead of being wiped.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        ActivateScene(name);
    } else {
        AdvanceAsyncLoads();
    }
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::SendAppPause(bool paused) {
    Scope scope(*this);
    // Walks a copy, since a hook may create components and so change the list behind
    // AllComponents.
    pass_.assign(AllComponents().begin(), AllComponents().end());
    for (Component* c : pass_) {
        if (c->IsRunning()) RunContained("OnAppPause", c, [&] { c->OnAppPause(paused); });
    }
}

void Engine::SendAppFocus(bool focused) {
    Scope scope(*this);
    pass_.assign(AllComponents().begin(), AllComponents().end());
    for (Component* c : pass_) {
        if (c->IsRunning()) RunContained("OnAppFocus", c, [&] { c->OnAppFocus(focused); });
    }
}

void Engine::SendAppQuit() {
    Scope scope(*this);
    pass_.assign(AllComponents().begin(), AllComponents().end());
    for (Component* c : pass_) {
        if (c->IsRunning()) CallHook(*c, &Component::OnAppQuit, "OnAppQuit");
    }
}

// ---- Objects and lifecycle -------------------------------------------------------------

SceneObject& Engine::NewObject(std::string name) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.slot_ = objects_.size() - 1;
    o.scene_ = sceneCounter_;
    return o;
}

// With five objects, deleting slot 1 moves the one in slot 4 there and updates its slot_. When o
// is itself the last, pop_back alone deletes it. Positions in objects_ therefore say nothing about
// creation order.
void Engine::DeleteObject(SceneObject& o) {
    // The last object takes the slot: deleting costs the same whatever the number of objects.
    const std::size_t slot = o.slot_;
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());  // deletes o
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& o = NewObject(std::move(name));
    // Parented before it goes live, so MakeLive sees the parent: the object is not listed as a
    // root and activates only if the parent is active.
    if (parent) o.transform.SetParent(&parent->transform, false);
    MakeLive(o);
    return o;
}

// The per-step lists hold only components whose hook bits ask for them, which spares the frame
// passes from visiting the rest.
void Engine::Register(Component& c) {
    components_.Add(c);
    if (c.hooks_ & Component::kHookFixed) fixedHooks_.Add(c);
    if (c.hooks_ & Component::kHookFrame) frameHooks_.Add(c);
    if (c.hooks_ & Component::kHookLate) lateHooks_.Add(c);
}

void Engine::RootList::Append(SceneObject& o) {
    o.prevRoot_ = last;
    o.nextRoot_ = nullptr;
    (last ? last->nextRoot_ : first) = &o;
    last = &o;
    ++count;
}

// Expects o to be in this very list; a missing neighbour means o was at that end, so first or last
// moves instead.
void Engine::RootList::Remove(SceneObject& o) {
    (o.prevRoot_ ? o.prevRoot_->nextRoot_ : first) = o.nextRoot_;
    (o.nextRoot_ ? o.nextRoot_->prevRoot_ : last) = o.prevRoot_;
    o.prevRoot_ = o.nextRoot_ = nullptr;
    --count;
}

void Engine::RootList::AppendTo(std::vector<SceneObject*>& out) const {
    for (SceneObject* o = first; o; o = o->nextRoot_) out.push_back(o);
}

// A scene_ of 0 selects the persistent list. The flag makes a repeated call harmless, which the
// linked list itself would not withstand.
void Engine::AddRoot(SceneObject& o) {
    if (o.rootListed_) return;
    o.rootListed_ = true;
    (o.scene_ == 0 ? persistentRoots_ : sceneRoots_).Append(o);
}

void Engine::RemoveRoot(SceneObject& o) {
    if (!o.rootListed_) return;
    o.rootListed_ = false;
    (o.scene_ == 0 ? persistentRoots_ : sceneRoots_).Remove(o);
}

void Engine::MakeLive(SceneObject& root) {
    // The whole subtree is registered before any hook runs, so OnCreated of the first component
    // can already find the others.
    ForEachDepthFirst(root, [this](SceneObject& o) {
        o.live_ = true;
        for (auto& c : o.components_) Register(*c);
    });
    SceneObject* parent = root.Parent();
    if (!parent) AddRoot(root);
    if (root.on_ && (!parent || parent->onInTree_)) Activate(root);
}

// Switches on a subtree, parents before children. Hooks may add components or switch the object
// off midway, hence the loops by index and the repeated tests of onInTree_.
void Engine::Activate(SceneObject& o) {
    if (!o.on_ || o.onInTree_) return;
    Scope scope(*this);
    o.onInTree_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!o.onInTree_) return;  // a hook switched the object off again
        if (c.destroyed_) continue;
        if (!c.created_) {
            // Set before the call, so a hook that switches its object off and on again does not
            // get OnCreated twice.
            c.created_ = true;
            CallHook(c, &Component::OnCreated, "OnCreated");
        }
        if (c.enabled_ && o.onInTree_) EnableComponent(c);
    }
    for (std::size_t i = 0; i < o.ChildCount() && o.onInTree_; ++i) {
        SceneObject& child = *o.Child(i);
        if (child.on_) Activate(child);
    }
}

void Engine::Deactivate(SceneObject& o) {
    if (!o.onInTree_) return;
    Scope scope(*this);
    // Lowered before the hooks, so that they already see the object as inactive and a nested
    // Deactivate returns at once.
    o.onInTree_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        DisableComponent(c);
        if (c.scheduled_) scheduler_.StopRoutinesOf(c);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Deactivate(*o.Child(i));
}

void Engine::EnableComponent(Component& c) {
    if (c.inEnabledState_ || c.destroyed_) return;
    // Set before the hook, so a component that disables itself in OnEnabled is properly taken
    // through DisableComponent.
    c.inEnabledState_ = true;
    RunContained("JoinSystems", &c, [&] { c.JoinSystems(); });
    CallHook(c, &Component::OnEnabled, "OnEnabled");
    // A component switched off and on again before its first frame is still queued and must not be
    // added twice; one that has started never goes back in.
    if (!c.started_ && !c.queuedFirstFrame_) {
        c.queuedFirstFrame_ = true;
        pendingFirstFrame_.Add(c);
    }
}

void Engine::DisableComponent(Component& c) {
    if (!c.inEnabledState_) return;
    c.inEnabledState_ = false;
    CallHook(c, &Component::OnDisabled, "OnDisabled");
    // Mirrors EnableComponent: systems are joined before OnEnabled and left after OnDisabled, so
    // both hooks run while the component is still with them.
    RunContained("LeaveSystems", &c, [&] { c.LeaveSystems(); });
}

// Marking the whole subtree stops its per-frame hooks at once, although OnDisabled and OnDestroyed
// wait for the queue.
void Engine::MarkDestroyPending(SceneObject& root) {
    ForEachDepthFirst(root, [](SceneObject& o) {
        o.destroyPending_ = true;
        for (auto& c : o.components_) c->retiring_ = true;
    });
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyPending(object);
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    // The same component may be queued twice; Retire returns on the second.
    componentDestroyQueue_.push_back(&component);
}

void Engine::MarkPersistent(SceneObject& object) {
    if (object.Parent()) {
        Log::Warning("Only root objects persist across scene loads: " + object.Path());
        return;
    }
    if (object.scene_ == 0) return;
    // RemoveRoot picks its list by scene_, so it must run before scene_ changes and AddRoot after.
    RemoveRoot(object);
    object.scene_ = 0;
    AddRoot(object);
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(sceneRoots_.count + persistentRoots_.count);
    sceneRoots_.AppendTo(out);
    persistentRoots_.AppendTo(out);
    return out;
}

SceneObject* Engine::FindTagged(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : Roots()) {
        ForEachDepthFirst(*root, [&](SceneObject& o) {
            // The walk cannot stop early, so the test of found keeps the first match in
            // depth-first order.
            if (!found && o.onInTree_ && o.tag == tag && !o.destroyPending_) found = &o;
        });
        if (found) break;
    }
    return found;
}

// Takes a component out for good, in a fixed order: disable, drop its scheduled work, say goodbye,
// leave the lists. Its memory stays until ProcessDestroyQueue erases it, so pointers still queued
// remain valid.
void Engine::Retire(Component& c) {
    if (c.destroyed_) return;
    DisableComponent(c);
    if (c.scheduled_) scheduler_.Forget(c);
    if (c.created_) CallHook(c, &Component::OnDestroyed, "OnDestroyed");
    c.destroyed_ = true;
    c.retiring_ = true;
    // Off every list now: leaving costs the same however many components stay.
    components_.Remove(c);
    fixedHooks_.Remove(c);
    frameHooks_.Remove(c);
    lateHooks_.Remove(c);
    pendingFirstFrame_.Remove(c);
    componentsDirty_ = true;
    // The flag lists an object once, however many of its components retire.
    if (!c.object_->holdsRetired_) {
        c.object_->holdsRetired_ = true;
        holdingRetired_.push_back(c.object_);
    }
}

void Engine::FreeObject(SceneObject* root) {
    // Switch the subtree off, then tell each component it is going, children first.
    if (root->onInTree_) Deactivate(*root);
    std::vector<SceneObject*> order;
    ForEachDepthFirst(*root, [&](SceneObject& o) { order.push_back(&o); });
    // Walking the parent-first order backwards puts children first: for A with child B and
    // grandchild C, it goes C, B, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto& c : (*it)->components_) Retire(*c);
    }
    if (root->Parent()) {
        root->transform.Detach();
    } else {
        RemoveRoot(*root);
    }
    // Tells ProcessDestroyQueue to pass over an object of this subtree that is also queued on its
    // own.
    for (SceneObject* o : order) o->live_ = false;
    freed_.insert(freed_.end(), order.begin(), order.end());
    // Needed here too: an object without components retires nothing, and ProcessDestroyQueue would
    // return before deleting it.
    componentsDirty_ = true;
}

void Engine::ProcessDestroyQueue() {
    // Parting hooks may destroy more, so this repeats until both queues stay empty. Each round
    // works on a swapped-out copy, as the hooks append to the members. Nothing is deleted until
    // the loop has ended.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) Retire(*c);
        std::vector<SceneObject*> queue;
        queue.swap(destroyQueue_);
        for (SceneObject* o : queue) {
            if (o->live_) FreeObject(o);
        }
    }
    scheduler_.Compact();
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    components_.CloseHolesIfMany();
    fixedHooks_.CloseHolesIfMany();
    frameHooks_.CloseHolesIfMany();
    lateHooks_.CloseHolesIfMany();
    // Only the objects that lost something are visited.
    for (SceneObject* o : holdingRetired_) {
        o->holdsRetired_ = false;
        std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    holdingRetired_.clear();
    // Comes after the pass over holdingRetired_, which may name the same objects and still reads
    // them.
    for (SceneObject* o : freed_) DeleteObject(*o);
    freed_.clear();
}

}  // namespace eng
