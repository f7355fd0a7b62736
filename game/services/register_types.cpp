// The component types of this module, with their scene-editor fields and bound operations.
#include "game/services/register_types.h"

#include "engine/core/registry.h"
#include "game/services/firebase_analytics_handler.h"
#include "game/services/firebase_initializer.h"
#include "game/services/game_analytics_initializer.h"
#include "game/services/internet_checker.h"
#include "game/services/mintegral_roas.h"
#include "game/services/notification_data.h"
#include "game/services/notification_manager.h"
#include "game/services/solar_engine_analytics.h"

namespace game {

namespace {

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseInitializer>& r) {
    BUS_FIELD(r, onInitialized);
    r.Property("FirebaseInitialized", eng::FieldKind::Bool,
               [](const FirebaseInitializer& c) { return c.FirebaseInitialized(); });
    r.Property("_dependencyStatus", eng::FieldKind::Int,
               [](const FirebaseInitializer& c) { return static_cast<int>(c._dependencyStatus); });
}

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseAnalyticsHandler>& r) {
    BUS_FIELD(r, onInitialized);
    BUS_FIELD(r, isInitialized);
    BUS_METHOD(r, InitializeFirebase_Analytics);
}

void Describe([[maybe_unused]] eng::TypeBuilder<SolarEngineAnalytics>& r) {
    BUS_FIELD(r, AppKey);
    BUS_METHOD(r, InitSDK);
    BUS_METHOD(r, trackAdClick);
    BUS_METHOD(r, trackRegister);
    BUS_METHOD(r, track);
    BUS_METHOD(r, trackAppAtrr);
    BUS_METHOD(r, trackIAP);
    BUS_METHOD(r, trackAdImpression);
    BUS_METHOD(r, trackLogin);
    BUS_METHOD(r, trackOrder);
    BUS_METHOD(r, userInit);
    BUS_METHOD(r, userUpdate);
    BUS_METHOD(r, userAppend);
    BUS_METHOD(r, userAdd);
    BUS_METHOD(r, userUnset);
    BUS_METHOD(r, userDelete);
}

void Describe([[maybe_unused]] eng::TypeBuilder<NotificationData>& r) {
    BUS_FIELD(r, title);
    BUS_FIELD(r, message);
    BUS_FIELD(r, delayHours);
    BUS_FIELD(r, delayMinutes);
    BUS_FIELD(r, delaySeconds);
}

void Describe([[maybe_unused]] eng::TypeBuilder<NotificationManager>& r) {
    BUS_FIELD(r, channelId);
    BUS_FIELD(r, channelName);
    BUS_FIELD(r, channelDescription);
    BUS_FIELD(r, notifications);
    BUS_METHOD(r, CheckAndRequestNotificationPermission);
    BUS_METHOD(r, RequestNotificationPermission);
    BUS_METHOD(r, SetupNotificationChannel);
    BUS_METHOD(r, ScheduleNotifications);
}

void Describe([[maybe_unused]] eng::TypeBuilder<InternetChecker>& r) {
    BUS_FIELD(r, noInternetPanel);
    BUS_FIELD(r, wasInSettings);
    BUS_METHOD(r, CheckAndTogglePanel);
    BUS_METHOD(r, RecheckInternetNow);
    BUS_METHOD(r, OpenNetworkSettings);
}

void Describe([[maybe_unused]] eng::TypeBuilder<GameAnalyticsInitializer>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<MintegralRoas>& r) {}

}  // namespace

void RegisterServicesTypes(eng::Registry& registry) {
    BUS_TYPE(registry, FirebaseInitializer);
    BUS_TYPE(registry, FirebaseAnalyticsHandler);
    BUS_TYPE(registry, SolarEngineAnalytics);
    BUS_TYPE(registry, GameAnalyticsInitializer);
    BUS_TYPE(registry, MintegralRoas);
    BUS_TYPE(registry, NotificationData);
    BUS_TYPE(registry, NotificationManager);
    BUS_TYPE(registry, InternetChecker);
}

}  // namespace game
