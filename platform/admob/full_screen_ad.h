#pragma once
// One loaded full-screen ad of the AdMob stand-in: an interstitial, a rewarded ad, a
// rewarded interstitial or an app-open ad. The game registers its handlers, asks whether it
// can be shown, shows it (rewarded kinds with an earned-reward callback) and destroys it.
// Every handler runs on the main thread, from the engine's callback queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/admob/admob_types.h"

namespace plat::admob {

namespace detail {
struct Router;
}

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(std::weak_ptr<detail::Router> router, AdKind kind, std::string unitId,
                 std::uint64_t adId);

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
    std::uint64_t AdId() const { return adId_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(std::optional<AdError>)> OnAdFullScreenContentFailed;
    std::function<void(std::optional<AdValue>)> OnAdPaid;

    // The earned-reward callback of the show (empty before it).
    const std::function<void(Reward)>& Earned() const { return earned_; }

  private:
    std::weak_ptr<detail::Router> router_;
    AdKind kind_;
    std::string unitId_;
    std::uint64_t adId_ = 0;
    std::function<void(Reward)> earned_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace plat::admob
