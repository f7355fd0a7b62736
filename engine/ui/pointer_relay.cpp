#include "engine/ui/pointer_relay.h"

#include <algorithm>

namespace eng {

int PointerRelay::Add(std::function<void()> fn) {
    entries_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void PointerRelay::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void PointerRelay::OnPointerClick(const PointerEvent&) {
    // A copy, since an entry may add or remove entries (or remove this relay's entries).
    const std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
        if (e.fn) e.fn();
    }
    onClick.Invoke();
}

}  // namespace eng
