#pragma once
// Colliders: the shapes of the physics world. A solid collider joins the nearest Rigidbody on
// its object or above it; without one it is static. A trigger (isTrigger) never blocks: it
// reports OnTriggerEntered / OnTriggerExited and follows its object wherever code moves it.
// Sizes are in the object's local units (scaled by its scale when the collider is switched on).
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class Collider;
class Physics;
namespace detail {
struct ColliderState;
ColliderState& StateOf(Collider& c);
}  // namespace detail

// One primitive of a collider, in the collider object's local frame.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size = Vec3::One();  // box
    float radius = 0.5f;      // sphere, capsule
    float height = 2;         // capsule, end to end along local y
};

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;
    virtual bool IsTrigger() const { return false; }
    // Static whatever Rigidbody is above it.
    virtual bool AlwaysStatic() const { return false; }
    virtual void DescribeShapes(std::vector<ShapeDesc>& out) const = 0;

  protected:
    void JoinSystems() override;
    void LeaveSystems() override;

  private:
    friend class Physics;
    friend detail::ColliderState& detail::StateOf(Collider&);
    std::unique_ptr<detail::ColliderState> state_;
    Physics* physics_ = nullptr;  // set while registered
};

class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size = {1, 1, 1};
    bool isTrigger = false;
    bool IsTrigger() const override { return isTrigger; }
    void DescribeShapes(std::vector<ShapeDesc>& out) const override;
};

class SphereCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;
    bool isTrigger = false;
    bool IsTrigger() const override { return isTrigger; }
    void DescribeShapes(std::vector<ShapeDesc>& out) const override;
};

class CapsuleCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;  // end to end, along local y
    bool isTrigger = false;
    bool IsTrigger() const override { return isTrigger; }
    void DescribeShapes(std::vector<ShapeDesc>& out) const override;
};

// A static mesh made of boxes (road pieces, kerbs, walls): centers[i] and sizes[i] describe
// box i; entries without a size are skipped.
class BoxMeshCollider : public Collider {
  public:
    std::vector<Vec3> centers, sizes;
    bool AlwaysStatic() const override { return true; }
    void DescribeShapes(std::vector<ShapeDesc>& out) const override;
};

}  // namespace eng
