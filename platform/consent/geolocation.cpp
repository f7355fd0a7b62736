/*
 * Chooses the lookup host by precedence and builds the URL from it, counting a lookup only when
 * there is a URL to send.
 */
#include "platform/consent/geolocation.h"

#include <cstdlib>

namespace plat::consent {

std::string Geolocation::Host(std::string_view sceneHost) const {
    if (!override_.empty()) return override_;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(kEnvironment); env && *env) return env;
    return std::string(sceneHost);
}

std::string Geolocation::CountryUrl(std::string_view sceneHost) const {
    std::string host = Host(sceneHost);
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    // With trailing slashes stripped, "host//" becomes "host/country/".
    return host + kPath;
}

std::string Geolocation::StartLookup(std::string_view sceneHost) {
    std::string url = CountryUrl(sceneHost);
    if (!url.empty()) ++lookups_;
    return url;
}

}  // namespace plat::consent
