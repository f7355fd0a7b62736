#pragma once
// The per-frame spin shared by RotateObject and RotateCheckpoint: one axis only, the first
// set of X, Y, Z, at a fixed number of degrees per frame.
#include "engine/core/objects/transform.h"

namespace game {

inline void SpinOneAxis(eng::Transform& t, float degrees, bool aboutX, bool aboutY, bool aboutZ) {
    if (aboutX) {
        t.Rotate(eng::Vec3::Right(), degrees, eng::Space::Self);
    } else if (aboutY) {
        t.Rotate(eng::Vec3::Up(), degrees, eng::Space::Self);
    } else if (aboutZ) {
        t.Rotate(eng::Vec3::Forward(), degrees, eng::Space::Self);
    }
}

}  // namespace game
