// MaxMediation: every paid impression goes to Firebase Analytics (once it is ready) and,
// a frame later, to SolarEngine.
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/ads/analytics_ready.h"
#include "game/ads/max_mediation.h"
#include "platform/firebase/analytics.h"
#include "platform/solarengine/solar_engine.h"

namespace game {

// Shared by the handlers below. Firebase gets the event just when AnalyticsReady agrees, while
// solarEvent is called either way, so an impression paid before Firebase is up still reaches
// SolarEngine. The code has no part in the Firebase event; it ends up as adType in the SolarEngine
// record.
void MaxMediation::ReportRevenue(std::string_view line, const plat::MaxAdInfo& info, int code) {
    PrintStatus(line);
    if (AnalyticsReady(GetEngine())) {
        GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(
            "ad_impression", {{"ad_platform", std::string("AppLovin")},
                              {"ad_source", info.NetworkName},
                              {"ad_unit_name", info.AdUnitIdentifier},
                              {"ad_format", info.AdFormat},
                              {"value", static_cast<float>(info.Revenue)},
                              {"currency", std::string("USD")}});
    }
    solarEvent(&info, code);
}

void MaxMediation::OnBannerAdRevenuePaidEvent(const std::string&, const plat::MaxAdInfo& info) {
    ReportRevenue("Banner revenue paid", info, 5);
}

void MaxMediation::OnMrecAdRevenuePaidEvent(const std::string&, const plat::MaxAdInfo& info) {
    ReportRevenue("Banner revenue paid", info, 10);
}

void MaxMediation::OnInterstitialRevenuePaidEvent(const std::string&, const plat::MaxAdInfo& info) {
    ReportRevenue("Interstitial revenue paid", info, 3);
}

void MaxMediation::OnRewardedAdRevenuePaidEvent(const std::string&, const plat::MaxAdInfo& info) {
    ReportRevenue("Rewarded revenue paid", info, 1);
}

// Reports when the paid id is found in AppOpenAdUnitId. An id that is not in the list is dropped
// without a log line.
void MaxMediation::OnAppOpenRevenuePaidEvent(const std::string& id, const plat::MaxAdInfo& info) {
    for (const std::string& unit : AppOpenAdUnitId) {
        if (unit == id) ReportRevenue("AppOpen revenue paid", info, 1);
    }
}

void MaxMediation::solarEvent(const plat::MaxAdInfo* info, int AdType) {
    if (!info) {
        eng::Log::Error("adInfo is null, cannot proceed with solarEvent.");
        return;
    }
    // The null check has to come first, because the pointer is dereferenced here to fill the
    // routine's by-value parameter.
    StartRoutine(SendImpressionData(*info, AdType));
}

// Takes info by value: the routine resumes a frame later, when the object behind the SDK
// callback's reference may be gone. A reference parameter would dangle after the first co_await.
eng::Routine MaxMediation::SendImpressionData(plat::MaxAdInfo info, int AdType) {
    co_await eng::NextFrame();
    // A std::exception thrown while the record is built or sent is logged here and does not leave
    // the routine.
    try {
        plat::SolarAdImpression record;
        record.adNetworkPlatform = info.NetworkName;
        record.mediationPlatform = "max";
        record.adNetworkADID = info.NetworkPlacement;
        record.adType = AdType;
        // eCPM is revenue per thousand impressions, so a payment of 0.0025 becomes 2.5. Firebase
        // gets the unscaled 0.0025.
        record.ecpm = static_cast<float>(info.Revenue * 1000.0);
        record.currency = "USD";
        record.rendered = true;
        record.customProperties = {{"placement", info.AdUnitIdentifier},
                                   {"country", GetEngine().Get<eng::Device>().language}};
        eng::Log::Info("[SendImpressionData] Platform=" + info.NetworkName +
                       ", AdID=" + info.NetworkPlacement + ", AdType=" + std::to_string(AdType) +
                       ", Revenue=" + NumberText(record.ecpm) + ", Currency=USD");
        GetEngine().Get<plat::SolarEngine>().TrackAdImpression(record);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Error sending impression data: ") + e.what());
    }
}

}  // namespace game
