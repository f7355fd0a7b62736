// MaxMediation: the interstitial, rewarded and app-open cycles and their SDK events.
#include <cmath>

#include "engine/core/engine.h"
#include "game/ads/ads_controller.h"
#include "game/ads/max_mediation.h"

namespace game {

namespace {

using plat::adsim::AdKind;

std::string CodeName(const plat::MaxErrorInfo& e) {
    return std::string(plat::MaxErrorCodeName(e.Code));
}

// Calls fn(i) for every unit whose id is the event's.
template <class Fn>
void ForUnits(const std::vector<std::string>& ids, const std::string& id, Fn fn) {
    // There is no early exit, so an id listed twice runs fn for both indexes. A return inside fn
    // ends the work for that one unit, and the loop goes on to the next.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) fn(i);
    }
}

// Attaches fn and queues its removal. The removal captures the signal by reference and the
// listener id by value, so the signal must outlive the list of removers.
template <class Signal, class Fn>
void Listen(std::vector<std::function<void()>>& removers, Signal& signal, Fn fn) {
    const auto id = signal.Add(std::move(fn));
    removers.push_back([&signal, id] { signal.Remove(id); });
}

}  // namespace

// Two to the power of the attempt, with the attempt held between 0 and 3. So -1 and 0 give 1
// second, 2 gives 4, and 5 gives 8.
double MaxMediation::RetryDelay(int attempt) {
    return std::pow(2.0, std::min(3, std::max(0, attempt)));
}

// Asks the SDK itself and does not read isInterstitialAdReady, which follows the events. If the
// engine has no MaxSdk the answer is false, so this can be called before the SDK is there.
bool MaxMediation::InterstitialReady(int index) const {
    if (!ValidIndex(InterstitialAdUnitId.size(), index)) return false;
    const auto* sdk = GetEngine().Find<plat::MaxSdk>();
    return sdk && sdk->IsInterstitialReady(InterstitialAdUnitId[static_cast<std::size_t>(index)]);
}

bool MaxMediation::RewardedReady(int index) const {
    if (!ValidIndex(RewardedAdUnitId.size(), index)) return false;
    const auto* sdk = GetEngine().Find<plat::MaxSdk>();
    return sdk && sdk->IsRewardedAdReady(RewardedAdUnitId[static_cast<std::size_t>(index)]);
}

// ---- Handlers, registered once per kind ----

void MaxMediation::RegisterHandlers(AdKind kind) {
    // One flag per ad kind, indexed by the value of the enumeration. The Initialize methods run
    // for single units, and without the flag a second unit would attach the listeners again and
    // have its events handled twice.
    bool& on = handlersOn_[static_cast<std::size_t>(kind)];
    if (on) return;
    on = true;
    plat::MaxSdk& sdk = Sdk();
    auto& r = sdkRemovers_;
    using Id = const std::string&;
    using Info = const plat::MaxAdInfo&;
    using Error = const plat::MaxErrorInfo&;
    switch (kind) {
        case AdKind::Interstitial: {
            auto& cb = sdk.Interstitial;
            Listen(r, cb.OnAdLoadedEvent,
                   [this](Id id, Info i) { OnInterstitialLoadedEvent(id, i); });
            Listen(r, cb.OnAdLoadFailedEvent,
                   [this](Id id, Error e) { OnInterstitialLoadFailedEvent(id, e); });
            Listen(r, cb.OnAdDisplayedEvent,
                   [this](Id id, Info i) { OnInterstitialDisplayedEvent(id, i); });
            Listen(r, cb.OnAdDisplayFailedEvent,
                   [this](Id id, Error e, Info i) { OnInterstitialDisplayFailedEvent(id, e, i); });
            Listen(r, cb.OnAdHiddenEvent,
                   [this](Id id, Info i) { OnInterstitialHiddenEvent(id, i); });
            Listen(r, cb.OnAdRevenuePaidEvent,
                   [this](Id id, Info i) { OnInterstitialRevenuePaidEvent(id, i); });
            break;
        }
        case AdKind::Rewarded: {
            auto& cb = sdk.Rewarded;
            Listen(r, cb.OnAdLoadedEvent,
                   [this](Id id, Info i) { OnRewardedAdLoadedEvent(id, i); });
            Listen(r, cb.OnAdLoadFailedEvent,
                   [this](Id id, Error e) { OnRewardedAdLoadFailedEvent(id, e); });
            Listen(r, cb.OnAdDisplayedEvent,
                   [this](Id id, Info i) { OnRewardedAdDisplayedEvent(id, i); });
            Listen(r, cb.OnAdDisplayFailedEvent,
                   [this](Id id, Error e, Info i) { OnRewardedAdDisplayFailedEvent(id, e, i); });
            Listen(r, cb.OnAdClickedEvent,
                   [this](Id id, Info i) { OnRewardedAdClickedEvent(id, i); });
            Listen(r, cb.OnAdHiddenEvent,
                   [this](Id id, Info i) { OnRewardedAdHiddenEvent(id, i); });
            Listen(r, cb.OnAdReceivedRewardEvent, [this](Id id, const plat::MaxReward& w, Info i) {
                OnRewardedAdReceivedRewardEvent(id, w, i);
            });
            Listen(r, cb.OnAdRevenuePaidEvent,
                   [this](Id id, Info i) { OnRewardedAdRevenuePaidEvent(id, i); });
            break;
        }
        case AdKind::AppOpen: {
            auto& cb = sdk.AppOpen;
            Listen(r, cb.OnAdLoadedEvent, [this](Id id, Info i) { OnAppOpenLoadedEvent(id, i); });
            Listen(r, cb.OnAdLoadFailedEvent,
                   [this](Id id, Error e) { OnAppOpenLoadFailedEvent(id, e); });
            Listen(r, cb.OnAdDisplayedEvent,
                   [this](Id id, Info i) { OnAppOpenDisplayedEvent(id, i); });
            Listen(r, cb.OnAdDisplayFailedEvent,
                   [this](Id id, Error e, Info i) { OnAppOpenDisplayFailedEvent(id, e, i); });
            Listen(r, cb.OnAdHiddenEvent, [this](Id id, Info i) { OnAppOpenHiddenEvent(id, i); });
            Listen(r, cb.OnAdRevenuePaidEvent,
                   [this](Id id, Info i) { OnAppOpenRevenuePaidEvent(id, i); });
            break;
        }
        default:
            break;
    }
}

void MaxMediation::ScheduleRetry(AdKind kind, int index, std::vector<int>& attempts) {
    const auto i = static_cast<std::size_t>(index);
    // Consecutive failures of a unit back off: 1, 2, 4, 8, 8, ... seconds; a load resets it.
    const double delay = RetryDelay(attempts[i]);
    // The counter stops at 3, the same limit RetryDelay uses. Failures starting from 0 read 0, 1,
    // 2, 3, 3, so the wait is taken before the counter moves on.
    if (attempts[i] < 3) ++attempts[i];
    // The lambda has no captures on purpose. A coroutine copies its parameters into its own frame,
    // while captures would stay in the temporary closure, which is gone long before the wait ends.
    StartRoutine([](MaxMediation* self, AdKind k, int unit, double wait) -> eng::Routine {
        co_await eng::WaitRealSeconds(wait);
        // The retry goes through the normal load method, which tests lowRam and the index again. A
        // change in either during the wait is therefore respected.
        if (k == AdKind::Interstitial) self->RetryInterstitialAdLoad(unit);
        if (k == AdKind::Rewarded) self->RetryRewardedAdLoad(unit);
        if (k == AdKind::AppOpen) self->RetryAppOpenAdLoad(unit);
    }(this, kind, index, delay));
}

// ---- Interstitials ----

void MaxMediation::InitializeInterstitialAds(int index) {
    // Handlers come before the load, so that its result finds a listener even if the SDK reports
    // it at once.
    RegisterHandlers(AdKind::Interstitial);
    LoadInterstitial(index);
}

void MaxMediation::LoadInterstitial(int index) {
    if (lowRam) {
        PrintStatus("Cant Load Interstitial Max: LowRAM");
        return;
    }
    if (!ValidIndex(InterstitialAdUnitId.size(), index)) {
        PrintStatus("InterstitialAdUnitId is empty, or index is out of range");
        return;
    }
    Sdk().LoadInterstitial(InterstitialAdUnitId[static_cast<std::size_t>(index)]);
    PrintStatus("Load Interstital for Max Interstitail called");
}

void MaxMediation::RetryInterstitialAdLoad(int index) {
    LoadInterstitial(index);
}

// Goes through the refusals in order: low memory, a running pause, a bad index, no ready ad. In
// the last case it requests a load and returns, so the ad can be shown by a later call but not by
// this one.
void MaxMediation::ShowInterstitialAd(int index) {
    if (lowRam) {
        PrintStatus("Cant Load Interstitial Max: LowRAM");
        return;
    }
    // CoolDown() sets CoolDownTime_Temp after an interstitial closes and puts it back to 0 when
    // the pause is over. With a CoolDownTime of 30, calls in the 30 seconds after a close are
    // turned away. UseCoolDown switches this test off without stopping the routine.
    if (UseCoolDown && CoolDownTime_Temp > 0) {
        PrintStatus("UseCoolDown == true and CoolDownTime_Temp > 0 as it is " +
                    NumberText(CoolDownTime_Temp) + " so returning");
        return;
    }
    if (!ValidIndex(InterstitialAdUnitId.size(), index)) {
        PrintStatus("InterstitialAdUnitId is empty, or index is out of range");
        return;
    }
    const std::string& id = InterstitialAdUnitId[static_cast<std::size_t>(index)];
    if (!Sdk().IsInterstitialReady(id)) {
        PrintStatus("Called Show Max Interstitail Ad But Not Loaded");
        LoadInterstitial(index);
        return;
    }
    // Set before the show call, so that a close or failure reported from inside that call starts
    // its app-open cooldown after this flag, not before it.
    SetAppOpenCooldownFlag(true);
    Sdk().ShowInterstitial(id);
    PrintStatus("Max Interstitail Ad Showing");
    // Opens the pair that FullScreenAd_Closed ends. Both the hidden and the display-failed handler
    // send the closing half, so a listener that pauses something on the first event gets the
    // second one even when the ad does not appear.
    FullScreenAd_Shown.Invoke();
    if (AdsController* facade = adsController.Get()) facade->OnShowInterstitialAd.Invoke();
}

void MaxMediation::OnInterstitialLoadedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(InterstitialAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Interstitial loaded");
        isInterstitialAdReady[i] = true;
        interstitialAdAttempt[i] = 0;
    });
}

void MaxMediation::OnInterstitialLoadFailedEvent(const std::string& id,
                                                 const plat::MaxErrorInfo& error) {
    ForUnits(InterstitialAdUnitId, id, [&](std::size_t i) {
        ScheduleRetry(AdKind::Interstitial, static_cast<int>(i), interstitialAdAttempt);
        isInterstitialAdReady[i] = false;
        PrintStatus("Interstitial Ad Failed to load, Reason: " + error.Message);
        PrintStatus("Interstitial failed to load with error code: " + CodeName(error));
    });
}

void MaxMediation::OnInterstitialDisplayedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(InterstitialAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Max Interstitial Displayed");
        // The hidden handler acts just on units marked here, so a close that comes without a
        // displayed event before it is ignored.
        isShowingInterstitial[i] = true;
    });
}

void MaxMediation::OnInterstitialHiddenEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(InterstitialAdUnitId, id, [&](std::size_t i) {
        if (!isShowingInterstitial[i]) return;  // a repeated close: the first one counted
        // The flags are cleared before the load and before FullScreenAd_Closed. A repeated close
        // raised by a listener then stops at the guard above, and a load that completes inside
        // LoadInterstitial keeps its ready mark.
        isShowingInterstitial[i] = false;
        isInterstitialAdReady[i] = false;
        LoadInterstitial(static_cast<int>(i));
        FullScreenAd_Closed.Invoke();
        StartRoutine(CoolDown());
        StartAppOpenCooldown();
        PrintStatus("Max Interstitial dismissed");
    });
}

// Closes the cycle of an ad that did not come up. It has no isShowingInterstitial guard, because
// the displayed event that sets the flag may not have arrived, and it starts the same pauses as a
// normal close.
void MaxMediation::OnInterstitialDisplayFailedEvent(const std::string& id,
                                                    const plat::MaxErrorInfo& error,
                                                    const plat::MaxAdInfo&) {
    ForUnits(InterstitialAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Interstitial failed to display with error code: " + CodeName(error));
        LoadInterstitial(static_cast<int>(i));
        isShowingInterstitial[i] = false;
        isInterstitialAdReady[i] = false;
        FullScreenAd_Closed.Invoke();
        StartRoutine(CoolDown());
        StartAppOpenCooldown();
    });
}

eng::Routine MaxMediation::CoolDown() {
    // A pause that is not a number is taken as half a second; a negative one is no pause.
    if (std::isnan(CoolDownTime)) CoolDownTime = 0.5f;
    // The pause is copied, so a change to CoolDownTime during the wait counts from the next close
    // on.
    const float pause = CoolDownTime;
    // Zero and negative values end the routine here, without touching CoolDownTime_Temp.
    if (!(pause > 0)) co_return;
    // Holds the whole pause until the wait ends; this routine does not count it down. The number
    // in ShowInterstitialAd's status text is therefore the length of the pause and not the time
    // left.
    CoolDownTime_Temp = pause;
    co_await eng::WaitRealSeconds(pause);
    CoolDownTime_Temp = 0;
}

// ---- Rewarded ads ----

void MaxMediation::InitializeRewardedAds(int index) {
    RegisterHandlers(AdKind::Rewarded);
    LoadRewardedAd(index);
}

void MaxMediation::LoadRewardedAd(int index) {
    if (lowRam) {
        PrintStatus("Cant Load Interstitial Max LowRAM");
        return;
    }
    if (!ValidIndex(RewardedAdUnitId.size(), index)) return;
    Sdk().LoadRewardedAd(RewardedAdUnitId[static_cast<std::size_t>(index)]);
}

void MaxMediation::RetryRewardedAdLoad(int index) {
    LoadRewardedAd(index);
}

// The callbacks are stored after the checks have passed. A refused call runs neither of them and
// leaves those of the previous ad in place, which matters because that ad may still report its
// reward late.
void MaxMediation::ShowRewardedAd(int index, Callback reward, Callback failed) {
    if (lowRam) {
        PrintStatus("Cant Load Interstitial Max LowRAM");
        return;
    }
    if (!ValidIndex(RewardedAdUnitId.size(), index)) {
        PrintStatus("RewardedAdUnitId is empty, or index is out of range");
        return;
    }
    const std::string& id = RewardedAdUnitId[static_cast<std::size_t>(index)];
    if (!Sdk().IsRewardedAdReady(id)) {
        LoadRewardedAd(index);
        return;
    }
    // The callbacks and the Open outcome must be in place before ShowRewardedAd, because the SDK
    // events that follow read them. Resetting them afterwards could wipe out a result that was
    // already reported.
    _reward = std::move(reward);
    _failed = std::move(failed);
    rewardGiven = false;
    rewardOutcome_ = RewardOutcome::Open;
    SetAppOpenCooldownFlag(true);
    Sdk().ShowRewardedAd(id);
    FullScreenAd_Shown.Invoke();
    if (AdsController* facade = adsController.Get()) facade->OnShowRewardedAd.Invoke();
}

// The shown ad pays its reward once, whenever the SDK reports it, even after the close.
// `failed` runs once, at a close with no reward by then or at a display failure. Whatever the
// SDK repeats afterwards changes nothing.
void MaxMediation::GiveReward() {
    // Open is the usual case; Closed lets in a reward that comes after the close. Rewarded turns
    // away repeats, and DisplayFailed turns away a reward for an ad that was not seen. In the
    // order close, reward, both callbacks run: failed at the close, then reward.
    if (rewardOutcome_ != RewardOutcome::Open && rewardOutcome_ != RewardOutcome::Closed) return;
    rewardOutcome_ = RewardOutcome::Rewarded;
    rewardGiven = true;
    // Works on a copy, because the callback may call ShowRewardedAd, which replaces _reward while
    // the old function is still running. The outcome is set earlier, so a repeated event raised
    // from the callback is refused. An empty callback is skipped.
    if (const Callback call = _reward) call();
}

void MaxMediation::FailRewarded(RewardOutcome outcome) {
    // Failure is accepted just from Open, so a close after a reward, or a second close, does not
    // run _failed again. The outcome passed in decides what may follow: Closed still allows a late
    // reward, DisplayFailed does not.
    if (rewardOutcome_ != RewardOutcome::Open) return;
    rewardOutcome_ = outcome;
    if (const Callback call = _failed) call();
}

void MaxMediation::OnRewardedAdLoadedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Max Rewarded ad loaded");
        isRewardedAdReady[i] = true;
        rewardedAdAttempt[i] = 0;
    });
}

void MaxMediation::OnRewardedAdLoadFailedEvent(const std::string& id,
                                               const plat::MaxErrorInfo& error) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t i) {
        ScheduleRetry(AdKind::Rewarded, static_cast<int>(i), rewardedAdAttempt);
        isRewardedAdReady[i] = false;
        PrintStatus("Max Rewarded failed to load with error Reason: " + error.Message);
        PrintStatus("Max Rewarded failed to load with error code: " + CodeName(error));
    });
}

void MaxMediation::OnRewardedAdDisplayedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Max Rewarded ad displayed");
        isShowingRewarded[i] = true;
    });
}

void MaxMediation::OnRewardedAdClickedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t) { PrintStatus("Max Rewarded ad clicked"); });
}

// The reward's type and amount are not read; what the player gets is up to the callback given to
// ShowRewardedAd. If the id is listed twice, GiveReward runs for both units, and the second call
// is normally refused because the outcome is already Rewarded.
void MaxMediation::OnRewardedAdReceivedRewardEvent(const std::string& id, const plat::MaxReward&,
                                                   const plat::MaxAdInfo&) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t) {
        GiveReward();
        PrintStatus("Rewarded ad received reward");
    });
}

void MaxMediation::OnRewardedAdHiddenEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t i) {
        if (!isShowingRewarded[i]) return;  // a repeated close: the first one counted
        PrintStatus("Rewarded ad dismissed");
        LoadRewardedAd(static_cast<int>(i));
        // With no reward so far the outcome becomes Closed and _failed runs. A reward event that
        // comes later can still move it to Rewarded through GiveReward.
        if (!rewardGiven) FailRewarded(RewardOutcome::Closed);
        isShowingRewarded[i] = false;
        isRewardedAdReady[i] = false;
        FullScreenAd_Closed.Invoke();
        // CoolDown() is not started here, so a rewarded ad leaves the pause between interstitials
        // as it was.
        StartAppOpenCooldown();
    });
}

void MaxMediation::OnRewardedAdDisplayFailedEvent(const std::string& id,
                                                  const plat::MaxErrorInfo& error,
                                                  const plat::MaxAdInfo&) {
    ForUnits(RewardedAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Max Rewarded ad failed to display with error code: " + CodeName(error));
        LoadRewardedAd(static_cast<int>(i));
        // DisplayFailed, unlike Closed, is final for this ad: a reward event after it is ignored.
        FailRewarded(RewardOutcome::DisplayFailed);
        isShowingRewarded[i] = false;
        isRewardedAdReady[i] = false;
        FullScreenAd_Closed.Invoke();
        StartAppOpenCooldown();
    });
}

// ---- App-open ads ----

void MaxMediation::InitializeAppOpenAds(int index) {
    RegisterHandlers(AdKind::AppOpen);
    LoadAppOpen(index);
}

void MaxMediation::LoadAppOpen(int index) {
    if (_AppOpenAdUnit.empty() || !ValidIndex(AppOpenAdUnitId.size(), index)) {
        PrintStatus("MAX _AppOpenAdUnit is Empty, Returning");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    if (AppOpenAdUnitId[i].empty()) {
        PrintStatus("MAX_AppOpenAdId is Empty, Returning");
        return;
    }
    if (lowRam) {
        PrintStatus("Cant Load AppOpen Max: LowRAM");
        return;
    }
    // The flag covers more than the load itself. It is cleared on a failed load, a close or a
    // failed display, but not when the ad arrives, so a unit that holds a loaded, unshown ad does
    // not request another.
    if (isLoadingAppopenAd[i]) {
        PrintStatus("IsloadingAppOpen Max = true Already");
        return;
    }
    isLoadingAppopenAd[i] = true;
    Sdk().LoadAppOpenAd(AppOpenAdUnitId[i]);
    PrintStatus("Load AppOpen for Max called");
}

void MaxMediation::RetryAppOpenAdLoad(int index) {
    LoadAppOpen(index);
}

void MaxMediation::ShowAppOpenAdIfAvailable(int index) {
    if (!ValidIndex(AppOpenAdUnitId.size(), index)) {
        PrintStatus("AppOpenAdUnitId  index is out of range");
        return;
    }
    // The cooldown is read from the AdsController, so without one this test is passed over. It
    // comes before the ready check, which means a call during the cooldown does not start a load
    // either.
    if (adsController && adsController->_appOpenCooldownActive) {
        PrintStatus("App open cooldown active, skipping app open ad");
        return;
    }
    const std::string& id = AppOpenAdUnitId[static_cast<std::size_t>(index)];
    if (id.empty()) {
        PrintStatus("MAX_AppOpenAdId is Empty, Returning");
        return;
    }
    if (lowRam) {
        PrintStatus("Cant Load AppOpen Max: LowRAM");
        return;
    }
    if (!Sdk().IsAppOpenAdReady(id)) {
        PrintStatus("Called Show Max AppOpen Ad But Not Loaded");
        LoadAppOpen(index);
        return;
    }
    Sdk().ShowAppOpenAd(id);
    PrintStatus("Max AppOpen Ad Showing");
    FullScreenAd_Shown.Invoke();
    SetAppOpenCooldownFlag(true);
    if (AdsController* facade = adsController.Get()) facade->OnShowAppOpen.Invoke();
}

void MaxMediation::OnAppOpenLoadedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(AppOpenAdUnitId, id, [&](std::size_t i) {
        isAppOpenAdReady[i] = true;
        AppOpenAdAttempt[i] = 0;
        // The start-up ad is tied to scene index 0. If the ad arrives in another scene the request
        // stays set, and a later load that completes in scene 0 can still use it.
        if (ShowAppOpenAtStartup && GetEngine().ActiveSceneIndex() == 0) {
            // The interstitial replaces the app-open ad when both options are on and the first
            // interstitial id is filled in. Otherwise the app-open unit that has just loaded is
            // shown.
            if (ShowInterstitialInsteadOfAppOpen && interstitialOptions.ShowInterstitialInStart &&
                !InterstitialAdUnitId.empty() && !InterstitialAdUnitId[0].empty()) {
                ShowInterstitialAd(0);
            } else {
                ShowAppOpenAdIfAvailable(static_cast<int>(i));
            }
            // Cleared after the first try, whether or not an ad came up, so later loads in the
            // same scene do not show one on their own.
            ShowAppOpenAtStartup = false;
        }
        PrintStatus("AppOpen loaded");
    });
}

void MaxMediation::OnAppOpenLoadFailedEvent(const std::string& id,
                                            const plat::MaxErrorInfo& error) {
    ForUnits(AppOpenAdUnitId, id, [&](std::size_t i) {
        ScheduleRetry(AdKind::AppOpen, static_cast<int>(i), AppOpenAdAttempt);
        isAppOpenAdReady[i] = false;
        // Needed for the retry: LoadAppOpen turns back while this flag is set. The retry scheduled
        // above waits at least one second, so the flag is already down when it runs.
        isLoadingAppopenAd[i] = false;
        PrintStatus("AppOpen Ad Failed to load, Reason: " + error.Message);
        PrintStatus("AppOpen failed to load with error code: " + CodeName(error));
    });
}

void MaxMediation::OnAppOpenDisplayedEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(AppOpenAdUnitId, id, [&](std::size_t i) {
        PrintStatus("Max AppOpen Displayed");
        isShowingAppOpen[i] = true;
    });
}

void MaxMediation::OnAppOpenHiddenEvent(const std::string& id, const plat::MaxAdInfo&) {
    ForUnits(AppOpenAdUnitId, id, [&](std::size_t i) {
        if (!isShowingAppOpen[i]) return;  // a repeated close: the first one counted
        isShowingAppOpen[i] = false;
        // Must be cleared before LoadAppOpen below, which would otherwise report a load in
        // progress and return, leaving the unit without its next ad.
        isLoadingAppopenAd[i] = false;
        isAppOpenAdReady[i] = false;
        LoadAppOpen(static_cast<int>(i));
        FullScreenAd_Closed.Invoke();
        StartAppOpenCooldown();
        PrintStatus("Max AppOpen dismissed");
    });
}

// Resets the unit the way a close does, but without asking for isShowingAppOpen, since a failed
// display may come with no displayed event. The loading flag again has to go down before
// LoadAppOpen.
void MaxMediation::OnAppOpenDisplayFailedEvent(const std::string& id, const plat::MaxErrorInfo&,
                                               const plat::MaxAdInfo&) {
    ForUnits(AppOpenAdUnitId, id, [&](std::size_t i) {
        isShowingAppOpen[i] = false;
        isLoadingAppopenAd[i] = false;
        isAppOpenAdReady[i] = false;
        LoadAppOpen(static_cast<int>(i));
        FullScreenAd_Closed.Invoke();
        StartAppOpenCooldown();
    });
}

}  // namespace game
