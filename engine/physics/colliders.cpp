/*
 * Turns each collider's fields into shape descriptions and ties its lifetime to the physics world,
 * which asks for those descriptions when it builds Bullet objects.
 */
#include "engine/physics/colliders.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/body_state.h"

namespace eng {

namespace detail {
ColliderState& StateOf(Collider& c) {
    return *c.state_;
}
}  // namespace detail

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
    // physics_ is null once unregistered, so leaving first and being destroyed later unregisters
    // once. Derived parts are already gone here, so Unregister must not call DescribeShapes.
    if (physics_) physics_->Unregister(*this);
}

void Collider::JoinSystems() {
    GetEngine().Get<Physics>().Register(*this);
}

void Collider::LeaveSystems() {
    if (physics_) physics_->Unregister(*this);
}

void BoxCollider::DescribeShapes(std::vector<ShapeDesc>& out) const {
    out.push_back({ShapeDesc::Kind::Box, center, size, 0, 0});
}

void SphereCollider::DescribeShapes(std::vector<ShapeDesc>& out) const {
    out.push_back({ShapeDesc::Kind::Sphere, center, {}, radius, 0});
}

void CapsuleCollider::DescribeShapes(std::vector<ShapeDesc>& out) const {
    out.push_back({ShapeDesc::Kind::Capsule, center, {}, radius, height});
}

void BoxMeshCollider::DescribeShapes(std::vector<ShapeDesc>& out) const {
    // The shorter list decides: 5 centers with 3 sizes give 3 boxes.
    const std::size_t n = std::min(centers.size(), sizes.size());
    for (std::size_t i = 0; i < n; ++i)
        out.push_back({ShapeDesc::Kind::Box, centers[i], sizes[i], 0, 0});
}

}  // namespace eng
