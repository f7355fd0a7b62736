// The component types of this module, with their scene-editor fields and bound operations.
#include "game/services/register_types.h"

#include "engine/core/registry.h"
#include "game/services/att_permission_request.h"
#include "game/services/firebase_analytics_handler.h"
#include "game/services/firebase_initializer.h"
#include "game/services/firebase_remote_config_handler.h"
#include "game/services/game_analytics_initializer.h"
#include "game/services/in_app_review.h"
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

void Describe([[maybe_unused]] eng::TypeBuilder<remoteData>& r) {
    BUS_FIELD(r, key);
    BUS_FIELD(r, value);
    BUS_FIELD(r, defaultvalue);
    r.Property("valueType", eng::FieldKind::Int,
               [](const remoteData& c) { return static_cast<int>(c.valueType); });
}

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseRemoteConfigHandler>& r) {
    BUS_FIELD(r, RemoteData);
    BUS_FIELD(r, onRemoteConfigUpdated);
    BUS_FIELD(r, initialized);
}

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseMessagingHandler>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<AttPermissionRequest>& r) {
    BUS_FIELD(r, onAttUpdated);
    BUS_FIELD(r, _hasCompleted);
    BUS_STATIC_FIELD(r, AuthorizationDenied);
    BUS_METHOD(r, WaitForATTTimeout);
    BUS_METHOD(r, CompleteATT);
}

void Describe([[maybe_unused]] eng::TypeBuilder<InAppReview>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<InAppUpdate>& r) {}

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
    BUS_TYPE(registry, remoteData);
    BUS_TYPE(registry, FirebaseRemoteConfigHandler);
    BUS_TYPE(registry, FirebaseMessagingHandler);
    BUS_TYPE(registry, AttPermissionRequest);
    BUS_TYPE(registry, InAppReview);
    BUS_TYPE(registry, InAppUpdate);
}

}  // namespace game
