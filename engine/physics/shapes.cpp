/*
 * Turns collider descriptions into Bullet shapes and gathers them in one compound. The first call
 * creates the compound and later calls on the same ShapeSet add to it. The compound only points at
 * its children; parts owns them and must keep them alive as long as it is used.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/body_state.h"

namespace eng::detail {

namespace {
// Degenerate sizes from scene data still make a valid (tiny) shape.
constexpr float kMinExtent = 0.001f;

float Extent(float v) {
    return std::max(std::fabs(v), kMinExtent);
}
}  // namespace

void AddShapes(ShapeSet& set, const std::vector<ShapeDesc>& descs, const btTransform& local,
               Vec3 scale) {
    if (!set.compound) {
        set.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(descs.size()));
        set.root = set.compound.get();
    }
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
    // Bullet's capsule stands along y, so its radius follows the larger of the x and z scales.
    const float radialScale = std::max(sx, sz);
    for (const ShapeDesc& d : descs) {
        std::unique_ptr<btCollisionShape> shape;
        switch (d.kind) {
            case ShapeDesc::Kind::Box:
                // Bullet takes half extents: a width of 2.5 at scale 1 becomes 1.25.
                shape = std::make_unique<btBoxShape>(btVector3(Extent(d.size.x * sx) / 2,
                                                               Extent(d.size.y * sy) / 2,
                                                               Extent(d.size.z * sz) / 2));
                break;
            case ShapeDesc::Kind::Sphere:
                shape =
                    std::make_unique<btSphereShape>(Extent(d.radius * std::max(radialScale, sy)));
                break;
            case ShapeDesc::Kind::Capsule: {
                const float r = Extent(d.radius * radialScale);
                // The height is end to end; a capsule shorter than its diameter is a sphere.
                const float cylinder = std::max(Extent(d.height * sy) - 2 * r, 0.f);
                // Bullet's height leaves out the round ends: height 2 with radius 0.5 gives a
                // cylinder of 1.
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
                break;
            }
        }
        btTransform child = local;
        // The centre is scaled before local rotates and moves it.
        child.setOrigin(local * btVector3(d.center.x * sx, d.center.y * sy, d.center.z * sz));
        set.compound->addChildShape(child, shape.get());
        set.parts.push_back(std::move(shape));
    }
}

}  // namespace eng::detail
