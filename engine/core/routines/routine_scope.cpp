#include "engine/core/routines/routine_scope.h"

#include "engine/core/failure.h"

namespace eng {

void RoutineScope::PutBackNow() noexcept {
    if (!putBack_) return;
    auto fn = std::exchange(putBack_, nullptr);
    try {
        RunContained("routine scope", nullptr, fn);
    } catch (...) {  // RunContained reports; nothing may leave a frame's teardown
    }
}

}  // namespace eng
