#include "game/gameplay/health_controler.h"

#include "engine/ui/slider.h"

namespace game {

void HealthControler::OnFirstFrame() {
    TotalHealth = PlayerHealth;
}

void HealthControler::OnCollision(eng::SceneObject& other) {
    if (!other.HasTag("Barrier")) return;
    col = &other;
    AdujestSlider(kBarrierDamage);
    // Untagged for a moment so one long contact costs health only once.
    other.tag = "Untagged";
    StartRoutine(RestoreBarrierTag());
}

void HealthControler::AdujestSlider(float Damage) {
    PlayerHealth -= Damage;
    if (HealthBar) HealthBar->value = TotalHealth > 0 ? PlayerHealth / TotalHealth : 0.f;
    // The bar keeps its value; only the health itself is reset to 0.
    if (PlayerHealth < Damage) {
        PlayerHealth = 0;
        if (Canvas) Canvas->SwitchOn(true);
    }
}

eng::Routine HealthControler::RestoreBarrierTag() {
    co_await eng::WaitSeconds(0.5);
    // Only the latest contact is restored, whichever hit started this wait.
    if (col) col->tag = "Barrier";
}

}  // namespace game
