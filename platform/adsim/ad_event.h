#pragma once
// What a simulated network reports to its SDK stand-in: one event type for every kind, which
// each network's stand-in turns into the callbacks its real SDK has.
#include <cstdint>
#include <string>

#include "platform/adsim/ad_kind.h"

namespace plat::adsim {

struct AdError {
    std::string code;  // the network's error-code name ("NoFill")
    std::string message;
};

// Facts about one served ad.
struct AdInfo {
    std::string networkName;       // the ad source ("AppLovin")
    std::string networkPlacement;  // the source's own placement id
    std::string adUnitId;
    std::string adFormat;    // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC", ...
    double revenue = 0;      // US dollars per impression
    std::uint64_t adId = 0;  // this served ad (0: none)
};

enum class AdEventType : std::uint8_t {
    Initialized,
    InitFailed,
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Hidden,
    Rewarded,
    RevenuePaid,
};

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    AdInfo info;
    AdError error;
};

std::string_view EventTypeName(AdEventType type);

}  // namespace plat::adsim
