#pragma once
// FollowCamera: each late frame, eases its object to `distance` behind and `height` above the
// target vehicle (the active player vehicle when no target is set) and looks at it. It snaps
// into place on the first frame and after SetTarget.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {

class VehicleController;

class FollowCamera : public Component {
  public:
    Ref<VehicleController> target;
    float distance = 8;
    float height = 3;
    float lookHeight = 1.5f;  // look at this far above the vehicle's origin
    float followRate = 5;     // 1/s: how fast it closes on its place

    void SetTarget(VehicleController* vehicle);
    void OnLateFrame() override;

  private:
    bool snap_ = true;
};

}  // namespace eng
