/*
 * Forwards each banner call to the SDK under the view's key, which tells apart views that share a
 * unit id. A view can outlive the SDK, so each call first locks the router and checks its sdk
 * pointer, and does nothing if either is gone. Destroy is final: afterwards loads, shows and hides
 * are ignored.
 */
#include "platform/admob/banner_view.h"

#include <utility>

#include "platform/admob/admob_router.h"

namespace plat::admob {

BannerView::BannerView(std::weak_ptr<detail::Router> router, std::string key, std::string unitId,
                       AdSize size, int position)
    : router_(std::move(router)),
      key_(std::move(key)),
      unitId_(std::move(unitId)),
      size_(std::move(size)),
      position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    auto router = router_.lock();
    if (destroyed_ || !router || !router->sdk) return;
    router->sdk->LoadView(key_, request.Recorded());
    // A view shows itself once its ad has loaded, unless it is hidden first.
    router->sdk->ShowView(key_);
}

void BannerView::Show() {
    auto router = router_.lock();
    if (!destroyed_ && router && router->sdk) router->sdk->ShowView(key_);
}

void BannerView::Hide() {
    auto router = router_.lock();
    if (!destroyed_ && router && router->sdk) router->sdk->HideView(key_);
}

// The flag is set even when the SDK is gone. Removing the router's entry first means that later
// events for this key find no view.
void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    auto router = router_.lock();
    if (!router) return;
    router->views.erase(key_);
    if (router->sdk) router->sdk->DestroyView(key_);
}

bool BannerView::Visible() const {
    auto router = router_.lock();
    return !destroyed_ && router && router->sdk && router->sdk->ViewVisible(key_);
}

}  // namespace plat::admob
