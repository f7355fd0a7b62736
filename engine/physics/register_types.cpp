// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/physics/register_types.h"
#include "engine/core/reflect/registry.h"
#include "engine/physics/physics.h"

namespace eng {

namespace {

// Edits to mass, useGravity, isKinematic and freezeRotation reach Bullet through ApplySettings at
// the next sync; drag and angularDrag are read afresh on each step.
void Describe([[maybe_unused]] TypeBuilder<Rigidbody>& r) {
    BUS_FIELD(r, mass);
    BUS_FIELD(r, drag);
    BUS_FIELD(r, angularDrag);
    BUS_FIELD(r, useGravity);
    BUS_FIELD(r, isKinematic);
    BUS_FIELD(r, freezeRotation);
    // Velocity is computed by a call rather than stored in a public member, so it is bound through
    // a getter, and no setter is given here.
    r.Property("velocity", FieldKind::Vec3, [](const Rigidbody& rb) { return rb.Velocity(); });
    BUS_METHOD(r, WakeUp);
    BUS_METHOD(r, Sleep);
}

void Describe([[maybe_unused]] TypeBuilder<BoxCollider>& r) {
    BUS_FIELD(r, center);
    BUS_FIELD(r, size);
    BUS_FIELD(r, isTrigger);
}

void Describe([[maybe_unused]] TypeBuilder<SphereCollider>& r) {
    BUS_FIELD(r, center);
    BUS_FIELD(r, radius);
    BUS_FIELD(r, isTrigger);
}

void Describe([[maybe_unused]] TypeBuilder<CapsuleCollider>& r) {
    BUS_FIELD(r, center);
    BUS_FIELD(r, radius);
    BUS_FIELD(r, height);
    BUS_FIELD(r, isTrigger);
}

// The two lists are parallel, so an entry added to one needs its partner at the same index in the
// other.
void Describe([[maybe_unused]] TypeBuilder<BoxMeshCollider>& r) {
    BUS_FIELD(r, centers);
    BUS_FIELD(r, sizes);
}

}  // namespace

void RegisterPhysicsTypes(Registry& registry) {
    BUS_TYPE(registry, Rigidbody);
    BUS_TYPE(registry, BoxCollider);
    BUS_TYPE(registry, SphereCollider);
    BUS_TYPE(registry, CapsuleCollider);
    BUS_TYPE(registry, BoxMeshCollider);
}

}  // namespace eng
