#pragma once
// PointerRelay: forwards pointer clicks on its object to code added at run time, then to
// its onClick event (scene bindings and listeners):
//
//   int id = relay.Add([this] { HideAlert(); });   relay.Remove(id);   relay.RemoveAll();
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class PointerRelay : public PointerHandler {
  public:
    struct Entry {
        int id;
        std::function<void()> fn;
    };
    Event onClick;

    int Add(std::function<void()> fn);
    void Remove(int id);
    void RemoveAll() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    void OnPointerClick(const PointerEvent&) override;

  private:
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace eng
