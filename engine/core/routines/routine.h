#pragma once
// Resumable routines (C++20 coroutines). A component starts one with StartRoutine(Fn());
// it runs at once up to its first wait, then resumes in the routine phase of later frames.
//
//   Routine Door() {
//       co_await WaitSeconds(1.6f);      // game time: stands still at time scale 0
//       co_await WaitRealSeconds(1.f);   // real time
//       co_await NextFrame();
//       co_await OtherRoutine();         // runs inline until it ends
//   }
//
// A routine belongs to its component: it ends when the component's object is switched off
// or destroyed, or by StopRoutine(handle). An exception escaping it is logged and ends it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include "engine/core/routines/coroutine.h"

#include "engine/core/routines/frame_pool.h"

namespace eng {

class Component;

enum class WaitClock : std::uint8_t { None, Frame, Game, Real };

// Scheduler bookkeeping for one started routine (its whole chain of nested routines).
struct RoutineState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one waiting
    WaitClock clock = WaitClock::None;
    double wakeAt = 0;
    std::uint64_t waitFrame = 0;
    bool running = false;
    bool stopped = false;
    // Filled by the scheduler before each resume so waits can read the clocks.
    const double* gameTime = nullptr;
    const double* realTime = nullptr;
    const std::uint64_t* frame = nullptr;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return frame_pool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            frame_pool::Release(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Awaiting a routine from another runs it inline; errors propagate to the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().continuation = parent;
        handle_.promise().state = parent.promise().state;
        if (handle_.promise().state) handle_.promise().state->leaf = handle_;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Handle of a started routine; StopRoutine() takes it. Zero means "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
template <WaitClock kClock>
struct TimedWait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        RoutineState* st = h.promise().state;
        if (!st) return;
        st->leaf = h;
        st->clock = kClock;
        st->waitFrame = st->frame ? *st->frame : 0;
        if constexpr (kClock == WaitClock::Game)
            st->wakeAt = (st->gameTime ? *st->gameTime : 0) + seconds;
        if constexpr (kClock == WaitClock::Real)
            st->wakeAt = (st->realTime ? *st->realTime : 0) + seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto WaitSeconds(double seconds) {
    return detail::TimedWait<WaitClock::Game>{seconds};
}
inline auto WaitRealSeconds(double seconds) {
    return detail::TimedWait<WaitClock::Real>{seconds};
}
inline auto NextFrame() {
    return detail::TimedWait<WaitClock::Frame>{0};
}

}  // namespace eng
