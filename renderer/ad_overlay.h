#pragma once
// AdOverlay: the simulated ad networks' on-screen state drawn as a player sees it. A
// full-screen ad covers the game, naming its network, kind and unit; its close button
// appears kCloseAfter seconds after it is displayed. A rewarded kind counts down to its
// reward (kRewardAfter); closing before then forfeits it. Banners and MRECs are strips at
// their positions and sizes. Click() is the player's click: on the close button it closes
// the ad through the same simulated SDK that scenarios drive (`sdk max close`).
//
// The countdown earns the reward only where a person plays (`earnRewards`); a scenario run
// in the window leaves rewards to its own `sdk ... reward` lines, so it ends as in bus-sim.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/layout_rect.h"

namespace eng {
class Engine;
}
namespace plat::adsim {
class AdNetworkSim;
}

namespace gfx {

class UiRenderer;

// What a rewarded ad's countdown says `shown` seconds after it came up: "Reward in N s"
// while it counts, "Reward earned" once the network granted it or the count reached 0 (the
// forfeit warning then goes: closing no longer loses anything).
struct RewardLine {
    char text[32];
    bool earned;
};
RewardLine RewardCountdown(double shown, bool earned);

// Where the visible banners and MRECs of both networks are on screen (UI units).
void VisibleBanners(eng::Engine& engine, std::vector<eng::LayoutRect::Rect>& out);

class AdOverlay {
  public:
    static constexpr double kCloseAfter = 3;
    static constexpr double kRewardAfter = 5;

    bool earnRewards = false;

    // Times the ad on screen; called every frame, drawn or not (real seconds).
    void Update(eng::Engine& engine, double realTime);
    // Draws into the renderer's current layer (UI units).
    void Draw(eng::Engine& engine, UiRenderer& ui);
    // True when a full-screen ad took the click (it covers the game: nothing else gets it).
    bool Click(eng::Engine& engine, eng::Vec2 at);
    // True while a full-screen ad is on screen.
    bool Covers(eng::Engine& engine) const { return ShowingNetwork(engine) != nullptr; }
    // Where the close button is while it shows (tests); empty rectangle otherwise.
    const eng::LayoutRect::Rect& CloseButton() const { return close_; }

  private:
    plat::adsim::AdNetworkSim* ShowingNetwork(eng::Engine& engine) const;

    std::uint64_t adId_ = 0;  // the full-screen ad being timed
    double shownAt_ = 0, now_ = 0;
    bool rewardSent_ = false;
    eng::LayoutRect::Rect close_;
};

}  // namespace gfx
