/*
 * Keeps the engine's coroutine records and its timed calls, and gives both a turn in RunDue. Apart
 * from Clear, a routine ends through Finish, which marks the record and destroys the frame;
 * RecycleFinished later moves the record to the spare list. Cancelled calls are likewise only
 * marked, and leave the list at the next pass or in Compact. Stopping or cancelling from inside a
 * running routine or call therefore erases no entry that a loop further up the stack may be
 * standing on.
 */
#include "engine/core/routines/scheduler.h"

#include <algorithm>

#include "engine/core/failure.h"

namespace eng {

namespace {
// Time is a sum of frame steps and may land a hair short of the wake time: 0.9999995 still counts
// as 1.0, which saves waiting one more frame.
constexpr double kTimeEpsilon = 1e-6;
}

Scheduler::Scheduler(const Time& time) : time_(time) {
    routinePass_.reserve(256);
}

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (auto& st : routines_) {
        if (st->root) st->root.destroy();
        st->root = {};
    }
    routines_.clear();
    calls_.clear();
    duePass_.clear();
}

// ---- Routines --------------------------------------------------------------------------

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    std::unique_ptr<RoutineState> st;
    if (spare_.empty()) {
        st = std::make_unique<RoutineState>();
    } else {
        st = std::move(spare_.back());
        spare_.pop_back();
        *st = RoutineState{};
    }
    RoutineState& ref = *st;  // records live on the heap: stable while the list grows
    // Ids are not reused, even when the record is, so an old handle cannot stop a newer routine.
    ref.id = nextRoutineId_++;
    ref.owner = &owner;
    // From here the record owns the coroutine frame, and Finish, RecycleFinished or Clear must
    // destroy it.
    Routine::Handle h = routine.Release();
    h.promise().state = &ref;
    ref.root = h;
    ref.leaf = h;
    routines_.push_back(std::move(st));
    const RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void Scheduler::Resume(RoutineState& st) {
    st.gameTime = &time_.gameTime;
    st.realTime = &time_.realTime;
    st.frame = &time_.frameCount;
    // Cleared before each resume, so the clock of the previous wait cannot carry over.
    st.clock = WaitClock::None;
    st.running = true;
    st.leaf.resume();
    st.running = false;
    auto root = Routine::Handle::from_address(st.root.address());
    if (root.done()) {
        // The error lives in the promise, so it is reported before Finish destroys the frame.
        if (root.promise().error) ReportFailure(root.promise().error, "routine", st.owner);
        st.stopped = true;
    }
    if (st.stopped) Finish(st);
}

void Scheduler::Finish(RoutineState& st) {
    st.stopped = true;
    finishedAny_ = true;
    // Destroying a frame that is still executing is undefined; Resume calls Finish again once
    // control is back.
    if (st.running || !st.root) return;  // a routine stopping itself ends once it yields
    st.root.destroy();
    st.root = {};
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& st : routines_) {
        if (st->id == handle.id && !st->stopped) Finish(*st);
    }
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    for (auto& st : routines_) {
        if (st->owner == &owner && !st->stopped) Finish(*st);
    }
}

bool Scheduler::IsDue(const RoutineState& st) const {
    // A wait lasts at least until the next frame: with waitFrame 10, frame 10 is refused and frame
    // 11 is the first that can pass, whatever the clock says.
    if (time_.frameCount <= st.waitFrame) return false;
    switch (st.clock) {
        case WaitClock::None:
        case WaitClock::Frame:
            return true;
        case WaitClock::Game:
            return time_.gameTime + kTimeEpsilon >= st.wakeAt;
        case WaitClock::Real:
            return time_.realTime + kTimeEpsilon >= st.wakeAt;
    }
    return false;
}

void Scheduler::RunRoutines() {
    // Routines started during the pass wait for the next frame; records are heap-held, so
    // the snapshot stays valid while the list grows.
    routinePass_.clear();
    for (auto& st : routines_) routinePass_.push_back(st.get());
    for (RoutineState* st : routinePass_) {
        if (!st->stopped && st->root && IsDue(*st)) Resume(*st);
    }
    RecycleFinished();
}

void Scheduler::RecycleFinished() {
    if (!finishedAny_) return;
    finishedAny_ = false;
    // Finished records are kept for the next routine; the order of the live ones is kept.
    auto live = routines_.begin();
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        // A stopped record that is still running stays; its Resume calls Finish, which raises
        // finishedAny_ again for a later sweep.
        if ((*it)->stopped && !(*it)->running) {
            if ((*it)->root) (*it)->root.destroy();
            spare_.push_back(std::move(*it));
        } else {
            if (live != it) *live = std::move(*it);
            ++live;
        }
    }
    routines_.erase(live, routines_.end());
}

// ---- Delayed calls ---------------------------------------------------------------------

void Scheduler::CallLater(Component& owner, std::string_view key, double seconds,
                          std::function<void()> fn) {
    // Delays count in game time. A second call with the same key is added beside the first, and
    // Cancel marks both.
    calls_.push_back(
        {&owner, std::string(key), time_.gameTime + seconds, nextCallOrder_++, std::move(fn)});
}

void Scheduler::Cancel(const Component& owner, std::string_view key) {
    for (auto* list : {&calls_, &duePass_}) {
        for (auto& d : *list) {
            if (d.owner == &owner && d.key == key) d.cancelled = true;
        }
    }
}

bool Scheduler::IsPending(const Component& owner, std::string_view key) const {
    for (const auto* list : {&calls_, &duePass_}) {
        for (const auto& d : *list) {
            if (d.owner == &owner && d.key == key && !d.cancelled) return true;
        }
    }
    return false;
}

void Scheduler::Forget(const Component& owner) {
    StopRoutinesOf(owner);
    for (auto* list : {&calls_, &duePass_}) {
        for (auto& d : *list) {
            if (d.owner == &owner) d.cancelled = true;
        }
    }
}

void Scheduler::RunDelayedCalls() {
    // Due calls leave the list before any runs: a call may schedule more (growing the list)
    // or cancel one due later in this pass.
    duePass_.clear();
    auto keep = calls_.begin();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
        if (!it->cancelled && time_.gameTime + kTimeEpsilon >= it->due) {
            duePass_.push_back(std::move(*it));
        } else if (!it->cancelled) {
            // The test avoids moving an entry onto itself, which could empty its key and function.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    calls_.erase(keep, calls_.end());
    if (duePass_.empty()) return;
    std::sort(duePass_.begin(), duePass_.end(), [](const DelayedCall& a, const DelayedCall& b) {
        // Calls due at the same time run in the order they were scheduled.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (std::size_t i = 0; i < duePass_.size(); ++i) {
        if (duePass_[i].cancelled) continue;  // cancelled by an earlier call of this pass
        // Marked before it runs, so IsPending answers false inside the call unless it schedules
        // its key again.
        duePass_[i].cancelled = true;
        // What the call needs is copied out first: nothing may point into the pass while
        // it runs.
        const std::string key = std::move(duePass_[i].key);
        const std::function<void()> fn = std::move(duePass_[i].fn);
        const Component* owner = duePass_[i].owner;
        if (fn) RunContained(key, owner, fn);
    }
    duePass_.clear();
}

void Scheduler::RunDue() {
    // Routines go first, so a call they schedule with zero delay still runs in this same RunDue.
    RunRoutines();
    RunDelayedCalls();
}

void Scheduler::Compact() {
    RecycleFinished();
    std::erase_if(calls_, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace eng
