/*
 * Keeps the list of enabled animated components and steps each running one once per animation
 * phase. Components enter and leave through JoinSystems and LeaveSystems, and listed_ makes both
 * calls harmless when repeated.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

void AnimatedComponent::JoinSystems() {
    GetEngine().Get<AnimationSystem>().Add(*this);
}

void AnimatedComponent::LeaveSystems() {
    if (auto* system = GetEngine().Find<AnimationSystem>()) system->Remove(*this);
}

void AnimationSystem::Add(AnimatedComponent& c) {
    if (c.listed_) return;
    c.listed_ = true;
    list_.push_back(&c);
}

void AnimationSystem::Remove(AnimatedComponent& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    std::erase(list_, &c);
    // Blanks the slot instead of erasing it, so Animate's index stays right and a component
    // removed mid-pass is not touched again.
    std::replace(pass_.begin(), pass_.end(), &c, static_cast<AnimatedComponent*>(nullptr));
}

void AnimationSystem::Animate(float gameDt, float /*realDt*/) {
    // A component that joins during the pass takes its first step in the next one.
    pass_.assign(list_.begin(), list_.end());
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        AnimatedComponent* c = pass_[i];
        if (!c || !c->listed_ || !c->IsRunning() || c->GetObject().IsDestroyPending()) continue;
        RunContained("Animate", c, [&] { c->Advance(gameDt); });
    }
    pass_.clear();
}

}  // namespace eng
