/*
 * Checks the render components and the per-engine services behind them: scene-wide settings,
 * shared materials with per-renderer overrides, particle timing, lights and registry data. Each
 * test gets a new fixture and so a new engine, which means that materials or settings written in
 * one test cannot reach another. Renderers find their material by name in the engine's Materials
 * service, and most material tests write on one side and read back through the other.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/materials.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

class RenderTest : public ::testing::Test {
  protected:
    // Renderers made here all name the same material, so two of them share one entry in Materials.
    // The tests use this to tell shared values from a renderer's own.
    MeshRenderer& Building(const char* name) {
        MeshRenderer& r = engine.CreateObject(name).Add<MeshRenderer>();
        r.material = "Buildings_Night";
        return r;
    }
    test_support::ServicedEngine engine;
};

TEST_F(RenderTest, RenderSettingsIsOneServicePerEngine) {
    RenderSettings& settings = engine.Get<RenderSettings>();
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.fogMode, kFogLinear);
    settings.skyMaterial = "Night";
    settings.fog = true;
    settings.fogEnd = 1000;
    EXPECT_EQ(engine.Get<RenderSettings>().skyMaterial, "Night");
    EXPECT_FLOAT_EQ(engine.Get<RenderSettings>().fogEnd, 1000);
    // A second engine living beside the first still has an empty sky material, so the settings
    // belong to an engine and not to the process.
    test_support::ServicedEngine other;
    EXPECT_TRUE(other.Get<RenderSettings>().skyMaterial.empty());
}

TEST_F(RenderTest, SharedMaterialPropertiesReachEveryRendererNamingIt) {
    MeshRenderer& a = Building("A");
    MeshRenderer& b = Building("B");
    EXPECT_FLOAT_EQ(a.GetFloat("_EmissionIntensity"), 0);
    // The value is written after both renderers exist, so a renderer that copied its material when
    // created would still read 0 here.
    engine.Get<Materials>().Get("Buildings_Night").SetFloat("_EmissionIntensity", 0.75f);
    EXPECT_FLOAT_EQ(a.GetFloat("_EmissionIntensity"), 0.75f);
    EXPECT_FLOAT_EQ(b.GetFloat("_EmissionIntensity"), 0.75f);
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
    // Looking up the same name again reuses the entry, so two renderers and one direct lookup
    // leave a count of 1.
    EXPECT_EQ(engine.Get<Materials>().Count(), 1u);
}

TEST_F(RenderTest, RendererOwnValuesCoverTheSharedOnes) {
    MeshRenderer& a = Building("A");
    MeshRenderer& b = Building("B");
    a.SharedMaterial()->SetFloat("_Glossiness", 0.2f);
    // The renderer's own value wins: a reads 0.8 while b still reads the shared 0.2. Setting the
    // same name twice replaces the first value, so floatNames keeps one entry.
    a.SetFloat("_Glossiness", 0.9f);
    a.SetFloat("_Glossiness", 0.8f);
    EXPECT_FLOAT_EQ(a.GetFloat("_Glossiness"), 0.8f);
    EXPECT_FLOAT_EQ(b.GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(a.floatNames.size(), 1u);
    a.SetColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_EQ(a.GetColor("_EmissionColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.GetColor("_EmissionColor"), Color{});
    // "_Color" ends up in the renderer's color field, so code that reads the field directly sees
    // it too.
    a.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(a.color, (Color{0, 1, 0, 1}));
}

TEST_F(RenderTest, MainTextureOffsetIsTheRenderersOwn) {
    MeshRenderer& road = Building("Road");
    MeshRenderer& other = Building("Other");
    road.SetTextureOffset("_MainTex", {2.5f, 0});
    EXPECT_EQ(road.textureOffset, (Vec2{2.5f, 0}));
    EXPECT_EQ(other.textureOffset, Vec2{});
    LogCapture log;
    // A name without a texture is logged and changes nothing: the offset set for "_MainTex" must
    // survive.
    road.SetTextureOffset("_BumpMap", {1, 1});
    EXPECT_EQ(road.textureOffset, (Vec2{2.5f, 0}));
    EXPECT_TRUE(log.Contains("no texture \"_BumpMap\""));
}

TEST_F(RenderTest, RendererWithoutMaterialReadsZero) {
    MeshRenderer& r = engine.CreateObject("Plain").Add<MeshRenderer>();
    EXPECT_EQ(r.SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(r.GetFloat("_EmissionIntensity"), 0);
    // Reading through a renderer with no material must not create an entry as a side effect.
    EXPECT_EQ(engine.Get<Materials>().Count(), 0u);
}

TEST_F(RenderTest, ParticleEffectPlaysForItsDurationOnGameTime) {
    ParticleEffect& coins = engine.CreateObject("Coins").Add<ParticleEffect>();
    coins.duration = 0.5f;
    coins.Play();
    EXPECT_TRUE(coins.IsPlaying());
    engine.SetTimeScale(0);
    // Sixty steps of 0.1 s are far longer than the 0.5 s duration, but at time scale 0 no game
    // time passes and the effect keeps playing.
    for (int i = 0; i < 60; ++i) engine.Step(0.1f);
    EXPECT_TRUE(coins.IsPlaying());
    engine.SetTimeScale(1);
    // Five steps of 0.1 s use up exactly the 0.5 s duration.
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_FALSE(coins.IsPlaying());
    coins.loop = true;
    coins.Play();
    // Two seconds are four times the duration, so only looping can keep the effect playing.
    for (int i = 0; i < 20; ++i) engine.Step(0.1f);
    EXPECT_TRUE(coins.IsPlaying());
    coins.GetObject().SwitchOn(false);
    EXPECT_FALSE(coins.IsPlaying());
    coins.Play();  // switched off: nothing
    EXPECT_FALSE(coins.IsPlaying());
    // The Play on the switched-off object is not counted: one normal and one looping start make 2.
    EXPECT_EQ(coins.PlayCount(), 2u);
    coins.playOnAwake = true;
    // With playOnAwake set, switching the object back on starts the effect without a call to Play.
    coins.GetObject().SwitchOn(true);
    EXPECT_TRUE(coins.IsPlaying());
}

// A light needs both its object switched on and the component enabled. Each is turned off while
// the other is on.
TEST_F(RenderTest, LightShinesOnlyWhenSwitchedOn) {
    Light& sun = engine.CreateObject("Sun").Add<Light>();
    EXPECT_TRUE(sun.IsLit());
    sun.GetObject().SwitchOn(false);
    EXPECT_FALSE(sun.IsLit());
    sun.GetObject().SwitchOn(true);
    sun.SetEnabled(false);
    EXPECT_FALSE(sun.IsLit());
}

TEST_F(RenderTest, ComponentsAreRegisteredForSceneData) {
    for (const char* type : {"Light", "Camera", "MeshRenderer", "ParticleEffect"}) {
        EXPECT_NE(Registry::Global().Find(type), nullptr) << type;
    }
    const TypeInfo* renderer = Registry::Global().Find("MeshRenderer");
    // Stops the test here if the type is missing, because the lines below dereference the pointer.
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->FindField("textureOffset"), nullptr);
    EXPECT_NE(renderer->FindField("floatNames"), nullptr);
}

}  // namespace
}  // namespace eng
