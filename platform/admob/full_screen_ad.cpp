#include "platform/admob/full_screen_ad.h"

#include <utility>

#include "platform/admob/admob_router.h"

namespace plat::admob {

FullScreenAd::FullScreenAd(std::weak_ptr<detail::Router> router, AdKind kind, std::string unitId,
                           std::uint64_t adId)
    : router_(std::move(router)), kind_(kind), unitId_(std::move(unitId)), adId_(adId) {}

bool FullScreenAd::CanShowAd() const {
    auto router = router_.lock();
    return !destroyed_ && !shown_ && router && router->sdk && router->sdk->IsReady(kind_, unitId_);
}

void FullScreenAd::Show() {
    Show(nullptr);
}

void FullScreenAd::Show(std::function<void(Reward)> earned) {
    auto router = router_.lock();
    if (!router || !router->sdk) return;
    // A spent or destroyed ad goes to the network all the same, which answers with a display
    // failure, as the SDK does.
    shown_ = true;
    earned_ = std::move(earned);
    router->shows[{kind_, unitId_}].push_back(weak_from_this());
    router->sdk->Show(kind_, unitId_, adId_);
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // An ad destroyed before it was shown leaves the network's loaded ads.
    auto router = router_.lock();
    if (!shown_ && router && router->sdk) router->sdk->DiscardReady(adId_);
}

}  // namespace plat::admob
