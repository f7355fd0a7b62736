// GameManager: level set-up (the level and bus in play, the passengers, the intro or the
// controls) and the helpers its feature files share. Features: game_manager_*.cpp.
#include "game/gameplay/game_manager.h"

#include <algorithm>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/prefs/prefs_service.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/game_manager_lists.h"

namespace game {

using game_manager::At;
using game_manager::Switch;

eng::PerEngine<eng::Ref<GameManager>> GameManager::_Instance;

namespace {

constexpr int kIntroLevels = 5;                           // levels 0-4 open with an intro timeline
constexpr std::uint64_t kHitSoundSalt = 0x4849545341ull;  // "HITSA"

// A minstd seed (1 .. 2^31-2) from the run's seed: splitmix64 of the salted seed.
std::uint_fast32_t HitSoundSeed(std::uint64_t runSeed) {
    // The salt separates the hit sounds from any other random stream started from the plain run
    // seed.
    std::uint64_t x = runSeed ^ kHitSoundSalt;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // With a modulus of 2147483647 the remainder runs from 0 to 2147483645. Adding 1 keeps the
    // seed clear of 0 and of the modulus itself, both of which the generator would fold to state
    // 1.
    return static_cast<std::uint_fast32_t>(x % (std::minstd_rand::modulus - 1) + 1);
}

}  // namespace

void GameManager::OnCreated() {
    hitRandom_.seed(HitSoundSeed(GetEngine().Seed()));
    vehiclescrptsetings = &GetEngine().Get<eng::VehicleSettings>();
    vehiclescrptsetings->inputType = GetEngine().Get<eng::Device>().mobile ? 1 : 0;
    GetEngine().Get<eng::Screen>().sleepTimeout = eng::Screen::kNeverSleep;
}

void GameManager::OnFirstFrame() {
    eng::Engine& engine = GetEngine();
    // The time scale belongs to the engine rather than the scene, so a value left by the previous
    // scene is reset before the level starts.
    engine.SetTimeScale(1);
    if (!_Instance) _Instance = this;
    engine.Get<eng::Screen>().sleepTimeout = eng::Screen::kNeverSleep;

    eng::Prefs& prefs = eng::PrefsOf(engine);
    Bus_Number = prefs.GetInt("Vehicle_no", 0);
    Level_Number = prefs.GetInt("level", 0);
    // A stored index the scene has no entry for would index past the lists; play the
    // first one instead and say so. The stored value itself is left alone.
    if (!At(Buses, Bus_Number)) {
        // An empty entry counts as missing too: with 3 buses, a stored 5 and a stored 1 whose slot
        // is empty both end as 0. Entry 0 may itself be empty, which is why the bus is tested
        // again below.
        eng::Log::Error("GameManager: no bus " + std::to_string(Bus_Number) +
                        " in Buses; playing bus 0");
        Bus_Number = 0;
    }
    if (!At(Levels, Level_Number)) {
        eng::Log::Error("GameManager: no level " + std::to_string(Level_Number) +
                        " in Levels; playing level 0");
        Level_Number = 0;
    }

    // Switches everything off first, so one level and one bus end up on whatever state the scene
    // was saved in.
    for (auto& level : Levels) Switch(level, false);
    for (auto& bus : Buses) Switch(bus, false);

    Passengers.clear();
    eng::SceneObject* level = At(Levels, Level_Number);
    // The passenger group is found by its position among the level's children, so reordering them
    // breaks this lookup.
    if (eng::SceneObject* group = level ? level->Child(5) : nullptr) {
        for (std::size_t i = 0; i < group->ChildCount(); ++i)
            Passengers.emplace_back(group->Child(i));
    } else {
        eng::Log::Error("GameManager: level " + std::to_string(Level_Number) +
                        " has no passenger group (child 5)");
    }
    // Paths is indexed by bus, not by level, because passengers board along the chosen bus's own
    // path. If the bus has none, the movers are handed null.
    eng::SceneObject* pathObject = At(Paths, Bus_Number);
    eng::PathContainer* path = pathObject ? pathObject->Get<eng::PathContainer>() : nullptr;
    for (auto& passenger : Passengers) {
        if (auto* mover = passenger->Get<eng::PathMover>()) mover->SetPath(path);
    }

    Vehicle_Selected = At(Buses, Bus_Number);
    if (Vehicle_Selected) {
        if (eng::SceneObject* start = At(Starting_point, Level_Number)) {
            // The bus is placed while still switched off, so whatever runs when it comes on
            // already sees the starting pose.
            Vehicle_Selected->transform.SetPosition(start->transform.Position());
            Vehicle_Selected->transform.SetRotation(start->transform.Rotation());
        }
        Vehicle_Selected->SwitchOn(true);
    }
    eng::ParticleEffect* cash = At(VehiclesCashParticles, Bus_Number);
    // Keeps the object rather than the effect, because WaypointParticles fetches both the effect
    // and its sound source from it.
    CashParticles = cash ? &cash->GetObject() : nullptr;
    if (Follow_Camera) {
        if (auto* camera = Follow_Camera->FindBelow<eng::FollowCamera>(true))
            camera->SetTarget(SelectedVehicle());
    }
    // The level comes on only after its passengers have their path and CashParticles is set, so
    // components enabled with it can find both.
    if (level) level->SwitchOn(true);

    ActivePlayable = At(Playables, Level_Number);
    if (Level_Number < kIntroLevels) {
        if (ActivePlayable) {
            // The listener is added before the timeline is switched on, since switching on starts
            // it. It holds a weak handle, so a timeline that outlives the manager calls nothing.
            ActivePlayable->AddStoppedListener(
                [self = eng::Ref<GameManager>(this)](eng::Timeline& timeline) {
                    if (self) self->ActivePlayable_Stopped(timeline);
                });
            ActivePlayable->GetObject().SwitchOn(true);  // plays when switched on
        }
    } else {
        Switch(Follow_Camera, true);
        if (Skip) Skip->GetObject().SwitchOn(false);
        Switch(Kill_BTN, true);
        Switch(Controls_Canvas, false);
        if (ActivePlayable) ActivePlayable->GetObject().SwitchOn(false);
    }

    // Clears all the skies, then adds the stored one; a stored value outside 0 to 5 leaves them
    // all off.
    WeatherSystemControl();
    User_select_Weather();

    if (AdsController* ads = AdsController::Instance.Get()) {
        ads->HideAllBanners_Max();
        ads->ShowBannerAd_Max(0);
    }
}

// ---- Helpers ----------------------------------------------------------------------------

void GameManager::RewardedThen(void (GameManager::*reward)()) {
    // The reward is a member function run from the ad's callback, not from here: SkipAds passes
    // CutScen_OFF, for example. Without an ads controller the call ends here and the reward does
    // not run.
    AdsController* ads = AdsController::Instance.Get();
    if (!ads) return;
    // The reward may come after a scene change; it then finds no manager and does nothing.
    ads->ShowRewardedAd_All(0, [self = eng::Ref<GameManager>(this), reward] {
        if (GameManager* gm = self.Get()) (gm->*reward)();
    });
}

eng::SceneObject* GameManager::LevelInPlay() const {
    return At(Levels, Level_Number);
}

// Logs a missing child itself, so callers need only test the result for null.
eng::SceneObject* GameManager::LevelChild(const char* name) const {
    eng::SceneObject* level = LevelInPlay();
    eng::SceneObject* child = level ? level->FindChild(name) : nullptr;
    if (!child)
        eng::Log::Error(std::string("GameManager: the level in play has no child \"") + name +
                        "\"");
    return child;
}

}  // namespace game
