#include "engine/core/routines/component_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace eng::component_pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;  // larger components come from the plain heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::align_val_t kLine{64};

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* bump = nullptr;  // the unused tail of the newest block
    char* end = nullptr;
};

// One pool for the process: components may be made on one thread and go on another
// (a test's engine, the main thread of an app). Allocation is rare next to frames.
struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes;
    std::vector<void*> blocks;  // kept reachable: the blocks live as long as the process
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: components may outlive static teardown
    return *pool;
}

std::size_t Rounded(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t slot = Rounded(size);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[slot / kGrain - 1];
    if (FreeSlot* f = c.free) {
        c.free = f->next;
        return f;
    }
    if (c.bump == nullptr || c.end - c.bump < static_cast<std::ptrdiff_t>(slot)) {
        auto* block = static_cast<char*>(::operator new(kBlock, kLine));
        pool.blocks.push_back(block);
        c.bump = block;
        c.end = block + kBlock;
    }
    void* p = c.bump;
    c.bump += slot;
    return p;
}

void Release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[Rounded(size) / kGrain - 1];
    c.free = new (p) FreeSlot{c.free};
}

}  // namespace eng::component_pool
