#pragma once
// RewardReadyCheck: keeps a rewarded button disabled, its children hidden, until AdMob's
// first rewarded ad can be shown. Polls every RecheckTime seconds of real time, so it goes
// on while the game's time scale is 0. Once enabled, the button stays so for this enable.
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"
#include "engine/ui/button.h"

namespace game {

class RewardReadyCheck : public eng::Component {
  public:
    eng::Ref<eng::Button> RewardedBtn;  // unset: the button on this object
    float RecheckTime = 2;
    std::vector<eng::Ref<eng::SceneObject>> heirarchy;  // the button, then its descendants

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    eng::Routine CheckIfRewardReady();

    // AdMob's rewarded slot 0 holds an ad that can be shown.
    static bool AdmobRewardedReady();

  private:
    eng::RoutineHandle check_;
};

}  // namespace game
