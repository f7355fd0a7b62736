#pragma once
// Transform: an object's place in the hierarchy and in the world. Local position, rotation
// and scale are relative to the parent; the world-space accessors walk up the chain.
// Transforms know when they moved: every change of pose or parent stamps the transform and
// its subtree, so a system that follows poses (physics) asks MovedSince(mark) instead of
// recomputing every world pose each step (marks come from Engine::TakeTransformMark).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class SceneObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner_; }

    // Relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Touch();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    // World space.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    // Rotates by Euler degrees about the object's own axes (Self) or the world's.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vec3 worldPoint, Vec3 axis, float degrees);
    void Translate(Vec3 delta, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Keeps the world pose when keepWorld is set (as dragging in an editor does).
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* Child(std::size_t index) const;          // null when out of range
    Transform* FindChild(std::string_view name) const;  // direct children only
    // Path of names separated by '/', each step a direct child.
    Transform* Find(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void MoveToEnd();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform& Root();
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& Children() const { return children_; }

    // True when the world pose may have changed since `mark` was taken (its own pose, an
    // ancestor's, or its parent).
    bool MovedSince(std::uint64_t mark) const { return movedAt_ > mark; }

  private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneReader;
    void Detach();
    void Touch();  // stamps this subtree with the current epoch

    SceneObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    std::uint64_t movedAt_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace eng
