#pragma once
// One loaded full-screen ad of the AdMob stand-in: an interstitial, a rewarded ad, a
// rewarded interstitial or an app-open ad. The game registers its handlers, asks whether it
// can be shown, shows it (rewarded kinds with an earned-reward callback) and destroys it.
// Every handler runs on the main thread, from the engine's callback queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/admob/admob_types.h"

namespace plat::admob {

namespace detail {
struct Core;
}

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(std::weak_ptr<detail::Core> core, AdKind kind, std::string unitId);

    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }

    bool CanShowAd() const;
    // Interstitials and app-open ads.
    void Show();
    // Rewarded kinds: `earned` runs each time the SDK reports the reward.
    void Show(std::function<void(Reward)> earned);
    void Destroy();

    bool Destroyed() const { return destroyed_; }
    bool Shown() const { return shown_; }
    bool OnScreen() const { return onScreen_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(std::optional<AdError>)> OnAdFullScreenContentFailed;
    std::function<void(std::optional<AdValue>)> OnAdPaid;

  private:
    friend struct detail::Core;
    std::weak_ptr<detail::Core> core_;
    AdKind kind_;
    std::string unitId_;
    std::function<void(Reward)> earned_;
    bool shown_ = false;
    bool onScreen_ = false;
    bool destroyed_ = false;
};

}  // namespace plat::admob
