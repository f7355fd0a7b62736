// MaxMediation: banner and MREC units, and hiding them around full-screen ads.
#include "engine/core/engine.h"
#include "game/ads/max_mediation.h"

namespace game {

namespace {

using Size = MaxMediation::BannerSize;

// The cast carries the number across unchanged, so adding or moving a position in one enumeration
// needs the same change in the other. A mismatch still compiles and puts the banner in the wrong
// place.
plat::MaxAdViewPosition ViewPosition(MaxMediation::_bannerPosition p) {
    // The two enumerations name the same nine positions in the same order.
    return static_cast<plat::MaxAdViewPosition>(static_cast<int>(p));
}

}  // namespace

// This and adviewPosition() share the cached _banner_position, and each refreshes it from
// AdPosition just for its own sizes. For another size the last stored value comes back, so the
// caller must pick the accessor by bannerSize, as InitializeBannerAds does.
plat::MaxAdViewPosition MaxMediation::_bannerAd::bannerPosition() {
    if (bannerSize == Size::Banner || bannerSize == Size::Adaptive)
        _banner_position = ViewPosition(AdPosition);
    return _banner_position;
}

plat::MaxAdViewPosition MaxMediation::_bannerAd::adviewPosition() {
    if (bannerSize == Size::MediumRectangle) _banner_position = ViewPosition(AdPosition);
    return _banner_position;
}

void MaxMediation::InitializeBannerAds(int index) {
    if (!ValidIndex(_BannerAdUnit.size(), index)) return;
    const auto i = static_cast<std::size_t>(index);
    plat::MaxSdk& sdk = Sdk();
    _bannerAd& unit = _BannerAdUnit[i];
    const std::string& id = _BannerAdId[i];
    using Id = const std::string&;
    using Info = const plat::MaxAdInfo&;
    using Error = const plat::MaxErrorInfo&;
    // Adds a listener and stores the matching removal in sdkRemovers_. The removal holds the
    // signal by reference, so it must run while the SDK object that owns the signal still exists.
    auto listen = [this](auto& signal, auto fn) {
        const auto listener = signal.Add(std::move(fn));
        sdkRemovers_.push_back([&signal, listener] { signal.Remove(listener); });
    };
    switch (unit.bannerSize) {
        case Size::MediumRectangle:
            // The handlers find their units by ad id, so one set of listeners serves every MREC
            // unit. Without this flag a second MREC unit would attach them again and each event
            // would be handled twice.
            if (!MrecEventAssigned) {
                listen(sdk.MRec.OnAdLoadedEvent,
                       [this](Id id, Info i) { OnBannerLoadedEvent(id, i); });
                listen(sdk.MRec.OnAdLoadFailedEvent,
                       [this](Id id, Error e) { OnBannerFailedtoLoadEvent(id, e); });
                listen(sdk.MRec.OnAdRevenuePaidEvent,
                       [this](Id id, Info i) { OnMrecAdRevenuePaidEvent(id, i); });
                MrecEventAssigned = true;
            }
            sdk.SetMRecExtraParameter(id, "adaptive_banner", "false");
            sdk.CreateMRec(id, {unit.adviewPosition()});
            break;
        case Size::Banner:
        case Size::Adaptive:
            // Same rule as for MRECs, with one flag for both sizes, because Banner and Adaptive
            // units share the sdk.Banner signals. The listeners go on before CreateBanner, so
            // events that follow the creation find them in place.
            if (!BannerEventAssigned) {
                listen(sdk.Banner.OnAdLoadedEvent,
                       [this](Id id, Info i) { OnBannerLoadedEvent(id, i); });
                listen(sdk.Banner.OnAdLoadFailedEvent,
                       [this](Id id, Error e) { OnBannerFailedtoLoadEvent(id, e); });
                listen(sdk.Banner.OnAdRevenuePaidEvent,
                       [this](Id id, Info i) { OnBannerAdRevenuePaidEvent(id, i); });
                BannerEventAssigned = true;
            }
            sdk.SetBannerExtraParameter(id, "adaptive_banner",
                                        unit.bannerSize == Size::Adaptive ? "true" : "false");
            sdk.CreateBanner(id, {unit.bannerPosition()});
            break;
        default:
            PrintStatus("Nothing _BannerAdUnit[index].bannerSize");
            break;
    }
    sdk.SetBannerBackgroundColor(id, eng::Color{0, 0, 0, 1});
}

// Asks for an ad and turns on auto-refresh through the API that fits the unit's size. The result
// comes back later through OnBannerLoadedEvent or OnBannerFailedtoLoadEvent, which set
// _bannerLoaded.
void MaxMediation::Load_BannerAd(int index) {
    if (!ValidIndex(_BannerAdId.size(), index)) return;
    const auto i = static_cast<std::size_t>(index);
    const std::string& id = _BannerAdId[i];
    switch (_BannerAdUnit[i].bannerSize) {
        case Size::Banner:
        case Size::Adaptive:
            Sdk().LoadBanner(id);
            Sdk().StartBannerAutoRefresh(id);
            break;
        case Size::MediumRectangle:
            Sdk().LoadMRec(id);
            Sdk().StartMRecAutoRefresh(id);
            break;
        default:
            break;
    }
}

bool MaxMediation::CanShowBanner(int index) {
    if (lowRam) {
        PrintStatus("LowRAM");
        return false;
    }
    if (_BannerAdId.empty()) {
        PrintStatus("_BannerAdUnit is Null");
        return false;
    }
    if (!ValidIndex(_bannerShowingForAllADs.size(), index)) return false;
    // The flag marks a banner that HideActiveBanners put away for a full-screen ad. While it is
    // set, a direct Show_BannerAd is refused, so the banner cannot come up over that ad.
    if (!_bannerShowingForAllADs[static_cast<std::size_t>(index)]) {
        PrintStatus("_Banner Show called");
        return true;
    }
    PrintStatus("_bannerShowingForAllADs is true");
    return false;
}

void MaxMediation::Show_BannerAd(int index) {
    if (!CanShowBanner(index)) {
        PrintStatus("CanShowBanner is False");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    const std::string& id = _BannerAdId[i];
    // A unit with no loaded ad is not shown by this call: it starts a load and returns. The load
    // event just marks the unit as loaded, so Show_BannerAd has to be called again after it.
    if (id.empty() || !_bannerLoaded[i]) {
        _bannerShowing[i] = false;
        Load_BannerAd(index);
        return;
    }
    switch (_BannerAdUnit[i].bannerSize) {
        case Size::Banner:
        case Size::Adaptive:
            Sdk().ShowBanner(id);
            break;
        case Size::MediumRectangle:
            Sdk().ShowMRec(id);
            break;
        default:
            PrintStatus("Nothing _BannerAdUnit[index].bannerSize");
            break;
    }
    _bannerShowing[i] = true;
}

namespace {

// Hides the view of a unit by its size; false for a size that has no view.
bool HideView(plat::MaxSdk& sdk, Size size, const std::string& id) {
    // The switch has no default, so a compiler that checks enum switches can warn when a new size
    // is added. A value outside the listed sizes falls through to false, which the callers log.
    switch (size) {
        case Size::Banner:
        case Size::Adaptive:
            sdk.HideBanner(id);
            return true;
        case Size::MediumRectangle:
            sdk.HideMRec(id);
            return true;
    }
    return false;
}

}  // namespace

// The game's own hide. It also drops the full-screen mark, so ShowActiveBanners does not bring
// back a banner that was hidden on purpose while an ad was up.
void MaxMediation::Hide_BannerAd(int index) {
    PrintStatus("_Banner Hide called");
    if (lowRam) {
        PrintStatus("LowRAM");
        return;
    }
    if (!ValidIndex(_BannerAdId.size(), index)) return;
    const auto i = static_cast<std::size_t>(index);
    if (!HideView(Sdk(), _BannerAdUnit[i].bannerSize, _BannerAdId[i]))
        PrintStatus("Nothing _BannerAdUnit[index].bannerSize");
    _bannerShowing[i] = false;
    _bannerShowingForAllADs[i] = false;
}

// The temporary hide used by HideActiveBanners. It leaves _bannerShowingForAllADs alone, because
// that mark is what tells ShowActiveBanners to restore the unit.
void MaxMediation::Hide_BannerAdForADs(int index) {
    if (lowRam) {
        PrintStatus("LowRAM");
        return;
    }
    if (!ValidIndex(_BannerAdId.size(), index)) return;
    const auto i = static_cast<std::size_t>(index);
    if (!HideView(Sdk(), _BannerAdUnit[i].bannerSize, _BannerAdId[i]))
        PrintStatus("Nothing _BannerAdUnit_BannerAdUnit[index].bannerSize");
    _bannerShowing[i] = false;
}

void MaxMediation::Destroy_BannerAd(int index) {
    PrintStatus("_Banner Destroy Called");
    if (lowRam) {
        PrintStatus("LowRAM");
        return;
    }
    if (_BannerAdUnit.empty()) {
        PrintStatus("_BannerAdUnit " + std::to_string(index) + " is Null");
        return;
    }
    if (!ValidIndex(_BannerAdId.size(), index)) {
        PrintStatus("_bannerViews " + std::to_string(index) + " is Out of bound");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    switch (_BannerAdUnit[i].bannerSize) {
        case Size::Banner:
        case Size::Adaptive:
            Sdk().DestroyBanner(_BannerAdId[i]);
            break;
        case Size::MediumRectangle:
            Sdk().DestroyMRec(_BannerAdId[i]);
            break;
        default:
            PrintStatus("Nothing _BannerAdUnit[index].bannerSize");
            break;
    }
    // With the three flags cleared, ShowActiveBanners passes the destroyed unit over, and
    // Show_BannerAd takes its load path instead of showing a view that is gone.
    _bannerLoaded[i] = _bannerShowing[i] = _bannerShowingForAllADs[i] = false;
}

void MaxMediation::HideActiveBanners() {
    PrintStatus("HideActiveBanners");
    if (_BannerAdId.size() != _BannerAdUnit.size()) {  // before the set-up
        PrintStatus("_BannerAdId is null");
        return;
    }
    for (std::size_t i = 0; i < _bannerShowing.size(); ++i) {
        // Skipping hidden units keeps the marks right when this runs twice in a row. The first
        // call marks and hides the visible banners; the second finds none showing and leaves the
        // earlier marks in place.
        if (!_bannerShowing[i]) continue;
        _bannerShowingForAllADs[i] = true;
        Hide_BannerAdForADs(static_cast<int>(i));
    }
}

void MaxMediation::ShowActiveBanners() {
    // While a full-screen ad is still up the marks stay set, so a later call can restore the
    // banners.
    if (AnyFullScreenAdShowing_Max()) {
        PrintStatus(
            "AnyFullScreenAdShowing_Max returned False, means Any Full Screen Ad Already Active");
        return;
    }
    for (std::size_t i = 0; i < _bannerShowingForAllADs.size(); ++i) {
        if (!_bannerShowingForAllADs[i] || _bannerShowing[i]) continue;
        // The mark must be cleared before Show_BannerAd, since CanShowBanner refuses a unit that
        // still has it. For example, with banners 0 and 2 marked and hidden, these two are shown
        // again and banner 1 stays as it was.
        _bannerShowingForAllADs[i] = false;
        Show_BannerAd(static_cast<int>(i));
    }
}

// The loop does not stop at the first match, so an ad id used at two indexes marks both units as
// loaded.
void MaxMediation::OnBannerLoadedEvent(const std::string& id, const plat::MaxAdInfo&) {
    for (std::size_t i = 0; i < _BannerAdId.size(); ++i) {
        if (_BannerAdId[i] != id) continue;
        PrintStatus("Banner is loaded " + id + " at index " + std::to_string(i) + " ");
        _bannerLoaded[i] = true;
    }
}

void MaxMediation::OnBannerFailedtoLoadEvent(const std::string& id,
                                             const plat::MaxErrorInfo& error) {
    for (std::size_t i = 0; i < _BannerAdId.size(); ++i) {
        if (_BannerAdId[i] != id) continue;
        // The next Show_BannerAd will load again instead of showing. _bannerShowing is left as it
        // is, because a failed load does not hide the view here.
        _bannerLoaded[i] = false;
        PrintStatus("Banner failed to load with error code: " +
                    std::string(plat::MaxErrorCodeName(error.Code)));
    }
}

void MaxMediation::ShowDebugMediation() {
    Sdk().ShowMediationDebugger();
}

}  // namespace game
