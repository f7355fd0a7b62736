#pragma once
// The kinds of ads a simulated network serves, named as the scenario language names them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::adsim {

enum class AdKind : std::uint8_t { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
inline constexpr int kAdKindCount = 5;

// "interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner".
std::string_view KindName(AdKind kind);
std::optional<AdKind> KindFromName(std::string_view name);

constexpr bool IsFullScreen(AdKind kind) {
    return kind != AdKind::Banner;
}
constexpr bool EarnsReward(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

}  // namespace plat::adsim
