// AdsController: the loading overlay with its countdowns, and the connectivity check.
// Every wait here is in real time, so the overlay keeps counting while the game's time
// scale is 0.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routines/routine_scope.h"
#include "engine/device/device.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "game/ads/max_mediation.h"

namespace game {

namespace {

// An unset reference is skipped, so a scene that leaves an overlay object unassigned still gets
// its countdown.
void Switch(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (o) o->SwitchOn(on);
}

bool Within(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// An index outside the list counts as empty too, so a preload may pass the adapter an index that
// has no slot. A filled slot does not mean a ready ad: one that is there but not ready is not
// requested again.
bool SlotEmpty(const std::vector<AdmobManager::AdSlot>& slots, int index) {
    return !Within(slots.size(), index) || slots[static_cast<std::size_t>(index)] == nullptr;
}

}  // namespace

// Overwrites the live flags, including those an earlier StoreFlags left behind. RunCountdown acts
// on most of them in its first steps, so they have to be set before the countdown begins.
void AdsController::SetDefaultLoadingValues() {
    _LoadingAdStuff.ShowLoadingBar = ShowLoadingBar_Defualt;
    _LoadingAdStuff.ShowWhenLoaded = ShowWhenLoaded_Defualt;
    _LoadingAdStuff.ShowBackground = ShowBackground_Defualt;
    _LoadingAdStuff.PauseTimeScale = PauseTimeScale_Defualt;
    _LoadingAdStuff.PauseAudioListerner = PuaseAudioListerner_Defualt;
}

// The audio flag is not among the parameters and keeps its last value; a caller that cares about
// sound has to set it separately.
void AdsController::StoreFlags(bool showloadingbar, bool showwhenloaded, bool showbackground,
                               bool pausetimescale) {
    _LoadingAdStuff.ShowLoadingBar = showloadingbar;
    _LoadingAdStuff.ShowWhenLoaded = showwhenloaded;
    _LoadingAdStuff.ShowBackground = showbackground;
    _LoadingAdStuff.PauseTimeScale = pausetimescale;
}

// Chooses between the number and the bar. The bar gets a routine of its own, while the number is
// written by RunCountdown, which updates its label in either style.
void AdsController::LoadingType() {
    if (_LoadingAdStuff.ShowLoadingBar) {
        Switch(_LoadingAdStuff.LoadingType_Integer, false);
        Switch(_LoadingAdStuff.LoadingType_Bar, true);
        StartRoutine(UpdateLoadingBar());
    } else {
        Switch(_LoadingAdStuff.LoadingType_Integer, true);
        Switch(_LoadingAdStuff.LoadingType_Bar, false);
    }
}

// The bar fills over the countdown's length on its own: an early end does not stop it.
eng::Routine AdsController::UpdateLoadingBar() {
    // Read once, so a change of _CountdownTime while the bar runs has no effect on it. A length of
    // 0 skips the loop, which also keeps the division below away from zero.
    const float length = static_cast<float>(_LoadingAdStuff._CountdownTime);
    float elapsed = 0;
    while (elapsed < length) {
        // Time is added before the bar is drawn, so the first value is already one frame in. With
        // a length of 3, an elapsed time of 0.75 gives 0.25; the clamp catches the last frame's
        // overshoot.
        elapsed += GetTime().realDeltaTime;
        if (eng::Slider* bar = _LoadingAdStuff.Loading_Bar.Get())
            bar->SetValue(std::clamp(elapsed / length, 0.f, 1.f));
        co_await eng::NextFrame();
    }
    if (eng::Slider* bar = _LoadingAdStuff.Loading_Bar.Get()) bar->SetValue(1);
    Switch(_LoadingAdStuff._FullScreenBackGround, false);
    // This runs for every plan that uses the bar, so the backdrop goes off here even where
    // backdropOffAtEnd is false.
    if (_LoadingAdStuff.ShowBackground) SetBackdrop(false);
}

// The shared body of all countdowns: overlay on, clock and sound set, load requested, wait,
// everything put back, then show. The plan is taken by value so that its callbacks live as long as
// the routine. ready and show must be set, since they are called unchecked; preload may be empty.
eng::Routine AdsController::RunCountdown(CountdownPlan plan) {
    // A reference, not a copy: ShowWhenLoaded is read again after each second and ShowBackground
    // again at the end, so new flags stored during the wait affect this countdown.
    _loadingAdStuff& o = _LoadingAdStuff;
    // Must be read before the scale is set below, or it would hold the countdown's own value
    // instead of the game's.
    const float scaleBefore = GetTime().timeScale;
    LoadingType();
    Switch(o._Timer_Panel, true);
    Switch(o._FullScreenBackGround, o.ShowBackground);
    GetEngine().SetTimeScale(o.PauseTimeScale ? 0.f : 1.f);
    eng::Audio& audio = GetEngine().Get<eng::Audio>();
    audio.volume = o.PauseAudioListerner ? 0.f : 1.f;
    // However the countdown ends (its end, a stop, its object switched off or destroyed), the
    // game's clock and sound come back as at its end. An AdMob countdown leaves a game that
    // was paused before it paused.
    eng::RoutineScope putBack([this, &audio, keep = plan.keepPausedTimeScale, scaleBefore] {
        // The scale goes to 1, not back to scaleBefore, which only decides whether this step is
        // skipped. In an AdMob countdown, 0.5 before ends as 1, while 0 before means the scale is
        // not touched here.
        if (!keep || scaleBefore != 0) GetEngine().SetTimeScale(1);
        audio.volume = 1;
    });

    if (plan.preload) plan.preload();
    bool ready = plan.ready();
    float remaining = static_cast<float>(o._CountdownTime);
    // With an ad already loaded the loop is skipped entirely, so show follows without a single
    // wait.
    if (plan.earlyEndAtStart && o.ShowWhenLoaded && ready) remaining = 0;
    while (remaining > 0) {
        if (eng::TextLabel* display = o._CountdownDisplay.Get())
            display->SetText(std::to_string(static_cast<int>(remaining)));
        // Readiness is sampled before the wait and used after it, so an early end comes up to a
        // second after the sample that saw the ad. With a count of 3 and an ad ready at 0.5 s, the
        // sample at 0 s misses it, the one at 1 s sees it, and the countdown ends at 2 s.
        ready = plan.ready();
        co_await eng::WaitRealSeconds(1);
        remaining = o.ShowWhenLoaded && ready ? 0 : remaining - 1;
    }

    if (eng::TextLabel* display = o._CountdownDisplay.Get()) display->SetText("0");
    Switch(o._Timer_Panel, false);
    // Done before show, not left to the end of the scope: there it would run after show and
    // override whatever that call did to the clock or the sound.
    putBack.PutBackNow();
    Switch(o._FullScreenBackGround, false);
    if (plan.backdropOffAtEnd && o.ShowBackground) SetBackdrop(false);
    plan.show();
}

// ---- The routines -------------------------------------------------------------------

eng::Routine AdsController::CountdownInterstitial_All(int index) {
    // Not a coroutine itself: it fills in a plan and returns RunCountdown's routine. The lambdas
    // run after this function has returned, so they capture index by value, never by reference.
    CountdownPlan plan;
    plan.preload = [this, index] {
        if (AdmobManager* admob = _admobManager.Get();
            admob && SlotEmpty(admob->_interstitialAd, index))
            admob->RequestAndLoadInterstitialAd(index);
        // Both networks are asked to load at once. Whichever becomes ready first can end the wait,
        // and the choice between them is left to the show step.
        if (_maxMediation && !MaxInterstitialReady(index)) _maxMediation->LoadInterstitial(index);
    };
    plan.ready = [this, index] {
        return AdmobInterstitialReady(index) || MaxInterstitialReady(index);
    };
    plan.show = [this, index] { ShowInterstitialAd_All(index); };
    return RunCountdown(std::move(plan));
}

eng::Routine AdsController::CountdownRewarded_All(int index, Callback reward, Callback failed) {
    CountdownPlan plan;
    plan.preload = [this, index] {
        if (AdmobManager* admob = _admobManager.Get()) {
            // Both AdMob kinds are requested for the same index, because ready accepts either of
            // them.
            if (SlotEmpty(admob->_rewardedAd, index)) admob->RequestAndLoadRewardedAd(index);
            if (SlotEmpty(admob->_rewardedInterstitialAd, index))
                admob->RequestAndLoadRewarded_InterstitalAd(index);
        }
        if (_maxMediation && !MaxRewardedReady(index)) _maxMediation->LoadRewardedAd(index);
    };
    plan.ready = [this, index] {
        return AdmobRewardedReady(index) || AdmobRewardedInterstitialReady(index) ||
               MaxRewardedReady(index);
    };
    plan.backdropOffAtEnd = false;
    // The callbacks are moved into the lambda, which then owns them for the whole wait. Being
    // captured as const, they are copied again when passed on.
    plan.show = [this, index, reward = std::move(reward), failed = std::move(failed)] {
        ShowRewardedAd_All(index, reward, failed);
    };
    return RunCountdown(std::move(plan));
}

eng::Routine AdsController::Countdown_Admob(int index) {
    CountdownPlan plan;
    plan.keepPausedTimeScale = true;
    plan.preload = [this, index] {
        AdmobManager* admob = _admobManager.Get();
        if (admob && SlotEmpty(admob->_interstitialAd, index)) {
            PrintStatus("RequestAndLoadInterstitialAd in loading");
            admob->RequestAndLoadInterstitialAd(index);
        }
    };
    plan.ready = [this, index] { return AdmobInterstitialReady(index); };
    plan.show = [this, index] {
        // The adapter is checked again here because it may have gone away during the countdown.
        // Readiness is not checked: the call is made even when time ran out with nothing loaded.
        if (_admobManager) _admobManager->ShowInterstitialAd(index);
    };
    return RunCountdown(std::move(plan));
}

eng::Routine AdsController::Countdown_Admob(int index, Callback reward, Callback failed) {
    CountdownPlan plan;
    plan.keepPausedTimeScale = true;
    plan.backdropOffAtEnd = false;
    plan.preload = [this, index] {
        AdmobManager* admob = _admobManager.Get();
        if (!admob) return;
        // The configured units decide the kind, and rewarded units come first. With two rewarded
        // and three rewarded interstitial units, index 1 loads a rewarded ad and index 2 a
        // rewarded interstitial; index 3 loads nothing.
        if (Within(admob->_RewardedAdUnit.size(), index)) {
            if (SlotEmpty(admob->_rewardedAd, index)) admob->RequestAndLoadRewardedAd(index);
        } else if (Within(admob->_RewardedInterstitalAdUnit.size(), index)) {
            if (SlotEmpty(admob->_rewardedInterstitialAd, index))
                admob->RequestAndLoadRewarded_InterstitalAd(index);
        }
    };
    plan.ready = [this, index] {
        return AdmobRewardedReady(index) || AdmobRewardedInterstitialReady(index);
    };
    plan.show = [this, index, reward = std::move(reward), failed = std::move(failed)] {
        ShowRewarded_Admob(index, reward, failed);
    };
    return RunCountdown(std::move(plan));
}

eng::Routine AdsController::Countdown_Admob_RewardedInterstitial(int index, Callback reward,
                                                                 Callback failed) {
    CountdownPlan plan;
    plan.keepPausedTimeScale = true;
    // Even an ad that is ready from the start leaves the overlay up for one second.
    plan.earlyEndAtStart = false;
    plan.preload = [this, index] {
        AdmobManager* admob = _admobManager.Get();
        if (admob && SlotEmpty(admob->_rewardedInterstitialAd, index))
            admob->RequestAndLoadRewarded_InterstitalAd(index);
    };
    plan.ready = [this, index] { return AdmobRewardedInterstitialReady(index); };
    plan.show = [this, index, reward = std::move(reward), failed = std::move(failed)] {
        ShowRewarded_Admob(index, reward, failed);
    };
    return RunCountdown(std::move(plan));
}

eng::Routine AdsController::Countdown_Max(int index) {
    CountdownPlan plan;
    plan.earlyEndAtStart = false;
    plan.preload = [this, index] {
        if (_maxMediation && !MaxInterstitialReady(index)) _maxMediation->LoadInterstitial(index);
    };
    plan.ready = [this, index] { return MaxInterstitialReady(index); };
    // The readiness check also protects the pointer, since without an adapter no ad is ever ready.
    plan.show = [this, index] {
        // Still nothing loaded: the countdown ends without a word.
        if (MaxInterstitialReady(index)) _maxMediation->ShowInterstitialAd(index);
    };
    return RunCountdown(std::move(plan));
}

eng::Routine AdsController::CountdownRewarded_Max(int index, Callback reward, Callback failed) {
    CountdownPlan plan;
    plan.earlyEndAtStart = false;
    plan.preload = [this, index] {
        if (_maxMediation && !MaxRewardedReady(index)) _maxMediation->LoadRewardedAd(index);
    };
    plan.ready = [this, index] { return MaxRewardedReady(index); };
    // Goes through the facade with both callbacks and without a readiness check, so the case of no
    // loaded ad is left to that call.
    plan.show = [this, index, reward = std::move(reward), failed = std::move(failed)] {
        ShowRewardedAd_Max(index, reward, failed);
    };
    return RunCountdown(std::move(plan));
}

// ---- Connectivity -------------------------------------------------------------------

void AdsController::Check() {
    // With the check off, the panel is left in whatever state it was.
    if (!CheckInternetConnectivity) {
        PrintStatus("CheckInternetConnectivity is false");
        return;
    }
    if (!InternetCheck.panel) {
        eng::Log::Warning("No Internet Panel assigned!");
        return;
    }
    // Only the device's own report is used; no request is sent. The panel is switched both ways,
    // so a later check hides it once the connection is back.
    const bool offline =
        GetEngine().Get<eng::Device>().reachability == eng::Reachability::NotReachable;
    InternetCheck.panel->SwitchOn(offline);
    eng::Log::Info(offline ? "No internet!" : "Internet connected");
}

eng::Routine AdsController::Repeat() {
    // Minutes become seconds, so 5 gives 300. The value is read once: a new interval needs the
    // routine to be started again.
    const double wait = static_cast<double>(InternetCheck.intervalMinutes) * 60.0;
    // The first check comes at once, before any wait. The loop has no exit, so it runs until the
    // routine is stopped.
    while (true) {
        Check();
        co_await eng::WaitRealSeconds(wait);
    }
}

}  // namespace game
