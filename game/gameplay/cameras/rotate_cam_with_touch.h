#pragma once
// RotateCamWithTouch: a chase camera behind the player's vehicle that the player can swing
// around with a drag. The rig (this object) carries a pivot child that eases back to its
// rest pose and, below it, the lens. In the returning mode the orbit eases back to straight
// behind the vehicle after 2 s without change, or at once when asked.
#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace eng {
class Camera;
struct PointerEvent;
}  // namespace eng

namespace game {

class RotateCamWithTouch : public eng::Component {
  public:
    // Scene-editor fields, in declaration order.
    eng::Ref<eng::SceneObject> playerCar;  // the vehicle followed
    eng::Ref<eng::Camera> thisCam;         // the lens among this object's children
    eng::Ref<eng::SceneObject> pivot;      // inner pivot that settles at its rest pose
    bool useOrbitInTPSCameraMode = true;
    eng::Vec3 targetPosition;
    int lastDirection = 1;
    float TPSDistance = 6;
    float TPSHeight = 2;
    float TPSRotationDamping = 5;
    float TPSTiltMaximum = 15;
    float TPSTiltAngle = 0;
    float TPSYawAngle = 0;
    float TPSPitchAngle = 7;
    float TPSOffsetX = 0;
    float TPSOffsetY = 0.5f;
    eng::Vec3 TPSOffset{0, 0, 0.25f};
    eng::Vec3 collisionPos;
    eng::Quat collisionRot;
    eng::Quat orbitRotation;
    float orbitX = 0;
    float orbitY = 0;
    float minOrbitY = -20;
    float maxOrbitY = 80;
    float orbitXSpeed = 50;
    float orbitYSpeed = 50;
    float orbitSmooth = 10;
    bool orbitReset = false;
    float orbitResetTimer = 0;
    float oldOrbitX = 0;
    float oldOrbitY = 0;
    eng::Quat currentRotation;
    eng::Quat wantedRotation;
    bool stopDragging = false;
    bool resetOrbitExternally = false;
    bool startChangingOrbit = false;

    // Seconds without an orbit change before the returning mode swings back.
    static constexpr float kIdleSeconds = 2.f;

    void OnCreated() override;
    void OnLateFrame() override;

    // A player's drag (screen delta in pixels); ignored while stopDragging.
    void OnDrag(const eng::PointerEvent& pointerData);
    // A programmatic nudge of the orbit.
    void OnDrag(float x, float y);
    // 1: free orbit (drags on, no swing-back); 0: locked (drags off, swing back now).
    void ChangeFollowCamCustom(int count);
    void ResetOrbitFunNew();
    void ResetOnVehicleSectionfun() {}

    // The "Camera Direction" marker made when created (null before).
    eng::SceneObject* Marker() const { return marker_.Get(); }

  private:
    void ChaseStep(const eng::SceneObject& car, float dt);
    void OrbitStep(float dt);

    eng::Ref<eng::SceneObject> marker_;
};

}  // namespace game
