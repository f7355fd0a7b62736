/*
 * Turns the simulated ad networks' state into timing, drawing and clicks. Update finds the
 * full-screen ad, restarts the clock when its id changes and grants the reward when it falls due.
 * Draw works from the time Update stored, so Update has to run first in a frame, and it leaves
 * behind the close rectangle that Click tests. VisibleBanners and Draw share the same size and
 * placement helpers, so the reported strips match the drawn ones. When both networks have a
 * full-screen ad, one is handled at a time, MAX before AdMob.
 */
#include "renderer/ad_overlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/screen.h"
#include "platform/admob/mobile_ads.h"
#include "platform/max/max_sdk.h"
#include "renderer/ui_renderer.h"

namespace gfx {

namespace {

using Rect = eng::LayoutRect::Rect;
using plat::adsim::AdNetworkSim;

// Scales ad sizes to UI units: a 320 by 50 banner becomes 800 by 125.
constexpr float kUnitsPerDp = 2.5f;
constexpr eng::Color kCurtain{0.04f, 0.05f, 0.08f, 0.97f};
constexpr eng::Color kCard{0.95f, 0.95f, 0.97f, 1};
constexpr eng::Color kInk{0.10f, 0.12f, 0.16f, 1};
constexpr eng::Color kMuted{0.45f, 0.48f, 0.55f, 1};
constexpr eng::Color kClose{0.90f, 0.22f, 0.22f, 1};
constexpr eng::Color kReward{1.f, 0.78f, 0.2f, 1};
constexpr eng::Color kBanner{0.98f, 0.98f, 0.92f, 1};
constexpr eng::Color kBannerEdge{0.85f, 0.55f, 0.12f, 1};

// The networks' stand-ins that the game has made, in the facade's usual order.
template <class F>
void EachNetwork(eng::Engine& engine, F&& f) {
    if (auto* max = engine.Find<plat::MaxSdk>()) f(*max, "AppLovin MAX");
    if (auto* admob = engine.Find<plat::admob::MobileAds>()) f(*admob, "AdMob");
}

// Matches case-sensitive pieces of the format name, and the first match wins. An unknown format
// stays a 320 by 50 banner; LARGE changes only the height, giving 800 by 250 units after scaling.
void ViewSize(const std::string& format, float& w, float& h) {
    w = 320, h = 50;
    if (format.find("MREC") != std::string::npos || format.find("MEDIUM") != std::string::npos)
        w = 300, h = 250;
    else if (format.find("LEADERBOARD") != std::string::npos)
        w = 728, h = 90;
    else if (format.find("LARGE") != std::string::npos)
        h = 100;
    w *= kUnitsPerDp, h *= kUnitsPerDp;
}

// Starts from the screen's centre, then each word found in the position overrides one axis, so
// "TopLeft" sets both and "Bottom" leaves x centred: an 800 wide strip on a 1920 wide screen gets
// x = 560. Edges follow the safe area, centring uses the whole screen. y grows upwards.
Rect ViewRect(const std::string& position, float w, float h, const eng::Screen& screen) {
    const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    const auto& safe = screen.safeArea;
    float x = (sw - w) / 2, y = (sh - h) / 2;
    if (position.find("Left") != std::string::npos) x = safe.x;
    if (position.find("Right") != std::string::npos) x = safe.x + safe.width - w;
    if (position.find("Top") != std::string::npos) y = safe.y + safe.height - h;
    if (position.find("Bottom") != std::string::npos) y = safe.y;
    return {x, y, w, h};
}

}  // namespace

// Appends to `out` without clearing it, so a caller that reuses a vector must empty it first.
void VisibleBanners(eng::Engine& engine, std::vector<Rect>& out) {
    const eng::Screen& screen = engine.Get<eng::Screen>();
    EachNetwork(engine, [&](AdNetworkSim& n, const char*) {
        for (const plat::adsim::AdView& v : n.Views()) {
            if (!n.ViewVisible(v.unitId)) continue;
            float w = 0, h = 0;
            ViewSize(v.format, w, h);
            out.push_back(ViewRect(v.position, w, h, screen));
        }
    });
}

RewardLine RewardCountdown(double shown, bool earned) {
    RewardLine line;
    // At the end of the count the reward is the player's, whoever reports it.
    line.earned = earned || shown >= AdOverlay::kRewardAfter;
    if (line.earned) {
        std::snprintf(line.text, sizeof line.text, "Reward earned");
    } else {
        // Rounding up keeps the text from ever saying 0: at 0 s it reads 5, at 4.2 s it reads 1,
        // and at 5 s the earned branch has taken over.
        std::snprintf(line.text, sizeof line.text, "Reward in %d s",
                      static_cast<int>(std::ceil(AdOverlay::kRewardAfter - shown)));
    }
    return line;
}

AdNetworkSim* AdOverlay::ShowingNetwork(eng::Engine& engine) const {
    AdNetworkSim* showing = nullptr;
    EachNetwork(engine, [&](AdNetworkSim& n, const char*) {
        // Keeps the first match, because the visitor cannot stop the walk early.
        if (!showing && n.OnScreen()) showing = &n;
    });
    return showing;
}

void AdOverlay::Update(eng::Engine& engine, double now) {
    now_ = now;
    AdNetworkSim* net = ShowingNetwork(engine);
    if (!net) {
        // Forgetting the id makes the next ad start a new count, and clearing the rectangle
        // removes the button of the ad that has gone.
        adId_ = 0;
        close_ = {};
        return;
    }
    const plat::adsim::ScreenAd& ad = *net->OnScreen();
    // One ad may follow another with no empty frame between them; without the id check the second
    // would inherit the first's elapsed time and sent reward.
    if (ad.info.adId != adId_ || adId_ == 0) {
        adId_ = ad.info.adId;
        shownAt_ = now;
        rewardSent_ = false;
    }
    // Pays at most once per timed ad: `ad.rewarded` covers a grant that came from elsewhere,
    // `rewardSent_` one made here.
    if (plat::adsim::EarnsReward(ad.kind) && earnRewards && !rewardSent_ && !ad.rewarded &&
        now - shownAt_ >= kRewardAfter) {
        net->Reward();
        rewardSent_ = true;
    }
}

void AdOverlay::Draw(eng::Engine& engine, UiRenderer& ui) {
    const eng::Screen& screen = engine.Get<eng::Screen>();
    char text[160];
    // Banners and MRECs first: a full-screen ad covers them.
    EachNetwork(engine, [&](AdNetworkSim& n, const char* network) {
        for (const plat::adsim::AdView& v : n.Views()) {
            if (!n.ViewVisible(v.unitId)) continue;
            float w = 0, h = 0;
            ViewSize(v.format, w, h);
            const Rect r = ViewRect(v.position, w, h, screen);
            ui.Rect(r, kBannerEdge, 10);
            ui.Rect({r.x + 4, r.y + 4, r.width - 8, r.height - 8}, kBanner, 8);
            std::snprintf(text, sizeof text, "Ad \u2022 %s %s", network, v.format.c_str());
            ui.Text(text, {r.x, r.y + r.height * 0.5f, r.width, r.height * 0.5f},
                    std::min(34.f, r.height * 0.3f), kInk, false);
            ui.Text(v.unitId, {r.x, r.y, r.width, r.height * 0.5f},
                    std::min(26.f, r.height * 0.22f), kMuted, false);
        }
    });

    // Cleared before the early return and set again only when the button is drawn, so Click cannot
    // hit a button that is no longer shown.
    close_ = {};
    AdNetworkSim* net = ShowingNetwork(engine);
    // An ad that came up since the last Update has another id; it waits for the next Update, as
    // `shownAt_` still belongs to the previous ad.
    if (!net || net->OnScreen()->info.adId != adId_) return;
    const plat::adsim::ScreenAd& ad = *net->OnScreen();
    const double shown = now_ - shownAt_;
    const bool rewarded = plat::adsim::EarnsReward(ad.kind);

    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    ui.Rect({0, 0, w, h}, kCurtain, 0);
    const Rect card{w * 0.2f, h * 0.18f, w * 0.6f, h * 0.64f};
    ui.Rect(card, kCard, 28);
    const char* network = net == engine.Find<plat::MaxSdk>() ? "AppLovin MAX" : "AdMob";
    std::snprintf(text, sizeof text, "%s", network);
    ui.Text(text, {card.x, card.y + card.height * 0.72f, card.width, card.height * 0.16f}, 64, kInk,
            false);
    const std::string_view kind = plat::adsim::KindName(ad.kind);
    // The kind is a string_view, which need not end in a zero, so its length is passed along.
    std::snprintf(text, sizeof text, "%.*s ad", static_cast<int>(kind.size()), kind.data());
    ui.Text(text, {card.x, card.y + card.height * 0.56f, card.width, card.height * 0.14f}, 48,
            kBannerEdge, false);
    ui.Text(ad.unitId, {card.x, card.y + card.height * 0.44f, card.width, card.height * 0.1f}, 30,
            kMuted, false);
    if (rewarded) {
        const RewardLine line = RewardCountdown(shown, ad.rewarded || rewardSent_);
        ui.Text(line.text, {card.x, card.y + card.height * 0.2f, card.width, card.height * 0.14f},
                44, line.earned ? kReward : kInk, false);
        // Shows from 3 s until the reward is earned, at 5 s at the latest: the span in which the
        // close button works but closing still costs the reward.
        if (!line.earned && shown >= kCloseAfter)
            ui.Text("Closing now forfeits the reward",
                    {card.x, card.y + card.height * 0.08f, card.width, 50}, 26, kMuted, false);
    }
    if (shown >= kCloseAfter) {
        // 110 is the 90 unit button plus a 20 unit margin from the card's top right corner.
        close_ = {card.x + card.width - 110, card.y + card.height - 110, 90, 90};
        ui.Rect(close_, kClose, 45, 3);
        ui.Text("\u00d7", close_, 64, {1, 1, 1, 1}, false);
    } else {
        // Counts 3, 2, 1 in the button's place. `close_` stays empty, so a click here does not
        // close the ad.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(kCloseAfter - shown)));
        const Rect dot{card.x + card.width - 110, card.y + card.height - 110, 90, 90};
        ui.Rect(dot, kMuted, 45, 3);
        ui.Text(text, dot, 44, {1, 1, 1, 1}, false);
    }
}

// Reports the click as taken even when it misses the button, so it does not fall through to the
// game. An empty rectangle means there is no button to hit yet.
bool AdOverlay::Click(eng::Engine& engine, eng::Vec2 at) {
    AdNetworkSim* net = ShowingNetwork(engine);
    if (!net) return false;
    if (close_.width > 0 && close_.Contains(at)) net->Close();
    return true;
}

}  // namespace gfx
