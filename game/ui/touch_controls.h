#pragma once
// The on-screen driving controls of a phone, for the three steering schemes the bus has
// (touch buttons, tilt, on-screen wheel). They write the driver's input the vehicle reads
// (VehicleSettings::input), so several fingers work at once: gas held while steering.
//
//   TouchPedal       held control: "gas", "brake", "left", "right" or "horn"; pressed while
//                    a pointer is down on it
//   DrivingActions   the HUD buttons' one-press actions the keyboard's X and C also give:
//                    Hazard() turns the hazard lights on or off, OrbitCamera() swings the
//                    chase camera round
//   TouchWheel       a wheel turned by dragging round it (or across it near its hub); it
//                    springs back when let go. Its object's z rotation shows the angle.
//   TouchTilt        the device's roll (Device::tiltDegrees) as steering while the tilt
//                    scheme is in use; its object turns with the device
//   SteeringSchemeView  shows the controls of the scheme in use, hides the others, and names
//                    the scheme on the label it is given (the steering button's caption)
#include <string>

#include "engine/core/objects/ref.h"
#include "engine/ui/pointer_handler.h"

namespace eng {
class SceneObject;
class TextLabel;
}  // namespace eng

namespace game {

class TouchPedal : public eng::PointerHandler {
  public:
    std::string pedal = "gas";

    void OnPointerDown(const eng::PointerEvent&) override;
    void OnPointerUp(const eng::PointerEvent&) override;
    void OnDisabled() override;
    bool Held() const { return fingers_ > 0; }

  private:
    void Write(bool on);
    int fingers_ = 0;
};

class TouchWheel : public eng::PointerHandler {
  public:
    float maxAngle = 270;     // degrees either way at full lock
    float returnSpeed = 540;  // degrees per second back to centre once let go

    void OnPointerDown(const eng::PointerEvent&) override;
    void OnDrag(const eng::PointerEvent&) override;
    void OnPointerUp(const eng::PointerEvent&) override;
    void OnFrame() override;
    void OnDisabled() override;

    float Angle() const { return angle_; }              // degrees, counter-clockwise positive
    float Steer() const { return -angle_ / maxAngle; }  // -1 left .. 1 right
    bool Held() const { return held_; }

  private:
    void Turn(eng::Vec2 from, eng::Vec2 to);
    void Show();
    float angle_ = 0;
    bool held_ = false, writing_ = false;
    eng::Vec2 last_;
};

class TouchTilt : public eng::Component {
  public:
    float maxDegrees = 30;  // roll that steers fully

    void OnFrame() override;

  private:
    float written_ = 0;
};

class DrivingActions : public eng::Component {
  public:
    static constexpr float kOrbitStep = 240;  // pixels of drag on the camera's drag area

    void Hazard();
    void OrbitCamera();
};

class SteeringSchemeView : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> buttons, tilt, wheel;
    eng::Ref<eng::TextLabel> schemeLabel;

    void OnFrame() override;
};

}  // namespace game
