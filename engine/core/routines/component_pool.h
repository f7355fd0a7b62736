#pragma once
// Where components live: by size class in large aligned blocks, so the components a frame
// pass visits sit close together whatever else was allocated between them (objects, names,
// lists), and a component never straddles more cache lines than its size needs. Freed
// slots are reused; blocks stay for the process. Sanitizer builds use the plain heap, so
// a use after free is still caught.
#include <cstddef>

namespace eng::component_pool {

void* Allocate(std::size_t size);
void Release(void* p, std::size_t size) noexcept;

}  // namespace eng::component_pool
