/*
 * Polls the tracking status frame by frame and lets the sceneLoaded flag turn the first definite
 * answer into a single scene load.
 */
#include "game/shell/att_acess.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/tracking/tracking.h"

namespace game {

using plat::TrackingAuthorization;

void ATTAcess::OnFrame() {
    const int status = GetEngine().Get<TrackingAuthorization>().GetStatus();
    eng::Log::Info("Current authorization status: " +
                   std::string(TrackingAuthorization::StatusName(status)));
    // A status other than these two keeps the gate waiting.
    const bool answered =
        status == TrackingAuthorization::Authorized || status == TrackingAuthorization::Denied;
    if (!answered || sceneLoaded) return;
    // Set along with the request because OnFrame may run again before the new scene replaces this
    // one; without it, each such frame would request another load.
    sceneLoaded = true;
    GetEngine().LoadScene(std::string_view("Splash"));
    eng::Log::Info(status == TrackingAuthorization::Authorized ? "AUTHORIZED Splash Loading"
                                                               : "DENIED Splash Loading");
}

}  // namespace game
