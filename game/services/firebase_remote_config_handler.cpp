/*
 * Defines the handler's per-engine instance slot and events, plus a status logger that drops its
 * text while no ads controller exists.
 */
#include "game/services/firebase_remote_config_handler.h"

#include "engine/core/log.h"
#include "game/ads/ads_controller.h"

namespace game {

eng::PerEngine<eng::Ref<FirebaseRemoteConfigHandler>> FirebaseRemoteConfigHandler::Instance;
eng::PerEngine<eng::Event> FirebaseRemoteConfigHandler::OnRemoteConfigUpdated;
eng::PerEngine<eng::Event> FirebaseRemoteConfigHandler::OnRemoteConfigFailed;

void FirebaseRemoteConfigHandler::PrintStatus(std::string_view text) {
    if (AdsController::Instance && AdsController::Instance->DebugMode) eng::Log::Info(text);
}

}  // namespace game
