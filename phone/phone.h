#pragma once
// The simulated phone: the SDK and OS stand-ins wired as an Android phone has them — the
// Android bridge, tracking authorization, local notifications, Firebase (start-up and
// analytics with its durable queue), SolarEngine, the consent SDK and its region lookup,
// AdMob and AppLovin MAX. InstallPhone puts them into an engine in that fixed order, after
// the engine's own services (eng::InstallEngineServices); the engine tears them down in
// reverse. Both apps get it through game::GameApp; tests call it on small engines.
#include <filesystem>
#include <string>

#include "engine/prefs/durability.h"

namespace eng {
class Engine;
}

namespace phone {

struct PhoneOptions {
    // Where the device keeps scheduled notifications; empty: in memory only.
    std::filesystem::path notificationsFile;
    // The durable analytics queue; empty: events are only recorded.
    std::filesystem::path analyticsFile;
    std::string analyticsEndpoint;  // empty: $BUS_ANALYTICS_ENDPOINT, else no upload
    // How hard the queue's commits hold on to the disk.
    eng::Durability durability = eng::Durability::PowerSafe;
    // Where the region check asks for the country; empty: $BUS_GEOLOCATION_HOST, else the
    // scene's host.
    std::string geolocationHost;
    // A local IP-geolocation stand-in that fails every lookup until told otherwise, and
    // the region check pointed at it (used when no host is named, so nothing leaves the
    // machine).
    bool localRegionService = false;
};

void InstallPhone(eng::Engine& engine, const PhoneOptions& options = {});

}  // namespace phone
