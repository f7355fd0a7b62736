#pragma once
// MovePlayerHands: puts the driver figure's hands on the wheel. In the animator's
// inverse-kinematics pass both hands are pinned to the poses of two marker objects.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace eng {
class Animator;
}

namespace game {

// The two hand goals, as marker objects on the wheel.
struct InverseHands {
    eng::Ref<eng::SceneObject> leftHand;
    eng::Ref<eng::SceneObject> rightHand;
};

class MovePlayerHands : public eng::Component {
  public:
    bool shouldMoveHands = false;
    InverseHands Hands;
    eng::Ref<eng::Animator> myAnimator;  // found on the first frame

    void OnFirstFrame() override;
    void OnDestroyed() override;

    // The animator's IK pass.
    void OnAnimatorIK();
};

}  // namespace game
