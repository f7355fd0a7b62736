#pragma once
// Scheduler: the resumable routines and delayed calls of one engine, resumed in the frame's
// routine phase. Components reach it through StartRoutine / CallLater; the engine stops what
// a component owns when the component is switched off or destroyed.
//
// Work may start or cancel other work while it runs, so nothing here holds a reference into
// its own lists across a resume or a call: each pass runs over a snapshot, and a call's key
// and function are moved out of the list before it is called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routines/routine.h"
#include "engine/core/time.h"

namespace eng {

class Component;

class Scheduler {
  public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void CallLater(Component& owner, std::string_view key, double seconds,
                   std::function<void()> fn);
    void Cancel(const Component& owner, std::string_view key);
    bool IsPending(const Component& owner, std::string_view key) const;

    // Ends every routine of the owner (switched off); Forget also drops its delayed calls
    // (destroyed).
    void StopRoutinesOf(const Component& owner);
    void Forget(const Component& owner);

    // The routine phase: routines whose wait is over, then the delayed calls that are due.
    void RunDue();
    // Drops finished and cancelled entries (the end of a frame).
    void Compact();
    // Ends everything without running it (the engine going away).
    void Clear();

  private:
    struct DelayedCall {
        Component* owner;
        std::string key;
        double due;
        std::uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Resume(RoutineState& st);
    void Finish(RoutineState& st);
    bool IsDue(const RoutineState& st) const;
    void RunRoutines();
    void RunDelayedCalls();
    void RecycleFinished();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<std::unique_ptr<RoutineState>> spare_;  // recycled records: no steady allocation
    std::vector<RoutineState*> routinePass_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> duePass_;
    std::uint64_t nextCallOrder_ = 0;
    bool finishedAny_ = false;
};

}  // namespace eng
