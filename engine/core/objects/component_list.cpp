/*
 * Joining order lives in items_ and each component's position in place_, so Remove needs no
 * search; every move of an entry must update both, and holes_ must equal the number of nulls.
 */
#include "engine/core/objects/component_list.h"

#include "engine/core/objects/component.h"

namespace eng {

std::uint32_t& ComponentList::PlaceOf(const Component& c) {
    const std::uint32_t slot = static_cast<const Object&>(c).slot_;
    // Growing may move place_, so a returned reference is good only until the next call.
    if (slot >= place_.size()) place_.resize(slot + 1, kNowhere);
    return place_[slot];
}

void ComponentList::Add(Component& c) {
    PlaceOf(c) = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
}

void ComponentList::Remove(Component& c) {
    std::uint32_t& at = PlaceOf(c);
    if (at == kNowhere) return;
    items_[at] = nullptr;
    at = kNowhere;
    ++holes_;
}

void ComponentList::CloseHoles() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (Component* c : items_) {
        if (!c) continue;
        PlaceOf(*c) = static_cast<std::uint32_t>(kept);
        // Writing in place works because kept never passes the entry being read: [A, null, B]
        // becomes [A, B].
        items_[kept++] = c;
    }
    items_.resize(kept);
    holes_ = 0;
}

// n must not exceed Size().
void ComponentList::DropFront(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = items_[i]) {
            PlaceOf(*c) = kNowhere;
        } else {
            --holes_;
        }
    }
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]) PlaceOf(*items_[i]) = static_cast<std::uint32_t>(i);
    }
}

}  // namespace eng
