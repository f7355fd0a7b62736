#include "game/gameplay/game_manager.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_service.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/bus_controller.h"
#include "game/shell/player_pref.h"

namespace game {

eng::Ref<GameManager> GameManager::_Instance;

namespace {

constexpr int kIntroLevels = 5;  // levels 0-4 open with an intro timeline
constexpr int kWeatherCount = 6;
constexpr std::uint64_t kHitSoundSalt = 0x4849545341ull;  // "HITSA"

// A minstd seed (1 .. 2^31-2) from the run's seed: splitmix64 of the salted seed.
std::uint_fast32_t HitSoundSeed(std::uint64_t runSeed) {
    std::uint64_t x = runSeed ^ kHitSoundSalt;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<std::uint_fast32_t>(x % (std::minstd_rand::modulus - 1) + 1);
}

void Switch(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

eng::Animator* AnimatorOf(eng::SceneObject& passenger) {
    if (auto* a = passenger.GetComponent<eng::Animator>()) return a;
    return passenger.GetComponentInChildren<eng::Animator>(true);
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
    engine.SetTimeScale(1);
    if (!_Instance) _Instance = this;
    engine.Get<eng::Screen>().sleepTimeout = eng::Screen::kNeverSleep;

    eng::Prefs& prefs = eng::PrefsOf(engine);
    Bus_Number = prefs.GetInt("Vehicle_no", 0);
    Level_Number = prefs.GetInt("level", 0);
    // A stored index the scene has no entry for would index past the lists; play the
    // first one instead and say so. The stored value itself is left alone.
    if (!At(Buses, Bus_Number)) {
        eng::Log::Error("GameManager: no bus " + std::to_string(Bus_Number) +
                        " in Buses; playing bus 0");
        Bus_Number = 0;
    }
    if (!At(Levels, Level_Number)) {
        eng::Log::Error("GameManager: no level " + std::to_string(Level_Number) +
                        " in Levels; playing level 0");
        Level_Number = 0;
    }

    for (auto& level : Levels) Switch(level, false);
    for (auto& bus : Buses) Switch(bus, false);

    Passengers.clear();
    eng::SceneObject* level = At(Levels, Level_Number);
    if (eng::SceneObject* group = level ? level->Child(5) : nullptr) {
        for (std::size_t i = 0; i < group->ChildCount(); ++i)
            Passengers.emplace_back(group->Child(i));
    } else {
        eng::Log::Error("GameManager: level " + std::to_string(Level_Number) +
                        " has no passenger group (child 5)");
    }
    eng::SceneObject* pathObject = At(Paths, Bus_Number);
    eng::PathContainer* path =
        pathObject ? pathObject->GetComponent<eng::PathContainer>() : nullptr;
    for (auto& passenger : Passengers) {
        if (auto* mover = passenger->GetComponent<eng::PathMover>()) mover->SetPath(path);
    }

    Vehicle_Selected = At(Buses, Bus_Number);
    if (Vehicle_Selected) {
        if (eng::SceneObject* start = At(Starting_point, Level_Number)) {
            Vehicle_Selected->transform.SetPosition(start->transform.Position());
            Vehicle_Selected->transform.SetRotation(start->transform.Rotation());
        }
        Vehicle_Selected->SetActive(true);
    }
    eng::ParticleEffect* cash = At(VehiclesCashParticles, Bus_Number);
    CashParticles = cash ? &cash->GetObject() : nullptr;
    if (Follow_Camera) {
        if (auto* camera = Follow_Camera->GetComponentInChildren<eng::FollowCamera>(true))
            camera->SetTarget(SelectedVehicle());
    }
    if (level) level->SetActive(true);

    ActivePlayable = At(Playables, Level_Number);
    if (Level_Number < kIntroLevels) {
        if (ActivePlayable) {
            ActivePlayable->AddStoppedListener(
                [self = eng::Ref<GameManager>(this)](eng::Timeline& timeline) {
                    if (self) self->ActivePlayable_Stopped(timeline);
                });
            ActivePlayable->GetObject().SetActive(true);  // plays when switched on
        }
    } else {
        Switch(Follow_Camera, true);
        if (Skip) Skip->GetObject().SetActive(false);
        Switch(Kill_BTN, true);
        Switch(Controls_Canvas, false);
        if (ActivePlayable) ActivePlayable->GetObject().SetActive(false);
    }

    WeatherSystemControl();
    User_select_Weather();

    if (AdsController* ads = AdsController::Instance.Get()) {
        ads->HideAllBanners_Max();
        ads->ShowBannerAd_Max(0);
    }
}

// ---- Intro ------------------------------------------------------------------------------

void GameManager::CutScen_OFF() {
    StartRoutine(CutSceneAds());
}

void GameManager::SkipDelay() {
    StartRoutine(CutSceneAds());
}

void GameManager::SkipRewardShow() {
    SkipAds();
}

void GameManager::SkipAds() {
    RewardedThen(&GameManager::CutScen_OFF);
}

void GameManager::ActivePlayable_Stopped(eng::Timeline& timeline) {
    timeline.GetObject().SetActive(false);
    Switch(Follow_Camera, true);
    if (eng::SceneObject* arrow = LevelChild("Pissanger Pick Arrow")) arrow->SetActive(true);
    Switch(Kill_BTN, true);
    Switch(Controls_Canvas, false);
    if (Skip) Skip->GetObject().SetActive(false);
    DragDown();
}

void GameManager::ActivePlayable_Stopped() {
    if (ActivePlayable) ActivePlayable_Stopped(*ActivePlayable);
}

eng::Routine GameManager::CutSceneAds() {
    co_await eng::WaitSeconds(0.3);
    // Switching the timeline off may raise its stopped notification; the handler leaves
    // the same state as the steps below.
    if (ActivePlayable) ActivePlayable->GetObject().SetActive(false);
    Switch(Follow_Camera, true);
    Switch(RewardPanel, false);
    if (eng::SceneObject* arrow = LevelChild("Pissanger Pick Arrow")) arrow->SetActive(true);
    Switch(Kill_BTN, true);
    Switch(Controls_Canvas, false);
    if (Skip) Skip->GetObject().SetActive(false);
    DragDown();
}

// ---- Weather ----------------------------------------------------------------------------

void GameManager::WeatherSystemControl() {
    for (auto& sky : WeatherSky) Switch(sky, false);
}

void GameManager::User_select_Weather() {
    const int w = PlayerPref::Get_weather_sysetm(eng::PrefsOf(GetEngine()));
    if (w >= 0 && w < kWeatherCount) SetSky(w, true);
}

void GameManager::DaySky(int valDay) {
    WeatherSystemControl();
    if (valDay < 0 || valDay >= kWeatherCount) {
        eng::Log::Error("GameManager: no weather " + std::to_string(valDay));
        return;
    }
    SetSky(valDay, true);
    PlayerPref::Set_weather_sysetm(eng::PrefsOf(GetEngine()), valDay);
}

void GameManager::DayWeather() {
    ShowOnlySky(0);
}
void GameManager::NightWeather() {
    ShowOnlySky(1);
}
void GameManager::DeskWeather() {
    ShowOnlySky(2);
}
void GameManager::CloudWeather() {
    ShowOnlySky(3);
}
void GameManager::RainWeather() {
    ShowOnlySky(4);
}
void GameManager::FogWeather() {
    ShowOnlySky(5);
}

void GameManager::Weather_selection() {
    for (int i = 0; i < kWeatherCount; ++i) SetSky(i, false);
}

void GameManager::Weather_selection1() {
    DayWeather();
}
void GameManager::Weather_selection2() {
    RewardedThen(&GameManager::NightWeather);
}
void GameManager::Weather_selection3() {
    RewardedThen(&GameManager::DeskWeather);
}
void GameManager::Weather_selection4() {
    RewardedThen(&GameManager::CloudWeather);
}
void GameManager::Weather_selection5() {
    RewardedThen(&GameManager::RainWeather);
}
void GameManager::Weather_selection6() {
    RewardedThen(&GameManager::FogWeather);
}
void GameManager::wetherads() {
    RewardedThen(&GameManager::User_select_Weather);
}

void GameManager::ShowOnlySky(int index) {
    for (int i = 0; i < kWeatherCount; ++i) SetSky(i, i == index);
}

void GameManager::SetSky(int index, bool on) {
    if (eng::SceneObject* sky = At(WeatherSky, index)) sky->SetActive(on);
}

// ---- Bus --------------------------------------------------------------------------------

void GameManager::DragUp() {
    SetDrag(1.f);
}

void GameManager::DragDown() {
    SetDrag(kReleaseDrag);
}

void GameManager::SetDrag(float drag) {
    eng::Rigidbody* body =
        Vehicle_Selected ? Vehicle_Selected->GetComponent<eng::Rigidbody>() : nullptr;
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
    return Vehicle_Selected ? Vehicle_Selected->GetComponent<eng::VehicleController>() : nullptr;
}

// ---- Sound ------------------------------------------------------------------------------

void GameManager::MusicOnFun() {
    GetEngine().Get<eng::Audio>().paused = true;
}

void GameManager::MusicOffFun() {
    GetEngine().Get<eng::Audio>().paused = false;
}

void GameManager::TavoAds() {}

// ---- Stops ------------------------------------------------------------------------------

eng::Routine GameManager::Passengers_MoveToBus() {
    co_await eng::WaitSeconds(5);
    const auto passengers = Passengers;
    for (const auto& passenger : passengers) {
        co_await eng::WaitSeconds(1.5);
        if (!passenger) continue;
        if (auto* mover = passenger->GetComponent<eng::PathMover>()) mover->StartMove();
        if (auto* animator = AnimatorOf(*passenger)) animator->SetBool("Walk", true);
    }
    co_await eng::WaitSeconds(5);
    DragDown();
}

eng::Routine GameManager::Passengers_DropToBus() {
    co_await eng::WaitSeconds(2);
    const auto passengers = Passengers;
    for (const auto& passenger : passengers) {
        auto* mover = passenger ? passenger->GetComponent<eng::PathMover>() : nullptr;
        if (mover) {
            mover->reverse = true;
            mover->moveToPath = false;
        }
        co_await eng::WaitSeconds(1);
        if (!passenger) continue;
        if (mover) mover->StartMove();
        if (auto* animator = AnimatorOf(*passenger)) {
            animator->SetBool("sit", false);
            animator->SetBool("Walk", true);
        }
    }
    DragDown();
}

void GameManager::Passanger_Sit() {
    StartRoutine(PassangerSit());
}

eng::Routine GameManager::PassangerSit() {
    co_await eng::WaitSeconds(0.13);
    DragDown();
    if (eng::VehicleController* v = SelectedVehicle()) v->engineRunning = true;
    if (Bus_Controller* bus =
            Vehicle_Selected ? Vehicle_Selected->GetComponent<Bus_Controller>() : nullptr)
        Switch(bus->BusCamera, false);
    Switch(Follow_Camera, true);
    Switch(Controls_Canvas, true);
}

// ---- Helpers ----------------------------------------------------------------------------

void GameManager::RewardedThen(void (GameManager::*reward)()) {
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

eng::SceneObject* GameManager::LevelChild(const char* name) const {
    eng::SceneObject* level = LevelInPlay();
    eng::SceneObject* child = level ? level->FindChild(name) : nullptr;
    if (!child)
        eng::Log::Error(std::string("GameManager: the level in play has no child \"") + name +
                        "\"");
    return child;
}

}  // namespace game
