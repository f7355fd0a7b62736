#pragma once
// HealthControler: wears the bus down on barrier hits and raises the wreck screen when the
// health runs out. A barrier is untagged for 0.5 s after a hit so one contact costs once.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"

namespace eng {
class Slider;
}

namespace game {

class HealthControler : public eng::Component {
  public:
    static constexpr float kBarrierDamage = 20.f;

    // Scene-editor fields, in declaration order.
    eng::Ref<eng::Slider> HealthBar;    // 0-1
    float TotalHealth = 100.f;          // copied from PlayerHealth on the first frame
    float PlayerHealth = 100.f;         // its scene value is the starting health
    eng::Ref<eng::SceneObject> Canvas;  // wreck screen
    eng::Ref<eng::SceneObject> col;     // the last barrier contact

    void OnFirstFrame() override;
    void OnCollision(eng::SceneObject& other) override;

    void AdujestSlider(float Damage);

  private:
    eng::Routine RestoreBarrierTag();
};

}  // namespace game
