#pragma once
// A banner view of the AdMob stand-in: created for (unit id, size, position), loaded with a
// request, then visible once its ad has loaded unless it has been hidden.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/admob/admob_types.h"

namespace plat::admob {

namespace detail {
struct Router;
}

// A size as requested from the SDK.
struct AdSize {
    int width = 320;  // -1: the full width of the screen
    int height = 50;  // 0: adaptive, the SDK computes it
    bool adaptive = false;
    std::string name = "Banner";

    static AdSize Banner() { return {320, 50, false, "Banner"}; }
    static AdSize MediumRectangle() { return {300, 250, false, "MediumRectangle"}; }
    static AdSize IABBanner() { return {468, 60, false, "IABBanner"}; }
    static AdSize Leaderboard() { return {728, 90, false, "Leaderboard"}; }
    static constexpr int kFullWidth = -1;
    // The anchored adaptive banner for the current orientation at that width.
    static AdSize AnchoredAdaptive(int width) {
        return {width, 0, true, "AnchoredAdaptive" + std::to_string(width)};
    }
};

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    // `key` names the view in the simulation: unit ids repeat (test mode gives every unit the
    // test id), views do not.
    BannerView(std::weak_ptr<detail::Router> router, std::string key, std::string unitId,
               AdSize size, int position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& Key() const { return key_; }
    const std::string& UnitId() const { return unitId_; }
    const AdSize& Size() const { return size_; }
    int Position() const { return position_; }
    bool Destroyed() const { return destroyed_; }
    // On screen: loaded and shown (a view shows itself once loaded unless hidden).
    bool Visible() const;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(LoadError)> OnBannerAdLoadFailed;
    std::function<void(std::optional<AdValue>)> OnAdPaid;

  private:
    std::weak_ptr<detail::Router> router_;
    std::string key_;
    std::string unitId_;
    AdSize size_;
    int position_ = 0;
    bool destroyed_ = false;
};

}  // namespace plat::admob
