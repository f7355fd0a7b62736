#pragma once
// AdRecorder: every request the game made of a simulated network, in order, for tests and
// the runner. Mark() starts a new window for the counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adsim/ad_kind.h"

namespace plat::adsim {

enum class RequestOp : std::uint8_t {
    Initialize,
    Load,
    Show,
    CreateView,
    LoadView,
    ShowView,
    HideView,
    DestroyView,
};

std::string_view RequestOpName(RequestOp op);

struct AdRequest {
    RequestOp op = RequestOp::Load;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    double realTime = 0;
    // Extras and keywords a load request carried.
    std::vector<std::pair<std::string, std::string>> extras;
};

class AdRecorder {
  public:
    void Add(AdRequest request) { requests_.push_back(std::move(request)); }
    const std::vector<AdRequest>& All() const { return requests_; }
    void Mark() { mark_ = requests_.size(); }
    std::size_t MarkIndex() const { return mark_; }
    // Load requests of that kind since the mark (view loads count as banner loads).
    int LoadsSinceMark(AdKind kind) const;
    int CountSinceMark(RequestOp op, AdKind kind) const;
    // The last request of that op and kind, or null.
    const AdRequest* Last(RequestOp op, AdKind kind) const;
    void Clear() { requests_.clear(), mark_ = 0; }

  private:
    std::vector<AdRequest> requests_;
    std::size_t mark_ = 0;
};

}  // namespace plat::adsim
