/*
 * Requests turn into timed steps in pending_, and steps that come due change the network's state
 * and go out as events. Load, Show and the view calls decide their outcome when called and queue
 * it through Schedule. EndOfFrame takes the due steps, sorts them by time and request order, lets
 * Apply update ready_, screen_ or views_, and hands the remaining events to thread_. Code that
 * schedules a step then fills in its event through pending_.back(), so nothing else may be queued
 * between the two. Random draws share rng_, so adding or reordering draws changes what a seed
 * replays.
 */
#include "platform/adsim/ad_network_sim.h"

#include <algorithm>
#include <cmath>

namespace plat::adsim {

namespace {

// The random mode's ranges: quick and slow answers, mostly filled, now and then a failure.
constexpr double kRandomLatencyMin = 0.05, kRandomLatencyMax = 2.5;
constexpr double kRandomLoadFailure = 0.15;
constexpr double kRandomDisplayFailure = 0.08;
// The minimum also limits how early a reward may come in PlanClose, so it must stay above 0.05.
constexpr double kRandomCloseMin = 0.3, kRandomCloseMax = 6;
constexpr double kRandomEarned = 0.65;
// Applies only once a reward is earned: 0.65 * 0.3 = 0.195, so about one rewarded show in five
// reports its reward after the close.
constexpr double kRandomRewardAfterClose = 0.3;
// Drawn separately for the reward and for the close, so one ad may repeat either, both or neither.
constexpr double kRandomDuplicate = 0.1;

}  // namespace

AdNetworkSim::AdNetworkSim(eng::Engine& engine, NetworkProfile profile)
    : engine_(engine), profile_(std::move(profile)), thread_(engine) {
    // fill_ has no initializer in the class, so without this the flags would be indeterminate.
    fill_.fill(true);
    // The salt lets networks that share one engine seed follow different random sequences.
    rng_.Seed(engine_.Seed() ^ profile_.salt);
}

AdNetworkSim::~AdNetworkSim() = default;

double AdNetworkSim::Now() const {
    return engine_.GetTime().realTime;
}

// ---- Script controls ----

void AdNetworkSim::FailNext(AdKind kind, AdError error) {
    failNext_[Index(kind)].push_back(std::move(error));
}

void AdNetworkSim::DisplayFailNext(AdKind kind, std::string code) {
    displayFailNext_[Index(kind)].push_back(code.empty() ? profile_.displayErrorCode
                                                         : std::move(code));
}

bool AdNetworkSim::Close() {
    if (!screen_) return false;
    // Marked as always reported, because screen_ is emptied below before Apply sees this step; an
    // ordinary close would find no matching ad and lose its Hidden event. As the screen is free at
    // once, a Show later in the same frame can already succeed.
    Schedule(Now(), Step::Close, MakeEvent(AdEventType::Hidden, screen_->kind, screen_->unitId),
             true);
    pending_.back().event.info = screen_->info;
    // The ad is off the screen from here; the game hears of it with the next events.
    if (EarnsReward(screen_->kind)) lastClosedRewarded_ = screen_;
    screen_.reset();
    return true;
}

bool AdNetworkSim::Reward() {
    // With an interstitial on screen this still picks the rewarded ad that closed last. That ad is
    // not cleared afterwards, so a second call queues a second reward.
    const std::optional<ScreenAd>& ad =
        screen_ && EarnsReward(screen_->kind) ? screen_ : lastClosedRewarded_;
    if (!ad) return false;
    Schedule(Now(), Step::Reward, MakeEvent(AdEventType::Rewarded, ad->kind, ad->unitId));
    pending_.back().event.info = ad->info;
    return true;
}

void AdNetworkSim::SetAutoClose(std::optional<double> seconds, bool withReward) {
    autoClose_ = seconds;
    autoReward_ = withReward;
}

void AdNetworkSim::SetRandom(std::uint64_t seed) {
    random_ = true;
    // Restarts the sequence, so the same seed and the same order of requests give the same
    // outcomes.
    rng_.Seed(seed ^ profile_.salt);
}

// ---- Requests ----

void AdNetworkSim::Initialize() {
    recorder_.Add({RequestOp::Initialize, AdKind::Interstitial, {}, Now(), {}});
    // The request is already recorded, but no step is queued and initialized_ stays as it was.
    if (initOutcome == InitOutcome::Never) return;
    Schedule(Now() + initDelay, Step::InitDone,
             MakeEvent(initOutcome == InitOutcome::Ok ? AdEventType::Initialized
                                                      : AdEventType::InitFailed,
                       AdKind::Interstitial, {}));
}

void AdNetworkSim::Load(AdKind kind, std::string_view unitId,
                        std::vector<std::pair<std::string, std::string>> extras) {
    recorder_.Add({RequestOp::Load, kind, std::string(unitId), Now(), std::move(extras)});
    // Latency is drawn before the outcome; swapping the two would change seeded runs.
    const double due = Now() + LoadLatency();
    if (auto error = LoadOutcome(kind)) {
        Schedule(due, Step::Emit, MakeEvent(AdEventType::LoadFailed, kind, unitId));
        pending_.back().event.error = std::move(*error);
        return;
    }
    // The outcome is fixed here, so turning fill off while this load is in flight does not change
    // it. The ad id is also taken now: ids follow the order of requests, not of answers.
    Schedule(due, Step::LoadDone, MakeEvent(AdEventType::Loaded, kind, unitId));
    pending_.back().event.info = MakeInfo(kind, unitId, profile_.formats[Index(kind)]);
}

bool AdNetworkSim::IsReady(AdKind kind, std::string_view unitId) const {
    return std::any_of(ready_.begin(), ready_.end(),
                       [&](const ReadyAd& r) { return r.kind == kind && r.unitId == unitId; });
}

void AdNetworkSim::DiscardReady(std::uint64_t adId) {
    // Ids are not reused, so at most one ad goes. An ad still loading is not in ready_ yet and is
    // unaffected.
    std::erase_if(ready_, [adId](const ReadyAd& r) { return r.info.adId == adId; });
}

bool AdNetworkSim::Showing(AdKind kind, std::string_view unitId) const {
    return screen_ && screen_->kind == kind && screen_->unitId == unitId;
}

void AdNetworkSim::Show(AdKind kind, std::string_view unitId, std::uint64_t adId) {
    recorder_.Add({RequestOp::Show, kind, std::string(unitId), Now(), {}});
    const auto ofUnit = [&](const ReadyAd& r) { return r.kind == kind && r.unitId == unitId; };
    auto it = std::find_if(ready_.begin(), ready_.end(), [&](const ReadyAd& r) {
        return ofUnit(r) && (adId == 0 || r.info.adId == adId);
    });
    // A named ad that is no longer held falls back to the first ad of the same kind and unit.
    // ready_ is filled at the back, so that is the one loaded earliest.
    if (it == ready_.end()) it = std::find_if(ready_.begin(), ready_.end(), ofUnit);
    if (screen_) {
        // The ad on screen stays; this request fails without using the loaded one.
        DisplayFailed(kind, unitId, profile_.alreadyShowingCode,
                      it == ready_.end() ? AdInfo{} : it->info);
        return;
    }
    if (it == ready_.end()) {
        DisplayFailed(kind, unitId, profile_.notReadyCode, {});
        return;
    }
    ReadyAd ad = std::move(*it);
    // The ad is used up from here on, even if the display then fails, so another try needs another
    // loaded ad. It was moved out first because erase invalidates the iterator.
    ready_.erase(it);
    auto& queued = displayFailNext_[Index(kind)];
    if (!queued.empty()) {
        std::string code = std::move(queued.front());
        queued.pop_front();
        DisplayFailed(kind, unitId, std::move(code), std::move(ad.info));
        return;
    }
    if (random_ && rng_.Chance(kRandomDisplayFailure)) {
        DisplayFailed(kind, unitId, profile_.displayErrorCode, std::move(ad.info));
        return;
    }
    // The rate at show time replaces the one stored at load: loaded at 0.001 and shown after
    // revenue became 0.02, the ad reports 0.02 in Displayed and RevenuePaid.
    ad.info.revenue = revenue;
    // State changes at once, so Showing() is true before the game hears of Displayed.
    screen_ = ScreenAd{kind, ad.unitId, ad.info, false};
    const double now = Now();
    Schedule(now, Step::Emit, MakeEvent(AdEventType::Displayed, kind, unitId));
    pending_.back().event.info = ad.info;
    // Due at the same time as Displayed, but with a higher order number, so it goes out second.
    Schedule(now, Step::Emit, MakeEvent(AdEventType::RevenuePaid, kind, unitId));
    pending_.back().event.info = ad.info;
    PlanClose(*screen_, now);
}

void AdNetworkSim::PlanClose(const ScreenAd& ad, double shownAt) {
    auto close = [&](double at, bool duplicate) {
        Schedule(at, Step::Close, MakeEvent(AdEventType::Hidden, ad.kind, ad.unitId), duplicate);
        pending_.back().event.info = ad.info;
    };
    auto reward = [&](double at) {
        Schedule(at, Step::Reward, MakeEvent(AdEventType::Rewarded, ad.kind, ad.unitId));
        pending_.back().event.info = ad.info;
    };
    // Random mode takes precedence over auto close, whose settings are then ignored.
    if (random_) {
        const double closeAt = shownAt + rng_.Between(kRandomCloseMin, kRandomCloseMax);
        if (EarnsReward(ad.kind) && rng_.Chance(kRandomEarned)) {
            // An early reward comes up to 0.3 - 0.05 = 0.25 s before the close. The shortest close
            // delay is 0.3 s, so even then the reward falls 0.05 s after the display, not before
            // it.
            const double at = rng_.Chance(kRandomRewardAfterClose)
                                  ? closeAt + rng_.Between(0.01, 0.5)
                                  : closeAt - rng_.Between(0, kRandomCloseMin - 0.05);
            reward(at);
            if (rng_.Chance(kRandomDuplicate)) reward(at + 0.02);
        }
        close(closeAt, false);
        // The first close has already cleared the screen by then, so the duplicate needs the
        // always flag to be reported.
        if (rng_.Chance(kRandomDuplicate)) close(closeAt + 0.02, true);
        return;
    }
    if (!autoClose_) return;
    // A negative delay counts as 0: the ad closes in the same pass as its display, yet after it,
    // since its order number is higher.
    const double at = shownAt + std::max(0.0, *autoClose_);
    // Queued before the close with the same due time, so the lower order number sends the reward
    // out first.
    if (autoReward_ && EarnsReward(ad.kind)) reward(at);
    close(at, false);
}

void AdNetworkSim::DisplayFailed(AdKind kind, std::string_view unitId, std::string code,
                                 AdInfo info) {
    // Failures are queued like other answers, so the caller hears of them later and not inside
    // Show. With nothing loaded, info stays empty and its adId is 0.
    Schedule(Now(), Step::Emit, MakeEvent(AdEventType::DisplayFailed, kind, unitId));
    pending_.back().event.error = {std::move(code), "The ad failed to display"};
    pending_.back().event.info = std::move(info);
}

// ---- Views ----

AdView* AdNetworkSim::View(std::string_view unitId) {
    // The result points into views_, so creating or destroying a view can invalidate it; look it
    // up again instead of keeping it.
    auto it = std::find_if(views_.begin(), views_.end(),
                           [&](const AdView& v) { return v.unitId == unitId; });
    return it == views_.end() ? nullptr : &*it;
}

const AdView* AdNetworkSim::FindView(std::string_view unitId) const {
    // View only searches, so dropping const here changes nothing, and the result is const again.
    return const_cast<AdNetworkSim*>(this)->View(unitId);
}

bool AdNetworkSim::ViewVisible(std::string_view unitId) const {
    const AdView* v = FindView(unitId);
    return v && v->shown && v->loaded;
}

void AdNetworkSim::CreateView(std::string_view unitId, std::string format, std::string position) {
    recorder_.Add({RequestOp::CreateView, AdKind::Banner, std::string(unitId), Now(), {}});
    // A unit id has one view. Creating it again reuses the entry but resets it, so it starts
    // hidden, unloaded and without its former extras.
    AdView* v = View(unitId);
    if (!v) v = &views_.emplace_back();
    *v = AdView{};
    v->unitId = std::string(unitId);
    v->format = std::move(format);
    v->position = std::move(position);
    for (auto& [unit, extra] : earlyExtras_) {
        if (unit == unitId) v->extras.push_back(std::move(extra));
    }
    // The values were moved into the view, so the emptied entries are removed and a later view of
    // this id does not receive them.
    std::erase_if(earlyExtras_, [&](const auto& e) { return e.first == unitId; });
}

void AdNetworkSim::SetViewExtra(std::string_view unitId, std::string key, std::string value) {
    AdView* v = View(unitId);
    if (!v) {
        earlyExtras_.push_back({std::string(unitId), {std::move(key), std::move(value)}});
        return;
    }
    for (auto& [k, val] : v->extras) {
        // A repeated key replaces its value in place and keeps its position.
        if (k == key) return void(val = std::move(value));
    }
    v->extras.emplace_back(std::move(key), std::move(value));
}

void AdNetworkSim::SetViewBackground(std::string_view unitId, std::array<float, 4> rgba) {
    // Unlike an extra, a background set before the view exists is not kept for it.
    if (AdView* v = View(unitId)) v->background = rgba;
}

void AdNetworkSim::LoadView(std::string_view unitId,
                            std::vector<std::pair<std::string, std::string>> extras) {
    recorder_.Add(
        {RequestOp::LoadView, AdKind::Banner, std::string(unitId), Now(), std::move(extras)});
    const AdView* v = View(unitId);
    if (!v) return;  // nothing was created for that id: the SDK ignores the load
    const double due = Now() + LoadLatency();
    if (auto error = LoadOutcome(AdKind::Banner)) {
        Schedule(due, Step::Emit, MakeEvent(AdEventType::LoadFailed, AdKind::Banner, unitId));
        pending_.back().event.error = std::move(*error);
        return;
    }
    Schedule(due, Step::ViewLoadDone, MakeEvent(AdEventType::Loaded, AdKind::Banner, unitId));
    // The format comes from the view, so an "MREC" view reports "MREC" although its kind is
    // Banner.
    pending_.back().event.info = MakeInfo(AdKind::Banner, unitId, v->format);
}

void AdNetworkSim::StartViewAutoRefresh(std::string_view unitId) {
    if (AdView* v = View(unitId)) v->autoRefresh = true;
}

void AdNetworkSim::ShowView(std::string_view unitId) {
    recorder_.Add({RequestOp::ShowView, AdKind::Banner, std::string(unitId), Now(), {}});
    AdView* v = View(unitId);
    if (!v) return;
    v->shown = true;
    // Content pays once: hiding and showing it again adds nothing. A view shown before its content
    // arrives pays in Apply when the load completes.
    if (v->loaded && !v->impressionPaid) {
        v->impressionPaid = true;
        Schedule(Now(), Step::Emit, MakeEvent(AdEventType::RevenuePaid, AdKind::Banner, unitId));
        pending_.back().event.info = MakeInfo(AdKind::Banner, unitId, v->format);
        // MakeInfo gives out a fresh id; this ties the payment to the content that was loaded.
        pending_.back().event.info.adId = v->adId;
    }
}

void AdNetworkSim::HideView(std::string_view unitId) {
    recorder_.Add({RequestOp::HideView, AdKind::Banner, std::string(unitId), Now(), {}});
    if (AdView* v = View(unitId)) v->shown = false;
}

void AdNetworkSim::DestroyView(std::string_view unitId) {
    recorder_.Add({RequestOp::DestroyView, AdKind::Banner, std::string(unitId), Now(), {}});
    // A load in flight stays in pending_; if it succeeds, Apply finds no view and drops its event.
    std::erase_if(views_, [&](const AdView& v) { return v.unitId == unitId; });
}

// ---- Outcomes ----

std::optional<AdError> AdNetworkSim::LoadOutcome(AdKind kind) {
    // A queued failure is used up before fill or chance is looked at. After two FailNext calls for
    // one kind, its first two loads fail with those errors in order and the third goes on to the
    // checks below.
    auto& queued = failNext_[Index(kind)];
    if (!queued.empty()) {
        AdError e = std::move(queued.front());
        queued.pop_front();
        return e;
    }
    if (!fill_[Index(kind)]) return profile_.noFill;
    // The check for an empty list comes before the draw, so Below is not asked to pick from zero
    // errors.
    if (random_ && !profile_.loadErrors.empty() && rng_.Chance(kRandomLoadFailure))
        return profile_.loadErrors[rng_.Below(profile_.loadErrors.size())];
    return std::nullopt;
}

double AdNetworkSim::LoadLatency() {
    if (random_) return rng_.Between(kRandomLatencyMin, kRandomLatencyMax);
    return std::max(0.0, latency);
}

AdEvent AdNetworkSim::MakeEvent(AdEventType type, AdKind kind, std::string_view unitId) const {
    AdEvent e;
    e.type = type;
    e.kind = kind;
    e.unitId = std::string(unitId);
    return e;
}

AdInfo AdNetworkSim::MakeInfo(AdKind kind, std::string_view unitId, std::string format) {
    AdInfo info;
    info.networkName = profile_.sourceName;
    info.adUnitId = std::string(unitId);
    info.adFormat = std::move(format);
    info.revenue = revenue;
    // Each call uses up an id, starting at 1, which leaves 0 free to mean no ad.
    info.adId = nextAdId_++;
    // For a profile named "max", a rewarded ad with id 7 gets "max-rewarded-7".
    info.networkPlacement =
        profile_.name + "-" + std::string(KindName(kind)) + "-" + std::to_string(info.adId);
    return info;
}

void AdNetworkSim::Schedule(double due, Step step, AdEvent event, bool always) {
    // The growing order number settles ties between steps with equal due times.
    pending_.push_back({due, nextOrder_++, step, always, std::move(event)});
}

// ---- The frame's end: due steps change the state, their events go out ----

bool AdNetworkSim::Apply(Pending& p) {
    AdEvent& e = p.event;
    switch (p.step) {
        case Step::Emit:
            return true;
        case Step::InitDone:
            initialized_ = e.type == AdEventType::Initialized;
            return true;
        case Step::LoadDone: {
            int held = 0;
            for (const ReadyAd& r : ready_) held += r.kind == e.kind && r.unitId == e.unitId;
            // At the limit the new ad is not stored, but Loaded is still reported. With
            // readyPerUnit 1, a second load leaves the first ad in place. A limit of 0 or less
            // counts as 1.
            if (held < std::max(1, profile_.readyPerUnit))
                ready_.push_back({e.kind, e.unitId, e.info});
            return true;
        }
        case Step::ViewLoadDone: {
            AdView* v = View(e.unitId);
            if (!v) return false;  // destroyed while loading: its callbacks stop
            v->loaded = true;
            v->adId = e.info.adId;
            // New content may pay again, even in a view whose earlier content was paid for.
            v->impressionPaid = false;
            if (v->shown) {
                v->impressionPaid = true;
                // The event is copied before push_back, because p and e refer into due_ and its
                // growth can move them. Neither may be used after that call.
                Pending paid{p.due, p.order, Step::Emit, false, e};
                paid.event.type = AdEventType::RevenuePaid;
                due_.push_back(std::move(paid));  // goes out right after the loaded event
            }
            return true;
        }
        case Step::Close:
            // A planned close takes its ad off the screen. One whose ad was closed already
            // (by the script) stays quiet; a duplicate, or the report of a scripted close,
            // goes out whatever the screen shows.
            if (screen_ && screen_->info.adId == e.info.adId) {
                if (EarnsReward(screen_->kind)) lastClosedRewarded_ = screen_;
                screen_.reset();
                return true;
            }
            return p.always;
        case Step::Reward:
            // A reward that comes after the close leaves the flag alone but is still reported.
            if (screen_ && screen_->info.adId == e.info.adId) screen_->rewarded = true;
            return true;
    }
    return true;
}

void AdNetworkSim::EndOfFrame() {
    if (pending_.empty()) return;
    // The small margin keeps rounding from delaying a step by a frame: at 1.4999999999 a step due
    // at 1.5 counts as due.
    const double now = Now() + 1e-9;
    bool any = false;
    for (const Pending& p : pending_) any = any || p.due <= now;
    if (!any) return;
    due_.clear();
    // Steps still waiting stay in front in their old order; the due ones gather at the end, to be
    // moved out and cut off.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > now; });
    std::move(split, pending_.end(), std::back_inserter(due_));
    pending_.erase(split, pending_.end());
    // One long frame can hold answers with different delays: a load asked at 0 with 2 s latency
    // goes out after one asked at 1 with 0.5 s, since 1.5 comes before 2.
    std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Callbacks run later, when this object may be gone. Its destruction releases alive_, and the
    // expired pointer makes them return before touching any member.
    std::weak_ptr<char> alive = alive_;
    // Apply may append follow-up events (a view's impression); index, not iterators.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        // State changes now but the callback runs later, so IsReady can be true before the game
        // hears Loaded. The event is moved out only after Apply, which still reads it.
        if (!Apply(due_[i])) continue;
        batch_.push_back([this, alive, e = std::move(due_[i].event)] {
            if (alive.expired()) return;
            if (observer) observer(e);
            OnEvent(e);
        });
    }
    due_.clear();
    thread_.Deliver(batch_);
}

}  // namespace plat::adsim
