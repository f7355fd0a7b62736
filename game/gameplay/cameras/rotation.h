#pragma once
// Rotation: an orbit camera around a target (the bus shown in the garage). Dragging turns it;
// otherwise it turns slowly by itself at rotationSpeed. A short tap never counts as a drag:
// a release closer than 5 pixels to the press in either direction ends the drag at once,
// a longer one ends it a moment later so the last drag step still lands.
#include "engine/core/math.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class Rotation : public eng::PointerHandler {
  public:
    // Scene-editor fields, in declaration order.
    eng::Ref<eng::SceneObject> target;
    float distance = 40;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float rotationSpeed = 0;  // idle turning rate
    float x = 0;              // yaw
    float y = 0;              // pitch
    eng::Vec3 position;       // last applied pose
    eng::Quat rotation;
    static eng::PerEngine<bool> isDrag;
    static eng::PerEngine<bool> isMousePressed;
    float counter = 0;  // seconds since a long release
    eng::Vec2 mouseUpPosition;
    eng::Vec2 mouseDownPosition;
    float xMouseMoved = 0;
    float yMouseMoved = 0;
    static eng::PerEngine<eng::Ref<Rotation>> instance;

    // A release closer than this to the press, on either axis, is a tap.
    static constexpr float kTapPixels = 5.f;

    // Wraps once by a full turn when beyond ±360, then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void OnCreated() override;
    void OnDestroyed() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    // The UI event pass.
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;

    void ApplyPose();

  private:
    eng::Routine ReleaseCounter();
    bool MultiTouch() const;

    eng::RoutineHandle release_{};
    bool releasing_ = false;
};

}  // namespace game
