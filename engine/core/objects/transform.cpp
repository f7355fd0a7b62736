/*
 * Stores poses relative to the parent and works out world poses on demand by recursing up the
 * parent chain. World setters convert to local values and go through the local setters, so each of
 * them also stamps the subtree through Touch. Parent links and children_ lists mirror each other;
 * Detach and SetParent change both sides together and leave root bookkeeping to the owner.
 */
#include "engine/core/objects/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

namespace {
Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Unscale(Vec3 a, Vec3 b) {
    // An axis with zero scale can't be undone, so it yields 0 instead of infinity or NaN.
    auto div = [](float v, float s) { return s != 0 ? v / s : 0.f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    // Normalizing at each level keeps rounding errors from building up down a deep chain.
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? (parent_->Rotation().Inverse() * world).Normalized()
                             : world.Normalized());
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then position: at (10, 0, 0) with scale 2 and no rotation, local (1,
    // 0, 0) lands at (12, 0, 0).
    return Position() + Rotation() * Scale(LossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the steps of TransformPoint in reverse order.
    return Unscale(Rotation().Inverse() * (world - Position()), LossyScale());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat q = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // on the left to turn about the world's.
        SetLocalRotation((localRotation_ * q).Normalized());
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation((localRotation_ * q).Normalized());
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 axis, float degrees) {
    const Quat q = Quat::AngleAxis(degrees, axis);
    SetPosition(worldPoint + q * (Position() - worldPoint));
    SetRotation(q * Rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

Transform* Transform::Child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_.name == name) return c;
    }
    return nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // Without a slash, find gives npos and substr takes the whole rest. "A/B" looks up A, then
        // B below it; an empty path gives this transform itself.
        const std::string_view step = path.substr(0, slash);
        at = at->FindChild(step);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

std::size_t Transform::SiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    const auto& sib = parent_->children_;
    return static_cast<std::size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The clamp uses the size after the erase: moving A in [A, B, C] to index 3 clamps to 2 and
    // gives [B, C, A]. MoveToEnd relies on this.
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(std::min(index, sib.size())), this);
}

void Transform::MoveToEnd() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself, which lets SetParent refuse both self-parenting and
// cycles with one test.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::Touch() {
    const std::uint64_t now = owner_.GetEngine().transformEpoch_;
    if (movedAt_ == now) return;  // the whole subtree already carries this stamp
    movedAt_ = now;
    for (Transform* c : children_) c->Touch();
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read before Detach, while the old parent chain still exists. Scale
    // isn't carried over: localScale_ stays the same under the new parent.
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    const bool wasRoot = parent_ == nullptr;
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
    }
    // With keepWorld off no setter has run, yet the world pose may differ, so the stamp is needed
    // here.
    Touch();
    // Comes last because the owner reads the new parent to update the roots and the active state.
    owner_.OnParentChanged(wasRoot);
}

}  // namespace eng
