// GameManager: holding and releasing the bus, its indicators, hit sounds and engine, and
// the sound switches.
#include "game/gameplay/game_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/game_manager_lists.h"

namespace game {

using game_manager::At;
using game_manager::Switch;

void GameManager::DragUp() {
    SetDrag(1.f);
}

void GameManager::DragDown() {
    SetDrag(kReleaseDrag);
}

void GameManager::SetDrag(float drag) {
    eng::Rigidbody* body = Vehicle_Selected ? Vehicle_Selected->Get<eng::Rigidbody>() : nullptr;
    if (!body) {
        eng::Log::Error("GameManager: the bus in play has no Rigidbody");
        return;
    }
    body->drag = drag;
}

void GameManager::leftindictor() {
    if (eng::VehicleController* v = eng::VehicleController::ActivePlayer(GetEngine()))
        v->indicatorState = v->indicatorState == 2 ? 0 : 2;
}

void GameManager::rightindictor() {
    if (eng::VehicleController* v = eng::VehicleController::ActivePlayer(GetEngine()))
        v->indicatorState = v->indicatorState == 1 ? 0 : 1;
}

void GameManager::PlayHitSound() {
    // The first four clips are the hit sounds; a shorter list plays what it has.
    const int count = std::min<int>(4, static_cast<int>(hitsound.size()));
    if (!CarHitSound || count == 0) {
        eng::Log::Error("GameManager: no hit sound source or clips");
        return;
    }
    // Plain modulo rather than a distribution: its bytes are the same with every library.
    const int pick = static_cast<int>(hitRandom_() % static_cast<unsigned>(count));
    if (eng::SoundClip* clip = At(hitsound, pick)) CarHitSound->SetClip(*clip);
    CarHitSound->Play();
}

void GameManager::Engine_Start() {
    if (AdsController* ads = AdsController::Instance.Get()) {
        ads->HideAllBanners_Max();
        ads->ShowBannerAd_Max(0);
    }
}

eng::VehicleController* GameManager::SelectedVehicle() const {
    return Vehicle_Selected ? Vehicle_Selected->Get<eng::VehicleController>() : nullptr;
}

void GameManager::MusicOnFun() {
    GetEngine().Get<eng::Audio>().paused = true;
}

void GameManager::MusicOffFun() {
    GetEngine().Get<eng::Audio>().paused = false;
}

void GameManager::TavoAds() {}

}  // namespace game
