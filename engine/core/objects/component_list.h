#pragma once
// ComponentList: components in the order they joined. Leaving leaves a hole (null) that
// passes skip; the holes are closed up in one pass once they are a quarter of the list, so
// leaving costs the same (amortised) however long the list is, and the order never changes
// (the lifecycle relies on it). Where each component stands is kept beside the list, by the
// component's slot in the object table, so components stay as small as the frame pass wants.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class ComponentList {
  public:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;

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
    std::uint32_t& PlaceOf(const Component& c);

    std::vector<Component*> items_;
    std::vector<std::uint32_t> place_;  // by object-table slot: the position in items_
    std::size_t holes_ = 0;
};

}  // namespace eng
