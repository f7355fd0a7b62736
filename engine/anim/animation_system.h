#pragma once
// AnimationSystem: the service (engine.Get<AnimationSystem>()) that advances animators,
// animation players and timelines in the engine's animation phase, on game time, so a time
// scale of 0 freezes them. Components join it while they are enabled on an active object;
// nothing needs to call it directly.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/objects/component.h"

namespace eng {

// Base of the components the animation phase advances.
// Joining and leaving the system needs nothing from subclasses: their hooks are their own.
class AnimatedComponent : public Component {
  protected:
    void JoinSystems() override;
    void LeaveSystems() override;

    // One animation-phase step of `gameDt` seconds of game time.
    virtual void Advance(float gameDt) = 0;

  private:
    friend class AnimationSystem;
    bool listed_ = false;
};

class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(Engine&) {}
    void Animate(float gameDt, float realDt) override;
    std::size_t Count() const { return list_.size(); }

  private:
    friend class AnimatedComponent;
    void Add(AnimatedComponent& c);
    void Remove(AnimatedComponent& c);

    std::vector<AnimatedComponent*> list_;
    std::vector<AnimatedComponent*> pass_;  // snapshot, so a step may switch others on or off
};

}  // namespace eng
