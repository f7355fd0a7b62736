/*
 * Checks how a PathMover walks its object along the waypoints of a PathContainer. Each test sets
 * options on the mover, calls StartMove and runs fixed frames, so distances follow from speed
 * times time. Two callbacks record the walk: the waypoint indices go into a list and the ends of
 * the path into a counter. Besides normal walks the tests cover pausing, stopping, changing paths,
 * and a path that is missing or destroyed.
 */
#include "engine/paths/path_mover.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/paths/path_container.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

using ::testing::ElementsAre;

constexpr float kStep = 1.f / 60.f;

// A straight path of waypoints 2 m apart along +x, and a walker standing 1 m before its
// first waypoint, off to the side.
class PathMoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& p = engine.CreateObject("Path");
        path = &p.Add<PathContainer>();
        for (int i = 0; i < 3; ++i) {
            // The waypoints are simply the children in order of creation, at x 0, 2 and 4. The
            // container's own waypoints list is not filled here, unlike in the test that changes
            // paths.
            engine.CreateObject("P" + std::to_string(i), &p).transform.SetPosition({2.f * i, 0, 0});
        }
        walker = &engine.CreateObject("Walker");
        walker->transform.SetPosition({-1, 0, 0});
        mover = &walker->Add<PathMover>();
        mover->SetPath(path);
        mover->speed = 4;
        // A single callback, which one test replaces by assigning another; onPathEnd takes added
        // listeners instead.
        mover->onWaypointChanged = [this](int i) { reached.push_back(i); };
        mover->onPathEnd.AddListener([this] { ++ends; });
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. 0.25 s is 15 frames, and a quotient just
        // below 15 would otherwise be cut to 14.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) engine.Step(kStep);
    }
    Vec3 Pos() const { return walker->transform.Position(); }

    test_support::ServicedEngine engine;
    // The engine owns these objects; the fixture only borrows them.
    PathContainer* path = nullptr;
    SceneObject* walker = nullptr;
    PathMover* mover = nullptr;
    std::vector<int> reached;
    int ends = 0;
};

struct WalkCase {
    bool reverse, moveToPath;
    // The waypoint indices expected, in the order they are reported; endX is the final x.
    std::vector<int> order;
    float endX;
};

class PathMoverWalk : public PathMoverTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PathMoverWalk, ReportsEveryWaypointOnceAndEndsOnce) {
    const WalkCase& c = GetParam();
    mover->reverse = c.reverse;
    mover->moveToPath = c.moveToPath;
    mover->StartMove();
    // 5 s at speed 4 allow 20 m, while the longest case needs 9: 5 m to the far end and 4 m back.
    // The spare time would reveal a repeated report or a second end.
    Run(5);
    EXPECT_EQ(reached, c.order);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(mover->Moving());
    EXPECT_NEAR(Pos().x, c.endX, 1e-4f);
    EXPECT_EQ(mover->CurrentIndex(), c.order.back());
}

INSTANTIATE_TEST_SUITE_P(Directions, PathMoverWalk,
                         ::testing::Values(WalkCase{false, false, {0, 1, 2}, 4},
                                           WalkCase{false, true, {0, 1, 2}, 4},
                                           WalkCase{true, false, {2, 1, 0}, 0},
                                           WalkCase{true, true, {2, 1, 0}, 0}),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each case, without spaces; two
                             // flags give four.
                             return std::string(info.param.reverse ? "Backwards" : "Forwards") +
                                    (info.param.moveToPath ? "MovingToThePath" : "FromWhereItIs");
                         });

TEST_F(PathMoverTest, WithoutMoveToPathStartsOnTheStartPoint) {
    mover->reverse = true;
    mover->StartMove();
    // No frame has run yet: StartMove itself puts the walker on the start point, x 4 in reverse,
    // and reports index 2.
    EXPECT_NEAR(Pos().x, 4, 1e-5f);
    EXPECT_THAT(reached, ElementsAre(2));
}

TEST_F(PathMoverTest, MoveToPathWalksFromWhereItStands) {
    mover->moveToPath = true;
    mover->StartMove();
    EXPECT_TRUE(reached.empty());
    Run(0.1f);  // 0.4 m of the 1 m to the first waypoint
    EXPECT_NEAR(Pos().x, -0.6f, 1e-3f);
    EXPECT_TRUE(reached.empty());
    // Adds 1 m for 1.4 m in all, which is past the waypoint at x 0 but short of the one at x 2.
    Run(0.25f);
    EXPECT_THAT(reached, ElementsAre(0));
}

TEST_F(PathMoverTest, MovesAtSpeedAndFacesTheWayItWalks) {
    mover->StartMove();
    Run(0.25f);
    EXPECT_NEAR(Pos().x, 1, 1e-3f);
    EXPECT_NEAR(Distance(walker->transform.Forward(), Vec3::Right()), 0, 1e-4f);
    // In reverse the walk starts at x 4, so from x 1 the walker must first go on towards +x. That
    // is why it still faces right after moving to x 2.
    mover->reverse = true;
    mover->moveToPath = true;
    mover->StartMove();
    Run(0.25f);
    EXPECT_NEAR(Pos().x, 2, 1e-3f);
    EXPECT_NEAR(Distance(walker->transform.Forward(), Vec3::Right()), 0, 1e-4f);
}

TEST_F(PathMoverTest, StandsStillWhileGameTimeIsFrozen) {
    mover->StartMove();
    Run(0.25f);
    const Vec3 at = Pos();
    engine.SetTimeScale(0);
    // Frames still run but game time does not advance, so the walk is held without being ended.
    Run(2);
    EXPECT_EQ(Pos(), at);
    EXPECT_TRUE(mover->Moving());
    EXPECT_THAT(reached, ElementsAre(0));
    engine.SetTimeScale(1);
    Run(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(PathMoverTest, StopHoldsAndStartRestartsFromTheBeginning) {
    mover->StartMove();
    Run(0.25f);
    mover->Stop();
    const Vec3 at = Pos();
    Run(1);
    EXPECT_EQ(Pos(), at);
    EXPECT_EQ(ends, 0);
    mover->StartMove();
    Run(3);
    // The second 0 comes from the restart, which reports the starting waypoint again.
    EXPECT_THAT(reached, ElementsAre(0, 0, 1, 2));
    EXPECT_EQ(ends, 1);
}

TEST_F(PathMoverTest, SwitchedOffWalkerResumesWhereItWas) {
    mover->StartMove();
    Run(0.25f);
    mover->SetEnabled(false);
    const Vec3 at = Pos();
    Run(1);
    EXPECT_EQ(Pos(), at);
    // No StartMove follows, and 0 is reported only once: switching off pauses the walk, whereas
    // Stop gives it up.
    mover->SetEnabled(true);
    Run(3);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
}

TEST_F(PathMoverTest, RepathedWalkerWalksTheNewPath) {
    SceneObject& other = engine.CreateObject("Other");
    PathContainer& second = other.Add<PathContainer>();
    SceneObject& far = engine.CreateObject("Far");
    far.transform.SetPosition({0, 0, 10});
    // Set by hand, since this waypoint is not a child of the container.
    second.waypoints = {&far};
    mover->StartMove();
    Run(0.25f);
    mover->SetPath(&second);
    EXPECT_FALSE(mover->Moving());
    mover->moveToPath = true;
    mover->StartMove();
    Run(5);
    EXPECT_NEAR(Distance(Pos(), {0, 0, 10}), 0, 1e-4f);
    // Index 0 appears once for each path: the start of the old one and the only waypoint of the
    // new one.
    EXPECT_THAT(reached, ElementsAre(0, 0));
    EXPECT_EQ(ends, 1);
}

TEST_F(PathMoverTest, LoopKeepsWalkingAndEndsEachLap) {
    mover->loop = true;
    mover->StartMove();
    Run(3.f);  // a lap is 4 + 4 m back to the start: 2 s
    EXPECT_TRUE(mover->Moving());
    // The end of a lap is reported although the walk goes on, so onPathEnd does not mean that the
    // mover has stopped.
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2, 0, 1));
}

TEST_F(PathMoverTest, ListenerMayStopTheWalkAtAWaypoint) {
    mover->onWaypointChanged = [this](int i) {
        reached.push_back(i);
        // Stops from inside the callback. The walker must stay exactly on the waypoint, without
        // using up the rest of that frame's distance.
        if (i == 1) mover->Stop();
    };
    mover->StartMove();
    Run(3);
    EXPECT_THAT(reached, ElementsAre(0, 1));
    EXPECT_NEAR(Pos().x, 2, 1e-5f);
    EXPECT_EQ(ends, 0);
}

TEST_F(PathMoverTest, FastWalkerReportsSkippedWaypointsInOrder) {
    // One frame covers about 16.7 m, more than the 5 m to the last waypoint, so all three are
    // passed in a single step.
    mover->speed = 1000;
    mover->moveToPath = true;
    mover->StartMove();
    engine.Step(kStep);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
    EXPECT_EQ(ends, 1);
}

TEST_F(PathMoverTest, MissingOrEmptyPathIsRefusedWithAWarning) {
    LogCapture log;
    mover->SetPath(nullptr);
    mover->StartMove();
    EXPECT_FALSE(mover->Moving());
    EXPECT_TRUE(log.Contains("no path"));
    // A container with neither children nor waypoints is refused like a null path.
    SceneObject& empty = engine.CreateObject("Empty");
    mover->SetPath(&empty.Add<PathContainer>());
    mover->StartMove();
    EXPECT_FALSE(mover->Moving());
    Run(0.5f);
    EXPECT_TRUE(reached.empty());
}

TEST_F(PathMoverTest, PathDestroyedMidWalkStopsTheWalker) {
    LogCapture log;
    mover->StartMove();
    Run(0.1f);
    // After 0.4 m the walker is still short of the second waypoint. The fixture's path pointer
    // must not be used after this.
    engine.Destroy(path->GetObject());
    Run(0.5f);
    EXPECT_FALSE(mover->Moving());
    EXPECT_TRUE(log.Contains("path is gone"));
}

TEST_F(PathMoverTest, OnStartWalksFromTheFirstFrame) {
    SceneObject& w = engine.CreateObject("Auto");
    PathMover& m = w.Add<PathMover>();
    m.SetPath(path);
    // Set after the component is added but before the first frame, and still in time; nothing here
    // calls StartMove.
    m.onStart = true;
    engine.Step(kStep);
    EXPECT_TRUE(m.Moving());
    EXPECT_EQ(m.CurrentIndex(), 0);
}

}  // namespace
}  // namespace eng
