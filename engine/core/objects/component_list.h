#pragma once
// ComponentList: components in the order they joined. Leaving leaves a hole (null) that
// passes skip; the holes are closed up in one pass once they are a quarter of the list, so
// leaving costs the same (amortised) however long the list is, and the order never changes
// (the lifecycle relies on it). Each component keeps its position in each list it is on.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class ComponentList {
  public:
    // The engine's lists; a component stores its position in each.
    enum Which : std::uint8_t { kAll, kFixed, kFrame, kLate, kFirstFrame, kCount };
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

    explicit ComponentList(Which which) : which_(which) {}

    void Add(Component& c);
    void Remove(Component& c);  // leaves a hole; nothing when c is not on the list
    // Closes the holes now / only when they have become many.
    void CloseHoles();
    void CloseHolesIfMany() {
        if (holes_ * 4 > items_.size()) CloseHoles();
    }
    // Drops the first n entries (a drained queue), keeping those added since.
    void DropFront(std::size_t n);

    // Entries in order; null where a component left.
    Component* operator[](std::size_t i) const { return items_[i]; }
    std::size_t Size() const { return items_.size(); }
    bool HasHoles() const { return holes_ != 0; }
    const std::vector<Component*>& Items() const { return items_; }

  private:
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
    Which which_;
};

}  // namespace eng
