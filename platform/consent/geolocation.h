#pragma once
// Where the region check asks for the user's country: an IP-geolocation service that
// answers GET <host>/country/ with a plain two-letter code. Reached as
// engine.Get<plat::consent::Geolocation>(). The host is the scene's, unless the command line
// (Override) or the environment (BUS_GEOLOCATION_HOST) names another.
#include <string>
#include <string_view>

namespace plat::consent {

class Geolocation {
  public:
    static constexpr const char* kEnvironment = "BUS_GEOLOCATION_HOST";
    static constexpr const char* kPath = "/country/";

    void Override(std::string host) { override_ = std::move(host); }
    const std::string& OverrideHost() const { return override_; }
    // The host in force: the override, else the environment's, else the scene's.
    std::string Host(std::string_view sceneHost) const;
    // The lookup URL for that host ("" when there is no host at all).
    std::string CountryUrl(std::string_view sceneHost) const;
    // The URL of a lookup about to be sent, counted (the local stand-in waits for them).
    std::string StartLookup(std::string_view sceneHost);
    int LookupsStarted() const { return lookups_; }

  private:
    std::string override_;
    int lookups_ = 0;
};

}  // namespace plat::consent
