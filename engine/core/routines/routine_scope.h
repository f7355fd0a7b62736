#pragma once
// RoutineScope: what a routine changed outside itself (the time scale, the volume), put back
// however the routine ends. Declared as a local of the routine it lives in the coroutine
// frame, and the frame goes when the routine finishes, is stopped (StopRoutine), or its
// component is switched off or destroyed, or the engine goes: the scope's action runs then,
// once.
//
//   Routine Countdown() {
//       GetEngine().SetTimeScale(0);
//       RoutineScope resume([this] { GetEngine().SetTimeScale(1); });
//       co_await WaitRealSeconds(3);
//       resume.PutBackNow();  // at the natural end, before what follows
//       Show();
//   }
#include <functional>
#include <utility>

namespace eng {

class RoutineScope {
  public:
    explicit RoutineScope(std::function<void()> putBack) : putBack_(std::move(putBack)) {}
    ~RoutineScope() { PutBackNow(); }
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;

    // Runs the action now (once); a fault in it is logged, never thrown.
    void PutBackNow() noexcept;

  private:
    std::function<void()> putBack_;
};

}  // namespace eng
