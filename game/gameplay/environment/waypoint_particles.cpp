/*
 * Listens to the path mover on its own object and, at the paying waypoint, plays the coin effect
 * and adds the fare to the stored points. Enabling subscribes and disabling unsubscribes;
 * subscribed_ and listener_ remember the pair to undo. The effect and sound come from the game
 * manager, looked up on enabling and again at payment while the effect is still missing.
 */
#include "game/gameplay/environment/waypoint_particles.h"

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/paths/path_mover.h"
#include "engine/prefs/prefs_service.h"
#include "engine/render/particle_effect.h"
#include "game/gameplay/game_manager.h"
#include "game/shell/saturating.h"

namespace game {

void WaypointParticles::OnEnabled() {
    mover = Get<eng::PathMover>();
    FindCoinEffect();
    // Drops any earlier subscription first, so enabling twice in a row cannot leave two listeners
    // that each pay the fare.
    Unsubscribe();
    if (eng::PathMover* m = mover.Get()) {
        // The multi-listener form: the stop sequence listens to the same walker.
        // Weak handles: a walker's event may still run a listener copied before its removal.
        eng::Ref<WaypointParticles> self = this;
        eng::Ref<eng::PathMover> walker = m;
        listener_ = m->onWaypointReached.AddListener([self, walker] {
            if (self && walker) self->OnWaypointChanged(walker->CurrentIndex());
        });
        subscribed_ = m;
    } else {
        eng::Log::Error("WaypointParticles: no path mover on " + GetObject().Path());
    }
}

void WaypointParticles::OnDisabled() {
    Unsubscribe();
}

void WaypointParticles::Unsubscribe() {
    // Removes the listener from the mover it was added to, not from the public mover field, which
    // may have been reassigned since.
    if (eng::PathMover* m = subscribed_.Get()) m->onWaypointReached.RemoveListener(listener_);
    subscribed_ = nullptr;
    listener_ = 0;
}

void WaypointParticles::FindCoinEffect() {
    const GameManager* manager = GameManager::_Instance.Get();
    eng::SceneObject* cash = manager ? manager->CashParticles.Get() : nullptr;
    particle = cash ? cash->Get<eng::ParticleEffect>() : nullptr;
    CoinsSound = cash ? cash->Get<eng::SoundSource>() : nullptr;
}

void WaypointParticles::OnWaypointChanged(int index) {
    if (index != waypomtnumber) return;
    // A passenger switched on before the manager's start has no effect yet: look again.
    if (!particle) FindCoinEffect();
    if (!particle) {
        eng::Log::Warning("WaypointParticles: no coin effect (GameManager.CashParticles) for " +
                          GetObject().Path() + "; the fare is paid without it");
    }
    if (eng::ParticleEffect* p = particle.Get()) p->Play();
    if (eng::SoundSource* s = CoinsSound.Get()) s->Play();
    eng::Prefs& prefs = eng::PrefsOf(GetEngine());
    prefs.SetInt("Points", SaturatingAdd(prefs.GetInt("Points"), kFare));
    prefs.Flush();
}

}  // namespace game
