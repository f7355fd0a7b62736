/*
 * Hands out entry indices to objects, reusing the most recently returned one before growing the
 * table.
 */
#include "engine/core/objects/ref.h"

namespace eng {

std::uint32_t ObjectTable::Take(Object& o) {
    std::uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        // Keeps the generation Give bumped, so Refs to the former occupant don't match.
        slot = free_.back();
        free_.pop_back();
    }
    entries_[slot].object = &o;
    return slot;
}

void ObjectTable::Give(std::uint32_t slot) {
    Entry& e = entries_[slot];
    e.object = nullptr;
    ++e.generation;  // every Ref made before now tests false
    free_.push_back(slot);
}

}  // namespace eng
