#include "game/gameplay/scend_cutscene_off.h"

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/bus_stop_steps.h"
#include "game/gameplay/game_manager.h"

namespace game {

void Scend_Cutscene_Off::Cutscene1() {
    GameManager* gm = GameManager::_Instance.Get();
    if (!gm) {
        eng::Log::Error("[Stops] Cutscene1: missing GameManager");
        return;
    }
    eng::SceneObject* bus = gm->Vehicle_Selected.Get();
    if (bus && Target) {
        // The bus is switched off here, so its pose is its transform's.
        bus->transform.SetPosition(Target->transform.Position());
        bus->transform.SetRotation(Target->transform.Rotation());
    } else {
        eng::Log::Error("[Stops] Cutscene1: missing bus or Target");
    }

    stops::SetLevelChild("Pissanger Drop Arrow 2", true);
    stops::Switch(gm->Follow_Camera, true, "GameManager.Follow_Camera");
    stops::Switch(gm->Controls_Canvas, true, "GameManager.Controls_Canvas");
    if (bus) {
        bus->SwitchOn(true);
        // It comes back standing at Target, not with the speed it had when it was hidden.
        if (auto* body = bus->Get<eng::Rigidbody>()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        stops::SetDrag(*bus, GameManager::kReleaseDrag);
        stops::SetEngineRunning(*bus, true);
    }

    if (!gm->Cutscene_2.empty() && gm->Cutscene_2[0])
        gm->Cutscene_2[0]->GetObject().SwitchOn(false);

    for (const auto& passenger : gm->Passengers) {
        if (auto* animator = passenger ? passenger->Get<eng::Animator>() : nullptr) {
            animator->SetBool("Walk", true);
            animator->SetBool("sit", true);
        }
    }

    if (AdsController* ads = AdsController::Instance.Get()) ads->ShowInterstitialAd_Loading_All(0);
}

}  // namespace game
