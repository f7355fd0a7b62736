#pragma once
// GameManager: the gameplay scene's central object. On the first frame it switches on the
// chosen level and bus, puts the bus on the level's starting point, hands the level's
// passengers the bus's boarding path, plays the intro timeline (levels below 5) or hands
// the bus straight to the player, and switches on the stored weather sky. It is also the
// registry through which the other gameplay components reach the shared scene objects.
// One source file per feature: set-up (game_manager.cpp), intro, weather, bus, stops.
#include <random>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"

namespace eng {
class Button;
class ParticleEffect;
class SoundClip;
class SoundSource;
class Timeline;
class VehicleController;
class VehicleSettings;
}  // namespace eng

namespace game {

class GameManager : public eng::Component {
  public:
    // The scene's manager; taken on the first frame unless a live one holds it.
    static eng::PerEngine<eng::Ref<GameManager>> _Instance;

    // Physical drag that holds the bus at a stop, and the one that releases it.
    static constexpr float kHoldDrag = 20.f;
    static constexpr float kReleaseDrag = 0.01f;

    // Scene-editor fields, in declaration order.
    eng::Ref<eng::SceneObject> Vehicle_Selected;  // the bus in play: Buses[Bus_Number]
    eng::Ref<eng::SceneObject> Follow_Camera;     // the vehicle controller's follow-camera rig
    eng::Ref<eng::SceneObject> Controls_Canvas;   // on-screen driving controls
    eng::Ref<eng::SceneObject> Kill_BTN;          // shown when the player may take over
    eng::Ref<eng::SceneObject> RewardPanel;       // hidden when the intro is skipped
    std::vector<eng::Ref<eng::SceneObject>> Levels;
    std::vector<eng::Ref<eng::SceneObject>> Buses;
    std::vector<eng::Ref<eng::SceneObject>> Passengers;  // filled at start from level child 5
    std::vector<eng::Ref<eng::SceneObject>> Paths;       // boarding path per bus (PathContainer)
    std::vector<eng::Ref<eng::SceneObject>> Starting_point;
    int Bus_Number = 0;
    int Level_Number = 0;
    eng::Ref<eng::Button> Skip;
    std::vector<eng::Ref<eng::Timeline>> Playables;  // entries 0-4: intro cut-scenes
    eng::Ref<eng::Timeline> ActivePlayable;
    eng::Ref<eng::SoundSource> CarHitSound;
    std::vector<eng::Ref<eng::SoundClip>> hitsound;       // at least 4
    std::vector<eng::Ref<eng::SceneObject>> WeatherSky;   // 6, index = weather 0-5
    std::vector<eng::Ref<eng::Timeline>> Cutscene_2;      // entry 0: the mid-level cut-scene
    eng::VehicleSettings* vehiclescrptsetings = nullptr;  // the engine's shared settings
    eng::Ref<eng::SceneObject> TurnLeftImage;
    eng::Ref<eng::SceneObject> TurnRightImage;
    eng::Ref<eng::SceneObject> DangrousRoadsImage;
    eng::Ref<eng::SceneObject> SlopUpImage;
    eng::Ref<eng::SceneObject> SlopDownImag;
    eng::Ref<eng::SceneObject> SoonwewillImage;
    eng::Ref<eng::SceneObject> CashParticles;  // object of VehiclesCashParticles[Bus_Number]
    std::vector<eng::Ref<eng::ParticleEffect>> VehiclesCashParticles;

    void OnCreated() override;
    void OnFirstFrame() override;

    // Intro.
    void CutScen_OFF();
    void SkipDelay();
    void SkipRewardShow();
    void SkipAds();
    void ActivePlayable_Stopped(eng::Timeline& timeline);
    void ActivePlayable_Stopped();  // the bindable form: ActivePlayable stopped

    // Weather.
    void WeatherSystemControl();
    void User_select_Weather();
    void DaySky(int valDay);
    void DayWeather();
    void NightWeather();
    void DeskWeather();
    void CloudWeather();
    void RainWeather();
    void FogWeather();
    void Weather_selection();
    void Weather_selection1();
    void Weather_selection2();
    void Weather_selection3();
    void Weather_selection4();
    void Weather_selection5();
    void Weather_selection6();
    void wetherads();

    // Bus.
    void DragUp();
    void DragDown();
    void leftindictor();
    void rightindictor();
    void PlayHitSound();
    void Engine_Start();

    // Sound.
    void MusicOnFun();
    void MusicOffFun();
    void TavoAds();

    // Stops: passengers walk in, walk out, and boarding ends.
    eng::Routine Passengers_MoveToBus();
    eng::Routine Passengers_DropToBus();
    void Passanger_Sit();

    // The vehicle controller of Vehicle_Selected, when there is one.
    eng::VehicleController* SelectedVehicle() const;

  private:
    eng::Routine CutSceneAds();
    eng::Routine PassangerSit();
    void SetDrag(float drag);
    void ShowOnlySky(int index);
    void SetSky(int index, bool on);
    void RewardedThen(void (GameManager::*reward)());
    eng::SceneObject* LevelChild(const char* name) const;
    eng::SceneObject* LevelInPlay() const;

    // Drawn from the run's seed (salted), so a seed replays the same hit sounds.
    std::minstd_rand hitRandom_;
};

}  // namespace game
