// AdmobManager: banners. One view per banner unit, created when first shown; the facade
// shows, hides and destroys them and hides the visible ones while a full-screen ad covers
// the screen (`_bannerShowingForAllADs` remembers which to bring back).
#include <string>

#include "engine/core/log.h"
#include "game/ads/admob_manager.h"
#include "platform/admob/mobile_ads.h"

namespace game {

namespace {

// Stands in for every unit's id in test mode; real mode reads the ids from `_BannerAdUnit`
// instead.
constexpr std::string_view kTestBanner = "ca-app-pub-3940256099942544/6300978111";

std::string TrueFalse(bool b) {
    return b ? "True" : "False";
}

// The centre, left and right top positions count alike; every other position is left alone by the
// app-open hiding.
bool IsTop(AdPosition p) {
    return p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight;
}

// Strips blanks from both ends and keeps inner ones. For "\tid-1 " first is 1 and last is 4, so
// four characters from position 1 give "id-1". An empty or all-blank id comes back empty.
std::string TrimmedId(const std::string& id) {
    const auto first = id.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = id.find_last_not_of(" \t\r\n");
    return id.substr(first, last - first + 1);
}

}  // namespace

// The ids are filled first, then the view and flag lists are sized from the same `_BannerAdUnit`,
// so one index is valid in all of them.
void AdmobManager::Start_Banner() {
    if (_TestMode) {
        InitializeTestBannerAdIds();
    } else {
        InitializeRealBannerAdIds();
    }
    InitializeBannerViews();
}

void AdmobManager::InitializeTestBannerAdIds() {
    _BannerAdId.assign(_BannerAdUnit.size(), std::string(kTestBanner));
}

void AdmobManager::InitializeRealBannerAdIds() {
    _BannerAdId.clear();
    // A blank id still gets an entry; skipping it would shift the ids of all later units.
    for (const _bannerAd& unit : _BannerAdUnit) _BannerAdId.push_back(TrimmedId(unit.ANDROID));
}

void AdmobManager::InitializeBannerViews() {
    const std::size_t n = _BannerAdUnit.size();
    // Destroys views left from an earlier start before the list drops its pointers to them.
    for (auto& view : _bannerViews)
        if (view) view->Destroy();
    // The view list and the three flag lists get one length, which is why the other methods check
    // an index against `_bannerViews` alone.
    _bannerViews.assign(n, nullptr);
    _bannerLoaded.assign(n, false);
    _bannerShowing.assign(n, false);
    _bannerShowingForAllADs.assign(n, false);
}

void AdmobManager::Show_BannerAd(int index) {
    PrintStatus("Show_BannerAd [" + std::to_string(index) + "] Called");
    if (lowDeviceSpecs()) return;
    if (!UnitIndex(_bannerViews.size(), index, "_BannerAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    const std::string n = std::to_string(index);
    if (_bannerShowing[i]) {
        PrintStatus("Already bannerShowing [" + n + "] because _bannerShowing[" + n + "]==true");
        return;
    }
    // Set before the load starts, because the loaded listener hides the banner if it finds this
    // flag false.
    _bannerShowing[i] = true;
    PrintStatus("_bannerLoaded[index] at index " + n + " is " + TrueFalse(_bannerLoaded[i]));
    // A view exists from the moment its load begins, so this also covers a unit that is still
    // loading.
    if (_bannerViews[i]) {
        _bannerViews[i]->Show();
        PrintStatus("Banner showb at index " + n);
        return;
    }
    if (_bannerLoaded[i]) return;
    LoadAndShow_BannerAd(index);
    PrintStatus("Banner Not Loaded at index " + n + " so loading to Show");
}

void AdmobManager::LoadAndShow_BannerAd(int index) {
    PrintStatus("_Banner LoadAndShow called ");
    if (lowDeviceSpecs()) {
        PrintStatus("lowDeviceSpecs == true");
        return;
    }
    if (!UnitIndex(_bannerViews.size(), index, "_BannerAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    // `Destroy_BannerAd` also clears the unit's flags. `Show_BannerAd` gets here only without a
    // view, so the showing flag it has just set survives.
    if (_bannerViews[i]) {
        Destroy_BannerAd(index);
        PrintStatus("returning Because _bannerViews[index] is not null");
    }
    _bannerAd& unit = _BannerAdUnit[i];
    _bannerViews[i] =
        Sdk().CreateBannerView(_BannerAdId[i], unit._AdSize(), static_cast<int>(unit._AdPosition));
    // Listeners go on before `LoadAd`, so that no result can arrive unheard.
    ListenToBannerAdEvents(index);
    _bannerViews[i]->LoadAd(CreateAdRequest());
}

void AdmobManager::ListenToBannerAdEvents(int index) {
    const auto i = static_cast<std::size_t>(index);
    auto& view = _bannerViews[i];
    if (!view) return;
    eng::Ref<AdmobManager> self(this);
    // The view holds these listeners, so a strong pointer to it in them would keep it alive in a
    // cycle.
    std::weak_ptr<plat::admob::BannerView> weak = view;
    // A view replaced since its load started no longer speaks for the unit.
    const auto current = [self, i, weak]() -> AdmobManager* {
        AdmobManager* m = self.Get();
        // Also covers a manager that is gone and a unit list that became shorter during the load.
        if (!m || i >= m->_bannerViews.size() || m->_bannerViews[i] != weak.lock()) return nullptr;
        return m;
    };
    view->OnBannerAdLoaded = [current, index, i] {
        AdmobManager* m = current();
        if (!m) return;
        m->_bannerLoaded[i] = true;
        // Covers a hide during loading: show 0, then hide 0 before the load ends, leaves the flag
        // false, so the finished banner is hidden again here.
        if (!m->_bannerShowing[i]) {
            m->Hide_BannerAd(index);
            m->PrintStatus("OnBannerAdLoaded Called Hide Because _bannerShowing[index] == false");
        }
        m->PrintStatus("OnBannerAdLoaded");
    };
    view->OnBannerAdLoadFailed = [current, index, i](plat::admob::LoadError error) {
        AdmobManager* m = current();
        if (!m) return;
        // Only the loaded flag changes; the view and the showing flag stay as they were.
        m->_bannerLoaded[i] = false;
        m->PrintStatus("_bannerViews " + std::to_string(index) +
                       " Banner ad failed to load with error: " + error.ToString());
        m->ExtraErrorLogs(error);
    };
    view->OnAdPaid = [current, i](std::optional<plat::admob::AdValue> value) {
        // The id is read when the payment arrives, and only while this view still belongs to the
        // unit.
        if (AdmobManager* m = current()) m->OnAdPaid(value, m->_BannerAdId[i], Format::Banner);
    };
}

void AdmobManager::Hide_BannerAd(int index) {
    PrintStatus("Hide_BannerAd [" + std::to_string(index) + "] Called");
    if (!UnitIndex(_bannerViews.size(), index, "_BannerAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    // Cleared even when there is no view to hide, so the flag always records the last request.
    _bannerShowing[i] = false;
    if (_bannerViews[i]) {
        _bannerViews[i]->Hide();
        PrintStatus("Banner Hidden at index " + std::to_string(index));
    }
}

void AdmobManager::Destroy_BannerAd(int index) {
    PrintStatus("Destroy_BannerAd [" + std::to_string(index) + "] Called");
    if (!UnitIndex(_bannerViews.size(), index, "_BannerAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    if (_bannerViews[i]) {
        _bannerViews[i]->Destroy();
        // An empty slot is what makes the next `Show_BannerAd` create and load a new view.
        _bannerViews[i].reset();
        PrintStatus("Destroying Banner at ");
    }
    _bannerLoaded[i] = false;
    _bannerShowing[i] = false;
    // If this stayed set, a view created later for the unit would be brought up by the next
    // `ShowActiveBanners`.
    _bannerShowingForAllADs[i] = false;
}

void AdmobManager::HideActiveBanners() {
    PrintStatus("HideActiveBanners Called");
    // Hiding all banners takes precedence; the top-only option counts just when this one is off
    // and an app-open ad is showing.
    if (Advanced.HideAllBannersWhenFullScreenAdShown) {
        for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
            // Banners that were already hidden are not marked, so they stay hidden afterwards. A
            // second call finds nothing showing and leaves the earlier marks in place.
            if (!_bannerViews[i] || !_bannerShowing[i]) continue;
            _bannerViews[i]->Hide();
            _bannerShowing[i] = false;
            _bannerShowingForAllADs[i] = true;
        }
    } else if (Advanced.OnlyHideTopBannersWhenAppOpenShown && isShowingAppopen) {
        HideActiveBannersForAppOpen();
    }
}

void AdmobManager::HideActiveBannersForAppOpen() {
    // Repeats the caller's option checks, so a direct call obeys the same settings.
    if (Advanced.HideAllBannersWhenFullScreenAdShown) return;
    if (!Advanced.OnlyHideTopBannersWhenAppOpenShown) return;
    for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
        // With a top and a bottom banner both showing, only the top one is hidden and marked for
        // return.
        if (!_bannerViews[i] || !_bannerShowing[i] || !IsTop(_BannerAdUnit[i]._AdPosition))
            continue;
        _bannerViews[i]->Hide();
        _bannerShowing[i] = false;
        _bannerShowingForAllADs[i] = true;
    }
}

void AdmobManager::ShowActiveBanners() {
    PrintStatus("ShowActiveBanners Called");
    for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
        // Goes by the marks and not by the current options, so a banner hidden under a setting
        // returns even if that setting has since changed.
        if (!_bannerViews[i] || !_bannerShowingForAllADs[i]) continue;
        _bannerViews[i]->Show();
        _bannerShowing[i] = true;
        // The mark is used up here, which makes a repeated call do nothing.
        _bannerShowingForAllADs[i] = false;
    }
}

}  // namespace game
