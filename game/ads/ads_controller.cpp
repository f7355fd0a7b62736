/*
 * Gives game code one entry point for ads and passes each request to the MAX or the AdMob adapter,
 * either of which may be absent. The _All calls walk adPriority and use the first network that has
 * an ad ready at the given index. Loading variants first set the shared flags in _LoadingAdStuff,
 * then start a countdown routine; _Custom variants take those flags from the caller. OnCreated
 * claims the instance, hands TestMode to the adapters and saves the configured flags. While
 * enabled, the facade listens to both adapters and hides or restores banners around full-screen
 * ads.
 */
#include "game/ads/ads_controller.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "game/ads/admob_manager.h"
#include "game/ads/max_mediation.h"

namespace game {

// One slot per engine and not one per process; OnCreated claims it through ClaimSingleton.
eng::PerEngine<eng::Ref<AdsController>> AdsController::Instance;

namespace {

// True for 0 up to size - 1: with size 3, index 2 passes while 3 and -1 do not, and an empty list
// passes nothing. The sign is tested before the cast, so a negative index is never compared as a
// huge unsigned number.
bool Within(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A slot counts only if it exists and is not null. The range test has to come first, since the
// subscript itself checks nothing.
bool Holds(const std::vector<AdmobManager::AdSlot>& slots, int index) {
    return Within(slots.size(), index) && slots[static_cast<std::size_t>(index)] != nullptr;
}

}  // namespace

// ---- Lifecycle ----------------------------------------------------------------------

void AdsController::OnCreated() {
    // An object that fails to claim the slot stops here: it is not made persistent, sets nothing
    // on the adapters and saves no defaults.
    if (!eng::ClaimSingleton(Instance, *this)) return;
    // Below a parent the facade lives as long as that parent (the persistent services root).
    if (!GetObject().Parent()) GetEngine().MarkPersistent(GetObject());
    // Before the adapters' first frames, which read it.
    if (_admobManager) _admobManager->_TestMode = TestMode;
    if (_maxMediation) _maxMediation->_TestMode = TestMode;
    // The configured flags are copied now, before a _Custom request can overwrite them in
    // _LoadingAdStuff. Copied later, a caller's one-off choice could be saved as the default.
    ShowLoadingBar_Defualt = _LoadingAdStuff.ShowLoadingBar;
    ShowWhenLoaded_Defualt = _LoadingAdStuff.ShowWhenLoaded;
    ShowBackground_Defualt = _LoadingAdStuff.ShowBackground;
    PauseTimeScale_Defualt = _LoadingAdStuff.PauseTimeScale;
    PuaseAudioListerner_Defualt = _LoadingAdStuff.PauseAudioListerner;
}

void AdsController::OnEnabled() {
    if (MaxMediation* max = _maxMediation.Get()) {
        // The adapter is remembered together with the listener handles, because a handle is of use
        // only with the event that issued it.
        subscribedMax_ = max;
        // The lambda holds a bare this, so it must not outlive the facade. The returned handle is
        // what lets OnDisabled remove it; dropping the handle would leave the listener attached.
        maxShown_ = max->FullScreenAd_Shown.AddListener([this] { HideActiveBanners_All(); });
        maxClosed_ = max->FullScreenAd_Closed.AddListener([this] { ShowActiveBanners_All(); });
    }
    if (AdmobManager* admob = _admobManager.Get()) {
        subscribedAdmob_ = admob;
        admobShown_ = admob->FullScreenAd_Shown.AddListener([this] { HideActiveBanners_All(); });
        admobClosed_ = admob->FullScreenAd_Closed.AddListener([this] { ShowActiveBanners_All(); });
    }
}

void AdsController::OnDisabled() {
    // The adapters the facade listened to, even if the references changed since.
    if (MaxMediation* max = subscribedMax_.Get()) {
        max->FullScreenAd_Shown.RemoveListener(maxShown_);
        max->FullScreenAd_Closed.RemoveListener(maxClosed_);
    }
    if (AdmobManager* admob = subscribedAdmob_.Get()) {
        admob->FullScreenAd_Shown.RemoveListener(admobShown_);
        admob->FullScreenAd_Closed.RemoveListener(admobClosed_);
    }
    // Clearing both references makes a second OnDisabled do nothing until OnEnabled has subscribed
    // again.
    subscribedMax_ = nullptr;
    subscribedAdmob_ = nullptr;
}

void AdsController::OnFirstFrame() {
    if (_LoadingAdStuff._Timer_Panel) _LoadingAdStuff._Timer_Panel->SwitchOn(false);
    // Check runs once in every case; repeatCheck decides only whether a repeating routine follows.
    Check();
    if (InternetCheck.repeatCheck) loop = StartRoutine(Repeat());
}

// ---- Game-code contract -------------------------------------------------------------

void AdsController::Told(std::string_view request, int index) const {
    // Nothing is built unless an observer is set. A negative index is left out: index 2 gives
    // "ShowBannerAd_Max 2", while -1 gives the bare name.
    if (requestObserver)
        requestObserver(std::string(request) + (index < 0 ? "" : " " + std::to_string(index)));
}

void AdsController::HideAllBanners_Max() {
    // The observer is told before the adapter is checked, so it hears of the request even when
    // there is no MAX adapter to carry it out.
    Told("HideAllBanners_Max");
    if (!_maxMediation) return;
    for (std::size_t i = 0; i < _maxMediation->_BannerAdUnit.size(); ++i)
        HideBanner_Max(static_cast<int>(i));
}

void AdsController::ShowBannerAd_Max(int index) {
    Told("ShowBannerAd_Max", index);
    // ShowBanner_Max does not report to the observer, so code that calls it directly goes
    // unnoticed there; this wrapper adds the report.
    ShowBanner_Max(index);
}

void AdsController::ShowInterstitialAd_Loading_All(int index) {
    Told("ShowInterstitialAd_Loading_All", index);
    // The flags are set before StartRoutine so that the routine finds them in place from its first
    // step.
    SetDefaultLoadingValues();
    StartRoutine(CountdownInterstitial_All(index));
}

void AdsController::ShowRewardedAd_All(int index, Callback reward) {
    // The failure callback may therefore be empty, which is why the three-argument form tests it
    // before calling.
    ShowRewardedAd_All(index, std::move(reward), nullptr);
}

void AdsController::ShowRewardedAd_All(int index, Callback reward, Callback failed) {
    Told("ShowRewardedAd_All", index);
    SetDefaultLoadingValues();
    // List order decides, not network quality: if adPriority names AdMob before MAX and both are
    // ready, AdMob shows. Values that match neither network are passed over, and an empty list
    // goes straight to the failure path.
    for (int network : adPriority) {
        // Both networks are asked for the same index, so index 1 means the second unit in each
        // adapter's own list and the lists have to line up.
        if (network == static_cast<int>(AdNetwork::Max) && MaxRewardedReady(index)) {
            // Moving the callbacks inside the loop works only because a return follows at once; a
            // further round would find them moved from.
            ShowRewardedAd_Max(index, std::move(reward), std::move(failed));
            return;
        }
        if (network == static_cast<int>(AdNetwork::AdMob) && AdmobRewardedReady(index)) {
            ShowRewardedAd_Admob(index, std::move(reward), std::move(failed));
            return;
        }
    }
    PrintStatus("No Rewarded Ad Available");
    // Runs before this call returns, so the caller must be ready for the failure callback at that
    // point.
    if (failed) failed();
}

// ---- All networks -------------------------------------------------------------------

void AdsController::ShowInterstitialAd_All(int index) {
    SetDefaultLoadingValues();
    // Same walk as for rewarded ads, but there is no callback: if no network is ready, the caller
    // gets only a status line, and no load is requested here.
    for (int network : adPriority) {
        if (network == static_cast<int>(AdNetwork::Max) && MaxInterstitialReady(index)) {
            ShowInterstitial_Max(index);
            return;
        }
        if (network == static_cast<int>(AdNetwork::AdMob) && AdmobInterstitialReady(index)) {
            ShowInterstitialAd_Admob(index);
            return;
        }
    }
    PrintStatus("No Ad Network is available");
}

void AdsController::ShowInterstitialAd_Loading_All_Custom(int index, bool showloadingbar,
                                                          bool showwhenloaded, bool showbackground,
                                                          bool pausetimescale) {
    // This variant has no parameter for PauseAudioListerner, unlike the AdMob interstitial and
    // rewarded _Custom calls, which set it separately.
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    StartRoutine(CountdownInterstitial_All(index));
}

void AdsController::ShowRewardedAd_Loading_All(int index, Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    // The callbacks are moved into the routine call, so nothing in this function may use them
    // afterwards.
    StartRoutine(CountdownRewarded_All(index, std::move(reward), std::move(failed)));
}

void AdsController::ShowRewardedAd_Loading_All_Custom(int index, bool showloadingbar,
                                                      bool showwhenloaded, bool showbackground,
                                                      bool pausetimescale, Callback reward,
                                                      Callback failed) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    StartRoutine(CountdownRewarded_All(index, std::move(reward), std::move(failed)));
}

// ---- Banner groups ------------------------------------------------------------------

void AdsController::HideAllBanners_ALL() {
    // The check here also keeps the observer quiet without a MAX adapter, since HideAllBanners_Max
    // reports before making its own check.
    if (_maxMediation) HideAllBanners_Max();
    if (_admobManager) HideAllBanners_Admob();
}

// Runs when either adapter opens a full-screen ad and hides the banners of both, so a MAX ad does
// not leave AdMob banners on screen, nor the reverse.
void AdsController::HideActiveBanners_All() {
    PrintStatus("HideActiveBanners_All CALLED");
    SetBackdrop(true);
    if (_maxMediation) _maxMediation->HideActiveBanners();
    if (_admobManager) _admobManager->HideActiveBanners();
}

// Counterpart of HideActiveBanners_All, run when a full-screen ad closes. It also switches off a
// backdrop that ShowRewarded_Admob or ShowRewardedInterstitial_Admob turned on.
void AdsController::ShowActiveBanners_All() {
    PrintStatus("ShowActiveBanners_All CALLED");
    SetBackdrop(false);
    if (_maxMediation) _maxMediation->ShowActiveBanners();
    if (_admobManager) _admobManager->ShowActiveBanners();
}

// The backdrop image is optional. The method can be const because it switches a scene object and
// changes no field of the facade.
void AdsController::SetBackdrop(bool on) const {
    if (_LoadingAdStuff.BlackBackgroundImageForBanners)
        _LoadingAdStuff.BlackBackgroundImageForBanners->SwitchOn(on);
}

// ---- AdMob --------------------------------------------------------------------------

void AdsController::ShowBannerAd_Admob(int index) {
    // The wrappers in this group forward their arguments unchanged. Adapter checks, default flags
    // and fallbacks sit in the methods they call, so behaviour is changed there and not here.
    ShowBanner_Admob(index);
}
void AdsController::HideBannerAd_Admob(int index) {
    HideBanner_Admob(index);
}
void AdsController::DestroyBannerAd_Admob(int index) {
    DestroyBanner_Admob(index);
}

void AdsController::HideAllBanners_Admob() {
    if (!_admobManager) return;
    // Calls the adapter directly for each configured unit, loaded or not; unlike the MAX version
    // it reports nothing to the observer.
    for (std::size_t i = 0; i < _admobManager->_BannerAdUnit.size(); ++i)
        _admobManager->Hide_BannerAd(static_cast<int>(i));
}

void AdsController::ShowInterstitialAd_Admob(int index) {
    ShowInterstitial_Admob(index);
}
void AdsController::ShowInterstitialAd_Loading_Admob(int index) {
    ShowInterstitial_Loading_Admob(index);
}
void AdsController::ShowInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar,
                                                            bool showwhenloaded,
                                                            bool showbackground,
                                                            bool pausetimescale,
                                                            bool pauseAudioListerner) {
    ShowInterstitial_Loading_Admob_Custom(index, showloadingbar, showwhenloaded, showbackground,
                                          pausetimescale, pauseAudioListerner);
}
void AdsController::ShowRewardedAd_Admob(int index, Callback reward, Callback failed) {
    ShowRewarded_Admob(index, std::move(reward), std::move(failed));
}
void AdsController::ShowRewardedAd_Loading_Admob(int index, Callback reward, Callback failed) {
    ShowRewarded_Loading_Admob(index, std::move(reward), std::move(failed));
}
void AdsController::ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar,
                                                        bool showwhenloaded, bool showbackground,
                                                        bool pausetimescale,
                                                        bool pauseAudioListerner, Callback reward,
                                                        Callback failed) {
    ShowRewarded_Loading_Admob_Custom(index, showloadingbar, showwhenloaded, showbackground,
                                      pausetimescale, pauseAudioListerner, std::move(reward),
                                      std::move(failed));
}
void AdsController::ShowRewardedInterstitialAd_Admob(int index, Callback reward, Callback failed) {
    ShowRewardedInterstitial_Admob(index, std::move(reward), std::move(failed));
}
void AdsController::ShowRewardedInterstitialAd_Loading_Admob(int index, Callback reward,
                                                             Callback failed) {
    ShowRewardedInterstitial_Loading_Admob(index, std::move(reward), std::move(failed));
}
void AdsController::ShowRewardedInterstitialAd_Loading_Admob_Custom(
    int index, bool showloadingbar, bool showwhenloaded, bool showbackground, bool pausetimescale,
    Callback reward, Callback failed) {
    ShowRewardedInterstitial_Loading_Admob_Custom(index, showloadingbar, showwhenloaded,
                                                  showbackground, pausetimescale, std::move(reward),
                                                  std::move(failed));
}

void AdsController::ShowBanner_Admob(int index) {
    if (_admobManager) _admobManager->Show_BannerAd(index);
}
void AdsController::HideBanner_Admob(int index) {
    if (_admobManager) _admobManager->Hide_BannerAd(index);
}
void AdsController::DestroyBanner_Admob(int index) {
    if (_admobManager) _admobManager->Destroy_BannerAd(index);
}

void AdsController::ShowInterstitial_Admob(int index) {
    SetDefaultLoadingValues();
    // Readiness is not tested here: the adapter gets the index as it came. ShowInterstitialAd_All
    // tests it first because it has to choose between networks.
    if (_admobManager) _admobManager->ShowInterstitialAd(index);
}

void AdsController::ShowInterstitial_Loading_Admob(int index) {
    SetDefaultLoadingValues();
    // Passed without callbacks, this is the interstitial countdown; ShowRewarded_Loading_Admob
    // gives the same name a reward and a failure callback.
    StartRoutine(Countdown_Admob(index));
}

void AdsController::ShowInterstitial_Loading_Admob_Custom(int index, bool showloadingbar,
                                                          bool showwhenloaded, bool showbackground,
                                                          bool pausetimescale,
                                                          bool pauseAudioListerner) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    // Set separately because StoreFlags takes only the other four flags, and before StartRoutine
    // so that the routine sees it.
    _LoadingAdStuff.PauseAudioListerner = pauseAudioListerner;
    StartRoutine(Countdown_Admob(index));
}

void AdsController::ShowRewarded_Admob(int index, Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    AdmobManager* admob = _admobManager.Get();
    if (!admob) return;
    if (admob->_RewardedAdUnit.empty()) {
        PrintStatus("_RewardedAdUnit is Null");
        return;
    }
    // Tells whether any rewarded interstitial units are configured. It guards both the fallback
    // show and the fallback load below.
    const bool interstitialUnits = !admob->_RewardedInterstitalAdUnit.empty();
    // A rewarded ad is preferred, and a rewarded interstitial at the same index stands in for it.
    // With index 0, an empty rewarded slot and a filled interstitial slot, the second branch shows
    // the interstitial and pays out through the same reward callback.
    if (AdmobRewardedReady(index)) {
        admob->ShowRewardedAd(index, std::move(reward), std::move(failed));
    } else if (interstitialUnits && AdmobRewardedInterstitialReady(index)) {
        admob->RequestAndLoadRewardedAd(index);
        admob->ShowRewardedInterstitalAd(index, std::move(reward), std::move(failed));
    } else {
        // Neither kind is ready: the caller is told first, then loads are requested for later
        // calls. The ad is not shown when those loads finish.
        if (failed) failed();
        admob->RequestAndLoadRewardedAd(index);
        if (interstitialUnits) admob->RequestAndLoadRewarded_InterstitalAd(index);
        // Leaves before the backdrop step, because no ad was handed over and no close event would
        // follow to switch the backdrop off.
        return;
    }
    if (_LoadingAdStuff.ShowBackground) SetBackdrop(true);
}

void AdsController::ShowRewarded_Loading_Admob(int index, Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    StartRoutine(Countdown_Admob(index, std::move(reward), std::move(failed)));
}

void AdsController::ShowRewarded_Loading_Admob_Custom(int index, bool showloadingbar,
                                                      bool showwhenloaded, bool showbackground,
                                                      bool pausetimescale, bool pauseAudioListerner,
                                                      Callback reward, Callback failed) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    _LoadingAdStuff.PauseAudioListerner = pauseAudioListerner;
    StartRoutine(Countdown_Admob(index, std::move(reward), std::move(failed)));
}

void AdsController::ShowRewardedInterstitial_Admob(int index, Callback reward, Callback failed) {
    AdmobManager* admob = _admobManager.Get();
    if (!admob) return;
    // There is no fallback to a plain rewarded ad here. An empty slot only starts a load, so a
    // later call is needed to show the ad.
    if (!AdmobRewardedInterstitialReady(index)) {
        PrintStatus("_rewardedInterstitialAd[" + std::to_string(index) + "] is Null ");
        admob->RequestAndLoadRewarded_InterstitalAd(index);
        return;
    }
    admob->ShowRewardedInterstitalAd(index, std::move(reward), std::move(failed));
    if (_LoadingAdStuff.ShowBackground) SetBackdrop(true);
}

void AdsController::ShowRewardedInterstitial_Loading_Admob(int index, Callback reward,
                                                           Callback failed) {
    SetDefaultLoadingValues();
    // Uses its own countdown, separate from Countdown_Admob, because it waits for the rewarded
    // interstitial kind.
    StartRoutine(Countdown_Admob_RewardedInterstitial(index, std::move(reward), std::move(failed)));
}

void AdsController::ShowRewardedInterstitial_Loading_Admob_Custom(
    int index, bool showloadingbar, bool showwhenloaded, bool showbackground, bool pausetimescale,
    Callback reward, Callback failed) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    StartRoutine(Countdown_Admob_RewardedInterstitial(index, std::move(reward), std::move(failed)));
}

// ---- MAX ----------------------------------------------------------------------------

void AdsController::HideBannerAd_Max(int index) {
    HideBanner_Max(index);
}
void AdsController::ShowInterstitialAd_Max(int index) {
    ShowInterstitial_Max(index);
}
void AdsController::ShowInterstitialAd_Loading_Max(int index) {
    ShowInterstitial_Loading_Max(index);
}
void AdsController::ShowInterstitialAd_Loading_Max_Custom(int index, bool showloadingbar,
                                                          bool showwhenloaded, bool showbackground,
                                                          bool pausetimescale) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    StartRoutine(Countdown_Max(index));
}
void AdsController::ShowRewardedAd_Max(int index, Callback reward, Callback failed) {
    ShowRewarded_Max(index, std::move(reward), std::move(failed));
}
void AdsController::ShowRewardedAd_Loading_Max(int index, Callback reward, Callback failed) {
    ShowRewarded_Loading_Max(index, std::move(reward), std::move(failed));
}
void AdsController::ShowRewardedAd_Loading_Max_Custom(int index, bool showloadingbar,
                                                      bool showwhenloaded, bool showbackground,
                                                      bool pausetimescale, Callback reward,
                                                      Callback failed) {
    ShowRewarded_Loading_Max_Custom(index, showloadingbar, showwhenloaded, showbackground,
                                    pausetimescale, std::move(reward), std::move(failed));
}
void AdsController::ShowDebugger_Max() {
    if (_maxMediation) _maxMediation->ShowDebugMediation();
}

// Shows a banner that is loaded but hidden; in other cases it asks the adapter to load one. A
// banner that is already showing also takes the load path.
void AdsController::ShowBanner_Max(int index) {
    MaxMediation* max = _maxMediation.Get();
    if (!max || max->_BannerAdUnit.empty()) {
        PrintStatus("Simple_BannerAdUnit is Null");
        return;
    }
    // The cast is done before the range is known, so i may be used only where known is true; -1
    // would become a huge subscript.
    const auto i = static_cast<std::size_t>(index);
    // The range is taken from _bannerShowing, yet _bannerLoaded is read with the same index, so
    // the two lists must keep the same length.
    const bool known = Within(max->_bannerShowing.size(), index);
    if (known && max->_bannerLoaded[i] && !max->_bannerShowing[i]) {
        max->Show_BannerAd(index);
        return;
    }
    PrintStatus("No Max Banner Ad Loaded so loading LoadAndShow_BannerAd");
    // Marked as showing before the load is requested, so the flag is already set when the adapter
    // handles the result.
    if (known) max->_bannerShowing[i] = true;
    max->Load_BannerAd(index);
}

void AdsController::HideBanner_Max(int index) {
    MaxMediation* max = _maxMediation.Get();
    if (!max || max->_BannerAdUnit.empty()) {
        PrintStatus("Simple_BannerAdUnit is Null");
        return;
    }
    // An index outside the configured units is dropped without a status line, so the message below
    // appears only when the adapter was called.
    if (!Within(max->_BannerAdUnit.size(), index)) return;
    max->Hide_BannerAd(index);
    PrintStatus("Hide_BannerAd is called ad Index = " + std::to_string(index));
}

void AdsController::DestroyBanner_Max(int index) {
    MaxMediation* max = _maxMediation.Get();
    if (!max || max->_BannerAdUnit.empty()) {
        PrintStatus("Simple_BannerAdUnit is Null");
        return;
    }
    if (!Within(max->_BannerAdUnit.size(), index)) return;
    max->Destroy_BannerAd(index);
    PrintStatus("Destroy Banner called at Index " + std::to_string(index));
}

void AdsController::ShowInterstitial_Max(int index) {
    // The flags are set even if the adapter turns out to be missing.
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
    _maxMediation->ShowInterstitialAd(index);
}

void AdsController::ShowInterstitial_Loading_Max(int index) {
    SetDefaultLoadingValues();
    StartRoutine(Countdown_Max(index));
}

void AdsController::ShowRewarded_Max(int index, Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
    // One test covers both cases in the message: for an empty list Within is false at any index,
    // and for two units it accepts only 0 and 1.
    if (!Within(_maxMediation->RewardedAdUnitId.size(), index)) {
        PrintStatus("RewardedAdUnitId is empty, or index is out of range");
        return;
    }
    _maxMediation->ShowRewardedAd(index, std::move(reward), std::move(failed));
}

void AdsController::ShowRewarded_Loading_Max(int index, Callback reward, Callback failed) {
    // The adapter is checked before the flags are touched, so a request without MAX leaves the
    // loading settings as they were; ShowRewarded_Max does this in the other order.
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
    SetDefaultLoadingValues();
    StartRoutine(CountdownRewarded_Max(index, std::move(reward), std::move(failed)));
}

void AdsController::ShowRewarded_Loading_Max_Custom(int index, bool showloadingbar,
                                                    bool showwhenloaded, bool showbackground,
                                                    bool pausetimescale, Callback reward,
                                                    Callback failed) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    StartRoutine(CountdownRewarded_Max(index, std::move(reward), std::move(failed)));
}

// ---- The spare slot -----------------------------------------------------------------

void AdsController::ShowBannerAd_Spare(int) {}
void AdsController::HideBannerAd_Spare(int) {}
void AdsController::DestroyBannerAd_Spare(int) {}
void AdsController::HideAllBanners_Spare() {}
// The spare slot's banner calls do nothing at all, while its interstitial and rewarded calls still
// set the shared loading flags. No ad is shown and no routine starts.
void AdsController::ShowInterstitialAd_Spare(int) {
    SetDefaultLoadingValues();
}
void AdsController::ShowInterstitialAd_Loading_Spare(int) {
    SetDefaultLoadingValues();
}
void AdsController::ShowInterstitialAd_Loading_Spare_Custom(int, bool showloadingbar,
                                                            bool showwhenloaded,
                                                            bool showbackground,
                                                            bool pausetimescale,
                                                            bool pauseAudioListerner) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    _LoadingAdStuff.PauseAudioListerner = pauseAudioListerner;
}
// The callbacks are unnamed and dropped: neither the reward nor the failure is ever reported, so a
// caller must not wait for one.
void AdsController::ShowRewardedAd_Spare(int, Callback, Callback) {
    SetDefaultLoadingValues();
}
void AdsController::ShowRewardedAd_Loading_Spare(int, Callback, Callback) {
    SetDefaultLoadingValues();
}
void AdsController::ShowRewardedAd_Loading_Spare_Custom(int, bool showloadingbar,
                                                        bool showwhenloaded, bool showbackground,
                                                        bool pausetimescale,
                                                        bool pauseAudioListerner, Callback,
                                                        Callback) {
    StoreFlags(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    _LoadingAdStuff.PauseAudioListerner = pauseAudioListerner;
}

// ---- Test hooks ---------------------------------------------------------------------

void AdsController::Test_ShowReward_Admob() {
    // The single-network hooks use unit 0; the two _All hooks take an index and go through
    // adPriority. Only a reward handler is passed, so a failed attempt does not reach these
    // handlers.
    ShowRewardedAd_Admob(0, [this] { Test_Reward(); });
}
void AdsController::Test_ShowRewardLoading_Admob() {
    ShowRewardedAd_Loading_Admob(0, [this] { Test_Reward(); });
}
void AdsController::Test_ShowRewardInter_Admob() {
    ShowRewardedInterstitialAd_Admob(0, [this] { Test_Reward(); });
}
void AdsController::Test_ShowRewardInterLoading_Admob() {
    ShowRewardedInterstitialAd_Loading_Admob(0, [this] { Test_Reward(); });
}
void AdsController::Test_ShowReward_Max() {
    ShowRewardedAd_Max(0, [this] { Test_Reward_Max(); });
}
void AdsController::Test_ShowRewardedAd_Loading_Max() {
    ShowRewardedAd_Loading_Max(0, [this] { Test_Reward_Max(); });
}
void AdsController::Test_ShowReward_All(int index) {
    ShowRewardedAd_All(index, [this] { Test_Reward_All(); });
}
void AdsController::Test_ShowRewardedAd_Loading_All(int index) {
    ShowRewardedAd_Loading_All(index, [this] { Test_Reward_All(); });
}
// The three reward handlers differ only in their text, which shows in the log which path paid out.
// They print through PrintStatus, so they leave no trace unless DebugMode is on.
void AdsController::Test_Reward() {
    PrintStatus("Reward Given");
}
void AdsController::Test_Reward_Max() {
    PrintStatus("Reward Given Max");
}
void AdsController::Test_Reward_All() {
    PrintStatus("Reward Given All");
}

// ---- Readiness ----------------------------------------------------------------------
// Each network answers for its own units; an adapter that is not wired has nothing ready.

bool AdsController::MaxInterstitialReady(int index) const {
    // MAX is asked through its adapter's own method, whereas for AdMob the facade looks into the
    // adapter's slots. The && keeps a missing adapter from being dereferenced.
    return _maxMediation && _maxMediation->InterstitialReady(index);
}
bool AdsController::MaxRewardedReady(int index) const {
    return _maxMediation && _maxMediation->RewardedReady(index);
}
bool AdsController::AdmobInterstitialReady(int index) const {
    // For AdMob, ready means that the slot at this index holds an ad object; the object itself is
    // not asked about its state.
    return _admobManager && Holds(_admobManager->_interstitialAd, index);
}
bool AdsController::AdmobRewardedReady(int index) const {
    return _admobManager && Holds(_admobManager->_rewardedAd, index);
}
bool AdsController::AdmobRewardedInterstitialReady(int index) const {
    return _admobManager && Holds(_admobManager->_rewardedInterstitialAd, index);
}

// ---- Other --------------------------------------------------------------------------

void AdsController::scenechange() {
    GetEngine().LoadScene(1);
}

// The second argument is accepted but ignored, so every message is logged at Info level, and only
// while DebugMode is on.
void AdsController::PrintStatus(std::string_view text, bool /*errorLog*/) const {
    if (!DebugMode) return;
    eng::Log::Info(std::string("###AdsController### ").append(text));
}

}  // namespace game
