#pragma once
// WalkerLook: a person's limbs swing while the object walks. It watches its object's world
// position: moving, the arm and leg pivots swing about their local x (left and right in
// opposite phase, each arm against its leg); standing, they settle back. Drawing only.
//
//   Scene data: "arms" and "legs" (pivots at shoulder and hip, left first), "swing" (degrees
//   each way), "stridesPerSecond".
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {

class WalkerLook : public Component {
  public:
    std::vector<Ref<SceneObject>> arms, legs;
    float swing = 30;
    float stridesPerSecond = 1.6f;

    float Swing() const { return amount_; }  // 0 standing .. 1 in full stride

    void OnFirstFrame() override;
    void OnLateFrame() override;

  private:
    Vec3 last_;
    float phase_ = 0, amount_ = 0;
};

}  // namespace eng
