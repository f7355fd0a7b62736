/*
 * Steps a state machine held in parallel lists. SetBool only stores a value; the rules are read in
 * Advance, where the first usable one calls Enter, and onIK then runs with the new state already
 * current. Play and OnEnabled go to Enter directly, past the rules.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

void Animator::SetBool(std::string_view name, bool v) {
    // There may be fewer values than parameters; the missing ones become false, so one index is
    // valid in both lists.
    values.resize(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i] == name) {
            values[i] = v;
            return;
        }
    }
    parameters.emplace_back(name);
    values.push_back(v);
}

bool Animator::GetBool(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i] == name) return i < values.size() && values[i];
    }
    return false;
}

bool Animator::HasState(std::string_view state) const {
    return states.empty() || std::find(states.begin(), states.end(), state) != states.end();
}

void Animator::Play(std::string_view state) {
    if (!HasState(state)) {
        Log::Warning("Animator on " + GetObject().Path() + ": no state \"" + std::string(state) +
                     "\"");
        return;
    }
    Enter(state);
}

void Animator::Enter(std::string_view state) {
    current_.assign(state);
    // Playing the current state again also comes here and restarts its clock.
    stateTime_ = 0;
}

void Animator::OnEditorValidate() {
    for (const std::string& to : transitionTo) {
        if (!HasState(to))
            Log::Warning("Animator on " + GetObject().Path() + ": transition to unknown state \"" +
                         to + "\"");
    }
}

void Animator::OnEnabled() {
    if (!defaultState.empty()) {
        Enter(defaultState);
    } else {
        Enter(states.empty() ? std::string_view() : std::string_view(states.front()));
    }
}

void Animator::Advance(float gameDt) {
    stateTime_ += std::max(gameDt, 0.f);
    const std::size_t rules = std::min(transitionWhen.size(), transitionTo.size());
    // Rule order is priority. If idle to walk and walk to run both match, a step from idle ends in
    // walk, and run follows on the next step. An unknown parameter reads as false, so it satisfies
    // a rule whose transitionIs is false.
    for (std::size_t i = 0; i < rules; ++i) {
        const bool want = i < transitionIs.size() ? static_cast<bool>(transitionIs[i]) : true;
        if (GetBool(transitionWhen[i]) != want || transitionTo[i] == current_) continue;
        if (i < transitionFrom.size() && !transitionFrom[i].empty() &&
            transitionFrom[i] != current_)
            continue;
        // Skips only this rule, so a later one can still match.
        if (!HasState(transitionTo[i])) continue;  // reported once, by OnEditorValidate
        Enter(transitionTo[i]);
        break;
    }
    if (onIK) {
        inIKPass_ = true;
        onIK();
        inIKPass_ = false;
    }
}

}  // namespace eng
