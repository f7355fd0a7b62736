// The safety net under the world: a bus that falls below the ground is put back on its
// level's route at the last waypoint it passed.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/paths/path_container.h"
#include "game/gameplay/bus_fall_guard.h"
#include "gp_fixture.h"

namespace game::test {
namespace {

class FallGuardTest : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        eng::SceneObject& gmObject = Obj("GameManager", nullptr, false);
        gm = &gmObject.Add<GameManager>();
        gm->SetEnabled(false);
        gmObject.SwitchOn(true);
        GameManager::_Instance = gm;
        bus = &Obj("City_Bus");
        gm->Vehicle_Selected = bus;
        route = &Obj("AutopilotRoute");
        route->Add<eng::PathContainer>();
        // A route that turns right after its second waypoint.
        for (eng::Vec3 p : {eng::Vec3{0, 0, 0}, eng::Vec3{0, 0, 50}, eng::Vec3{40, 0, 50}})
            Obj("WP", route).transform.SetPosition(p);
        guard = &route->Add<BusFallGuard>();
    }

    void MoveBus(eng::Vec3 p) {
        bus->transform.SetPosition(p);
        Frames(1);
    }

    GameManager* gm = nullptr;
    eng::SceneObject* bus = nullptr;
    eng::SceneObject* route = nullptr;
    BusFallGuard* guard = nullptr;
    eng::LogCapture log;
};

TEST_F(FallGuardTest, FallenBusReturnsToTheLastWaypointPassedFacingTheNext) {
    MoveBus({0, 0, 20});
    MoveBus({2, 0, 55});  // past the second waypoint
    EXPECT_EQ(guard->LastPassed(), 1u);
    MoveBus({30, -40, 80});
    const eng::Vec3 p = bus->transform.Position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, guard->liftHeight, 1e-3);
    EXPECT_NEAR(p.z, 50, 1e-3);
    const eng::Vec3 fwd = bus->transform.Forward();
    EXPECT_NEAR(fwd.x, 1, 1e-3);  // towards the third waypoint
    EXPECT_TRUE(
        log.Contains("City_Bus fell below the ground; put back on the route at waypoint 1"));
}

TEST_F(FallGuardTest, ShallowDipsAndOtherLevelsAreLeftAlone) {
    MoveBus({0, 0, 10});
    MoveBus({0, -guard->fallDepth + 0.5f, 10});  // a ramp or a bump, not a fall
    EXPECT_NEAR(bus->transform.Position().y, -guard->fallDepth + 0.5f, 1e-3);
    // A switched-off level's guard does nothing.
    route->SwitchOn(false);
    MoveBus({0, -100, 10});
    EXPECT_NEAR(bus->transform.Position().y, -100, 1e-3);
    EXPECT_FALSE(log.Contains("fell below"));
}

TEST_F(FallGuardTest, ANewBusStartsFromTheFirstWaypoint) {
    MoveBus({0, 0, 60});
    EXPECT_EQ(guard->LastPassed(), 1u);
    eng::SceneObject& other = Obj("Coach_Bus");
    gm->Vehicle_Selected = &other;
    other.transform.SetPosition({0, -20, -5});
    Frames(1);
    EXPECT_NEAR(other.transform.Position().z, 0, 1e-3);
    EXPECT_TRUE(
        log.Contains("Coach_Bus fell below the ground; put back on the route at waypoint 0"));
}

}  // namespace
}  // namespace game::test
