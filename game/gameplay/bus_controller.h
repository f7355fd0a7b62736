#pragma once
// Bus_Controller: sits on every bus and runs what happens when the bus drives into a marked
// place of the level, chosen by the tag of the trigger entered: boarding at the pick-up
// stop, alighting at the drop-off stop, the mid-level cut-scene, the two cargo stops, the
// road warnings, the terminal announcement and knocked-over pedestrians. Stop, cut-scene
// and cargo triggers are switched off when entered, so each fires once per level.
#include <string_view>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"

namespace game {

class Bus_Controller : public eng::Component {
  public:
    // The bus in play; taken on the first frame unless a live one holds it.
    static eng::PerEngine<eng::Ref<Bus_Controller>> instance;

    // Force of the one-step push that knocks a pedestrian over, along the bus's heading.
    static constexpr float kPedestrianPush = 500.f;

    // Scene-editor fields, in declaration order.
    eng::Ref<eng::SceneObject> BusCamera;        // stop camera while passengers board or alight
    eng::Ref<eng::SceneObject> BusCamera_Two;    // cargo pick-up camera
    eng::Ref<eng::SceneObject> BusCamera_Three;  // cargo drop-off camera
    eng::Ref<eng::SceneObject> BusDoor;          // animator with "DoorOpen" and "DoorColsed"
    eng::Ref<eng::SceneObject> Bus_Roof;         // shown in mode-2 levels only
    std::vector<eng::Ref<eng::SceneObject>> Bus_LevelData;  // cargo on the bus, per level index

    void OnFirstFrame() override;
    void OnTriggerEntered(eng::SceneObject& other) override;
    void OnCollision(eng::SceneObject& other) override;

    // Routines.
    eng::Routine voice();                // boarding announcements, 39 s in all
    eng::Routine BusDoor_Open();         // the door opens 1.6 s after a stop begins
    eng::Routine Delay_Disable_Imegs();  // every warning image off 1.6 s after a warning

  private:
    // Stop sequences, by trigger tag.
    void PickPassanger(eng::SceneObject& trigger);
    void DropPassanger(eng::SceneObject& trigger);
    void Cutscen2(eng::SceneObject& trigger);
    void CargoPick(eng::SceneObject& trigger);
    void CargoDrop(eng::SceneObject& trigger);
    void Warning(const eng::Ref<eng::SceneObject>& image, const char* sound);
    void HitPedestrian(eng::SceneObject& pedestrian, const char* sound);
    eng::Routine RemovePedestrian(eng::Ref<eng::SceneObject> pedestrian);

    // Shared steps.
    // Starts a routine that must not end when the bus is switched off; it touches no
    // member of this controller.
    void OutliveTheBus(eng::Routine routine);
    void HoldBus();
    void SetDrag(float drag);
    void HideDriving();
    void SetDoor(std::string_view parameter, bool value);
};

}  // namespace game
