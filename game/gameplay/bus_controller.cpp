/*
 * Turns the contacts of the bus into level events: the tag of the other object picks a handler,
 * which switches scene objects through the stops helpers and GameManager and leaves the timed
 * parts to routines. Boarding and alighting have two halves, the bus side here and the passengers'
 * walk, which is started on the manager. Passenger stops and the mid-level cut-scene cut the
 * engine and raise the drag, while cargo stops only raise the drag. Nothing here lowers the drag,
 * restarts the engine or brings the controls back, so whatever ends a stop has to do that.
 */
#include "game/gameplay/bus_controller.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_service.h"
#include "game/gameplay/bus_stop_steps.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_position.h"

namespace game {

eng::PerEngine<eng::Ref<Bus_Controller>> Bus_Controller::instance;

namespace {

constexpr float kDoorDelay = 1.6f;
constexpr float kWarningShown = 1.6f;
constexpr float kPedestrianGone = 2.5f;

// Null means either no level or no LevelPosition on it. Both cases are logged by the time this
// returns, so callers just skip the pose step.
LevelPosition* LevelPoses() {
    eng::SceneObject* level = stops::LevelInPlay();
    if (!level) return nullptr;
    auto* poses = level->Get<LevelPosition>();
    if (!poses) eng::Log::Error("[Stops] missing LevelPosition on " + level->Path());
    return poses;
}

}  // namespace

void Bus_Controller::OnFirstFrame() {
    if (!instance) instance = this;
    const int level = eng::PrefsOf(GetEngine()).GetInt("level");
    // Read once, on the first frame: levels 5 to 9 show the roof, 4 and 10 hide it. A bus without
    // a roof object is accepted without an error.
    if (Bus_Roof) Bus_Roof->SwitchOn(level >= 5 && level <= 9);
}

void Bus_Controller::OnTriggerEntered(eng::SceneObject& other) {
    // Tags are compared exactly, so the spellings below are keys that must agree with the scene's
    // tags; the sound names likewise have to agree with the sound table.
    const std::string& tag = other.tag;
    if (tag == "PickPassanger") PickPassanger(other);
    if (tag == "DropPassanger") DropPassanger(other);
    if (tag == "Cutscen2") Cutscen2(other);
    if (tag == "6Cutscene") CargoPick(other);
    if (tag == "LoadDrop") CargoDrop(other);
    // Without a manager the image passed on is null: the warning still plays its sound, and Switch
    // logs the missing image.
    GameManager* gm = GameManager::_Instance.Get();
    if (tag == "Left") Warning(gm ? gm->TurnLeftImage : nullptr, "Trun Left");
    if (tag == "Trun Right") Warning(gm ? gm->TurnRightImage : nullptr, "Trun Right");
    if (tag == "dangrousroads") Warning(gm ? gm->DangrousRoadsImage : nullptr, nullptr);
    if (tag == "slopdown") Warning(gm ? gm->SlopDownImag : nullptr, nullptr);
    if (tag == "slopup") Warning(gm ? gm->SlopUpImage : nullptr, nullptr);
    if (tag == "soonwe") Warning(gm ? gm->SoonwewillImage : nullptr, nullptr);
    if (tag == "BusTerminal") stops::PlaySound("Reached Terminal");
    if (tag == "Male") HitPedestrian(other, "People_Voice");
    if (tag == "Female") HitPedestrian(other, "Female_Voice");
}

void Bus_Controller::OnCollision(eng::SceneObject& other) {
    if (!other.HasTag("HitVoice")) return;
    if (GameManager* gm = GameManager::_Instance.Get()) gm->PlayHitSound();
}

void Bus_Controller::PickPassanger(eng::SceneObject& trigger) {
    // Off before anything else, so that driving over the same place again cannot start a second
    // boarding.
    trigger.SwitchOn(false);
    stops::SetLevelChild("Pissanger Pick Arrow", false);
    stops::SetLevelChild("Pissanger Drop Arrow 1", true);
    OutliveTheBus(voice());
    if (LevelPosition* poses = LevelPoses()) poses->Pickposition();
    HideDriving();
    stops::Switch(BusCamera, true, "Bus_Controller.BusCamera");
    HoldBus();
    // Started on the bus itself, unlike the announcements, so the door opens only if the bus stays
    // on for the delay.
    StartRoutine(BusDoor_Open());
    // The walk belongs to the manager, so it goes on whatever happens to this bus.
    if (GameManager* gm = GameManager::_Instance.Get())
        gm->StartRoutine(gm->Passengers_MoveToBus());
}

void Bus_Controller::DropPassanger(eng::SceneObject& trigger) {
    trigger.SwitchOn(false);
    stops::StopSound("GamePlay");
    stops::SetLevelChild("Pissanger Drop Arrow 1", false);
    stops::PlaySound("THANKS");
    // Child 0 is found by position, not by name, so the order of the level's children decides what
    // is hidden here.
    if (eng::SceneObject* content = stops::LevelChildAt(0)) content->SwitchOn(false);
    if (LevelPosition* poses = LevelPoses()) poses->Dropposition();
    HoldBus();
    HideDriving();
    stops::Switch(BusCamera, true, "Bus_Controller.BusCamera");
    // Cleared at once, while BusDoor_Open sets "DoorOpen" 1.6 s later. They are two separate
    // animator parameters, and setting one does not change the other.
    SetDoor("DoorColsed", false);
    StartRoutine(BusDoor_Open());
    if (GameManager* gm = GameManager::_Instance.Get())
        gm->StartRoutine(gm->Passengers_DropToBus());
}

void Bus_Controller::Cutscen2(eng::SceneObject& trigger) {
    GameManager* gm = GameManager::_Instance.Get();
    // The selected bus goes off first, but this call still runs to its end; only routines owned by
    // the bus are cut short.
    if (gm) stops::Switch(gm->Vehicle_Selected, false, "GameManager.Vehicle_Selected");
    trigger.SwitchOn(false);
    stops::StopSound("GamePlay");
    stops::SetLevelChild("Pissanger Drop Arrow 1", false);
    // The size is tested before the element, since indexing an empty vector is undefined.
    if (gm && !gm->Cutscene_2.empty() && gm->Cutscene_2[0]) {
        gm->Cutscene_2[0]->GetObject().SwitchOn(true);
    } else {
        eng::Log::Error("[Stops] missing GameManager.Cutscene_2[0]");
    }
    if (eng::SceneObject* content = stops::LevelChildAt(0)) content->SwitchOn(false);
    HoldBus();
    HideDriving();
}

void Bus_Controller::CargoPick(eng::SceneObject& trigger) {
    trigger.SwitchOn(false);
    // Only the drag is raised; engineRunning stays as it is, unlike in HoldBus.
    SetDrag(GameManager::kHoldDrag);
    if (GameManager* gm = GameManager::_Instance.Get()) {
        stops::Switch(gm->Controls_Canvas, false, "GameManager.Controls_Canvas");
        stops::Switch(gm->Follow_Camera, false, "GameManager.Follow_Camera");
    }
    stops::Switch(BusCamera_Two, true, "Bus_Controller.BusCamera_Two");
}

void Bus_Controller::CargoDrop(eng::SceneObject& trigger) {
    trigger.SwitchOn(false);
    SetDrag(GameManager::kHoldDrag);
    stops::Switch(BusCamera_Three, true, "Bus_Controller.BusCamera_Three");
    if (GameManager* gm = GameManager::_Instance.Get()) {
        stops::Switch(gm->Follow_Camera, false, "GameManager.Follow_Camera");
        stops::Switch(gm->Controls_Canvas, false, "GameManager.Controls_Canvas");
    }
}

void Bus_Controller::Warning(const eng::Ref<eng::SceneObject>& image, const char* sound) {
    // A null sound means a silent warning, as for the slopes and dangerous roads.
    if (sound) stops::PlaySound(sound);
    stops::Switch(image, true, "warning image of GameManager");
    OutliveTheBus(Delay_Disable_Imegs());
}

void Bus_Controller::HitPedestrian(eng::SceneObject& pedestrian, const char* sound) {
    // A pedestrian already knocked over is on its way out: a second contact adds no
    // second body, push, voice or removal.
    if (pedestrian.Get<eng::Rigidbody>()) return;
    // The path mover and the animator are stopped before the body is added, so that they do not go
    // on moving the pedestrian against the physics. Either may be absent.
    if (auto* mover = pedestrian.Get<eng::PathMover>()) {
        mover->Stop();
        mover->SetEnabled(false);
    }
    if (auto* animator = pedestrian.Get<eng::Animator>()) animator->SetEnabled(false);
    // This body doubles as the mark of a pedestrian already hit, so a pedestrian that carries a
    // Rigidbody from the start would be ignored by the check above.
    auto& body = pedestrian.Add<eng::Rigidbody>();
    body.AddForce(GetTransform().Forward() * kPedestrianPush, eng::ForceMode::Force);
    stops::PlaySound(sound);
    StartRoutine(RemovePedestrian(&pedestrian));
}

// The handle is taken by value so that it lives in the routine across the wait; it is tested
// afterwards because the pedestrian may be gone by then.
eng::Routine Bus_Controller::RemovePedestrian(eng::Ref<eng::SceneObject> pedestrian) {
    co_await eng::WaitSeconds(kPedestrianGone);
    if (pedestrian) pedestrian->SwitchOn(false);
}

eng::Routine Bus_Controller::BusDoor_Open() {
    co_await eng::WaitSeconds(kDoorDelay);
    SetDoor("DoorOpen", true);
}

eng::Routine Bus_Controller::Delay_Disable_Imegs() {
    co_await eng::WaitSeconds(kWarningShown);
    // Looked up after the wait, not before, because the manager may have gone in the meantime.
    GameManager* gm = GameManager::_Instance.Get();
    if (!gm) co_return;
    // Clears all six images, whichever warning started the routine. Timers are not restarted: with
    // warnings at 0 s and 1 s, the first timer clears both images at 1.6 s.
    for (auto* image : {&gm->TurnRightImage, &gm->TurnLeftImage, &gm->SlopUpImage,
                        &gm->SlopDownImag, &gm->DangrousRoadsImage, &gm->SoonwewillImage}) {
        if (*image) (*image)->SwitchOn(false);
    }
}

// The waits add up, so the four sounds start 2, 10, 35 and 39 s after boarding begins. A sound
// missing from the table does not shift the later ones.
eng::Routine Bus_Controller::voice() {
    co_await eng::WaitSeconds(2);
    stops::PlaySound("OpenDoor");
    co_await eng::WaitSeconds(8);
    stops::PlaySound("Pessanger Sit");
    co_await eng::WaitSeconds(25);
    stops::PlaySound("Enjoy");
    co_await eng::WaitSeconds(4);
    stops::PlaySound("Yes Sir");
}

void Bus_Controller::OutliveTheBus(eng::Routine routine) {
    // The mid-level cut-scene switches the bus off, which would end a routine it owns:
    // the announcements would fall silent and a warning image would stay up. The manager
    // stays on for the whole level.
    if (GameManager* gm = GameManager::_Instance.Get()) {
        // A routine made by a member function still holds this controller's address, so one passed
        // here must not use a member after a wait: the bus may be gone while the manager runs it
        // on.
        gm->StartRoutine(std::move(routine));
    } else {
        StartRoutine(std::move(routine));
    }
}

// Cuts the engine as well as raising the drag, so that the controller does not drive against it.
void Bus_Controller::HoldBus() {
    stops::SetEngineRunning(GetObject(), false);
    SetDrag(GameManager::kHoldDrag);
}

void Bus_Controller::SetDrag(float drag) {
    stops::SetDrag(GetObject(), drag);
}

void Bus_Controller::HideDriving() {
    GameManager* gm = GameManager::_Instance.Get();
    // Without a manager this step is skipped silently, whereas an unset camera or canvas is logged
    // by Switch.
    if (!gm) return;
    stops::Switch(gm->Follow_Camera, false, "GameManager.Follow_Camera");
    stops::Switch(gm->Controls_Canvas, false, "GameManager.Controls_Canvas");
}

void Bus_Controller::SetDoor(std::string_view parameter, bool value) {
    // An unset door object and a door without an animator end in the same error, and the stop
    // carries on.
    eng::Animator* door = BusDoor ? BusDoor->Get<eng::Animator>() : nullptr;
    if (door) {
        door->SetBool(parameter, value);
    } else {
        eng::Log::Error("[Stops] missing door animator on Bus_Controller.BusDoor");
    }
}

}  // namespace game
