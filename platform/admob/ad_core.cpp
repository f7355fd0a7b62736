/*
 * Simulates the ad network's answers: decides whether a load or show succeeds, waits on real-time
 * timers, and queues the game's handlers on the engine. After keeps the timers sorted and Tick
 * runs those that are due, so no simulated delay ends without Tick. Show puts an ad on screen and
 * may schedule Earn and Close for it. Handlers go through Deliver and so never run inside the call
 * that caused them. Outcomes come from the script first, then from the random generator if one is
 * set.
 */
#include "platform/admob/ad_core.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace plat::admob {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdKind::AppOpen:
            return "app-open";
        case AdKind::Banner:
            return "banner";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

// Tries the values from 0 to kAdKinds - 1, so the enumerators must be contiguous from zero. The
// match is case-sensitive, and out stays untouched when nothing matches.
bool ParseAdKind(std::string_view name, AdKind& out) {
    for (int k = 0; k < kAdKinds; ++k) {
        if (name == AdKindName(static_cast<AdKind>(k))) {
            out = static_cast<AdKind>(k);
            return true;
        }
    }
    return false;
}

namespace detail {

namespace {
std::size_t At(AdKind kind) {
    return static_cast<std::size_t>(kind);
}
}  // namespace

bool IsRewardedKind(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

// A name outside the table gets code -1. An empty text is replaced by one built from the name,
// such as "Request failed: NO_FILL".
LoadError MakeLoadError(const std::string& codeName, const std::string& text) {
    static const std::pair<const char*, int> kCodes[] = {
        {"INTERNAL_ERROR", 0}, {"INVALID_REQUEST", 1}, {"NETWORK_ERROR", 2}, {"NO_FILL", 3}};
    LoadError e;
    e.codeName = codeName;
    e.code = -1;
    for (const auto& [name, code] : kCodes)
        if (codeName == name) e.code = code;
    e.message = text.empty() ? "Request failed: " + codeName : text;
    e.responseInfo = "{ \"Response ID\": \"sim\", \"Mediation Adapter Class Name\": \"\" }";
    return e;
}

double Core::RealNow() const {
    return engine.GetTime().realTime;
}

// Keeps timers sorted by due time, then by sequence number, so two timers due at 2.0 run in the
// order they were scheduled. A negative delay counts as zero.
void Core::After(double seconds, std::function<void()> fn) {
    Timer t{RealNow() + std::max(0.0, seconds), nextSeq++, std::move(fn)};
    auto at = std::upper_bound(timers.begin(), timers.end(), t, [](const Timer& a, const Timer& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    timers.insert(at, std::move(t));
}

void Core::Deliver(std::function<void()> fn) {
    engine.Post(std::move(fn));
}

void Core::Tick() {
    // The small tolerance lets a timer fire on time when rounding puts its due time a hair above
    // the clock.
    const double now = RealNow() + 1e-9;
    // A timer may schedule more; take the due ones first.
    std::vector<Timer> due;
    while (!timers.empty() && timers.front().due <= now) {
        due.push_back(std::move(timers.front()));
        timers.erase(timers.begin());
    }
    // A zero-delay timer added by one of these calls lands in timers, not in due, and waits for
    // the next Tick.
    for (Timer& t : due) t.fn();
}

// Dereferences random, so callers must first check that a generator is set.
double Core::Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(*random);
}

// Without a generator the answer is false, which keeps scripted runs repeatable; the short circuit
// also keeps Uniform off an empty optional.
bool Core::Chance(double p) {
    return random && Uniform(0, 1) < p;
}

double Core::LoadLatency() {
    return random ? Uniform(0.2, 3.0) : latency;
}

// A scripted failure is used up by one load, oldest first, and wins over the fill switch. Only
// then does chance add a failure, one time in five.
std::optional<LoadError> Core::NextLoadOutcome(AdKind kind) {
    auto& scripted = failNext[At(kind)];
    if (!scripted.empty()) {
        LoadError e = std::move(scripted.front());
        scripted.pop_front();
        return e;
    }
    if (!fill[At(kind)] || Chance(0.2)) return MakeLoadError("NO_FILL", "No fill.");
    return std::nullopt;
}

AdValue Core::Impression() const {
    AdValue v;
    // Adding 0.5 rounds to the nearest micro: a revenue of 0.001 gives 1000.
    v.valueMicros = static_cast<std::int64_t>(revenue * 1'000'000.0 + 0.5);
    v.currencyCode = "USD";
    return v;
}

void Core::Show(const std::shared_ptr<FullScreenAd>& ad) {
    // Set before the outcome is known, so an ad that fails to display is spent too.
    ad->shown_ = true;
    auto& scripted = displayFailNext[At(ad->kind_)];
    std::optional<AdError> failure;
    if (!scripted.empty()) {
        failure = AdError{-1, "Display failed: " + scripted.front()};
        scripted.pop_front();
    } else if (Chance(0.1)) {
        failure = AdError{-1, "Display failed: simulated"};
    }
    if (failure) {
        Deliver([ad, e = *failure] {
            if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(e);
        });
        return;
    }
    // One ad on screen at a time: a second show covers the first, which counts as closed.
    if (screenAd && screenAd != ad) Close(screenAd);
    screenAd = ad;
    ad->onScreen_ = true;
    Deliver([ad, value = Impression()] {
        if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
        if (ad->OnAdPaid) ad->OnAdPaid(value);
    });
    // The close timer must not keep the ad alive; if it is gone by then, the timer does nothing.
    std::weak_ptr<FullScreenAd> weak = ad;
    if (random) {
        // Early closes, rewards before or after the close, and now and then a duplicate.
        const double stay = Uniform(0.5, 6.0);
        const bool earns = IsRewardedKind(ad->kind_) && Chance(0.75);
        const bool afterClose = Chance(0.3);
        const bool twice = Chance(0.1);
        After(stay, [this, weak, earns, afterClose, twice] {
            auto a = weak.lock();
            if (!a) return;
            if (earns && !afterClose) Earn(a);
            Close(a);
            if (earns && afterClose) Earn(a);
            if (earns && twice) Earn(a);
        });
    } else if (autoClose) {
        // Reached only without a generator. When autoClose is empty no timer is set, and the ad
        // stays up until Close is called or another ad covers it.
        const bool earns = autoReward && IsRewardedKind(ad->kind_);
        After(*autoClose, [this, weak, earns] {
            auto a = weak.lock();
            if (!a) return;
            if (earns) Earn(a);
            Close(a);
        });
    }
}

// The onScreen_ test makes a second close harmless: the closed handler is queued once per showing.
void Core::Close(const std::shared_ptr<FullScreenAd>& ad) {
    if (!ad->onScreen_) return;
    ad->onScreen_ = false;
    if (screenAd == ad) screenAd.reset();
    lastClosed = ad;
    Deliver([ad] {
        if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    });
}

// Does not ask whether the ad is still on screen, so a reward can follow the close. The callback
// is copied into the queued call, which then no longer depends on the ad.
void Core::Earn(const std::shared_ptr<FullScreenAd>& ad) {
    if (!IsRewardedKind(ad->kind_) || !ad->shown_ || !ad->earned_) return;
    Deliver([earned = ad->earned_] { earned(Reward{}); });
}

void Core::LoadBanner(const std::shared_ptr<BannerView>& view, const AdRequest& request) {
    requests.push_back({AdKind::Banner, view->unitId_, request});
    ++loads[At(AdKind::Banner)];
    // The outcome is settled at request time, before the latency, so scripted failures are used up
    // in request order even if answers arrive in another.
    std::optional<LoadError> error = NextLoadOutcome(AdKind::Banner);
    std::weak_ptr<BannerView> weak = view;
    After(LoadLatency(), [this, weak, error] {
        auto v = weak.lock();
        if (!v || v->destroyed_) return;
        if (error) {
            v->loaded_ = false;
            Deliver([v, e = *error] {
                if (v->OnBannerAdLoadFailed) v->OnBannerAdLoadFailed(e);
            });
            return;
        }
        v->loaded_ = true;
        Deliver([v, value = Impression()] {
            if (v->OnBannerAdLoaded) v->OnBannerAdLoaded();
            // Visibility is read after the loaded handler has run, so a view hidden by that
            // handler reports no paid impression.
            if (v->OnAdPaid && v->Visible()) v->OnAdPaid(value);
        });
    });
}

}  // namespace detail

}  // namespace plat::admob
