// The component types of this module, with their scene-editor fields and bound operations.
#include "game/gameplay/environment/register_types.h"
#include <cmath>
#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/paths/path_mover.h"
#include "engine/prefs/prefs_service.h"
#include "engine/render/light.h"
#include "engine/render/materials.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/environment/editor_path.h"
#include "game/gameplay/environment/look_at.h"
#include "game/gameplay/environment/material_movement.h"
#include "game/gameplay/environment/move_path_script.h"
#include "game/gameplay/environment/move_player_hands.h"
#include "game/gameplay/environment/night_objcts_man_ge.h"
#include "game/gameplay/environment/offset_side_road.h"
#include "game/gameplay/environment/rotate_checkpoint.h"
#include "game/gameplay/environment/rotate_object.h"
#include "game/gameplay/environment/rotator.h"
#include "game/gameplay/environment/scroll_texture.h"
#include "game/gameplay/environment/scrpt_mnge_weather.h"
#include "game/gameplay/environment/shadow.h"
#include "game/gameplay/environment/sky_box_change.h"
#include "game/gameplay/environment/spin.h"
#include "game/gameplay/environment/traffic_data.h"
#include "game/gameplay/environment/vehicle_stats.h"
#include "game/gameplay/environment/waypoint_particles.h"
#include "game/gameplay/game_manager.h"

namespace game {

namespace {

// A reference field of the nested hand goals, addressed as "Hands.<goal>".
eng::FieldInfo HandField(std::string name, eng::Ref<eng::SceneObject> InverseHands::*goal) {
    // Builds the descriptor by hand because the reference sits inside the nested Hands struct; the
    // member pointer selects which hand, so one function serves both.
    eng::FieldInfo f;
    f.name = std::move(name);
    f.kind = eng::FieldKind::Object;
    // The member pointer is captured by value, since the closure outlives this call. The cast
    // holds only for a MovePlayerHands component, so this descriptor must be added to that type
    // alone. The index is ignored because the field holds a single reference.
    f.getObject = [goal](const eng::Component* c, std::size_t) {
        return (static_cast<const MovePlayerHands*>(c)->Hands.*goal).Get();
    };
    // Stores whatever object it is given and reports success without checking it.
    f.setObject = [goal](eng::Component* c, std::size_t, eng::SceneObject* o) {
        static_cast<MovePlayerHands*>(c)->Hands.*goal = o;
        return true;
    };
    return f;
}

// The Describe overloads differ only in the builder's component type, which is what selects the
// right one.
void Describe(eng::TypeBuilder<MovePlayerHands>& r) {
    BUS_FIELD(r, shouldMoveHands);
    // Nothing ties the name to the member pointer: pairing "Hands.leftHand" with rightHand would
    // compile and cross the hands.
    r.AddField(HandField("Hands.leftHand", &InverseHands::leftHand));
    r.AddField(HandField("Hands.rightHand", &InverseHands::rightHand));
    // OnFirstFrame looks the animator up again, so a value set through this field is replaced
    // then.
    BUS_FIELD(r, myAnimator);
}

void Describe([[maybe_unused]] eng::TypeBuilder<EditorPath>& r) {
    BUS_FIELD(r, rayColor);
    // A list of references, unlike the single ones elsewhere; CollectWaypoints rebuilds it from
    // the hierarchy, so entries set by hand do not survive a collection.
    BUS_FIELD(r, path_objs);
}

void Describe([[maybe_unused]] eng::TypeBuilder<LookAt>& r) {
    BUS_FIELD(r, target);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Material_Movement>& r) {
    BUS_FIELD(r, Speed);
    // Replaced on the first frame by the object's own renderer, so Speed is the setting that
    // lasts.
    BUS_FIELD(r, renderer);
}

void Describe([[maybe_unused]] eng::TypeBuilder<MovePathScript>& r) {
    BUS_FIELD(r, PathFollow);
    BUS_FIELD(r, currentWayPointID);
    BUS_FIELD(r, speed);
    BUS_FIELD(r, reachDisance);
    BUS_FIELD(r, rotationSpeed);
}

void Describe([[maybe_unused]] eng::TypeBuilder<NightObjctsManGE>& r) {
    BUS_FIELD(r, LightEmited);
    // Holds material names rather than references; SetEmission skips empty entries.
    BUS_FIELD(r, BuildingsMaterilsEmission);
    // Setting either mode flag on an enabled component shows no effect until it is enabled again.
    BUS_FIELD(r, IsNightMode);
    BUS_FIELD(r, IsUnderWaterMode);
}

void Describe([[maybe_unused]] eng::TypeBuilder<offset_side_road>& r) {
    BUS_FIELD(r, scrollSpeed);
    // Looked up again on the first frame, as with the renderer of Material_Movement.
    BUS_FIELD(r, rend);
}

void Describe([[maybe_unused]] eng::TypeBuilder<RotateCheckpoint>& r) {
    BUS_FIELD(r, rotateSpeed);
    BUS_FIELD(r, rotateX);
    BUS_FIELD(r, rotateY);
    BUS_FIELD(r, rotateZ);
}

void Describe([[maybe_unused]] eng::TypeBuilder<RotateObject>& r) {
    // The value is degrees per frame: the default 2 gives 120 degrees per second at 60 frames per
    // second, but 60 at 30.
    BUS_FIELD(r, rotateSpeed);
    BUS_FIELD(r, rotateX);
    BUS_FIELD(r, rotateY);
    BUS_FIELD(r, rotateZ);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Rotator>& r) {
    // This one is in degrees per second, so values cannot be carried over from RotateObject
    // unchanged. The default 0 leaves the object still.
    BUS_FIELD(r, Rotationspeed);
}

void Describe([[maybe_unused]] eng::TypeBuilder<ScrptMngeWeather>& r) {
    BUS_FIELD(r, skyboxMaterial);
    BUS_FIELD(r, directionalLight);
    BUS_FIELD(r, lightIntensity);
    BUS_FIELD(r, lightColor);
    BUS_FIELD(r, enableFog);
    BUS_FIELD(r, fogColor);
    BUS_FIELD(r, fogStartDistance);
    BUS_FIELD(r, fogEndDistance);
    BUS_FIELD(r, ambientLightColor);
    BUS_FIELD(r, ambientIntensity);
    BUS_FIELD(r, Particles);
}

void Describe([[maybe_unused]] eng::TypeBuilder<Shadow>& r) {
    BUS_FIELD(r, target);
    BUS_FIELD(r, offset);
}

void Describe([[maybe_unused]] eng::TypeBuilder<SkyBox_Change>& r) {
    BUS_FIELD(r, SkyBox);
}

// Exposes no fields; the empty overload gives TrafficData a description like the other types
// registered below.
void Describe([[maybe_unused]] eng::TypeBuilder<TrafficData>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<VehicleStats>& r) {
    BUS_FIELD(r, staticCamPoses);
    BUS_FIELD(r, StaticCam);
}

void Describe([[maybe_unused]] eng::TypeBuilder<WaypointParticles>& r) {
    BUS_FIELD(r, mover);
    BUS_FIELD(r, particle);
    BUS_FIELD(r, CoinsSound);
    BUS_FIELD(r, waypomtnumber);
}

}  // namespace

// Every type listed here has a Describe overload above. A new component type needs both, with its
// header included, and a new editor field needs a line in its type's overload.
void RegisterEnvironmentTypes(eng::Registry& registry) {
    BUS_TYPE(registry, MovePlayerHands);
    BUS_TYPE(registry, EditorPath);
    BUS_TYPE(registry, LookAt);
    BUS_TYPE(registry, Material_Movement);
    BUS_TYPE(registry, MovePathScript);
    BUS_TYPE(registry, NightObjctsManGE);
    BUS_TYPE(registry, offset_side_road);
    BUS_TYPE(registry, RotateCheckpoint);
    BUS_TYPE(registry, RotateObject);
    BUS_TYPE(registry, Rotator);
    BUS_TYPE(registry, ScrptMngeWeather);
    BUS_TYPE(registry, Shadow);
    BUS_TYPE(registry, SkyBox_Change);
    BUS_TYPE(registry, TrafficData);
    BUS_TYPE(registry, VehicleStats);
    BUS_TYPE(registry, WaypointParticles);
}

}  // namespace game
