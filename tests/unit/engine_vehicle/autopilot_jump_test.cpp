// The Autopilot picks its route up again when the vehicle is moved along it (a stop snaps
// the bus to a pose, a cut-scene puts it further on) instead of turning back for the
// waypoints it skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/vehicle.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

constexpr float kDt = 1.f / 60.f;

struct JumpCase {
    const char* name;
    Vec3 to;        // where the bus is put
    int nextAfter;  // the waypoint it then heads for
};

void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.name;
}

class AutopilotJump : public ::testing::TestWithParam<JumpCase> {
  protected:
    void SetUp() override {
        SceneObject& ground = engine.CreateObject("Ground");
        ground.transform.SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>().size = {400, 1, 600};
        SceneObject& o = engine.CreateObject("Bus");
        o.transform.SetPosition({0, 0.3f, 0});
        o.Add<Rigidbody>().mass = 8000;
        auto& box = o.Add<BoxCollider>();
        box.center = {0, 1.6f, 0};
        box.size = {2.6f, 3, 11};
        o.Add<VehicleController>();
        pilot = &o.Add<Autopilot>();
        pilot->SetRoute({{0, 0, 40}, {0, 0, 80}, {0, 0, 120}, {0, 0, 160}});
        bus = &o;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) engine.Step(kDt);
    }

    test_support::ServicedEngine engine;
    SceneObject* bus = nullptr;
    Autopilot* pilot = nullptr;
};

TEST_P(AutopilotJump, GoesOnFromWhereItWasPut) {
    Seconds(2);
    ASSERT_EQ(pilot->NextIndex(), 0);
    bus->Get<Rigidbody>()->MovePosition(GetParam().to);
    Seconds(0.1f);
    EXPECT_EQ(pilot->NextIndex(), GetParam().nextAfter);
    float lowest = bus->transform.Position().z;
    for (int i = 0; i < 60 && !pilot->Finished(); ++i) {
        Seconds(0.5f);
        lowest = std::min(lowest, bus->transform.Position().z);
    }
    EXPECT_TRUE(pilot->Finished());
    EXPECT_GT(lowest, GetParam().to.z - 2) << "turned back";
}

INSTANTIATE_TEST_SUITE_P(Jumps, AutopilotJump,
                         ::testing::Values(JumpCase{"PastTwoWaypoints", {0, 0.3f, 95}, 2},
                                           JumpCase{"OntoAWaypoint", {0, 0.3f, 80}, 2},
                                           JumpCase{"BesideTheRoad", {6, 0.3f, 130}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
