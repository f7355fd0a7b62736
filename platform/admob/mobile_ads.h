#pragma once
// The AdMob SDK stand-in, reached as engine.Get<plat::admob::MobileAds>().
//
// SDK surface (what the game's adapter uses): Initialize, the main-thread switch, crash
// reporting, the request configuration, loads of the four full-screen kinds, banner views,
// the app-state notifier and the SDK's own application preferences.
//
//   auto& ads = engine.Get<plat::admob::MobileAds>();
//   ads.Load(AdKind::Rewarded, unitId, request, [](std::shared_ptr<FullScreenAd> ad,
//                                                  std::optional<LoadError> error) { ... });
//
// Simulation: deterministic by default (a load answers after `latency` real seconds, every
// load fills, a shown ad stays on screen until the script closes it). Every answer reaches
// the game through the engine's callback queue, at the start of a frame, as the real SDK
// delivers on the main thread once told to. The seeded random mode varies latency, fill,
// display failures, early closes and the order of reward and close.
//
// Recorder: every request with its keywords and extras, load counts per kind, the ad on
// screen, the last one closed.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/admob/admob_types.h"
#include "platform/admob/banner_view.h"
#include "platform/admob/full_screen_ad.h"

namespace plat::admob {

namespace detail {
struct Core;
}

// One request the game sent, as recorded.
struct SentRequest {
    AdKind kind;
    std::string unitId;
    AdRequest request;
};

class MobileAds : public eng::EngineSystem {
  public:
    using InitCallback = std::function<void(std::optional<InitializationStatus>)>;
    using LoadCallback =
        std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadError>)>;

    explicit MobileAds(eng::Engine& engine);
    ~MobileAds() override;
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    // ---- SDK surface ---------------------------------------------------------------------
    void Initialize(InitCallback done);
    void SetRaiseAdEventsOnMainThread(bool on);
    void DisableCrashReporting();
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    const RequestConfiguration& GetRequestConfiguration() const;
    // Loads an interstitial, rewarded, rewarded-interstitial or app-open ad.
    void Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, const AdSize& size,
                                                 int position);
    // The app-state notifier: listeners hear Background and Foreground.
    std::uint64_t SubscribeAppState(std::function<void(AppState)> listener);
    void UnsubscribeAppState(std::uint64_t id);
    // The operating system tells the SDK that the app went to the background or came back.
    void NotifyAppState(AppState state);
    // The SDK's own application preferences (kept by the SDK, not by the game's store).
    void SetApplicationPreference(const std::string& key, int value);
    std::optional<int> ApplicationPreference(const std::string& key) const;
    // The wall clock the SDK's users compare expiry times with: real time plus a skip the
    // script can add (a device left alone for hours).
    double Now() const;

    // ---- Script --------------------------------------------------------------------------
    enum class InitOutcome { Ok, Fail, Never };
    void SetInitOutcome(InitOutcome outcome);
    void SetInitDelay(double seconds);
    void SetLatency(double seconds);
    void SetFill(AdKind kind, bool on);
    void FailNext(AdKind kind, const std::string& codeName, const std::string& text);
    void DisplayFailNext(AdKind kind, const std::string& codeName);
    // The full-screen ad on screen closes (false when none is).
    bool CloseScreenAd();
    // The rewarded ad on screen, or the one that closed last, reports its reward.
    bool ReportReward();
    // From now on every full-screen ad closes by itself `seconds` after it is displayed.
    void SetAutoClose(double seconds, bool reward);
    void SetRevenue(double value);
    void SetRandom(std::uint64_t seed);
    void AdvanceClock(double seconds);

    // ---- Recorder ------------------------------------------------------------------------
    const std::vector<SentRequest>& Requests() const;
    int LoadCount(AdKind kind) const;
    bool Initialized() const;
    int InitializeCalls() const;
    bool RaisesEventsOnMainThread() const;
    bool CrashReportingDisabled() const;
    // The full-screen ad on screen, if any.
    std::shared_ptr<FullScreenAd> ScreenAd() const;
    const std::vector<std::weak_ptr<BannerView>>& Banners() const;

    // Runs the timers that are due (the engine calls it every frame).
    void Animate(float gameDt, float realDt) override;

  private:
    std::shared_ptr<detail::Core> core_;
};

}  // namespace plat::admob
