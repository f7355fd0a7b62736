/*
 * Drives a bus's health through direct collision calls and checks the health bar, the wreck screen
 * and the barrier's tag. MakeBus wires the bar and a switched-off canvas, and Hit spaces contacts
 * so that the same barrier counts again.
 */
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "game/gameplay/health_controler.h"
#include "gp_fixture.h"

namespace game::test {
namespace {

class HealthTest : public GameplayTest {
  protected:
    HealthControler& MakeBus(float health) {
        auto& h = Obj("Bus").Add<HealthControler>();
        // Set before the first frame runs, since the bar is later measured against this starting
        // value.
        h.PlayerHealth = health;
        h.HealthBar = &Obj("Bar").Add<eng::Slider>();
        h.Canvas = &Obj("Wreck", nullptr, false);
        Frames(1);
        return h;
    }
    // One barrier contact, then long enough for its tag to come back.
    void Hit(HealthControler& h, eng::SceneObject& barrier) {
        h.OnCollision(barrier);
        Seconds(0.6);
    }
};

TEST_F(HealthTest, WreckScreenComesAtTheHitThatLeavesLessThanTheDamage) {
    struct Case {
        float start;
        int hitsBeforeWreck;
        float barAfterThoseHits;
    };
    // From 90, three hits leave 30 and a bar of 30/90. The fourth leaves 10, less than the 20
    // damage, so the wreck screen comes and health is reset to 0.
    for (const Case c : {Case{100, 4, 0.2f}, Case{90, 3, 30.f / 90}}) {
        HealthControler& h = MakeBus(c.start);
        eng::SceneObject& barrier = Obj("Barrier");
        barrier.tag = "Barrier";
        for (int i = 0; i < c.hitsBeforeWreck; ++i) Hit(h, barrier);
        EXPECT_NEAR(h.HealthBar->value, c.barAfterThoseHits, 1e-5) << c.start;
        EXPECT_FALSE(h.Canvas->IsOn()) << c.start;
        Hit(h, barrier);
        EXPECT_TRUE(h.Canvas->IsOn()) << c.start;
        EXPECT_EQ(h.PlayerHealth, 0.f);
        EXPECT_NEAR(h.HealthBar->value, (c.start - 20 * (c.hitsBeforeWreck + 1)) / c.start, 1e-5)
            << "the bar keeps the value from before the reset";
    }
}

TEST_F(HealthTest, BarrierCostsOncePerHalfSecondAndOnlyTheLatestIsRetagged) {
    HealthControler& h = MakeBus(100);
    eng::SceneObject& a = Obj("A");
    eng::SceneObject& b = Obj("B");
    eng::SceneObject& wall = Obj("Wall");
    a.tag = b.tag = "Barrier";
    wall.tag = "Road";

    h.OnCollision(a);
    EXPECT_EQ(a.tag, "Untagged");
    h.OnCollision(a);  // still untagged: free
    h.OnCollision(wall);
    EXPECT_FLOAT_EQ(h.PlayerHealth, 80);
    Seconds(0.2);
    h.OnCollision(b);
    EXPECT_FLOAT_EQ(h.PlayerHealth, 60);
    // b returns 0.4 s after its own contact because the wait begun by a, now 0.6 s old, restores
    // whichever barrier was touched last.
    Seconds(0.4);
    EXPECT_EQ(b.tag, "Barrier");
    EXPECT_EQ(a.tag, "Untagged") << "only the latest contact is restored";
}

TEST_F(HealthTest, ZeroStartingHealthDoesNotDivideByZero) {
    HealthControler& h = MakeBus(0);
    h.AdujestSlider(20);
    EXPECT_EQ(h.HealthBar->value, 0.f);
    EXPECT_TRUE(h.Canvas->IsOn());
}

}  // namespace
}  // namespace game::test
