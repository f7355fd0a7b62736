// AdmobManager: app-open ads. Loaded at set-up and whenever the app goes to the background,
// shown at start-up and on return to the foreground, never within the quiet period after a
// full-screen ad, never once older than TIMEOUT_AppOpen.
#include <string>

#include "engine/core/log.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/full_screen_ad.h"
#include "platform/admob/mobile_ads.h"

namespace game {

namespace {

constexpr std::string_view kTestAppOpen = "ca-app-pub-3940256099942544/9257395921";
constexpr const char* kLowEnd = "lowDeviceSpecs == true so returning without destroy banner";

// Cuts blanks from both ends: for "  ab " first is 2 and last is 3, so two characters are kept.
// The npos test must come first, because substr throws when it starts past the end. An all-blank
// id becomes empty, which LoadAppOpenAd refuses.
std::string TrimmedId(const std::string& id) {
    const auto first = id.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = id.find_last_not_of(" \t\r\n");
    return id.substr(first, last - first + 1);
}

}  // namespace

// Order matters here: the ids, slots and flags must be filled before the loop, because
// LoadAppOpenAd checks the index against the first two and reads the third.
void AdmobManager::Start_AppOpen() {
    eng::Ref<AdmobManager> self(this);
    // A non-zero id means already subscribed; a second subscription would handle each app-state
    // change twice.
    if (!appStateListener_) {
        appStateListener_ = Sdk().SubscribeAppState([self](plat::admob::AppState state) {
            if (AdmobManager* m = self.Get()) m->OnAppStateChanged(state);
        });
    }
    if (_TestMode) {
        InitializeTestAppOpenAdId();
    } else {
        InitializeRealAppOpenAdId();
    }
    _appOpenAd.assign(_AppOpenAdUnit.size(), nullptr);
    isLoadingAppopenAd.assign(_AppOpenAdUnit.size(), false);
    for (std::size_t i = 0; i < _AppOpenAdUnit.size(); ++i) {
        isLoadingAppopenAd[i] = false;
        LoadAppOpenAd(static_cast<int>(i));
    }
}

void AdmobManager::InitializeTestAppOpenAdId() {
    // One copy per unit keeps the id list in step with the slots.
    _AppOpenAdId.assign(_AppOpenAdUnit.size(), std::string(kTestAppOpen));
}

void AdmobManager::InitializeRealAppOpenAdId() {
    _AppOpenAdId.clear();
    for (const _appOpen& unit : _AppOpenAdUnit) _AppOpenAdId.push_back(TrimmedId(unit.ANDROID));
}

// Starts a load for one unit unless a check refuses it. The result arrives later through the
// callback, so the slot is not yet filled when this returns.
void AdmobManager::LoadAppOpenAd(int index) {
    PrintStatus("LoadAppOpenAd Called");
    if (_AppOpenAdUnit.empty()) {
        PrintStatus("_AppOpenAdUnit " + std::to_string(index) + " is null, Returning");
        return;
    }
    // Both lists are indexed below, so the index has to fit the shorter one.
    if (!UnitIndex(std::min(_AppOpenAdId.size(), _appOpenAd.size()), index, "_AppOpenAdUnit"))
        return;
    const auto i = static_cast<std::size_t>(index);
    if (_AppOpenAdId[i].empty()) {
        PrintStatus("ADMOB _AppOpenAdId " + std::to_string(index) + " is Empty, Returning");
        return;
    }
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEnd);
        return;
    }
    if (isLoadingAppopenAd[i]) {
        PrintStatus("isLoadingAppopenAd = true");
        return;
    }
    // A successful load leaves this flag set, so it means "loading or holding an ad". Repeated
    // calls, such as one for each move to the background, then stop at the check above. It is
    // cleared by a failed load, a show, a close or the expiry of a held ad.
    isLoadingAppopenAd[i] = true;
    eng::Ref<AdmobManager> self(this);
    Sdk().Load(plat::admob::AdKind::AppOpen, _AppOpenAdId[i], CreateAdRequest(),
               [self, index, i](AdSlot ad, std::optional<plat::admob::LoadError> error) {
                   AdmobManager* m = self.Get();
                   // The manager may have been destroyed, or its lists rebuilt shorter, while the
                   // request was running, so both are checked again.
                   if (!m || i >= m->_appOpenAd.size()) return;
                   if (error) {
                       // Lets a later call try again; nothing retries from here.
                       m->isLoadingAppopenAd[i] = false;
                       m->PrintStatus("App open ad failed to load an ad with error : " +
                                      error->ToString());
                       m->ExtraErrorLogs(*error);
                       return;
                   }
                   if (!ad) {
                       m->isLoadingAppopenAd[i] = false;
                       m->PrintStatus(
                           "Unexpected error: App open ad load event fired with  null ad and "
                           "null error.");
                       return;
                   }
                   // An ad still in the slot is destroyed before it is replaced, unless the SDK
                   // handed back the same object.
                   if (m->_appOpenAd[i] && m->_appOpenAd[i] != ad) m->_appOpenAd[i]->Destroy();
                   m->_appOpenAd[i] = std::move(ad);
                   // With the default of 4 hours, or 14,400 seconds, an ad loaded at clock 1,000
                   // expires once the clock passes 15,400.
                   m->_expireTime = m->Sdk().WallClock() + m->TIMEOUT_AppOpen;
                   // Must follow the store into the slot, because the handlers are attached to
                   // whatever ad the slot holds.
                   m->RegisterEventHandlers(index);
               });
}

void AdmobManager::ShowAppOpenAdIfAvailable(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _AppOpenAdUnit.size() ||
        static_cast<std::size_t>(index) >= _appOpenAd.size()) {
        PrintStatus("_AppOpenAdUnit index is out of range");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    if (_AppOpenAdId[i].empty()) {
        PrintStatus("ADMOB _AppOpenAdId at index " + std::to_string(index) +
                    " is Empty, Returning");
        return;
    }
    // A call during the quiet period is dropped, not kept for later.
    if (const AdsController* facade = Facade(); facade && facade->_appOpenCooldownActive) {
        PrintStatus("AppOpenAd _appOpenCooldownActive call debounced");
        return;
    }
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEnd);
        return;
    }
    // `_expireTime` starts at 0, so a call made before the first load has finished takes this
    // branch too. Nothing is shown on this pass; the load serves a later call.
    if (Sdk().WallClock() > _expireTime) {
        // Noted before the destroy empties the slot. The flag is cleared only if an ad was held;
        // with an empty slot it may belong to a load still running, and clearing it would start a
        // second one.
        const bool held = _appOpenAd[i] != nullptr;
        DestroyAppOpenAd(index);
        if (held) isLoadingAppopenAd[i] = false;
        LoadAppOpenAd(index);
        PrintStatus("DateTime.Now > _expireTime ");
        return;
    }
    // The copy keeps the ad alive through this block even if a listener or an ad callback empties
    // the slot.
    const AdSlot ad = _appOpenAd[i];
    if (ad && ad->CanShowAd()) {
        isLoadingAppopenAd[i] = false;
        // While this is set, a return to the foreground does not start another show.
        isShowingAppopen = true;
        FullScreenAd_Shown.Invoke();
        RaiseFacadeEvent(&AdsController::OnShowAppOpen);
        ad->Show();
        // Stays on for as long as the ad is up. The routine started when the ad closes or fails
        // turns it off after its wait.
        SetAppOpenQuiet(true);
        PrintStatus("Showing AppOpen Ad.");
        return;
    }
    // With no ad ready to show, asks for one for next time; LoadAppOpenAd still refuses if the
    // unit's flag is set.
    LoadAppOpenAd(index);
    PrintStatus("Cant Showing AppOpen Ad.");
}

// Leaves `isLoadingAppopenAd` alone, so a caller that wants to reload after destroying a held ad
// has to clear the flag first.
void AdmobManager::DestroyAppOpenAd(int index) {
    PrintStatus("DestroyAppOpenAd CAlled.");
    if (index < 0 || static_cast<std::size_t>(index) >= _AppOpenAdId.size() ||
        static_cast<std::size_t>(index) >= _appOpenAd.size() ||
        _AppOpenAdId[static_cast<std::size_t>(index)].empty()) {
        PrintStatus("ADMOB _AppOpenAdId is Empty, Returning");
        return;
    }
    AdSlot& ad = _appOpenAd[static_cast<std::size_t>(index)];
    if (!ad) return;
    ad->Destroy();
    ad.reset();
    PrintStatus("Destroying app open ad.");
}

// The handlers capture the index and a Ref to the manager, not the ad itself. An ad holding a
// shared pointer to itself in its own callbacks would never be freed.
void AdmobManager::RegisterEventHandlers(int index) {
    const auto i = static_cast<std::size_t>(index);
    const AdSlot& ad = _appOpenAd[i];
    if (!ad) return;
    eng::Ref<AdmobManager> self(this);
    // Shared ending for a close and a failed show: resets the flags, empties the slot and starts
    // the quiet period. It returns false when the manager is gone, which tells the handlers not to
    // use `self`.
    const auto ended = [self, i] {
        AdmobManager* m = self.Get();
        if (!m) return false;
        m->isLoadingAppopenAd[i] = false;
        m->isShowingAppopen = false;
        m->FullScreenAd_Closed.Invoke();
        if (m->_appOpenAd[i]) {
            m->_appOpenAd[i]->Destroy();
            m->_appOpenAd[i].reset();
        }
        // The quiet period is counted from the end of the ad, 5 seconds by default. No new ad is
        // requested here; the next move to the background does that.
        m->StartRoutine(m->AppOpenCooldown());
        return true;
    };
    ad->OnAdFullScreenContentOpened = [self] {
        if (AdmobManager* m = self.Get()) m->PrintStatus("App open ad full screen content Opened.");
    };
    ad->OnAdFullScreenContentClosed = [self, ended] {
        if (ended()) self->PrintStatus("App open ad full screen content Closed.");
    };
    ad->OnAdFullScreenContentFailed = [self, ended](std::optional<plat::admob::AdError> e) {
        if (ended())
            self->PrintStatus("App open ad failed to open full screen content with error : " +
                              (e ? e->ToString() : std::string()));
    };
    ad->OnAdPaid = [self, i](std::optional<plat::admob::AdValue> value) {
        if (AdmobManager* m = self.Get()) m->OnAdPaid(value, m->_AppOpenAdId[i], Format::AppOpen);
    };
}

// Drives unit 0 only: going to the background loads an ad, so that one can be ready when the
// player comes back.
void AdmobManager::OnAppStateChanged(plat::admob::AppState state) {
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEnd);
        return;
    }
    if (state == plat::admob::AppState::Background) {
        LoadAppOpenAd(0);
    } else {
        if (!ShowAppOpenAtResume) {
            PrintStatus("ShowAppOpenAtResume is FALSE");
            return;
        }
        if (!isShowingAppopen) ShowAppOpenAdIfAvailable(0);
    }
    PrintStatus(std::string("App State changed to : ") +
                (state == plat::admob::AppState::Background ? "Background" : "Foreground"));
}

// Looks at the first slot once a second until an ad is there, then makes a single attempt to show
// it.
eng::Routine AdmobManager::ShowAppOpenAtStart() {
    if (_AppOpenAdUnit.empty()) {
        PrintStatus("ADMOB _AppOpenAdUnit is Empty, Returning");
        co_return;
    }
    while (_appOpenAd.empty() || !_appOpenAd[0]) co_await eng::WaitRealSeconds(1);
    if (ShowAppOpenAtStartup) ShowAppOpenAdIfAvailable(0);
    // Cleared whether or not the ad was shown, so an attempt refused by the quiet period is not
    // repeated.
    ShowAppOpenAtStartup = false;
}

}  // namespace game
