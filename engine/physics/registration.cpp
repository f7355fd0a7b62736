// Scene-editor fields of the physics components.
#include "engine/core/registry.h"
#include "engine/physics/physics.h"

namespace eng {

// The names are strings kept apart from the member pointers, so renaming a C++ member leaves its
// registered name unchanged. Each call in the chain works on the result of the one before it. The
// velocity entry uses a getter because Velocity() picks its source at the time of the call.
BUS_REGISTER_COMPONENT(Rigidbody, "Rigidbody") {
    r.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Property("velocity", FieldKind::Vec3, [](const Rigidbody& rb) { return rb.Velocity(); })
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

BUS_REGISTER_COMPONENT(BoxCollider, "BoxCollider") {
    r.Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger);
}

BUS_REGISTER_COMPONENT(SphereCollider, "SphereCollider") {
    r.Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius)
        .Field("isTrigger", &SphereCollider::isTrigger);
}

BUS_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    r.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("isTrigger", &CapsuleCollider::isTrigger);
}

// No isTrigger is registered for this collider, unlike the box, sphere and capsule above.
BUS_REGISTER_COMPONENT(BoxMeshCollider, "BoxMeshCollider") {
    r.Field("centers", &BoxMeshCollider::centers).Field("sizes", &BoxMeshCollider::sizes);
}

}  // namespace eng
