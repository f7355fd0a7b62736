/*
 * Switches weather, sky and night objects on and off and checks what they write to the scene's
 * shared render settings, the sun, the lamps and the building materials. These components act when
 * their object is switched on, so the fixtures build them switched off, set their fields, and
 * leave the switch to the test. Since the render settings and the sun are shared, several checks
 * are about one sky undoing what another left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/materials.h"
#include "engine/render/render_settings.h"
#include "game/gameplay/environment/night_objcts_man_ge.h"
#include "game/gameplay/environment/scrpt_mnge_weather.h"
#include "game/gameplay/environment/sky_box_change.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using eng::Color;

constexpr float kStep = 1.f / 60.f;

// A sun and two weather skies, switched off, each with its own rain effect.
class WeatherTest : public ::testing::Test {
  protected:
    // The sun comes first because MakeSky hands it to both skies. Fields left out here keep their
    // defaults, and the tests rely on some of them, such as the clear sky's light intensity of 1.
    void SetUp() override {
        sun = &engine.CreateObject("Sun").Add<eng::Light>();
        foggy = MakeSky("Fog", true);
        foggy->skyboxMaterial = "Sky_Fog";
        foggy->fogColor = {0.7f, 0.7f, 0.8f, 1};
        foggy->fogStartDistance = 5;
        foggy->fogEndDistance = 120;
        foggy->lightIntensity = 0.4f;
        clear = MakeSky("Day", false);
        clear->skyboxMaterial = "Sky_Day";
        clear->lightColor = {1, 0.9f, 0.8f, 1};
        clear->ambientLightColor = {0.6f, 0.6f, 0.6f, 1};
        clear->ambientIntensity = 1.2f;
        engine.Step(kStep);
    }
    // The object is switched off before the component is added, so nothing is applied while its
    // fields are still being filled in. The rain has its own switch off too, so finding it on
    // means the weather turned it on.
    ScrptMngeWeather* MakeSky(const char* name, bool fog) {
        eng::SceneObject& sky = engine.CreateObject(name);
        sky.SwitchOn(false);
        eng::SceneObject& rain = engine.CreateObject(std::string(name) + "Rain", &sky);
        rain.SwitchOn(false);
        auto& w = sky.Add<ScrptMngeWeather>();
        w.directionalLight = sun;
        w.enableFog = fog;
        w.Particles = &rain;
        return &w;
    }
    eng::RenderSettings& Scene() { return engine.Get<eng::RenderSettings>(); }

    test_support::PhoneEngine engine;
    eng::Light* sun = nullptr;
    ScrptMngeWeather* foggy = nullptr;
    ScrptMngeWeather* clear = nullptr;
};

TEST_F(WeatherTest, SwitchingASkyOnSetsSkySunAmbientFogAndEffect) {
    // No frame runs before the checks: the settings must be in place as soon as the switch
    // returns.
    foggy->GetObject().SwitchOn(true);
    EXPECT_EQ(Scene().skyMaterial, "Sky_Fog");
    EXPECT_FLOAT_EQ(sun->intensity, 0.4f);
    EXPECT_TRUE(Scene().fog);
    EXPECT_EQ(Scene().fogColor, (Color{0.7f, 0.7f, 0.8f, 1}));
    EXPECT_EQ(Scene().fogMode, eng::kFogLinear);
    EXPECT_FLOAT_EQ(Scene().fogStart, 5.f);
    EXPECT_FLOAT_EQ(Scene().fogEnd, 120.f);
    EXPECT_TRUE(foggy->Particles->IsOn());
}

TEST_F(WeatherTest, AFoglessSkyAfterAFoggyOneClearsTheFog) {
    foggy->GetObject().SwitchOn(true);
    engine.Step(kStep);
    // The old sky goes off before the new one comes on, so the new sky's values are the last ones
    // written.
    foggy->GetObject().SwitchOn(false);
    clear->GetObject().SwitchOn(true);
    engine.Step(kStep);
    EXPECT_FALSE(Scene().fog);
    EXPECT_EQ(Scene().skyMaterial, "Sky_Day");
    // Back from the foggy sky's 0.4 to the default 1, so intensity is written even by a sky that
    // never set it.
    EXPECT_FLOAT_EQ(sun->intensity, 1.f);
    EXPECT_EQ(sun->color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_EQ(Scene().ambientLight, (Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_FLOAT_EQ(Scene().ambientIntensity, 1.2f);
    EXPECT_FALSE(foggy->Particles->IsOn()) << "the old sky's rain stops";
    EXPECT_TRUE(clear->Particles->IsOn());
}

TEST_F(WeatherTest, UnwiredSunAndSkyAreReportedAndTheRestStillApplies) {
    eng::LogCapture log;
    clear->directionalLight = nullptr;
    clear->skyboxMaterial.clear();
    clear->Particles = nullptr;
    // A recognisable value, so the check below can tell that the sky was left alone and not
    // cleared.
    Scene().skyMaterial = "Before";
    clear->GetObject().SwitchOn(true);
    engine.Step(kStep);
    EXPECT_TRUE(log.Contains("Directional light is not assigned"));
    EXPECT_TRUE(log.Contains("Skybox material is not assigned"));
    EXPECT_EQ(Scene().skyMaterial, "Before");
    // The ambient value comes through, so a missing sun or sky must not end the method early.
    EXPECT_FLOAT_EQ(Scene().ambientIntensity, 1.2f);
}

TEST(SkyBoxChange, PutsItsSkyOnTheSceneAtStart) {
    test_support::PhoneEngine engine;
    // Set before the first frame, since the sky is applied when the component starts.
    engine.CreateObject("Sky").Add<SkyBox_Change>().SkyBox = "Sky_Night";
    engine.Step(kStep);
    EXPECT_EQ(engine.Get<eng::RenderSettings>().skyMaterial, "Sky_Night");
}

// The two mode flags are the input; lightsOn and emission are what lamps and buildings must show
// once switched on.
struct NightCase {
    const char* name;
    bool night, underWater;
    bool lightsOn;
    float emission;
};
class NightObjects : public ::testing::TestWithParam<NightCase> {
  protected:
    void SetUp() override {
        holder = &engine.CreateObject("NightObjects");
        holder->SwitchOn(false);
        for (int i = 0; i < 2; ++i) {
            lamps[i] = &engine.CreateObject("Lamp" + std::to_string(i));
            // One lamp starts on and one off, so in either mode at least one has to be changed for
            // both to match.
            lamps[i]->SwitchOn(i == 0);
        }
        manager = &holder->Add<NightObjctsManGE>();
        manager->LightEmited = {lamps[0], nullptr, lamps[1]};  // an unwired slot is skipped
        manager->BuildingsMaterilsEmission = {"Buildings_A", "", "Buildings_B"};
        // The modes are set while the holder is still off, because they are read when it is
        // switched on.
        manager->IsNightMode = GetParam().night;
        manager->IsUnderWaterMode = GetParam().underWater;
    }
    // The fallback of -1 is a value no case expects, so a material whose emission was never
    // written cannot pass for one set to 0.
    float Emission(const char* material) {
        return engine.Get<eng::Materials>().Get(material).GetFloat(NightObjctsManGE::kEmission, -1);
    }

    test_support::PhoneEngine engine;
    eng::SceneObject* holder = nullptr;
    eng::SceneObject* lamps[2] = {};
    NightObjctsManGE* manager = nullptr;
};

TEST_P(NightObjects, LightUpByModeWhenOnAndGoDarkWhenOff) {
    holder->SwitchOn(true);
    for (auto* lamp : lamps) EXPECT_EQ(lamp->IsOn(), GetParam().lightsOn);
    EXPECT_FLOAT_EQ(Emission("Buildings_A"), GetParam().emission);
    EXPECT_FLOAT_EQ(Emission("Buildings_B"), GetParam().emission);

    // Switching off must darken everything in every mode, whatever was lit before.
    holder->SwitchOn(false);
    for (auto* lamp : lamps) EXPECT_FALSE(lamp->IsOn());
    EXPECT_FLOAT_EQ(Emission("Buildings_A"), 0.f);
    EXPECT_FLOAT_EQ(Emission("Buildings_B"), 0.f);
}
// Night outranks water: with both flags the emission is 1, not 0.75. Water by day gives 0.75 but
// leaves the lamps off.
INSTANTIATE_TEST_SUITE_P(Modes, NightObjects,
                         ::testing::Values(NightCase{"Night", true, false, true, 1.f},
                                           NightCase{"NightUnderWater", true, true, true, 1.f},
                                           NightCase{"Day", false, false, false, 0.f},
                                           NightCase{"UnderWater", false, true, false, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
