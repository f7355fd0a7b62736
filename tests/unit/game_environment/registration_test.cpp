// Scene files name these fields; a typo or a wrong default would only show up as a refused
// scene or a prop that behaves differently from the editor's values.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/reflect/registry.h"
#include "tests/support/field_defaults.h"

namespace game {
namespace {

using test_support::FieldDefault;

// Turns each row of the table below into a test of its own, so one wrong field does not hide the
// others.
class EnvironmentFieldDefaults : public ::testing::TestWithParam<FieldDefault> {};

// Looks the field up by name in the registry, so it needs neither the component's header nor a
// scene.
TEST_P(EnvironmentFieldDefaults, AreRegisteredWithTheEditorDefault) {
    test_support::ExpectRegisteredDefault(GetParam());
}

// Shared by the two rows that expect mid grey, fogColor and ambientLightColor.
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Each row holds a type name, a field name and the expected default. The names are the keys scene
// files use, so odd spellings such as "waypomtnumber" and "reachDisance" have to match the
// registration letter for letter. A dot reaches into a nested struct, as in "Hands.leftHand". The
// literal's type counts too: 0.f stands for a float field and 0 for an integer one, while {} marks
// fields with no value to expect, such as references and lists. A changed default in a component
// needs its row changed here.
INSTANTIATE_TEST_SUITE_P(
    Fields, EnvironmentFieldDefaults,
    ::testing::Values(FieldDefault{"ScrptMngeWeather", "lightIntensity", 1.f},
                      FieldDefault{"ScrptMngeWeather", "lightColor", eng::Color{1, 1, 1, 1}},
                      FieldDefault{"ScrptMngeWeather", "enableFog", false},
                      FieldDefault{"ScrptMngeWeather", "fogColor", kGrey},
                      FieldDefault{"ScrptMngeWeather", "fogStartDistance", 0.f},
                      FieldDefault{"ScrptMngeWeather", "fogEndDistance", 1000.f},
                      FieldDefault{"ScrptMngeWeather", "ambientLightColor", kGrey},
                      FieldDefault{"ScrptMngeWeather", "ambientIntensity", 1.f},
                      FieldDefault{"ScrptMngeWeather", "Particles", {}},
                      FieldDefault{"NightObjctsManGE", "LightEmited", {}},
                      FieldDefault{"NightObjctsManGE", "BuildingsMaterilsEmission", {}},
                      FieldDefault{"SkyBox_Change", "SkyBox", std::string()},
                      FieldDefault{"Shadow", "offset", 0.f},
                      FieldDefault{"offset_side_road", "scrollSpeed", 0.5f},
                      FieldDefault{"Material_Movement", "Speed", 1.f},
                      FieldDefault{"LookAt", "target", {}},
                      FieldDefault{"RotateObject", "rotateSpeed", 2.f},
                      FieldDefault{"RotateCheckpoint", "rotateSpeed", 2.f},
                      FieldDefault{"RotateCheckpoint", "rotateZ", false},
                      FieldDefault{"Rotator", "Rotationspeed", 0.f},
                      FieldDefault{"WaypointParticles", "waypomtnumber", 0},
                      FieldDefault{"WaypointParticles", "CoinsSound", {}},
                      FieldDefault{"EditorPath", "rayColor", eng::Color{1, 1, 1, 1}},
                      FieldDefault{"EditorPath", "path_objs", {}},
                      FieldDefault{"MovePathScript", "currentWayPointID", 0},
                      FieldDefault{"MovePathScript", "reachDisance", 1.f},
                      FieldDefault{"MovePathScript", "rotationSpeed", 5.f},
                      FieldDefault{"MovePlayerHands", "shouldMoveHands", false},
                      FieldDefault{"MovePlayerHands", "Hands.leftHand", {}},
                      FieldDefault{"MovePlayerHands", "Hands.rightHand", {}},
                      FieldDefault{"MovePlayerHands", "myAnimator", {}},
                      FieldDefault{"VehicleStats", "staticCamPoses", {}},
                      FieldDefault{"VehicleStats", "StaticCam", {}}),
    test_support::FieldDefaultName);

// A type with nothing to set must still be found by name. The null check has to abort the test,
// since the next line dereferences the result.
TEST(EnvironmentTypes, TrafficDataIsRegisteredWithoutFields) {
    const eng::TypeInfo* type = eng::Registry::Global().Find("TrafficData");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->fields.empty());
}

}  // namespace
}  // namespace game
