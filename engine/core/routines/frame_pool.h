#pragma once
// Recycles coroutine frames by size class, so starting a routine in steady state does not
// touch the heap. Frames are per thread (routines live on the main thread); the pool only
// ever holds memory the frames themselves needed, and returns it at thread exit.
#include <cstddef>

namespace eng::frame_pool {

void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size) noexcept;

}  // namespace eng::frame_pool
