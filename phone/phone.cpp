/*
 * Installs the platform services into the engine one by one and sets up notifications, analytics
 * and geolocation from PhoneOptions on the way. Each of those three is configured through the
 * reference its Install call returns, so it has to be installed first. An empty file path skips
 * the matching step, while the service itself is still installed.
 */
#include "phone/phone.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "platform/admob/mobile_ads.h"
#include "platform/android/android_bridge.h"
#include "platform/consent/consent_information.h"
#include "platform/consent/geolocation.h"
#include "platform/consent/geolocation_server.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "platform/firebase/firebase_app.h"
#include "platform/max/max_sdk.h"
#include "platform/notifications/local_notifications.h"
#include "platform/solarengine/solar_engine.h"
#include "platform/tracking/tracking.h"

namespace phone {

namespace {

void OpenAnalyticsQueue(plat::FirebaseAnalytics& analytics, const PhoneOptions& options) {
    if (options.analyticsFile.empty()) return;
    plat::UploadOptions upload;
    upload.endpoint = options.analyticsEndpoint;
    upload.durability = options.durability;
    if (upload.endpoint.empty()) {
        // The variable is read only when the options name no endpoint, so an explicit one wins.
        // getenv gives null when it is unset, and a std::string must not be assigned from null.
        if (const char* env = std::getenv("BUS_ANALYTICS_ENDPOINT")) upload.endpoint = env;
    }
    std::string error;
    // A null queue is not attached; the install then carries on with analytics lacking one.
    if (auto queue = plat::AnalyticsQueue::Open(options.analyticsFile, std::move(upload), error))
        analytics.AttachQueue(std::move(queue));
}

}  // namespace

void InstallPhone(eng::Engine& engine, const PhoneOptions& options) {
    engine.Install<plat::AndroidBridge>();
    engine.Install<plat::TrackingAuthorization>();
    auto& notifications = engine.Install<plat::LocalNotifications>();
    // The device keeps scheduled notifications across runs.
    if (!options.notificationsFile.empty()) notifications.Open(options.notificationsFile);
    engine.Install<plat::FirebaseApp>();
    OpenAnalyticsQueue(engine.Install<plat::FirebaseAnalytics>(), options);
    engine.Install<plat::SolarEngine>();
    engine.Install<plat::consent::ConsentInformation>();
    auto& geo = engine.Install<plat::consent::Geolocation>();
    // A named host takes precedence: with localRegionService also true, no local server is
    // installed. With neither set, geo gets no override here.
    if (!options.geolocationHost.empty()) {
        geo.Override(options.geolocationHost);
    } else if (options.localRegionService) {
        auto& server = engine.Install<plat::consent::GeolocationServer>();
        server.Fail();
        geo.Override(server.Host());
    }
    engine.Install<plat::admob::MobileAds>();
    engine.Install<plat::MaxSdk>();
}

}  // namespace phone
