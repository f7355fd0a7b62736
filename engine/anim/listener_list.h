#pragma once
// ListenerList: code listeners with arguments (Event's listeners take none). A listener may
// add or remove listeners, itself included, while it is being called; one added during a
// call is first called on the next one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"

namespace eng {

template <class... Args>
class ListenerList {
  public:
    ListenerId Add(std::function<void(Args...)> fn) {
        entries_.push_back({next_, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return next_++;
    }
    void Remove(ListenerId id) {
        for (auto& e : entries_) {
            if (e.id == id) e.fn.reset();
        }
        if (depth_ == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            // Held here so the call survives its own removal or the list growing.
            std::shared_ptr<std::function<void(Args...)>> fn = entries_[i].fn;
            if (fn && *fn) (*fn)(args...);
        }
        if (--depth_ == 0) Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> entries_;
    ListenerId next_ = 1;
    int depth_ = 0;
};

}  // namespace eng
