// Scene files name these fields and operations; a typo or a wrong default would only show
// up as a refused scene or a camera that behaves differently from the editor's values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/core/reflect/registry.h"
#include "tests/support/field_defaults.h"

namespace game {
namespace {

using test_support::FieldDefault;

// One case per registered field, so a wrong default is reported under that field's own name and
// does not hide the others.
class CameraFieldDefaults : public ::testing::TestWithParam<FieldDefault> {};

TEST_P(CameraFieldDefaults, AreRegisteredWithTheEditorDefault) {
    test_support::ExpectRegisteredDefault(GetParam());
}

// The kind of literal matters: 1 is an int while 6.f is a float, so a new row should use the type
// the field is declared with. GoogleTest also needs a different name for each row.
INSTANTIATE_TEST_SUITE_P(
    Fields, CameraFieldDefaults,
    ::testing::Values(
        FieldDefault{"RotateCamWithTouch", "useOrbitInTPSCameraMode", true},
        FieldDefault{"RotateCamWithTouch", "lastDirection", 1},
        FieldDefault{"RotateCamWithTouch", "TPSDistance", 6.f},
        FieldDefault{"RotateCamWithTouch", "TPSHeight", 2.f},
        FieldDefault{"RotateCamWithTouch", "TPSRotationDamping", 5.f},
        FieldDefault{"RotateCamWithTouch", "TPSTiltMaximum", 15.f},
        FieldDefault{"RotateCamWithTouch", "TPSPitchAngle", 7.f},
        FieldDefault{"RotateCamWithTouch", "TPSOffsetY", 0.5f},
        FieldDefault{"RotateCamWithTouch", "TPSOffset", eng::Vec3{0, 0, 0.25f}},
        FieldDefault{"RotateCamWithTouch", "minOrbitY", -20.f},
        FieldDefault{"RotateCamWithTouch", "maxOrbitY", 80.f},
        FieldDefault{"RotateCamWithTouch", "orbitXSpeed", 50.f},
        FieldDefault{"RotateCamWithTouch", "orbitYSpeed", 50.f},
        FieldDefault{"RotateCamWithTouch", "orbitSmooth", 10.f},
        FieldDefault{"RotateCamWithTouch", "orbitReset", false},
        FieldDefault{"RotateCamWithTouch", "orbitRotation", eng::Vec3{}},
        FieldDefault{"Rotation", "distance", 40.f}, FieldDefault{"Rotation", "xSpeed", 250.f},
        FieldDefault{"Rotation", "ySpeed", 120.f}, FieldDefault{"Rotation", "yMinLimit", -20.f},
        FieldDefault{"Rotation", "yMaxLimit", 80.f}, FieldDefault{"Rotation", "rotationSpeed", 0.f},
        FieldDefault{"CAmeraOrbit", "mouseSensitivity", 100.f}),
    test_support::FieldDefaultName);

// Rotations are written as Euler degrees in scene files; a value there must reach the rotation.
TEST(CameraRotationFields, TakeSceneValuesInEulerDegrees) {
    // Rotation-valued fields that scenes may set; a new one needs a row here to be covered.
    const struct {
        const char* type;
        const char* field;
    } kCases[] = {{"RotateCamWithTouch", "collisionRot"},
                  {"RotateCamWithTouch", "orbitRotation"},
                  {"RotateCamWithTouch", "currentRotation"},
                  {"RotateCamWithTouch", "wantedRotation"},
                  {"Rotation", "rotation"}};
    // Pitch and yaw are both non-zero and differ, so a dropped or swapped axis gives another
    // rotation.
    const eng::Vec3 degrees{10, 30, 0};
    for (const auto& c : kCases) {
        const eng::TypeInfo* type = eng::Registry::Global().Find(c.type);
        // Stops the test here, because the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        const eng::FieldInfo* field = type->FindField(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        // A free-standing component, attached to no object and freed at the end of each pass; only
        // its field is written and read back.
        const std::unique_ptr<eng::Component> fresh = type->create();
        ASSERT_TRUE(field->set(fresh.get(), 0, degrees)) << c.type << "." << c.field;
        // std::get throws if the field hands back anything but a Vec3, so the kind of value is
        // checked as well.
        const eng::Vec3 back = std::get<eng::Vec3>(field->get(fresh.get(), 0));
        // Compared as rotations and not number by number, because one rotation has several
        // spellings: 30 and 390 degrees about an axis are the same.
        EXPECT_LT(eng::Angle(eng::Quat::Euler(back), eng::Quat::Euler(degrees)), 1e-3f)
            << c.type << "." << c.field;
        // A single float cannot stand for three angles, so the setter has to refuse it and return
        // false.
        EXPECT_FALSE(field->set(fresh.get(), 0, 1.f)) << "not a rotation";
    }
}

TEST(CameraOperations, AreBindableByName) {
    // Only the lookup is tested; none of the methods is called. Renaming one in the registry
    // breaks every scene that binds it by the old name.
    for (const char* method :
         {"ChangeFollowCamCustom", "ResetOrbitFunNew", "ResetOnVehicleSectionfun"}) {
        EXPECT_NE(eng::Registry::Global().Find("RotateCamWithTouch")->FindMethod(method), nullptr)
            << method;
    }
    // This field is what ties a drag area to its camera, so a scene needs it to be findable by
    // name.
    EXPECT_NE(eng::Registry::Global().Find("CameraDrag")->FindField("cam"), nullptr);
}

}  // namespace
}  // namespace game
