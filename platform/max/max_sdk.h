#pragma once
// MaxSdk: the AppLovin MAX SDK stand-in, engine.Get<plat::MaxSdk>(). The operations and
// callbacks are the ones the game's MAX adapter uses and no more; what the network does is
// the shared ad simulation (platform/adsim), scriptable through the AdNetworkSim members.
// Callbacks run on the main thread, at the start of the frame after they were raised.
//
//   MaxSdk& max = engine.Get<plat::MaxSdk>();
//   max.OnSdkInitializedEvent.Add([&](const plat::MaxSdkConfiguration&) { ... });
//   max.InitializeSdk();
//   max.Interstitial.OnAdLoadedEvent.Add([](const std::string& id, const MaxAdInfo&) {});
//   max.LoadInterstitial("unit");  ...  if (max.IsInterstitialReady("unit"))
//   max.ShowInterstitial("unit");
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "platform/adsim/ad_network_sim.h"
#include "platform/adsim/sdk_signal.h"

namespace plat {

// The SDK's error codes; the adapter logs their names.
enum class MaxErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    DontKeepActivitiesEnabled = -5602,
    InvalidAdUnitId = -5603,
};
std::string_view MaxErrorCodeName(MaxErrorCode code);
// False when `name` names no code.
bool MaxErrorCodeFromName(std::string_view name, MaxErrorCode& out);
std::string MaxErrorCodeNames();  // "NoFill, NetworkError, ..." for messages

struct MaxErrorInfo {
    MaxErrorCode Code = MaxErrorCode::Unspecified;
    std::string Message;
};

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    double Revenue = 0;
};

struct MaxReward {
    std::string Label = "coins";
    int Amount = 1;
};

struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

enum class MaxAdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};
std::string_view MaxAdViewPositionName(MaxAdViewPosition position);

struct MaxAdViewConfiguration {
    MaxAdViewPosition Position = MaxAdViewPosition::TopLeft;
};

using MaxUnitSignal = adsim::SdkSignal<std::string, MaxAdInfo>;

// The callbacks of one full-screen kind.
struct MaxFullScreenCallbacks {
    MaxUnitSignal OnAdLoadedEvent;
    adsim::SdkSignal<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    adsim::SdkSignal<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    MaxUnitSignal OnAdDisplayedEvent;
    MaxUnitSignal OnAdHiddenEvent;
    MaxUnitSignal OnAdRevenuePaidEvent;
    MaxUnitSignal OnAdClickedEvent;
};

struct MaxRewardedCallbacks : MaxFullScreenCallbacks {
    adsim::SdkSignal<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
};

// The callbacks of banners or of MRECs.
struct MaxAdViewCallbacks {
    MaxUnitSignal OnAdLoadedEvent;
    adsim::SdkSignal<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    MaxUnitSignal OnAdRevenuePaidEvent;
};

class MaxSdk : public adsim::AdNetworkSim {
  public:
    explicit MaxSdk(eng::Engine& engine);

    // Start-up and privacy.
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    bool DoNotSell() const { return doNotSell_; }
    void InitializeSdk() { Initialize(); }
    bool IsInitialized() const { return Initialized(); }
    adsim::SdkSignal<MaxSdkConfiguration> OnSdkInitializedEvent;

    // Full-screen kinds.
    void LoadInterstitial(std::string_view id) { Load(adsim::AdKind::Interstitial, id); }
    bool IsInterstitialReady(std::string_view id) const {
        return IsReady(adsim::AdKind::Interstitial, id);
    }
    void ShowInterstitial(std::string_view id) { Show(adsim::AdKind::Interstitial, id); }
    void LoadRewardedAd(std::string_view id) { Load(adsim::AdKind::Rewarded, id); }
    bool IsRewardedAdReady(std::string_view id) const {
        return IsReady(adsim::AdKind::Rewarded, id);
    }
    void ShowRewardedAd(std::string_view id) { Show(adsim::AdKind::Rewarded, id); }
    void LoadAppOpenAd(std::string_view id) { Load(adsim::AdKind::AppOpen, id); }
    bool IsAppOpenAdReady(std::string_view id) const { return IsReady(adsim::AdKind::AppOpen, id); }
    void ShowAppOpenAd(std::string_view id) { Show(adsim::AdKind::AppOpen, id); }

    MaxFullScreenCallbacks Interstitial;
    MaxRewardedCallbacks Rewarded;
    MaxFullScreenCallbacks AppOpen;

    // Banners and MRECs (views keyed by unit id).
    void CreateBanner(std::string_view id, MaxAdViewConfiguration config);
    void SetBannerExtraParameter(std::string_view id, std::string key, std::string value) {
        SetViewExtra(id, std::move(key), std::move(value));
    }
    void SetBannerBackgroundColor(std::string_view id, eng::Color color);
    void LoadBanner(std::string_view id) { LoadView(id); }
    void StartBannerAutoRefresh(std::string_view id) { StartViewAutoRefresh(id); }
    void ShowBanner(std::string_view id) { ShowView(id); }
    void HideBanner(std::string_view id) { HideView(id); }
    void DestroyBanner(std::string_view id) { DestroyView(id); }

    void CreateMRec(std::string_view id, MaxAdViewConfiguration config);
    void SetMRecExtraParameter(std::string_view id, std::string key, std::string value) {
        SetViewExtra(id, std::move(key), std::move(value));
    }
    void LoadMRec(std::string_view id) { LoadView(id); }
    void StartMRecAutoRefresh(std::string_view id) { StartViewAutoRefresh(id); }
    void ShowMRec(std::string_view id) { ShowView(id); }
    void HideMRec(std::string_view id) { HideView(id); }
    void DestroyMRec(std::string_view id) { DestroyView(id); }

    MaxAdViewCallbacks Banner;
    MaxAdViewCallbacks MRec;

    void ShowMediationDebugger() { ++debuggerShown_; }
    int MediationDebuggerShown() const { return debuggerShown_; }

  protected:
    void OnEvent(const adsim::AdEvent& event) override;

  private:
    MaxFullScreenCallbacks* FullScreen(adsim::AdKind kind);
    bool doNotSell_ = false;
    int debuggerShown_ = 0;
};

}  // namespace plat
