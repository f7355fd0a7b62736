#pragma once
// VehicleLook: what a vehicle shows of its VehicleController (found on its object or above):
// wheels that roll with its speed and front wheels that steer with its steering angle; brake,
// reverse and indicator lamps (the indicators blink once a second, all four for the hazard
// lights); headlamps and their lights on when the scene is dark; door leaves that slide open
// while the door's Animator is in its "Open" state. Drawing only: it moves child meshes and
// sets their colours, never a body or a collider.
//
//   Scene data: lists of objects "frontWheels", "rearWheels" (their local x is the axle),
//   "brakeLamps", "reverseLamps", "leftLamps", "rightLamps", "headLamps" (MeshRenderers, their
//   colour the lit colour), "headLights" (Lights), "doors" with "doorOpenOffsets" (local
//   offsets when fully open) and the "door" object whose Animator says open or closed.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {

class MeshRenderer;
class VehicleController;

class VehicleLook : public Component {
  public:
    static constexpr float kBlinkPeriod = 1.0f;  // seconds: half on, half off
    static constexpr float kDoorSeconds = 0.8f;  // to open or close fully

    std::vector<Ref<SceneObject>> frontWheels, rearWheels;
    float wheelRadius = 0.55f;
    std::vector<Ref<SceneObject>> brakeLamps, reverseLamps, leftLamps, rightLamps, headLamps;
    std::vector<Ref<SceneObject>> headLights;
    float headLightIntensity = 2.5f;
    std::vector<Ref<SceneObject>> doors;
    std::vector<Vec3> doorOpenOffsets;
    Ref<SceneObject> door;

    // What the lamps show now (tests and the renderer's headlight beams).
    bool BrakeLit() const { return brake_; }
    bool ReverseLit() const { return reverse_; }
    bool LeftLit() const { return left_; }
    bool RightLit() const { return right_; }
    bool HeadLit() const { return head_; }
    float DoorOpening() const { return door_; }  // 0 shut .. 1 open
    float WheelTurn() const { return spin_; }    // degrees rolled

    void OnFirstFrame() override;
    void OnLateFrame() override;

  private:
    struct Lamp {
        MeshRenderer* mesh;
        Color lit;
    };
    void Collect(const std::vector<Ref<SceneObject>>& from, std::vector<Lamp>& to);
    static void Show(std::vector<Lamp>& lamps, bool on);

    std::vector<Lamp> brakeL_, reverseL_, leftL_, rightL_, headL_;
    std::vector<Vec3> doorClosed_;
    float spin_ = 0, door_ = 0;
    bool brake_ = false, reverse_ = false, left_ = false, right_ = false, head_ = false;
};

}  // namespace eng
