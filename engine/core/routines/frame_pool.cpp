/*
 * Hands out frame memory from per-thread free lists by power-of-two size, using the heap when a
 * list is empty or the size too large.
 */
#include "engine/core/routines/frame_pool.h"

#include <array>
#include <new>
#include <vector>

namespace eng::frame_pool {

namespace {

constexpr std::size_t kClasses = 7;  // 64 B ... 4 KiB
constexpr std::size_t kSmallest = 64;

// Rounds up: 100 passes 64 and stops at 128, class 1; 4096 is class 6, 4097 gives 7.
std::size_t ClassOf(std::size_t size) {
    std::size_t cls = 0;
    for (std::size_t cap = kSmallest; cap < size && cls < kClasses; cap <<= 1) ++cls;
    return cls;  // kClasses: too large to pool
}

struct Pool {
    std::array<std::vector<void*>, kClasses> free;
    ~Pool() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            for (void* p : free[c]) ::operator delete(p);
        }
    }
};

Pool& ThreadPool() {
    thread_local Pool pool;
    return pool;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls == kClasses) return ::operator new(size);
    auto& list = ThreadPool().free[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    // Full class capacity, since the block may later serve a bigger frame of this class.
    return ::operator new(kSmallest << cls);
}

// Needs the size given to Allocate, as it picks the list.
void Release(void* frame, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls == kClasses) {
        ::operator delete(frame);
        return;
    }
    auto& list = ThreadPool().free[cls];
    // Growing the list can throw, which noexcept would turn into termination.
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace eng::frame_pool
