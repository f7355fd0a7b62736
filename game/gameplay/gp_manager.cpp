/*
 * Runs the level's outcome, pause and cargo panels: it pays the coin reward, unlocks the next
 * level and answers buttons by name. The level index is read from the preferences once, on the
 * first frame, and then drives the reward, the unlocking and the cargo shown on the bus. Each
 * outcome hides the three panels, shows one, then puts up banners and schedules an interstitial.
 * The cargo buttons start an animation, and a routine finishes the job after a short wait and
 * gives the bus back to the player. The bus, the level and the driving controls are reached
 * through GameManager.
 */
#include "game/gameplay/gp_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/text_label.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/audio_manager.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/horn_script.h"
#include "game/gameplay/timer.h"
#include "game/shell/saturating.h"
#include "platform/firebase/analytics.h"

namespace game {

eng::PerEngine<eng::Ref<GP_Manager>> GP_Manager::_Instance;

namespace {

constexpr int kMenuScene = 1;  // build position of the menu

void Switch(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (object) object->SwitchOn(on);
}

void SetText(const eng::Ref<eng::TextLabel>& label, int value) {
    if (label) label->text = std::to_string(value);
}

// The level in play's direct child of that name, through the gameplay manager.
void SwitchLevelChild(const char* name, bool on) {
    GameManager* gm = GameManager::_Instance.Get();
    // Without a manager the level is -1, which fails the range test below and ends in the logged
    // error.
    const int level = gm ? gm->Level_Number : -1;
    eng::SceneObject* root = gm && level >= 0 && level < static_cast<int>(gm->Levels.size())
                                 ? gm->Levels[level].Get()
                                 : nullptr;
    eng::SceneObject* child = root ? root->FindChild(name) : nullptr;
    if (!child) {
        eng::Log::Error(std::string("GP_Manager: the level in play has no child \"") + name + "\"");
        return;
    }
    child->SwitchOn(on);
}

// Null when there is no manager, no bus in play or no Bus_Controller on it, so callers test a
// single pointer.
Bus_Controller* BusInPlay() {
    GameManager* gm = GameManager::_Instance.Get();
    return gm && gm->Vehicle_Selected ? gm->Vehicle_Selected->Get<Bus_Controller>() : nullptr;
}

}  // namespace

void GP_Manager::OnFirstFrame() {
    if (!_Instance) _Instance = this;
    levelno_gp = eng::PrefsOf(GetEngine()).GetInt("level", 0);
    // Levels are stored from 0 but shown from 1, so a stored 4 reads as 5 on the label.
    templevel = SaturatingAdd(levelno_gp, 1);
    SetText(Level_Number, templevel);
    if (AudioManager* audio = AudioManager::instance.Get()) audio->Stop("GamePlay");
}

// ---- Outcomes ---------------------------------------------------------------------------

void GP_Manager::Complete() {
    // The level is over: the clock must not run on into "Time Over" behind this panel.
    Timer::TimeTicking = false;

    const int L = levelno_gp;
    int reward = 0;
    if (L >= 0 && L < static_cast<int>(Total_Points.size())) {
        reward = Total_Points[L];
    } else {
        // A missing entry costs only the coins: the reward stays 0, and the unlocking and the
        // panel still follow.
        eng::Log::Error("GP_Manager: no coin reward for level " + std::to_string(L));
    }
    SetText(points_text, reward);

    eng::Prefs& prefs = eng::PrefsOf(GetEngine());
    prefs.SetInt("Points", SaturatingAdd(prefs.GetInt("Points"), reward));
    prefs.Flush();
    // Read back after the sum, so the label shows the stored total rather than a separate
    // calculation.
    SetText(Total_Points_text, prefs.GetInt("Points"));

    // Completing the highest unlocked level of a mode (or a later one) unlocks one more;
    // the last level of each mode unlocks nothing.
    if (L >= 0 && L <= 3 && L + 1 >= prefs.GetInt("level1", 0)) {
        // With level1 at 3, finishing level 2 gives 2 + 1 >= 3 and raises it to 4, while replaying
        // level 1 gives 2 >= 3 and changes nothing.
        prefs.SetInt("level1", SaturatingAdd(prefs.GetInt("level1", 0), 1));
        prefs.Flush();
    } else if (L >= 5 && L <= 8 && L + 1 >= SaturatingAdd(prefs.GetInt("level2", 0), 5)) {
        // This mode starts at level 5, hence the offset. With level2 at 2, finishing level 6 gives
        // 7 >= 7 and raises it to 3; replaying level 5 gives 6 >= 7 and does not. Levels 4 and 9
        // match neither branch.
        prefs.SetInt("level2", SaturatingAdd(prefs.GetInt("level2", 0), 1));
        prefs.Flush();
    }

    if (GameManager* gm = GameManager::_Instance.Get(); gm && gm->Vehicle_Selected)
        gm->Vehicle_Selected->SwitchOn(false);
    if (MUSICSCRPT) MUSICSCRPT->MusicPause();
    ShowCompletePanel();
}

void GP_Manager::Faild() {
    ShowFailedPanel();
}

void GP_Manager::Paused() {
    ShowPausePanel();
}

void GP_Manager::ShowCompletePanel() {
    HideOutcomePanels();
    Switch(Complete_Panel, true);
    AdsShow();
}

void GP_Manager::ShowFailedPanel() {
    HideOutcomePanels();
    Switch(Failed_Panel, true);
    AdsShow();
    LogEvent("User Failds Level Btn");
}

void GP_Manager::ShowPausePanel() {
    HideOutcomePanels();
    Switch(Pause_Panel, true);
    // The driving controls go away with the pause; the Resume button brings them back.
    if (GameManager* gm = GameManager::_Instance.Get()) Switch(gm->Controls_Canvas, false);
    AdsShow();
    LogEvent("User Clicked Pause Btn");
}

void GP_Manager::AdsShow() {
    AdsController* ads = AdsController::Instance.Get();
    if (!ads) return;
    ads->HideAllBanners_Max();
    ads->ShowBannerAd_Max(0);
    ads->ShowBannerAd_Max(2);
    // The interstitial follows a second later, so the panel is seen first.
    CallLater("adsdelay", 1.0, [this] { adsdelay(); });
}

void GP_Manager::adsdelay() {
    // Cancels calls of this name that are still waiting. If two panels open half a second apart,
    // the first call to fire drops the second, and one interstitial is shown.
    CancelCalls("adsdelay");
    if (AdsController* ads = AdsController::Instance.Get()) ads->ShowInterstitialAd_Loading_All(0);
}

// ---- Buttons ----------------------------------------------------------------------------

void GP_Manager::GP_Buttons_Fun(const std::string& BTN) {
    eng::Engine& engine = GetEngine();
    if (BTN == "Home") {
        engine.SetTimeScale(1);
        engine.LoadScene(kMenuScene);  // takes effect after this frame
        if (GameManager* gm = GameManager::_Instance.Get()) {
            // The scene change waits for the end of the frame, so the manager and the bus still
            // exist here.
            if (eng::VehicleController* v = gm->SelectedVehicle()) v->KillEngine();
        }
        LogEvent("User Clicked Home Btn");
    } else if (BTN == "Restart") {
        engine.SetTimeScale(1);
        // A negative index means the scene has no build position, so it is reloaded by name
        // instead.
        if (const int index = engine.ActiveSceneIndex(); index >= 0)
            engine.LoadScene(index);
        else
            engine.LoadScene(engine.ActiveSceneName());
        LogEvent("User Clicked Restart Gamee Btn");
    } else if (BTN == "Resume") {
        engine.SetTimeScale(1);
        Switch(Pause_Panel, false);
        if (GameManager* gm = GameManager::_Instance.Get()) Switch(gm->Controls_Canvas, true);
        if (AdsController* ads = AdsController::Instance.Get()) {
            ads->HideAllBanners_Max();
            ads->ShowBannerAd_Max(0);
        }
        LogEvent("User Clicked Resume Btn");
    } else if (BTN == "Next") {
        engine.SetTimeScale(1);
        engine.LoadScene(kMenuScene);
        eng::Prefs& prefs = eng::PrefsOf(engine);
        prefs.SetInt("Next_Level", 1);
        prefs.Flush();
    }
}

void GP_Manager::control_change_GP() {
    // 3 -> wheel (2), 2 -> tilt (1), 1 -> touch buttons (0), then round again.
    static constexpr int kNextStep[] = {0, 3, 1, 2};
    const int s = Controler_GP;
    // Any other value changes nothing, so entry 0 of the table is only a filler that lets the
    // value serve as the index.
    if (s < 1 || s > 3) return;
    // Applies the scheme for the current value, then moves on, so Controler_GP holds what the next
    // press will apply. Starting from 3, the presses set 2, 1, 0 and then 2 again.
    GetEngine().Get<eng::VehicleSettings>().steeringScheme = s - 1;
    Controler_GP = kNextStep[s];
}

// ---- Cargo panels -----------------------------------------------------------------------

void GP_Manager::LoadCanvas_Off() {
    Switch(loadDelayAnimation, true);
    // LoadDelay and LoadCanvas_NO leave the animator disabled, so switching the object on would
    // not be enough for a second run.
    SetAnimatorEnabled(loadDelayAnimation, true);
    StartRoutine(LoadDelay());
}

// Declines the cargo: it closes the same panel and camera as LoadDelay, but leaves the bus's cargo
// and the level's pick-up and drop objects as they are.
void GP_Manager::LoadCanvas_NO() {
    SetAnimatorEnabled(loadDelayAnimation, false);
    Switch(Load_Supply_Panel, false);
    Switch(loadDelayAnimation, false);
    if (Bus_Controller* bus = BusInPlay()) Switch(bus->BusCamera_Two, false);
    ResumeDriving();
}

void GP_Manager::LoadDrop() {
    Switch(Load_Drop_Animation, true);
    SetAnimatorEnabled(Load_Drop_Animation, true);
    StartRoutine(LoadDrop_Delay());
}

eng::Routine GP_Manager::LoadDelay() {
    co_await eng::WaitSeconds(0.2);
    // Looked up after the wait, so no bus pointer is carried across the suspension.
    Bus_Controller* bus = BusInPlay();
    // Bus_LevelData holds one cargo object per level. A level without an entry shows no cargo, but
    // the steps below still run.
    if (bus && levelno_gp >= 0 && levelno_gp < static_cast<int>(bus->Bus_LevelData.size()))
        Switch(bus->Bus_LevelData[levelno_gp], true);
    SetAnimatorEnabled(loadDelayAnimation, false);
    Switch(Load_Supply_Panel, false);
    Switch(loadDelayAnimation, false);
    if (bus) Switch(bus->BusCamera_Two, false);
    ResumeDriving();
    // Moves the level from its pick-up stage to its drop stage: the pick-up objects go and the
    // drop point appears.
    SwitchLevelChild("Level_Pick_Data", false);
    SwitchLevelChild("LoadDrop", true);
}

// The counterpart of LoadDelay: it takes this level's cargo off the bus and closes the drop panel
// and its camera, BusCamera_Three.
eng::Routine GP_Manager::LoadDrop_Delay() {
    co_await eng::WaitSeconds(0.2);
    Bus_Controller* bus = BusInPlay();
    if (bus && levelno_gp >= 0 && levelno_gp < static_cast<int>(bus->Bus_LevelData.size()))
        Switch(bus->Bus_LevelData[levelno_gp], false);
    SetAnimatorEnabled(Load_Drop_Animation, false);
    Switch(LoadDrop_Panel, false);
    Switch(Load_Drop_Animation, false);
    if (bus) Switch(bus->BusCamera_Three, false);
    ResumeDriving();
    // Already off after a pick-up through LoadDelay; repeating it also covers a drop reached
    // without one.
    SwitchLevelChild("Level_Pick_Data", false);
    SwitchLevelChild("Level_Drop_Data", true);
}

// ---- Helpers ----------------------------------------------------------------------------

void GP_Manager::HideOutcomePanels() {
    Switch(Complete_Panel, false);
    Switch(Failed_Panel, false);
    Switch(Pause_Panel, false);
}

void GP_Manager::LogEvent(const char* name) {
    GetEngine().Get<plat::FirebaseAnalytics>().LogEvent(name);
}

void GP_Manager::ResumeDriving() {
    GameManager* gm = GameManager::_Instance.Get();
    if (!gm) return;
    Switch(gm->Controls_Canvas, true);
    Switch(gm->Follow_Camera, true);
    // Brings the drag down to kReleaseDrag, 0.01; at the hold value of 20 the bus would stay put
    // even with its controls back.
    gm->DragDown();
}

void GP_Manager::SetAnimatorEnabled(const eng::Ref<eng::SceneObject>& holder, bool on) {
    if (!holder) return;
    if (auto* animator = holder->Get<eng::Animator>()) animator->SetEnabled(on);
}

}  // namespace game
