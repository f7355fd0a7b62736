#include "game/gameplay/environment/move_player_hands.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/anim/animator.h"
#include "engine/core/registry.h"

namespace game {

void MovePlayerHands::OnFirstFrame() {
    myAnimator = GetComponent<eng::Animator>();
    if (eng::Animator* a = myAnimator.Get()) {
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
        if (!marker) return;  // an unwired hand keeps the animation's own pose
        animator->SetIKPositionWeight(goal, 1.f);
        animator->SetIKPosition(goal, marker->transform.Position());
        animator->SetIKRotation(goal, marker->transform.Rotation());
    };
    pin(eng::IKGoal::LeftHand, Hands.leftHand.Get());
    pin(eng::IKGoal::RightHand, Hands.rightHand.Get());
}

namespace {

// A reference field of the nested hand goals, addressed as "Hands.<goal>".
eng::FieldInfo HandField(std::string name, eng::Ref<eng::SceneObject> InverseHands::*goal) {
    eng::FieldInfo f;
    f.name = std::move(name);
    f.kind = eng::FieldKind::Object;
    f.getObject = [goal](const eng::Component* c, std::size_t) {
        return (static_cast<const MovePlayerHands*>(c)->Hands.*goal).Get();
    };
    f.setObject = [goal](eng::Component* c, std::size_t, eng::SceneObject* o) {
        static_cast<MovePlayerHands*>(c)->Hands.*goal = o;
        return true;
    };
    return f;
}

// Registered by hand: the builder has no form for the fields of a nested struct.
[[maybe_unused]] const bool kRegistered = [] {
    using C = MovePlayerHands;
    eng::TypeInfo info;
    info.name = "MovePlayerHands";
    info.type = typeid(C);
    info.create = [] { return std::make_unique<C>(); };
    info.isInstance = [](const eng::Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
    eng::TypeInfo& stored = eng::Registry::Global().Add(std::move(info));
    eng::TypeBuilder<C> r(stored);
    r.Field("shouldMoveHands", &C::shouldMoveHands);
    stored.fields.push_back(HandField("Hands.leftHand", &InverseHands::leftHand));
    stored.fields.push_back(HandField("Hands.rightHand", &InverseHands::rightHand));
    r.Field("myAnimator", &C::myAnimator);
    return true;
}();

}  // namespace

}  // namespace game
