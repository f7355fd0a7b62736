#include "platform/admob/mobile_ads.h"

#include <utility>

#include "platform/admob/ad_core.h"

namespace plat::admob {

namespace {
// The stand-in's own salt, so its random mode does not replay another source's draws.
constexpr std::uint64_t kRandomSalt = 0xad3b'0b5e'ed00'0001ULL;
}  // namespace

MobileAds::MobileAds(eng::Engine& engine) : core_(std::make_shared<detail::Core>(engine)) {}

MobileAds::~MobileAds() = default;

void MobileAds::Animate(float, float) {
    core_->Tick();
}

// ---- SDK surface ---------------------------------------------------------------------------

void MobileAds::Initialize(InitCallback done) {
    ++core_->initializeCalls;
    const InitOutcome outcome = core_->initOutcome;
    if (outcome == InitOutcome::Never) return;
    detail::Core* core = core_.get();
    core_->After(core_->initDelay, [core, outcome, done = std::move(done)] {
        if (outcome == InitOutcome::Ok) {
            core->initialized = true;
            InitializationStatus status;
            status.adapters["com.google.android.gms.ads.MobileAds"] = AdapterState::Ready;
            core->Deliver([done, status] {
                if (done) done(status);
            });
        } else {
            core->Deliver([done] {
                if (done) done(std::nullopt);
            });
        }
    });
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
    core_->mainThreadEvents = on;
}

void MobileAds::DisableCrashReporting() {
    core_->crashReportingDisabled = true;
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    core_->configuration = configuration;
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() const {
    return core_->configuration;
}

void MobileAds::Load(AdKind kind, const std::string& unitId, const AdRequest& request,
                     LoadCallback done) {
    detail::Core& core = *core_;
    core.requests.push_back({kind, unitId, request});
    ++core.loads[static_cast<std::size_t>(kind)];
    std::optional<LoadError> error = core.NextLoadOutcome(kind);
    std::weak_ptr<detail::Core> weak = core_;
    core.After(core.LoadLatency(), [&core, weak, kind, unitId, error, done = std::move(done)] {
        std::shared_ptr<FullScreenAd> ad;
        if (!error) ad = std::make_shared<FullScreenAd>(weak, kind, unitId);
        core.Deliver([done, ad, error] {
            if (done) done(ad, error);
        });
    });
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& unitId,
                                                        const AdSize& size, int position) {
    auto view = std::make_shared<BannerView>(core_, unitId, size, position);
    auto& banners = core_->banners;
    std::erase_if(banners, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners.push_back(view);
    return view;
}

std::uint64_t MobileAds::SubscribeAppState(std::function<void(AppState)> listener) {
    const std::uint64_t id = core_->nextListener++;
    core_->appStateListeners[id] = std::move(listener);
    return id;
}

void MobileAds::UnsubscribeAppState(std::uint64_t id) {
    core_->appStateListeners.erase(id);
}

void MobileAds::NotifyAppState(AppState state) {
    // Copied: a listener may unsubscribe while it is told.
    auto listeners = core_->appStateListeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(state);
}

void MobileAds::SetApplicationPreference(const std::string& key, int value) {
    core_->preferences[key] = value;
}

std::optional<int> MobileAds::ApplicationPreference(const std::string& key) const {
    auto it = core_->preferences.find(key);
    if (it == core_->preferences.end()) return std::nullopt;
    return it->second;
}

double MobileAds::Now() const {
    return core_->RealNow() + core_->clockSkip;
}

// ---- Script --------------------------------------------------------------------------------

void MobileAds::SetInitOutcome(InitOutcome outcome) {
    core_->initOutcome = outcome;
}
void MobileAds::SetInitDelay(double seconds) {
    core_->initDelay = seconds < 0 ? 0 : seconds;
}
void MobileAds::SetLatency(double seconds) {
    core_->latency = seconds < 0 ? 0 : seconds;
}
void MobileAds::SetFill(AdKind kind, bool on) {
    core_->fill[static_cast<std::size_t>(kind)] = on;
}
void MobileAds::FailNext(AdKind kind, const std::string& codeName, const std::string& text) {
    core_->failNext[static_cast<std::size_t>(kind)].push_back(
        detail::MakeLoadError(codeName, text));
}
void MobileAds::DisplayFailNext(AdKind kind, const std::string& codeName) {
    core_->displayFailNext[static_cast<std::size_t>(kind)].push_back(codeName);
}

bool MobileAds::CloseScreenAd() {
    if (!core_->screenAd) return false;
    core_->Close(core_->screenAd);
    return true;
}

bool MobileAds::ReportReward() {
    std::shared_ptr<FullScreenAd> ad = core_->screenAd;
    if (!ad || !detail::IsRewardedKind(ad->Kind())) ad = core_->lastClosed.lock();
    if (!ad || !detail::IsRewardedKind(ad->Kind())) return false;
    core_->Earn(ad);
    return true;
}

void MobileAds::SetAutoClose(double seconds, bool reward) {
    core_->autoClose = seconds < 0 ? 0 : seconds;
    core_->autoReward = reward;
}

void MobileAds::SetRevenue(double value) {
    core_->revenue = value < 0 ? 0 : value;
}

void MobileAds::SetRandom(std::uint64_t seed) {
    core_->random.emplace(core_->engine.Seed() ^ kRandomSalt ^ (seed * 0x9e37'79b9'7f4a'7c15ULL));
}

void MobileAds::AdvanceClock(double seconds) {
    if (seconds > 0) core_->clockSkip += seconds;
}

// ---- Recorder ------------------------------------------------------------------------------

const std::vector<SentRequest>& MobileAds::Requests() const {
    return core_->requests;
}
int MobileAds::LoadCount(AdKind kind) const {
    return core_->loads[static_cast<std::size_t>(kind)];
}
bool MobileAds::Initialized() const {
    return core_->initialized;
}
int MobileAds::InitializeCalls() const {
    return core_->initializeCalls;
}
bool MobileAds::RaisesEventsOnMainThread() const {
    return core_->mainThreadEvents;
}
bool MobileAds::CrashReportingDisabled() const {
    return core_->crashReportingDisabled;
}
std::shared_ptr<FullScreenAd> MobileAds::ScreenAd() const {
    return core_->screenAd;
}
const std::vector<std::weak_ptr<BannerView>>& MobileAds::Banners() const {
    return core_->banners;
}

}  // namespace plat::admob
