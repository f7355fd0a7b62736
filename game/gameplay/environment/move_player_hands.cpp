/*
 * Hooks itself into the animator's onIK callback on the first frame and unhooks when destroyed; in
 * between, each IK pass pins the wired hands while shouldMoveHands is set.
 */
#include "game/gameplay/environment/move_player_hands.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/anim/animator.h"
#include "engine/core/reflect/registry.h"

namespace game {

void MovePlayerHands::OnFirstFrame() {
    myAnimator = Get<eng::Animator>();
    if (eng::Animator* a = myAnimator.Get()) {
        // The callback holds a Ref and tests it instead of capturing a raw this, since the
        // animator keeps the function beyond this call.
        eng::Ref<MovePlayerHands> self = this;
        a->onIK = [self] {
            if (self) self->OnAnimatorIK();
        };
    }
}

void MovePlayerHands::OnDestroyed() {
    if (eng::Animator* a = myAnimator.Get()) a->onIK = nullptr;
}

void MovePlayerHands::OnAnimatorIK() {
    eng::Animator* animator = myAnimator.Get();
    if (!shouldMoveHands || !animator) return;
    const auto pin = [animator](eng::IKGoal goal, const eng::SceneObject* marker) {
        // Each hand is checked separately, so one can be pinned alone.
        if (!marker) return;  // an unwired hand keeps the animation's own pose
        animator->SetIKPositionWeight(goal, 1.f);
        animator->SetIKPosition(goal, marker->transform.Position());
        animator->SetIKRotation(goal, marker->transform.Rotation());
    };
    pin(eng::IKGoal::LeftHand, Hands.leftHand.Get());
    pin(eng::IKGoal::RightHand, Hands.rightHand.Get());
}

}  // namespace game
