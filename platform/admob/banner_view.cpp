#include "platform/admob/banner_view.h"

#include <utility>

#include "platform/admob/ad_core.h"

namespace plat::admob {

BannerView::BannerView(std::weak_ptr<detail::Core> core, std::string unitId, AdSize size,
                       int position)
    : core_(std::move(core)),
      unitId_(std::move(unitId)),
      size_(std::move(size)),
      position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    if (auto core = core_.lock()) core->LoadBanner(shared_from_this(), request);
}

void BannerView::Show() {
    hidden_ = false;
}

void BannerView::Hide() {
    hidden_ = true;
}

void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace plat::admob
