#include "game/gameplay/environment/shadow.h"

#include <cmath>

namespace game {

void Shadow::OnFirstFrame() {
    GetTransform().SetParent(nullptr, true);
}

void Shadow::OnFrame() {
    const eng::SceneObject* t = target.Get();
    if (!t) return;
    GetTransform().SetPosition(t->transform.Position() + eng::Vec3{0, offset, 0});
    // Keep only the heading part of the target's rotation; renormalised, since dropping x
    // and z shortens it (and a target turned fully upside down has no heading: identity).
    const eng::Quat q = t->transform.Rotation();
    const float len = std::sqrt(q.y * q.y + q.w * q.w);
    GetTransform().SetLocalRotation(len > 1e-6f ? eng::Quat{0, q.y / len, 0, q.w / len}
                                                : eng::Quat::Identity());
}

}  // namespace game
