#pragma once
// Animator: a small state machine of named states driven by boolean parameters, with a
// hand inverse-kinematics pass. Switching the component off switches the animator off.
//
//   Scene data: "states" (names), "defaultState" (empty: the first state), "parameters"
//   with their starting "values", and transition rules as parallel lists: rule i moves to
//   state transitionTo[i] when bool transitionWhen[i] equals transitionIs[i] (missing: true),
//   from state transitionFrom[i] only (missing or empty: from any state).
//   Code: SetBool/GetBool, Play(state), CurrentState(); onIK for the IK pass.
//
// Each enabled animator steps in the animation phase, on game time: the first rule that
// matches (and does not lead to the current state) moves it on, at most one per frame;
// then the IK pass calls onIK, where the hand goals are set. Goals and weights persist
// until changed. A bool set that was never declared is added as a new parameter. Play() of
// a state not in a non-empty `states` list is refused with a warning. Switching the
// animator on returns it to its default state; the parameters keep their values.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/math.h"

namespace eng {

enum class IKGoal { LeftHand = 0, RightHand = 1 };

class Animator : public AnimatedComponent {
  public:
    std::vector<std::string> states;
    std::string defaultState;
    std::vector<std::string> parameters;
    std::vector<bool> values;  // parallel to parameters
    std::vector<std::string> transitionWhen, transitionTo, transitionFrom;
    std::vector<bool> transitionIs;
    std::function<void()> onIK;  // called in the IK pass each frame while enabled

    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;  // false for an unknown name
    void Play(std::string_view state);
    const std::string& CurrentState() const { return current_; }
    float StateTime() const { return stateTime_; }  // game seconds in the current state

    // Hand IK. Weights are clamped to 0..1.
    void SetIKPositionWeight(IKGoal goal, float w) { Goal(goal).positionWeight = Clamp01(w); }
    void SetIKPosition(IKGoal goal, Vec3 p) { Goal(goal).position = p; }
    void SetIKRotationWeight(IKGoal goal, float w) { Goal(goal).rotationWeight = Clamp01(w); }
    void SetIKRotation(IKGoal goal, Quat q) { Goal(goal).rotation = q; }
    float GetIKPositionWeight(IKGoal goal) const { return Goal(goal).positionWeight; }
    Vec3 GetIKPosition(IKGoal goal) const { return Goal(goal).position; }
    float GetIKRotationWeight(IKGoal goal) const { return Goal(goal).rotationWeight; }
    Quat GetIKRotation(IKGoal goal) const { return Goal(goal).rotation; }
    bool InIKPass() const { return inIKPass_; }

    // Bindable forms (scene bindings pass one text argument).
    void PlayState(const std::string& state) { Play(state); }
    void SetTrue(const std::string& name) { SetBool(name, true); }
    void SetFalse(const std::string& name) { SetBool(name, false); }

    void OnEnabled() override;
    void OnEditorValidate() override;

  protected:
    void Advance(float gameDt) override;

  private:
    struct IKPose {
        float positionWeight = 0, rotationWeight = 0;
        Vec3 position;
        Quat rotation;
    };
    IKPose& Goal(IKGoal g) { return ik_[static_cast<std::size_t>(g) & 1u]; }
    const IKPose& Goal(IKGoal g) const { return ik_[static_cast<std::size_t>(g) & 1u]; }
    bool HasState(std::string_view state) const;
    void Enter(std::string_view state);

    std::string current_;
    float stateTime_ = 0;
    std::array<IKPose, 2> ik_{};
    bool inIKPass_ = false;
};

}  // namespace eng
