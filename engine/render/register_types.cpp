// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/render/register_types.h"
#include <algorithm>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/materials.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/route_sign.h"
#include "engine/render/vehicle_look.h"
#include "engine/render/walker_look.h"

namespace eng {

namespace {

// floatNames and floatValues are matched by index, so scene data has to set both. Colours set
// through SetColor sit in private lists and have no field here.
void Describe([[maybe_unused]] TypeBuilder<MeshRenderer>& r) {
    BUS_FIELD(r, material);
    BUS_FIELD(r, textureOffset);
    BUS_FIELD(r, color);
    BUS_FIELD(r, shape);
    BUS_FIELD(r, floatNames);
    BUS_FIELD(r, floatValues);
}

// Play and Stop are bound as operations because the playing state is private and starting also
// resets the clock and raises the count.
void Describe([[maybe_unused]] TypeBuilder<ParticleEffect>& r) {
    BUS_FIELD(r, duration);
    BUS_FIELD(r, loop);
    BUS_FIELD(r, playOnAwake);
    BUS_METHOD(r, Play);
    BUS_METHOD(r, Stop);
    // Given only a getter: the state is read here but changed through Play and Stop, or by the
    // effect running out.
    r.Property("playing", FieldKind::Bool, [](const ParticleEffect& p) { return p.IsPlaying(); });
}

void Describe([[maybe_unused]] TypeBuilder<Light>& r) {
    BUS_FIELD(r, intensity);
    BUS_FIELD(r, color);
    BUS_FIELD(r, directional);
    BUS_FIELD(r, spotAngle);
    BUS_FIELD(r, range);
}

void Describe([[maybe_unused]] TypeBuilder<Camera>& r) {
    BUS_FIELD(r, fieldOfView);
    BUS_FIELD(r, nearClip);
    BUS_FIELD(r, farClip);
    BUS_FIELD(r, depth);
}

// The lists hold references to scene objects; VehicleLook resolves the lamps once on its first
// frame, but wheels, headLights and doors on each late frame. doorOpenOffsets pairs with doors by
// index, and a door without an offset stays put.
void Describe([[maybe_unused]] TypeBuilder<VehicleLook>& r) {
    BUS_FIELD(r, frontWheels);
    BUS_FIELD(r, rearWheels);
    BUS_FIELD(r, wheelRadius);
    BUS_FIELD(r, brakeLamps);
    BUS_FIELD(r, reverseLamps);
    BUS_FIELD(r, leftLamps);
    BUS_FIELD(r, rightLamps);
    BUS_FIELD(r, headLamps);
    BUS_FIELD(r, headLights);
    BUS_FIELD(r, headLightIntensity);
    BUS_FIELD(r, doors);
    BUS_FIELD(r, doorOpenOffsets);
    BUS_FIELD(r, door);
}

// The order of segments matters: entry d * 7 + s is segment s of digit d, so an unused segment
// needs an empty entry to keep the later ones in place.
void Describe([[maybe_unused]] TypeBuilder<RouteSign>& r) {
    BUS_FIELD(r, segments);
    BUS_FIELD(r, prefsKey);
    BUS_FIELD(r, offset);
}

void Describe([[maybe_unused]] TypeBuilder<WalkerLook>& r) {
    BUS_FIELD(r, arms);
    BUS_FIELD(r, legs);
    BUS_FIELD(r, swing);
    BUS_FIELD(r, stridesPerSecond);
}

}  // namespace

void RegisterRenderTypes(Registry& registry) {
    BUS_TYPE(registry, MeshRenderer);
    BUS_TYPE(registry, ParticleEffect);
    BUS_TYPE(registry, Light);
    BUS_TYPE(registry, Camera);
    BUS_TYPE(registry, VehicleLook);
    BUS_TYPE(registry, WalkerLook);
    BUS_TYPE(registry, RouteSign);
}

}  // namespace eng
