// The shipped "GamePlay" scene, loaded through the engine: it must be accepted as a whole
// and hold the layout the gameplay code looks up by position and by name.
#include <gtest/gtest.h>

#include <set>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/cameras/rotate_cam_with_touch.h"
#include "game/gameplay/environment/night_objcts_man_ge.h"
#include "game/gameplay/environment/scrpt_mnge_weather.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/health_controler.h"
#include "game/gameplay/level_position.h"
#include "game/gameplay/scend_cutscene_off.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game::test {
namespace {

// The environment variable wins whenever it is set, even to an empty value; otherwise the assets
// folder of the source tree given at build time is used.
std::filesystem::path Assets() {
    if (const char* env = std::getenv("BUS_ASSETS")) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

// Loads the scene afresh for each test, with preferences in a scratch folder, so a test can switch
// objects and step frames without touching the others or any saved player data.
class GameplaySceneTest : public ::testing::Test {
  protected:
    // The asset root, the preferences and the build list are in place before the scene loads. A
    // failed ASSERT here keeps the test body from running, so the tests use gm and gp without
    // checking them.
    void SetUp() override {
        engine.SetAssetRoot(Assets());
        engine.Install(eng::Prefs::Open(dir_ / "prefs.sqlite"));
        engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay")) << engine.LastSceneError();
        gm = engine.FindComponent<GameManager>(true);
        gp = engine.FindComponent<GP_Manager>(true);
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gp, nullptr);
    }
    // Finds a component by its type name, which also works for types whose headers are not
    // included here.
    static bool Has(const eng::SceneObject& o, const char* type) {
        return eng::FindComponentOfType(o, type) != nullptr;
    }

    // Declared before the engine and therefore destroyed after it, so the preferences file still
    // has its folder while the engine shuts down.
    test_support::ScratchDir dir_{"gameplay-scene"};
    test_support::PhoneEngine engine;
    GameManager* gm = nullptr;
    GP_Manager* gp = nullptr;
};

TEST_F(GameplaySceneTest, TenLevelsWithTheirChildLayoutStartsClocksAndRewards) {
    ASSERT_EQ(gm->Levels.size(), 10u);
    EXPECT_EQ(gm->Starting_point.size(), 10u);
    EXPECT_EQ(gm->Playables.size(), 10u);
    EXPECT_EQ(gp->Total_Points.size(), 10u);
    // Tallies for the two modes. Not every level needs a cut-scene or cargo, so they are counted
    // here and judged after the loop.
    int cutScenes[2] = {0, 0}, cargo[2] = {0, 0};
    for (std::size_t i = 0; i < gm->Levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        // Levels 0 to 4 belong to the first mode and 5 to 9 to the second; level 7, for example,
        // counts in slot 1.
        const int mode = i < 5 ? 0 : 1;
        eng::SceneObject* level = gm->Levels[i].Get();
        ASSERT_NE(level, nullptr);
        EXPECT_NE(level->Get<LevelPosition>(), nullptr);
        // Fatal, because children 3, 4 and 5 are fetched by position below.
        ASSERT_GE(level->ChildCount(), 6u);
        for (const char* name :
             {"Pissanger Pick Arrow", "Pissanger Drop Arrow 1", "Pissanger Drop Arrow 2",
              "Level_Pick_Data", "LoadDrop", "Level_Drop_Data", "AutopilotRoute", "Level_Timer"})
            EXPECT_NE(level->FindChild(name), nullptr) << name;
        auto* route = level->FindChild("AutopilotRoute")->Get<eng::PathContainer>();
        ASSERT_NE(route, nullptr);
        EXPECT_GE(route->Count(), 4u);
        EXPECT_TRUE(Has(*level->Child(4), "BoxMeshCollider")) << "ground under the route";
        EXPECT_TRUE(gm->Playables[i]) << "a timeline entry for every level";
        EXPECT_GT(gp->Total_Points[i], 0);

        eng::SceneObject* stops = level->Child(3);
        // A level is a cargo level when its LoadDrop has children. It then has no riders at all,
        // while a passenger level has 3 to 6.
        const bool isCargo = level->FindChild("LoadDrop")->ChildCount() > 0;
        const std::size_t riders = level->Child(5)->ChildCount();
        if (isCargo) {
            ++cargo[mode];
            EXPECT_EQ(riders, 0u);
            EXPECT_EQ(level->FindChild("Level_Pick_Data")->Child(0)->tag, "6Cutscene");
            EXPECT_EQ(level->FindChild("LoadDrop")->Child(0)->tag, "LoadDrop");
        } else {
            EXPECT_GE(riders, 3u);
            EXPECT_LE(riders, 6u);
            EXPECT_NE(stops->FindChild("PickPassanger"), nullptr);
            EXPECT_NE(stops->FindChild("DropPassanger"), nullptr);
            if (stops->FindChild("Cutscen2")) ++cutScenes[mode];
            for (std::size_t p = 0; p < riders; ++p) {
                eng::SceneObject* rider = level->Child(5)->Child(p);
                EXPECT_NE(rider->Get<eng::PathMover>(), nullptr);
                EXPECT_NE(rider->Get<eng::Animator>(), nullptr);
            }
            auto* last = level->Child(5)->Child(riders - 1)->Get<eng::PathMover>();
            ASSERT_EQ(last->onPathEnd.bindings.size(), 1u) << "the last walker ends the walks";
            // The event is bound by method name, so renaming the method in code without changing
            // the scene would leave the walks without an end.
            EXPECT_EQ(last->onPathEnd.bindings[0].method, "Passengers_Arrived");
        }
        for (const char* tag : {"Male", "Female", "Barrier", "HitVoice", "Left", "Trun Right",
                                "dangrousroads", "slopdown", "slopup", "soonwe", "BusTerminal"}) {
            bool found = false;
            // Only direct children of the two parents are searched. Each tag has to turn up under
            // at least one of them, in cargo and passenger levels alike.
            for (eng::SceneObject* parent : {level->Child(0), stops}) {
                for (std::size_t k = 0; k < parent->ChildCount(); ++k)
                    found = found || parent->Child(k)->tag == tag;
            }
            EXPECT_TRUE(found) << tag;
        }
    }
    // Each mode needs at least one level with the second cut-scene and one with cargo.
    for (int mode = 0; mode < 2; ++mode) {
        EXPECT_GE(cutScenes[mode], 1) << "mode " << mode + 1;
        EXPECT_GE(cargo[mode], 1) << "mode " << mode + 1;
    }
    ASSERT_EQ(gm->Cutscene_2.size(), 1u);
    EXPECT_NE(gm->Cutscene_2[0]->GetObject().Get<Scend_Cutscene_Off>(), nullptr);
}

TEST_F(GameplaySceneTest, FourBusesWithTheirParts) {
    ASSERT_GE(gm->Buses.size(), 4u);
    // Parallel lists: index b means the same bus in each of them, so a bus added to one needs an
    // entry in the others.
    EXPECT_EQ(gm->Paths.size(), gm->Buses.size());
    EXPECT_EQ(gm->VehiclesCashParticles.size(), gm->Buses.size());
    for (std::size_t b = 0; b < gm->Buses.size(); ++b) {
        SCOPED_TRACE("bus " + std::to_string(b));
        eng::SceneObject* bus = gm->Buses[b].Get();
        ASSERT_NE(bus, nullptr);
        for (const char* type : {"VehicleController", "Rigidbody", "BoxCollider"})
            EXPECT_TRUE(Has(*bus, type)) << type;
        EXPECT_NE(bus->Get<HealthControler>(), nullptr);
        auto* c = bus->Get<Bus_Controller>();
        ASSERT_NE(c, nullptr);
        // Loops over pointers to the fields, so five separate members share one check without
        // being copied.
        for (const auto* part :
             {&c->BusCamera, &c->BusCamera_Two, &c->BusCamera_Three, &c->BusDoor, &c->Bus_Roof})
            EXPECT_TRUE(*part);
        EXPECT_NE(c->BusDoor->Get<eng::Animator>(), nullptr);
        // One entry for each of the ten levels.
        EXPECT_EQ(c->Bus_LevelData.size(), 10u);
        ASSERT_TRUE(gm->Paths[b]);
        EXPECT_NE(gm->Paths[b]->Get<eng::PathContainer>(), nullptr);
        EXPECT_TRUE(gm->VehiclesCashParticles[b]);
    }
    EXPECT_EQ(gm->WeatherSky.size(), 6u);
    EXPECT_EQ(gm->hitsound.size(), 4u);
}

TEST_F(GameplaySceneTest, SixSkiesWithDistinctLooksAndTheNightLights) {
    ASSERT_EQ(gm->WeatherSky.size(), 6u);
    std::set<std::string> skies;
    int foggy = 0;
    for (const auto& sky : gm->WeatherSky) {
        auto* look = sky->Get<ScrptMngeWeather>();
        ASSERT_NE(look, nullptr) << sky->name;
        // A set keeps one copy of equal names, so two skies sharing a material would leave fewer
        // than 6 entries.
        skies.insert(look->skyboxMaterial);
        foggy += look->enableFog;
    }
    EXPECT_EQ(skies.size(), 6u) << "each weather has its own sky";
    EXPECT_GE(foggy, 2);
    // Positions carry meaning here: index 4 has to be the rain and index 1 the sky with the night
    // lights.
    EXPECT_TRUE(gm->WeatherSky[4]->Get<ScrptMngeWeather>()->Particles) << "rain falls";
    EXPECT_NE(gm->WeatherSky[1]->FindBelow<NightObjctsManGE>(true), nullptr);

    // Fog on a foggy sky, off again on a clear one (after the manager's own start).
    engine.Step(1.f / 60);
    // The old sky goes off before the new one comes on, so the two are never on together. The fog
    // setting is read only after a frame has let the change take effect.
    gm->WeatherSky[0]->SwitchOn(false);
    gm->WeatherSky[5]->SwitchOn(true);
    engine.Step(1.f / 60);
    EXPECT_TRUE(engine.Get<eng::RenderSettings>().fog);
    gm->WeatherSky[5]->SwitchOn(false);
    gm->WeatherSky[0]->SwitchOn(true);
    engine.Step(1.f / 60);
    EXPECT_FALSE(engine.Get<eng::RenderSettings>().fog);
}

TEST_F(GameplaySceneTest, EveryBusHasAChaseRigAShadowAndHandsOnTheWheel) {
    ASSERT_EQ(gm->Buses.size(), 4u);
    std::vector<RotateCamWithTouch*> rigs;
    gm->Follow_Camera->FindAllBelow(rigs, true);
    ASSERT_EQ(rigs.size(), gm->Buses.size());
    // The camera rigs have to come in the order of the buses, since rig b is matched to bus b by
    // index alone.
    for (std::size_t b = 0; b < rigs.size(); ++b)
        EXPECT_EQ(rigs[b]->playerCar.Get(), gm->Buses[b].Get());
    for (const auto& bus : gm->Buses) {
        SCOPED_TRACE(bus->name);
        eng::SceneObject* driver = bus->FindChild("Driver");
        ASSERT_NE(driver, nullptr);
        EXPECT_TRUE(Has(*driver, "MovePlayerHands"));
    }
    int shadows = 0;
    // Counts over the whole scene, so a shadow component anywhere else would break the total of
    // one for each bus.
    for (eng::Component* c : engine.AllComponents()) shadows += c->TypeName() == "Shadow";
    EXPECT_EQ(shadows, 4);
}

}  // namespace
}  // namespace game::test
