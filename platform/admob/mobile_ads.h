#pragma once
// The AdMob SDK stand-in, reached as engine.Get<plat::admob::MobileAds>(). Its surface is
// what the game's adapter uses: Initialize, the main-thread switch, crash reporting, the
// request configuration, loads of the four full-screen kinds handing out ad objects, banner
// views, the app-state notifier and the SDK's own application preferences.
//
//   auto& ads = engine.Get<plat::admob::MobileAds>();
//   ads.Load(AdKind::Rewarded, unitId, request,
//            [](std::shared_ptr<FullScreenAd> ad, std::optional<LoadError> error) { ... });
//
// What the network does is the shared ad simulation (platform/adsim), scriptable through
// the AdNetworkSim members: answers reach the game on the main thread at the start of the
// frame after they were raised. Requests are kept by its recorder, with their extras and
// keywords.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/admob/admob_types.h"
#include "platform/admob/banner_view.h"
#include "platform/admob/full_screen_ad.h"
#include "platform/adsim/ad_network_sim.h"

namespace plat::admob {

namespace detail {
struct Router;
}

// The SDK's error-code names ("NO_FILL", ...); false when `name` names none.
bool IsErrorCodeName(std::string_view name);
std::string ErrorCodeNames();

class MobileAds : public adsim::AdNetworkSim {
  public:
    using InitCallback = std::function<void(std::optional<InitializationStatus>)>;
    using LoadCallback =
        std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadError>)>;

    explicit MobileAds(eng::Engine& engine);
    ~MobileAds() override;

    using adsim::AdNetworkSim::Initialize;
    using adsim::AdNetworkSim::Load;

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

    // The SDK's own application preferences (kept by the SDK, not in the game's store).
    void SetApplicationPreference(const std::string& key, int value);
    std::optional<int> ApplicationPreference(const std::string& key) const;

    // The wall clock the SDK's users compare expiry times with: real time plus what the
    // script skipped (a device left alone for hours).
    double WallClock() const;
    void AdvanceClock(double seconds);

    bool RaisesEventsOnMainThread() const;
    bool CrashReportingDisabled() const;

  protected:
    void OnEvent(const adsim::AdEvent& event) override;

  private:
    std::shared_ptr<detail::Router> router_;
};

}  // namespace plat::admob
