// AdmobManager: the three full-screen kinds the facade shows (interstitials, rewarded ads,
// rewarded interstitials). One unit: idle -> loading (busy) -> loaded (busy, slot) -> shown
// -> closed or failed to show (busy cleared, reloaded at once).
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/full_screen_ad.h"
#include "platform/admob/mobile_ads.h"

namespace game {

namespace {

constexpr const char* kLowEndLoad = "lowDeviceSpecs == true so returning without destroy banner";

// A float as the log shows it: 0.5, 2, 1.25.
std::string Number(float v) {
    // A stream drops trailing zeros, where `std::to_string` would print 0.5 as 0.500000.
    std::ostringstream out;
    out << v;
    return out.str();
}

// The SDK may report a failure without details; the log line then ends in an empty text.
std::string ErrorText(const std::optional<plat::admob::AdError>& e) {
    return e ? e->ToString() : std::string();
}

// The reward of one show reaches the caller at most once, whatever the SDK reports.
std::function<void(plat::admob::Reward)> OnceReward(AdmobManager::Callback reward) {
    // The flag is shared because `std::function` copies its target: every copy of the returned
    // callback must see the same flag. Each show makes its own, so a later show can pay again.
    auto paid = std::make_shared<bool>(false);
    return [reward = std::move(reward), paid](plat::admob::Reward) {
        if (*paid) return;
        *paid = true;
        // The flag is already set at this point, so a callback that leads back here cannot be paid
        // twice. An empty callback is allowed, and the reward's own contents are not passed on.
        if (reward) reward();
    };
}

}  // namespace

// ---- Interstitials -------------------------------------------------------------------------

void AdmobManager::RequestAndLoadInterstitialAd(int index) {
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEndLoad);
        return;
    }
    PrintStatus("RequestAndLoadInterstitialAd index " + std::to_string(index) + " Called. ");
    if (!UnitIndex(_interstitialAd.size(), index, "_InterstitialAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    // True while a load runs and also while a loaded ad waits in the slot, so a repeated request
    // cannot throw away an ad that is ready.
    if (isLoadingInterstitialAd[i]) {
        PrintStatus("_Already Loading Interstitial");
        return;
    }
    // Set before `Load`, since a callback that fails at once clears it and must have the last
    // word.
    isLoadingInterstitialAd[i] = true;
    // Releases an ad left in the slot before its replacement is requested; an empty slot is fine.
    DestroyInterstitialAd(index);
    eng::Ref<AdmobManager> self(this);
    Sdk().Load(plat::admob::AdKind::Interstitial, InterstitialAdId[i], CreateAdRequest(),
               [self, index](AdSlot ad, std::optional<plat::admob::LoadError> error) {
                   AdmobManager* m = self.Get();
                   // The answer can arrive much later, when the manager may be gone or the list
                   // shorter, so both are checked before the slot is touched.
                   if (!m || static_cast<std::size_t>(index) >= m->_interstitialAd.size()) return;
                   const auto i = static_cast<std::size_t>(index);
                   const std::string n = std::to_string(index);
                   if (error) {
                       // Without this the unit would count as busy for good. There is no retry
                       // here; the next show that finds no ad requests one.
                       m->isLoadingInterstitialAd[i] = false;
                       m->PrintStatus("Interstitial ad " + n +
                                      " failed to load an ad with error : " + error->ToString());
                       m->ExtraErrorLogs(*error);
                       return;
                   }
                   // Neither an ad nor an error is handled as a failed load, so an empty slot is
                   // never left marked busy.
                   if (!ad) {
                       m->isLoadingInterstitialAd[i] = false;
                       m->PrintStatus("Unexpected error: Interstitial ad  " + n +
                                      " load event fired with null ad and null error.");
                       return;
                   }
                   // The slot is filled before the handlers are attached, because
                   // `RegisterInterstitialAdHandler` takes the ad from there. The busy flag stays
                   // set until the ad has been closed or has failed to open.
                   m->_interstitialAd[i] = std::move(ad);
                   m->RegisterInterstitialAdHandler(index);
               });
    PrintStatus("Interstitial ad index " + std::to_string(index) + " full screen is Loaded. ");
}

void AdmobManager::RegisterInterstitialAdHandler(int index) {
    const AdSlot& ad = _interstitialAd[static_cast<std::size_t>(index)];
    if (!ad) return;
    eng::Ref<AdmobManager> self(this);
    const std::string n = std::to_string(index);
    // Shared ending for a closed ad and for one that failed to open. It returns false when the
    // manager is gone, which tells the handlers not to use `self` for their log line.
    const auto ended = [self, index] {
        AdmobManager* m = self.Get();
        if (!m) return false;
        // Must come before the reload: `RequestAndLoadInterstitialAd` returns at once while the
        // flag is set.
        m->isLoadingInterstitialAd[static_cast<std::size_t>(index)] = false;
        m->RequestAndLoadInterstitialAd(index);
        m->FullScreenAd_Closed.Invoke();
        // Starts the wait that `ShowInterstitialAd` tests; the two rewarded kinds start only the
        // app-open wait.
        m->StartRoutine(m->CoolDown());
        m->StartRoutine(m->AppOpenCooldown());
        return true;
    };
    ad->OnAdFullScreenContentOpened = [self, n] {
        if (AdmobManager* m = self.Get())
            m->PrintStatus("Interstitial ad " + n + " full screen content Opened. ");
    };
    ad->OnAdFullScreenContentClosed = [self, n, ended] {
        if (ended()) self->PrintStatus("Interstitial ad " + n + " full screen content Closed. ");
    };
    // A failed opening runs the same ending as a close, because `FullScreenAd_Shown` was already
    // raised before the attempt and its listeners still need the closing event.
    ad->OnAdFullScreenContentFailed = [self, n, ended](std::optional<plat::admob::AdError> e) {
        if (ended())
            self->PrintStatus("Interstitial ad " + n +
                              " failed to open full screen content with error : " + ErrorText(e));
    };
    ad->OnAdPaid = [self, index](std::optional<plat::admob::AdValue> value) {
        // The id is looked up when the payment is reported, using the index captured at
        // registration.
        if (AdmobManager* m = self.Get())
            m->OnAdPaid(value, m->InterstitialAdId[static_cast<std::size_t>(index)],
                        Format::Interstitial);
    };
}

void AdmobManager::ShowInterstitialAd(int index) {
    if (lowDeviceSpecs()) {
        PrintStatus("lowDeviceSpecs == true so returning");
        return;
    }
    // With `UseCoolDown` on and 12.5 left, the call is refused and logs "12.5"; at 0 or below it
    // goes on. A refusal neither shows nor loads anything.
    if (UseCoolDown && CoolDownTime_Temp > 0) {
        PrintStatus("UseCoolDown == true and CoolDownTime_Temp > 0 as it is " +
                    Number(CoolDownTime_Temp) + " so returning");
        return;
    }
    if (!UnitIndex(_interstitialAd.size(), index, "_InterstitialAdUnit")) return;
    // A copy of the slot and not a reference, so the ad stays valid here even if a handler empties
    // the slot during `Show`.
    const AdSlot ad = _interstitialAd[static_cast<std::size_t>(index)];
    if (ad && ad->CanShowAd()) {
        // Quiets the app-open ad and tells the listeners before the ad covers the screen. The
        // ending started by the close or failure handler is what undoes this state.
        SetAppOpenQuiet(true);
        FullScreenAd_Shown.Invoke();
        ad->Show();
        RaiseFacadeEvent(&AdsController::OnShowInterstitialAd);
        PrintStatus("Showing Interstitial Ad index " + std::to_string(index));
        return;
    }
    // This call shows nothing; the load serves a later one. If a load is already running, the
    // request only logs and returns.
    RequestAndLoadInterstitialAd(index);
    PrintStatus("Interstitial ad at index " + std::to_string(index) +
                " is not ready yet so Loading it");
}

void AdmobManager::DestroyInterstitialAd(int index) {
    if (!UnitIndex(_interstitialAd.size(), index, "_InterstitialAdUnit")) return;
    // A reference, so that the reset below empties the slot itself and not a copy.
    AdSlot& ad = _interstitialAd[static_cast<std::size_t>(index)];
    if (!ad) return;
    // The SDK's ad is destroyed first, while there is still a pointer to call it through. The busy
    // flag is left to the caller: the load method has just set it.
    ad->Destroy();
    ad.reset();
}

// ---- Rewarded ads --------------------------------------------------------------------------

void AdmobManager::RequestAndLoadRewardedAd(int index) {
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEndLoad);
        return;
    }
    if (!UnitIndex(_rewardedAd.size(), index, "_RewardedAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    // As with interstitials, this stays true after a successful load, so a waiting ad is not
    // replaced.
    if (isLoadingRewardedAd[i]) {
        PrintStatus("_RewardedAdUnit Already Loading");
        return;
    }
    // Marks the unit before the old ad goes and the load starts, so a nested request for the same
    // index stops at the check above.
    isLoadingRewardedAd[i] = true;
    DestroyRewardedAd(index);
    eng::Ref<AdmobManager> self(this);
    Sdk().Load(plat::admob::AdKind::Rewarded, RewardedAdId[i], CreateAdRequest(),
               [self, index](AdSlot ad, std::optional<plat::admob::LoadError> error) {
                   AdmobManager* m = self.Get();
                   // The index was valid when the load began, but the list may have changed since,
                   // so it is compared with the current size.
                   if (!m || static_cast<std::size_t>(index) >= m->_rewardedAd.size()) return;
                   const auto i = static_cast<std::size_t>(index);
                   if (error) {
                       // Frees the unit, so that the next show without an ad can start a new load.
                       m->isLoadingRewardedAd[i] = false;
                       m->PrintStatus("Rewarded ad failed to load an ad with error : " +
                                      error->ToString());
                       m->ExtraErrorLogs(*error);
                       return;
                   }
                   if (!ad) {
                       m->isLoadingRewardedAd[i] = false;
                       m->PrintStatus(
                           "Unexpected error: Rewarded load event fired with null ad and null "
                           "error.");
                       return;
                   }
                   // Copied and not moved, because the same handle is passed on to register the
                   // handlers.
                   m->_rewardedAd[i] = ad;
                   m->RegisterRewardedAdEventHandlers(ad, index);
               });
}

void AdmobManager::RegisterRewardedAdEventHandlers(const AdSlot& ad, int index) {
    if (!ad) return;
    eng::Ref<AdmobManager> self(this);
    // Runs after a close and after a failed opening. The flag is cleared before the reload, which
    // would otherwise be refused as busy. The interstitial wait is not started, so a rewarded ad
    // does not delay the next interstitial.
    const auto ended = [self, index] {
        AdmobManager* m = self.Get();
        if (!m) return false;
        m->isLoadingRewardedAd[static_cast<std::size_t>(index)] = false;
        m->RequestAndLoadRewardedAd(index);
        m->FullScreenAd_Closed.Invoke();
        m->StartRoutine(m->AppOpenCooldown());
        return true;
    };
    ad->OnAdFullScreenContentOpened = [self] {
        if (AdmobManager* m = self.Get()) m->PrintStatus("Rewarded ad full screen content Opened.");
    };
    ad->OnAdFullScreenContentClosed = [self, ended] {
        // `self` is used only after `ended` has returned true, which means the manager was there.
        if (ended()) self->PrintStatus("Rewarded ad full screen content Closed.");
    };
    ad->OnAdFullScreenContentFailed = [self, ended](std::optional<plat::admob::AdError> e) {
        if (ended())
            self->PrintStatus("Rewarded ad failed to open full screen content with error : " +
                              ErrorText(e));
    };
    ad->OnAdPaid = [self, index](std::optional<plat::admob::AdValue> value) {
        if (AdmobManager* m = self.Get())
            m->OnAdPaid(value, m->RewardedAdId[static_cast<std::size_t>(index)], Format::Rewarded);
    };
}

// `failed` is called only when no ad is ready. The low-spec and bad-index returns call neither
// callback, and an ad that fails to open later does not call `failed` either.
void AdmobManager::ShowRewardedAd(int index, Callback reward, Callback failed) {
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEndLoad);
        return;
    }
    if (!UnitIndex(_rewardedAd.size(), index, "_RewardedAdUnit")) return;
    const AdSlot ad = _rewardedAd[static_cast<std::size_t>(index)];
    if (ad && ad->CanShowAd()) {
        SetAppOpenQuiet(true);
        FullScreenAd_Shown.Invoke();
        // The wrapper is made for this one show. The caller's callback is moved into it and runs
        // only if the SDK reports a reward, so closing the ad early pays nothing by itself.
        ad->Show(OnceReward(std::move(reward)));
        RaiseFacadeEvent(&AdsController::OnShowRewardedAd);
        PrintStatus("Showing Rewarded Ad index " + std::to_string(index));
        return;
    }
    // The caller is told before the reload starts, since the new ad can only serve a later call.
    if (failed) failed();
    RequestAndLoadRewardedAd(index);
    PrintStatus("Rewarded ad at index " + std::to_string(index) +
                " is not ready yet so Loading it");
}

void AdmobManager::DestroyRewardedAd(int index) {
    if (!UnitIndex(_rewardedAd.size(), index, "_RewardedAdUnit")) return;
    AdSlot& ad = _rewardedAd[static_cast<std::size_t>(index)];
    // An empty slot is normal here, for example on the first load of a unit.
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

// ---- Rewarded interstitials ----------------------------------------------------------------

void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEndLoad);
        return;
    }
    if (!UnitIndex(_rewardedInterstitialAd.size(), index, "_RewardedInterstitalAdUnit")) return;
    const auto i = static_cast<std::size_t>(index);
    // Busy covers both the running load and the loaded ad, so one unit never has two ads at a
    // time.
    if (isLoadingRewardedInterstitialAd[i]) {
        PrintStatus("_RewardedInterstitalAdUnit is loading");
        return;
    }
    isLoadingRewardedInterstitialAd[i] = true;
    // The slot is emptied before the request, so a show during the load finds no ad and reports
    // failure to its caller.
    DestroyRewarded_InterstitalAd(index);
    eng::Ref<AdmobManager> self(this);
    Sdk().Load(plat::admob::AdKind::RewardedInterstitial, RewardedInterstitialAdId[i],
               CreateAdRequest(),
               [self, index](AdSlot ad, std::optional<plat::admob::LoadError> error) {
                   AdmobManager* m = self.Get();
                   if (!m || static_cast<std::size_t>(index) >= m->_rewardedInterstitialAd.size())
                       return;
                   const auto i = static_cast<std::size_t>(index);
                   if (error) {
                       // Clears the mark set before the load; if it stayed, every later request
                       // for this index would be refused.
                       m->isLoadingRewardedInterstitialAd[i] = false;
                       m->PrintStatus("RewardedInterstital ad failed to load with error: " +
                                      error->GetMessage());
                       m->ExtraErrorLogs(*error);
                       return;
                   }
                   if (!ad) {
                       m->isLoadingRewardedInterstitialAd[i] = false;
                       m->PrintStatus("RewardedInterstital ad failed to load.");
                       return;
                   }
                   // Filled first, because the registering method reads the ad from the slot and
                   // returns without handlers if it is empty.
                   m->_rewardedInterstitialAd[i] = std::move(ad);
                   m->RegisterRewardedInterstitialEventHandlers(index);
               });
}

void AdmobManager::RegisterRewardedInterstitialEventHandlers(int index) {
    const AdSlot& ad = _rewardedInterstitialAd[static_cast<std::size_t>(index)];
    if (!ad) return;
    eng::Ref<AdmobManager> self(this);
    // The app-open wait starts first here, then the reload and the closing event. Of these steps,
    // the flag must be cleared before the reload, or the request would return as already loading.
    const auto ended = [self, index] {
        AdmobManager* m = self.Get();
        if (!m) return false;
        m->isLoadingRewardedInterstitialAd[static_cast<std::size_t>(index)] = false;
        m->StartRoutine(m->AppOpenCooldown());
        m->RequestAndLoadRewarded_InterstitalAd(index);
        m->FullScreenAd_Closed.Invoke();
        return true;
    };
    ad->OnAdFullScreenContentOpened = [self] {
        if (AdmobManager* m = self.Get())
            m->PrintStatus("Rewarded interstitial ad full screen content Opened.");
    };
    ad->OnAdFullScreenContentClosed = [self, ended] {
        if (ended()) self->PrintStatus("Rewarded interstitial ad full screen content closed.");
    };
    ad->OnAdFullScreenContentFailed = [self, ended](std::optional<plat::admob::AdError> e) {
        if (ended())
            self->PrintStatus(
                "Rewarded interstitial ad failed to open full screen content with error : " +
                ErrorText(e));
    };
    ad->OnAdPaid = [self, index](std::optional<plat::admob::AdValue> value) {
        // The payment is reported with this kind's own id list and format, so it is not counted as
        // a plain rewarded ad.
        if (AdmobManager* m = self.Get())
            m->OnAdPaid(value, m->RewardedInterstitialAdId[static_cast<std::size_t>(index)],
                        Format::RewardedInterstitial);
    };
}

void AdmobManager::ShowRewardedInterstitalAd(int index, Callback reward, Callback failed) {
    // Tests the configured units and not the slots, so a game without this kind gets its own
    // message before the device and index checks. Neither callback is called.
    if (_RewardedInterstitalAdUnit.empty()) {
        PrintStatus("_RewardedInterstitalAdUnit is Null");
        return;
    }
    if (lowDeviceSpecs()) {
        PrintStatus(kLowEndLoad);
        return;
    }
    if (!UnitIndex(_rewardedInterstitialAd.size(), index, "_RewardedInterstitalAdUnit")) return;
    // Holds its own handle for the length of the call, as the slot may be emptied by the handlers.
    const AdSlot ad = _rewardedInterstitialAd[static_cast<std::size_t>(index)];
    if (ad && ad->CanShowAd()) {
        SetAppOpenQuiet(true);
        FullScreenAd_Shown.Invoke();
        // The facade's event is raised before `Show` here; for the other two kinds it follows it.
        // Listeners of this one therefore run before any callback from the show.
        RaiseFacadeEvent(&AdsController::OnShowRewardedInterstitialAd);
        ad->Show(OnceReward(std::move(reward)));
        PrintStatus("Showing Rewarded Interstitial Ad index " + std::to_string(index));
        return;
    }
    // Reached for a missing ad and for one that cannot be shown now; the callback may be empty.
    if (failed) failed();
    RequestAndLoadRewarded_InterstitalAd(index);
    PrintStatus("Rewarded Interstitial ad at index" + std::to_string(index) +
                " is not ready yet so Loading it");
}

void AdmobManager::DestroyRewarded_InterstitalAd(int index) {
    if (!UnitIndex(_rewardedInterstitialAd.size(), index, "_RewardedInterstitalAdUnit")) return;
    AdSlot& ad = _rewardedInterstitialAd[static_cast<std::size_t>(index)];
    // Returning here also skips the log line, so the message appears only when an ad was really
    // destroyed.
    if (!ad) return;
    ad->Destroy();
    ad.reset();
    // The slot is empty by now, so the message names nothing, as it always has.
    PrintStatus("Destroying rewardedInterstitial Ad at ");
}

}  // namespace game
