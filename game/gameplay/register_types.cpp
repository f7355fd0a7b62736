// The component types of this module, with their scene-editor fields and bound operations.
#include "game/gameplay/register_types.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/objects/singleton.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_service.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/audio_manager.h"
#include "game/gameplay/bus_camera_two.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/bus_fall_guard.h"
#include "game/gameplay/bus_stop_steps.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/health_controler.h"
#include "game/gameplay/horn_script.h"
#include "game/gameplay/level_position.h"
#include "game/gameplay/scend_cutscene_off.h"
#include "game/gameplay/sound.h"
#include "game/gameplay/timer.h"
#include "game/shell/player_pref.h"
#include "platform/firebase/analytics.h"

namespace game {

namespace {

// Each component type has its own Describe overload, told apart only by the type inside
// TypeBuilder, so a member has to be listed under the class it belongs to. These are free
// functions, so private helpers such as Horn_Script::PlayOnly stay out of the lists.
void Describe([[maybe_unused]] eng::TypeBuilder<Sound>& r) {
    BUS_FIELD(r, name);
    BUS_FIELD(r, clip);
    BUS_FIELD(r, volume);
    BUS_FIELD(r, pitch);
    BUS_FIELD(r, loop);
    BUS_FIELD(r, source);
}

void Describe([[maybe_unused]] eng::TypeBuilder<AudioManager>& r) {
    BUS_FIELD(r, mixerGroup);
    BUS_FIELD(r, sounds);
    BUS_METHOD(r, Play);
    BUS_METHOD(r, Stop);
}

// Only the two operations are listed, so this description offers the scene calls to bind but no
// values to edit.
void Describe([[maybe_unused]] eng::TypeBuilder<BusCamera_Two>& r) {
    BUS_METHOD(r, Loading_Supply);
    BUS_METHOD(r, Loading_Drop);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Bus_Controller>& r) {
    BUS_FIELD(r, BusCamera);
    // This is the field of Bus_Controller, not the component type of the same name that is
    // described just above.
    BUS_FIELD(r, BusCamera_Two);
    BUS_FIELD(r, BusCamera_Three);
    BUS_FIELD(r, BusDoor);
    BUS_FIELD(r, Bus_Roof);
    BUS_FIELD(r, Bus_LevelData);
    BUS_METHOD(r, voice);
    BUS_METHOD(r, BusDoor_Open);
    BUS_METHOD(r, Delay_Disable_Imegs);
}

void Describe([[maybe_unused]] eng::TypeBuilder<GameManager>& r) {
    // LevelPosition and Scend_Cutscene_Off also read this field through GameManager::_Instance, so
    // a change to its type or meaning reaches them as well as the scene.
    BUS_FIELD(r, Vehicle_Selected);
    BUS_FIELD(r, Follow_Camera);
    // Shared between components: Timer switches it off when the time is up, and Cutscene1 switches
    // it on when control returns to the player.
    BUS_FIELD(r, Controls_Canvas);
    BUS_FIELD(r, Kill_BTN);
    BUS_FIELD(r, RewardPanel);
    BUS_FIELD(r, Levels);
    BUS_FIELD(r, Buses);
    BUS_FIELD(r, Passengers);
    BUS_FIELD(r, Paths);
    BUS_FIELD(r, Starting_point);
    BUS_FIELD(r, Bus_Number);
    BUS_FIELD(r, Level_Number);
    BUS_FIELD(r, Skip);
    BUS_FIELD(r, Playables);
    BUS_FIELD(r, ActivePlayable);
    BUS_FIELD(r, CarHitSound);
    BUS_FIELD(r, hitsound);
    BUS_FIELD(r, WeatherSky);
    // The order of this list matters, because Cutscene1 switches off entry 0 and leaves the others
    // as they are.
    BUS_FIELD(r, Cutscene_2);
    BUS_FIELD(r, TurnLeftImage);
    BUS_FIELD(r, TurnRightImage);
    BUS_FIELD(r, DangrousRoadsImage);
    BUS_FIELD(r, SlopUpImage);
    BUS_FIELD(r, SlopDownImag);
    BUS_FIELD(r, SoonwewillImage);
    BUS_FIELD(r, CashParticles);
    BUS_FIELD(r, VehiclesCashParticles);

    BUS_METHOD(r, CutScen_OFF);
    BUS_METHOD(r, SkipDelay);
    BUS_METHOD(r, SkipRewardShow);
    BUS_METHOD(r, SkipAds);
    // Written out by hand because the cast names the exact signature, the one without arguments
    // that returns nothing. BUS_METHOD takes just a name and has no place to choose between
    // overloads.
    r.Method("ActivePlayable_Stopped",
             static_cast<void (GameManager::*)()>(&GameManager::ActivePlayable_Stopped));
    BUS_METHOD(r, WeatherSystemControl);
    BUS_METHOD(r, User_select_Weather);
    BUS_METHOD(r, DaySky);
    BUS_METHOD(r, DayWeather);
    BUS_METHOD(r, NightWeather);
    BUS_METHOD(r, DeskWeather);
    BUS_METHOD(r, CloudWeather);
    BUS_METHOD(r, RainWeather);
    BUS_METHOD(r, FogWeather);
    BUS_METHOD(r, Weather_selection);
    BUS_METHOD(r, Weather_selection1);
    BUS_METHOD(r, Weather_selection2);
    BUS_METHOD(r, Weather_selection3);
    BUS_METHOD(r, Weather_selection4);
    BUS_METHOD(r, Weather_selection5);
    BUS_METHOD(r, Weather_selection6);
    BUS_METHOD(r, wetherads);
    BUS_METHOD(r, DragUp);
    BUS_METHOD(r, DragDown);
    BUS_METHOD(r, leftindictor);
    BUS_METHOD(r, rightindictor);
    BUS_METHOD(r, PlayHitSound);
    BUS_METHOD(r, Engine_Start);
    BUS_METHOD(r, MusicOnFun);
    BUS_METHOD(r, MusicOffFun);
    BUS_METHOD(r, TavoAds);
    BUS_METHOD(r, Passengers_MoveToBus);
    BUS_METHOD(r, Passengers_DropToBus);
    // LevelPosition's Boarding_End is bound to this operation, so a rename here must be matched in
    // the scene's binding.
    BUS_METHOD(r, Passanger_Sit);
}

void Describe([[maybe_unused]] eng::TypeBuilder<GP_Manager>& r) {
    BUS_FIELD(r, Complete_Panel);
    BUS_FIELD(r, Failed_Panel);
    BUS_FIELD(r, Pause_Panel);
    BUS_FIELD(r, Load_Supply_Panel);
    BUS_FIELD(r, LoadDrop_Panel);
    BUS_FIELD(r, loadDelayAnimation);
    BUS_FIELD(r, Load_Drop_Animation);
    BUS_FIELD(r, levelno_gp);
    BUS_FIELD(r, templevel);
    BUS_FIELD(r, Controler_GP);
    BUS_FIELD(r, Total_Points);
    BUS_FIELD(r, points_text);
    BUS_FIELD(r, Total_Points_text);
    BUS_FIELD(r, Level_Number);
    BUS_FIELD(r, MUSICSCRPT);

    // The two level endings arrive by different routes. Complete is bound to LevelPosition's
    // Level_End and so depends on this entry, while Timer calls Faild directly in C++ when the
    // time runs out.
    BUS_METHOD(r, Complete);
    BUS_METHOD(r, Faild);
    BUS_METHOD(r, Paused);
    BUS_METHOD(r, ShowCompletePanel);
    BUS_METHOD(r, ShowFailedPanel);
    BUS_METHOD(r, ShowPausePanel);
    BUS_METHOD(r, AdsShow);
    BUS_METHOD(r, adsdelay);
    BUS_METHOD(r, GP_Buttons_Fun);
    BUS_METHOD(r, control_change_GP);
    BUS_METHOD(r, LoadCanvas_Off);
    BUS_METHOD(r, LoadCanvas_NO);
    BUS_METHOD(r, LoadDrop);
}

// PlayerHealth is the value to tune, since the first frame copies it over TotalHealth. With 50,
// barrier hits of 20 leave 30 and then 10, and the bar shows 0.6 and then 0.2. As 10 is less than
// the damage, the second hit already sets the health to 0 and raises the wreck screen.
void Describe([[maybe_unused]] eng::TypeBuilder<HealthControler>& r) {
    BUS_FIELD(r, HealthBar);
    BUS_FIELD(r, TotalHealth);
    BUS_FIELD(r, PlayerHealth);
    BUS_FIELD(r, Canvas);
    BUS_FIELD(r, col);
    // Takes the damage as its argument, so a bound call may cost a different amount than
    // kBarrierDamage.
    BUS_METHOD(r, AdujestSlider);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Horn_Script>& r) {
    // The scene value picks where MusicPlay begins: 3 starts with track 0, 2 with track 1 and 1
    // with track 2. Any other value makes MusicPlay do nothing.
    BUS_FIELD(r, Random_Music);
    // The position in the list is the track number that M1, M2 and M3 play, so reordering the
    // entries changes the music order.
    BUS_FIELD(r, Ganeplay_Music);
    BUS_METHOD(r, MusicPlay);
    BUS_METHOD(r, MusicPause);
    BUS_METHOD(r, Music_Play);
    BUS_METHOD(r, M1);
    BUS_METHOD(r, M2);
    BUS_METHOD(r, M3);
}

void Describe([[maybe_unused]] eng::TypeBuilder<BusFallGuard>& r) {
    BUS_FIELD(r, fallDepth);
    BUS_FIELD(r, liftHeight);
}

// The progress flags dropping_ and ended_ are private and not listed, so each LevelPosition begins
// in the boarding phase whatever the scene holds.
void Describe([[maybe_unused]] eng::TypeBuilder<LevelPosition>& r) {
    BUS_FIELD(r, Boarding_End);
    BUS_FIELD(r, Level_End);
    BUS_METHOD(r, Pickposition);
    BUS_METHOD(r, Dropposition);
    BUS_METHOD(r, Passengers_Arrived);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Scend_Cutscene_Off>& r) {
    BUS_FIELD(r, Target);
    BUS_METHOD(r, Cutscene1);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Timer>& r) {
    // The static form is needed because all Timers share this one value. OnFirstFrame sets it to
    // true, so an edited false does not outlast the first frame.
    BUS_STATIC_FIELD(r, TimeTicking);
    BUS_FIELD(r, totalTimeSec);
    BUS_FIELD(r, TimeText);
    // Has to start as false: OnFrame takes true to mean that the ending has already run and would
    // never fail the level.
    BUS_FIELD(r, TimeOver);
}

}  // namespace

// Pairs with the Describe overloads above, one line for each. A new component of this module needs
// both its own overload and a line here.
void RegisterGameplayTypes(eng::Registry& registry) {
    BUS_TYPE(registry, Sound);
    BUS_TYPE(registry, AudioManager);
    BUS_TYPE(registry, BusCamera_Two);
    BUS_TYPE(registry, Bus_Controller);
    BUS_TYPE(registry, BusFallGuard);
    BUS_TYPE(registry, GameManager);
    BUS_TYPE(registry, GP_Manager);
    BUS_TYPE(registry, HealthControler);
    BUS_TYPE(registry, Horn_Script);
    BUS_TYPE(registry, LevelPosition);
    BUS_TYPE(registry, Scend_Cutscene_Off);
    BUS_TYPE(registry, Timer);
}

}  // namespace game
