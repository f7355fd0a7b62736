/*
 * Sets analytics up once Firebase is usable and forwards the game's events to it. OnCreated claims
 * Instance, then both subscribes to the initializer and checks its present state; either path
 * leads to InitializeFirebase_Analytics, which does its work once. Until then the logging methods
 * drop their events and keep no queue.
 */
#include "game/services/firebase_analytics_handler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "game/ads/ads_controller.h"
#include "game/services/firebase_initializer.h"
#include "platform/firebase/analytics.h"

namespace game {

eng::PerEngine<eng::Ref<FirebaseAnalyticsHandler>> FirebaseAnalyticsHandler::Instance;
eng::PerEngine<eng::Event> FirebaseAnalyticsHandler::OnInitialized;

namespace {
// In seconds: 30 * 60 = 1800, half an hour.
constexpr double kSessionTimeoutSeconds = 30 * 60;
}

void FirebaseAnalyticsHandler::OnCreated() {
    if (Instance) {
        // A later copy leaves before it subscribes, so its subscription_ stays 0 and OnDestroyed
        // has nothing to remove.
        GetEngine().Destroy(GetObject());
        return;
    }
    Instance = this;
    eng::Ref<FirebaseAnalyticsHandler> self(this);
    subscription_ = FirebaseInitializer::OnInitialized.AddListener([self] {
        if (self) self->InitializeFirebase_Analytics();
    });
    // The initializer raises its event once. If that happened before this object was created, the
    // listener above would never run, so the current state is checked too.
    if (FirebaseInitializer::Instance && FirebaseInitializer::Instance->FirebaseInitialized())
        InitializeFirebase_Analytics();
}

void FirebaseAnalyticsHandler::OnDestroyed() {
    // Zero stands for no subscription. The static event can outlive this component, so the
    // listener is taken off here.
    if (subscription_) FirebaseInitializer::OnInitialized.RemoveListener(subscription_);
    subscription_ = 0;
}

void FirebaseAnalyticsHandler::InitializeFirebase_Analytics() {
    if (isInitialized) return;
    PrintStatus("Initializing Firebase Analytics...");
    auto& analytics = GetEngine().Get<plat::FirebaseAnalytics>();
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty("sign_up_method", "Google");
    analytics.SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    // Set before the events, so that listeners already find Ready() true and can log. Whatever
    // they log goes out ahead of "app_open", which is sent after both events.
    isInitialized = true;
    OnInitialized.Invoke();
    onInitialized.Invoke();
    analytics.LogEvent("app_open");
    PrintStatus("Firebase Analytics initialized.");
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& eventName) {
    if (!isInitialized) return;
    GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(eventName);
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& eventName,
                                                const std::string& parameterName,
                                                const std::string& parameterValue) {
    if (!isInitialized) return;
    GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(eventName,
                                                        {{parameterName, parameterValue}});
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(
    const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    if (!isInitialized) return;
    plat::FirebaseAnalytics::Params params;
    // A std::map iterates in key order, not insertion order: entries added as "b" then "a" are
    // sent as "a", "b".
    for (const auto& [k, v] : parameters) params.emplace_back(k, v);
    GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(eventName, std::move(params));
}

void FirebaseAnalyticsHandler::LogFirebaseEvent_Group(
    const std::string& eventName, int totalParameters,
    const std::vector<std::string>& parameterName, const std::vector<std::string>& parameterValue) {
    if (!isInitialized) return;
    // A count beyond either array would read past it: send only the pairs that exist.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(totalParameters, 0)),
                                    parameterName.size(), parameterValue.size()});
    // With totalParameters 3 and arrays of 2 and 5 entries, n is 2. A negative count is raised to
    // 0 before the cast, which would otherwise turn it into a huge unsigned number; the event is
    // then sent with no parameters.
    plat::FirebaseAnalytics::Params params;
    for (std::size_t i = 0; i < n; ++i) params.emplace_back(parameterName[i], parameterValue[i]);
    GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(eventName, std::move(params));
}

// Messages are dropped while no ads controller exists, so early start-up steps may leave no trace
// in the log.
void FirebaseAnalyticsHandler::PrintStatus(std::string_view text) {
    if (AdsController::Instance && AdsController::Instance->DebugMode) eng::Log::Info(text);
}

}  // namespace game
