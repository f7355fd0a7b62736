/*
 * Maps ad kinds to their names and back through one table.
 */
#include "platform/adsim/ad_kind.h"

#include <array>

namespace plat::adsim {

namespace {
// Indexed by the enum value, so the order must match AdKind's.
constexpr std::array<std::string_view, kAdKindCount> kNames = {
    "interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner"};
}

std::string_view KindName(AdKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

// The match is exact and case-sensitive; "Banner" gives nullopt.
std::optional<AdKind> KindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<AdKind>(i);
    }
    return std::nullopt;
}

}  // namespace plat::adsim
