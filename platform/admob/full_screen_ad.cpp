#include "platform/admob/full_screen_ad.h"

#include <utility>

#include "platform/admob/ad_core.h"

namespace plat::admob {

FullScreenAd::FullScreenAd(std::weak_ptr<detail::Core> core, AdKind kind, std::string unitId)
    : core_(std::move(core)), kind_(kind), unitId_(std::move(unitId)) {}

bool FullScreenAd::CanShowAd() const {
    return !destroyed_ && !shown_ && !core_.expired();
}

void FullScreenAd::Show() {
    Show(nullptr);
}

void FullScreenAd::Show(std::function<void(Reward)> earned) {
    auto core = core_.lock();
    if (!core) return;
    if (!CanShowAd()) {
        // As the SDK does: a spent or destroyed ad answers with a display failure.
        auto self = shared_from_this();
        core->Deliver([self] {
            if (self->OnAdFullScreenContentFailed)
                self->OnAdFullScreenContentFailed(AdError{3, "The ad has already been shown."});
        });
        return;
    }
    earned_ = std::move(earned);
    core->Show(shared_from_this());
}

void FullScreenAd::Destroy() {
    destroyed_ = true;
    if (auto core = core_.lock(); core && onScreen_) core->Close(shared_from_this());
}

}  // namespace plat::admob
