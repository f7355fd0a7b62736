#pragma once
// What ties the AdMob stand-in's ad objects to the shared simulation: the callbacks of loads
// still out, the objects whose show is out, the shown ad behind each served ad id, the
// earned-reward callback of each rewarded show, the banner views by key. Ad objects hold it
// weakly, so one kept past the SDK's end goes quiet.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/admob/mobile_ads.h"

namespace plat::admob::detail {

struct Router {
    MobileAds* sdk = nullptr;  // cleared when the SDK goes

    using Key = std::pair<AdKind, std::string>;
    std::vector<MobileAds::InitCallback> initCallbacks;
    std::map<Key, std::deque<MobileAds::LoadCallback>> loads;
    std::map<Key, std::deque<std::weak_ptr<FullScreenAd>>> shows;
    std::map<std::uint64_t, std::weak_ptr<FullScreenAd>> served;
    // Kept past the ad object, as the SDK keeps a show's callback: a reward it reports after
    // the close reaches the game even when the ad was destroyed by then.
    std::map<std::uint64_t, std::function<void(Reward)>> earned;
    std::map<std::string, std::weak_ptr<BannerView>> views;
    std::uint64_t nextView = 1;

    std::map<std::uint64_t, std::function<void(AppState)>> appStateListeners;
    std::uint64_t nextListener = 1;
    std::map<std::string, int> preferences;
    RequestConfiguration configuration;
    bool mainThreadEvents = false;
    bool crashReportingDisabled = false;
    double clockSkip = 0;
};

}  // namespace plat::admob::detail
