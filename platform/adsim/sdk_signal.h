#pragma once
// SdkSignal<Args...>: an SDK callback list. Listeners are added and removed by id; one may
// remove itself (or another) while the signal is being raised.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace plat::adsim {

template <class... Args>
class SdkSignal {
  public:
    using Fn = std::function<void(Args...)>;

    std::uint64_t Add(Fn fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    std::size_t Count() const { return listeners_.size(); }

    void Raise(const Args&... args) {
        // Snapshot: a listener may change the list. Only listeners still present run.
        const std::vector<Listener> pass = listeners_;
        for (const Listener& l : pass) {
            if (Present(l.id)) l.fn(args...);
        }
    }

  private:
    struct Listener {
        std::uint64_t id;
        Fn fn;
    };
    bool Present(std::uint64_t id) const {
        for (const Listener& l : listeners_) {
            if (l.id == id) return true;
        }
        return false;
    }
    std::vector<Listener> listeners_;
    std::uint64_t nextId_ = 1;
};

}  // namespace plat::adsim
