#pragma once
// WaypointParticles: the fare a passenger pays. When its path mover reaches waypoint
// `waypomtnumber`, the chosen bus's coin effect and sound play and 10 coins are added to
// the stored "Points" at once (flushed, so the fare survives a crash).
#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class ParticleEffect;
class PathMover;
class SoundSource;
}  // namespace eng

namespace game {

class WaypointParticles : public eng::Component {
  public:
    static constexpr int kFare = 10;

    eng::Ref<eng::PathMover> mover;
    eng::Ref<eng::ParticleEffect> particle;
    eng::Ref<eng::SoundSource> CoinsSound;
    int waypomtnumber = 0;  // the waypoint index that pays

    void OnEnabled() override;
    void OnDisabled() override;

    // The mover's waypoint-changed notification.
    void OnWaypointChanged(int index);

  private:
    void FindCoinEffect();  // the chosen bus's coin effect and its sound
    void Unsubscribe();

    eng::Ref<eng::PathMover> subscribed_;
    eng::ListenerId listener_ = 0;
};

}  // namespace game
