#pragma once
// The AdMob stand-in's shared state: what the script set, what the game sent, the timers
// that answer loads and close ads. Ads and banner views hold it weakly, so an ad the game
// keeps past the SDK's end just stops answering.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/admob/mobile_ads.h"

namespace plat::admob::detail {

struct Core : std::enable_shared_from_this<Core> {
    explicit Core(eng::Engine& e) : engine(e) {}

    eng::Engine& engine;

    // Script.
    MobileAds::InitOutcome initOutcome = MobileAds::InitOutcome::Ok;
    double initDelay = 0.5;
    double latency = 1.0;
    std::array<bool, kAdKinds> fill{true, true, true, true, true};
    std::array<std::deque<LoadError>, kAdKinds> failNext;
    std::array<std::deque<std::string>, kAdKinds> displayFailNext;
    std::optional<double> autoClose;
    bool autoReward = false;
    double revenue = 0.001;
    std::optional<std::mt19937_64> random;
    double clockSkip = 0;

    // Recorder.
    std::vector<SentRequest> requests;
    std::array<int, kAdKinds> loads{};
    int initializeCalls = 0;
    bool initialized = false;
    bool mainThreadEvents = false;
    bool crashReportingDisabled = false;
    RequestConfiguration configuration;
    std::shared_ptr<FullScreenAd> screenAd;
    std::weak_ptr<FullScreenAd> lastClosed;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::map<std::string, int> preferences;
    std::map<std::uint64_t, std::function<void(AppState)>> appStateListeners;
    std::uint64_t nextListener = 1;

    // Timers on real time, run in order of their due time (then of their scheduling).
    struct Timer {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Timer> timers;
    std::uint64_t nextSeq = 0;

    double RealNow() const;
    void After(double seconds, std::function<void()> fn);
    // Hands fn to the game on the main thread, at the start of the next frame.
    void Deliver(std::function<void()> fn);
    void Tick();

    double Uniform(double lo, double hi);
    bool Chance(double p);
    double LoadLatency();
    // The outcome of the next load of that kind: an error, or nothing for a fill.
    std::optional<LoadError> NextLoadOutcome(AdKind kind);
    AdValue Impression() const;

    void Show(const std::shared_ptr<FullScreenAd>& ad);
    void Close(const std::shared_ptr<FullScreenAd>& ad);
    void Earn(const std::shared_ptr<FullScreenAd>& ad);
    void LoadBanner(const std::shared_ptr<BannerView>& view, const AdRequest& request);
};

bool IsRewardedKind(AdKind kind);
LoadError MakeLoadError(const std::string& codeName, const std::string& text);

}  // namespace plat::admob::detail
