/*
 * Puts the AdMob-style interface on top of the generic ad network simulation. Calls from the game
 * leave their callbacks or ad objects in the router and pass the request on to the base class. The
 * answers come back through OnEvent, which finds the waiting entry and calls the game's handler.
 * Loads and shows are matched in order of arrival per kind and unit id, later events of a shown ad
 * by its ad id, and banner events by view key. Callbacks must therefore be queued before the
 * request goes out.
 */
#include "platform/admob/mobile_ads.h"

#include <array>
#include <utility>

#include "platform/admob/admob_router.h"

namespace plat::admob {

namespace {

// Salt of the AdMob simulation's random generator ("ADMOB" in ASCII).
constexpr std::uint64_t kSalt = 0x41444D4F42;

// Codes repeat between the two groups: 1 is both INVALID_REQUEST and AD_REUSED. The table can
// therefore be read from name to code but not back.
struct CodeName {
    std::string_view name;
    int code;
};
// Load errors, then display errors.
constexpr std::array<CodeName, 8> kCodes = {{
    {"INTERNAL_ERROR", 0},
    {"INVALID_REQUEST", 1},
    {"NETWORK_ERROR", 2},
    {"NO_FILL", 3},
    {"AD_REUSED", 1},
    {"AD_NOT_READY", 2},
    {"APP_NOT_FOREGROUND", 3},
    {"AD_ALREADY_SHOWING", 4},
}};

// Valid codes start at 0, so -1 marks an unknown name; IsErrorCodeName depends on that.
int CodeOf(std::string_view name) {
    for (const CodeName& c : kCodes)
        if (c.name == name) return c.code;
    return -1;
}

adsim::NetworkProfile AdmobProfile() {
    adsim::NetworkProfile p;
    p.name = "admob";
    p.sourceName = "AdMob";
    p.salt = kSalt;
    p.formats = {"Interstitial", "Rewarded", "RewardedInterstitial", "AppOpen", "Banner"};
    p.noFill = {"NO_FILL", "No fill."};
    p.notReadyCode = "AD_NOT_READY";
    p.alreadyShowingCode = "AD_ALREADY_SHOWING";
    p.loadErrors = {{"NO_FILL", "No fill."},
                    {"NETWORK_ERROR", "Network error."},
                    {"INTERNAL_ERROR", "Internal error."}};
    p.displayErrorCode = "INTERNAL_ERROR";
    // Every load hands out an ad object, and test mode gives every unit of a kind the same
    // test id, so one id holds as many loaded ads as the app has units.
    p.readyPerUnit = 16;
    return p;
}

// An error without a message gets one built from its code name, such as "Request failed: NO_FILL".
LoadError LoadErrorOf(const adsim::AdError& e) {
    LoadError out;
    out.codeName = e.code;
    out.code = CodeOf(e.code);
    out.message = e.message.empty() ? "Request failed: " + e.code : e.message;
    out.responseInfo = "{ \"Response ID\": \"null\", \"Mediation Adapter Class Name\": \"\" }";
    return out;
}

// Rounds to the nearest micro: a revenue of 0.0123456 gives 12346.
AdValue ValueOf(const adsim::AdInfo& info) {
    AdValue v;
    v.valueMicros = static_cast<std::int64_t>(info.revenue * 1'000'000.0 + 0.5);
    v.currencyCode = "USD";
    return v;
}

}  // namespace

bool IsErrorCodeName(std::string_view name) {
    return CodeOf(name) >= 0;
}

std::string ErrorCodeNames() {
    std::string out;
    for (const CodeName& c : kCodes) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

MobileAds::MobileAds(eng::Engine& engine)
    : AdNetworkSim(engine, AdmobProfile()), router_(std::make_shared<detail::Router>()) {
    router_->sdk = this;
}

MobileAds::~MobileAds() {
    // Code that has locked the router can keep it alive past this object, so the pointer is
    // cleared to tell it that the SDK is gone.
    router_->sdk = nullptr;
}

// Each call adds its callback, and the next start-up result answers all that are waiting.
void MobileAds::Initialize(InitCallback done) {
    router_->initCallbacks.push_back(std::move(done));
    AdNetworkSim::Initialize();
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
    router_->mainThreadEvents = on;
}
void MobileAds::DisableCrashReporting() {
    router_->crashReportingDisabled = true;
}
bool MobileAds::RaisesEventsOnMainThread() const {
    return router_->mainThreadEvents;
}
bool MobileAds::CrashReportingDisabled() const {
    return router_->crashReportingDisabled;
}
void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    router_->configuration = configuration;
}
const RequestConfiguration& MobileAds::GetRequestConfiguration() const {
    return router_->configuration;
}

void MobileAds::Load(AdKind kind, const std::string& unitId, const AdRequest& request,
                     LoadCallback done) {
    // An empty callback is queued as well, so that each answer still takes exactly one entry and
    // later loads keep their own.
    router_->loads[{kind, unitId}].push_back(std::move(done));
    AdNetworkSim::Load(kind, unitId, request.Recorded());
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& unitId,
                                                        const AdSize& size, int position) {
    // The counter makes keys unique when unit ids repeat: "unit#1", then "unit#2".
    std::string key = unitId + "#" + std::to_string(router_->nextView++);
    auto view = std::make_shared<BannerView>(router_, key, unitId, size, position);
    static constexpr std::array<std::string_view, 7> kPositions = {
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    // A negative position turns into a huge unsigned value, so it falls back to "Bottom" just as 7
    // and above do.
    const auto p = static_cast<std::size_t>(position);
    CreateView(key, size.name, std::string(p < kPositions.size() ? kPositions[p] : "Bottom"));
    // The router holds the view weakly, so the caller must keep the returned pointer for the view
    // to receive events.
    router_->views[key] = view;
    return view;
}

// Ids count up from 1 and are not reused after an unsubscribe, so an old id cannot remove a newer
// listener.
std::uint64_t MobileAds::SubscribeAppState(std::function<void(AppState)> listener) {
    const std::uint64_t id = router_->nextListener++;
    router_->appStateListeners[id] = std::move(listener);
    return id;
}

void MobileAds::UnsubscribeAppState(std::uint64_t id) {
    router_->appStateListeners.erase(id);
}

void MobileAds::NotifyAppState(AppState state) {
    // Copied: a listener may unsubscribe while it is told.
    auto listeners = router_->appStateListeners;
    // Listeners run in order of subscription. One that is unsubscribed during the round is still
    // told, being in the copy, and one added meanwhile waits for the next change.
    for (auto& [id, fn] : listeners)
        if (fn) fn(state);
}

void MobileAds::SetApplicationPreference(const std::string& key, int value) {
    router_->preferences[key] = value;
}

// An empty result means the key was never set, which a stored 0 does not.
std::optional<int> MobileAds::ApplicationPreference(const std::string& key) const {
    auto it = router_->preferences.find(key);
    if (it == router_->preferences.end()) return std::nullopt;
    return it->second;
}

double MobileAds::WallClock() const {
    return GetEngine().GetTime().realTime + router_->clockSkip;
}

// The skip adds up over calls and only moves forward; zero and negative values are ignored.
void MobileAds::AdvanceClock(double seconds) {
    if (seconds > 0) router_->clockSkip += seconds;
}

// Sorts events by how their receiver is found, and the order of the tests matters: banners are
// handled before the load branch because both use Loaded and LoadFailed. An event whose receiver
// is gone is dropped silently.
void MobileAds::OnEvent(const adsim::AdEvent& e) {
    using T = adsim::AdEventType;
    detail::Router& r = *router_;
    if (e.type == T::Initialized || e.type == T::InitFailed) {
        // Stays empty when start-up failed, which is how the callbacks tell failure from success.
        std::optional<InitializationStatus> status;
        if (e.type == T::Initialized) {
            status.emplace();
            status->adapters["com.google.android.gms.ads.MobileAds"] = AdapterState::Ready;
        }
        // The list is moved out before any call, so a callback that calls Initialize again adds to
        // a fresh list and not to the one being walked.
        auto callbacks = std::move(r.initCallbacks);
        r.initCallbacks.clear();
        for (auto& done : callbacks)
            if (done) done(status);
        return;
    }
    if (e.kind == AdKind::Banner) {
        // For banners the event's unitId holds the view key, since that is what BannerView passes
        // to the SDK.
        auto it = r.views.find(e.unitId);
        std::shared_ptr<BannerView> view = it == r.views.end() ? nullptr : it->second.lock();
        if (!view || view->Destroyed()) return;
        switch (e.type) {
            case T::Loaded:
                if (view->OnBannerAdLoaded) view->OnBannerAdLoaded();
                return;
            case T::LoadFailed:
                if (view->OnBannerAdLoadFailed) view->OnBannerAdLoadFailed(LoadErrorOf(e.error));
                return;
            case T::RevenuePaid:
                if (view->OnAdPaid) view->OnAdPaid(ValueOf(e.info));
                return;
            default:
                return;
        }
    }
    const detail::Router::Key key{e.kind, e.unitId};
    if (e.type == T::Loaded || e.type == T::LoadFailed) {
        // One answer serves the oldest waiting load. The entry is popped before the call because
        // the callback may load the same unit again and push onto this queue.
        auto& queue = r.loads[key];
        if (queue.empty()) return;
        LoadCallback done = std::move(queue.front());
        queue.pop_front();
        if (!done) return;
        if (e.type == T::Loaded) {
            // The new ad object carries the event's ad id, which its Show and Destroy later hand
            // back to the SDK.
            done(std::make_shared<FullScreenAd>(router_, e.kind, e.unitId, e.info.adId),
                 std::nullopt);
        } else {
            done(nullptr, LoadErrorOf(e.error));
        }
        return;
    }
    if (e.type == T::Displayed || e.type == T::DisplayFailed) {
        // The answer to the oldest show still out for that unit id.
        auto& queue = r.shows[key];
        std::shared_ptr<FullScreenAd> ad;
        // Entries whose ad object no longer exists are discarded until a live one turns up.
        while (!queue.empty() && !ad) {
            ad = queue.front().lock();
            queue.pop_front();
        }
        if (!ad) return;
        if (e.type == T::Displayed) {
            // Stored before the opened handler runs: the later closed, paid and reward events are
            // looked up by ad id alone. A failed show leaves no entry.
            r.served[e.info.adId] = ad;
            if (ad->Earned()) r.earned[e.info.adId] = ad->Earned();
            if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
        } else if (ad->OnAdFullScreenContentFailed) {
            ad->OnAdFullScreenContentFailed(AdError{CodeOf(e.error.code), e.error.message});
        }
        return;
    }
    if (e.type == T::Rewarded) {
        // Looks up the stored callback and not the ad object, which may be gone. The entry stays,
        // so a second reward event for the same ad calls it again.
        auto earned = r.earned.find(e.info.adId);
        if (earned == r.earned.end()) return;
        // A copy: the callback may start a show that replaces entries of the map.
        const std::function<void(plat::admob::Reward)> call = earned->second;
        call(plat::admob::Reward{});
        return;
    }
    // What remains concerns an ad already on record as displayed; an unknown id or a vanished
    // object ends here.
    auto it = r.served.find(e.info.adId);
    std::shared_ptr<FullScreenAd> ad = it == r.served.end() ? nullptr : it->second.lock();
    if (!ad) return;
    switch (e.type) {
        case T::Hidden:
            if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
            return;
        case T::RevenuePaid:
            if (ad->OnAdPaid) ad->OnAdPaid(ValueOf(e.info));
            return;
        default:
            return;
    }
}

}  // namespace plat::admob
