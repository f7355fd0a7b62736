/*
 * Checks that a two-digit seven-segment sign shows the stored "level" plus one, right-aligned and
 * without a leading zero. The fixture wires fourteen coloured segments into the sign, and the test
 * reads the digits back from the segment colours after an engine step.
 */
#include "engine/render/route_sign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// Two digits of seven segments, each lit in amber.
class RouteSignTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sign = &engine.CreateObject("Sign").Add<RouteSign>();
        for (int i = 0; i < 14; ++i) {
            SceneObject& s = engine.CreateObject("Seg" + std::to_string(i));
            MeshRenderer& m = s.Add<MeshRenderer>();
            m.color = {1, 0.6f, 0.1f, 1};
            segs[i] = &m;
            // The order matters: segments 0 to 6 form the left digit and 7 to 13 the right one,
            // which is how Lit indexes them.
            sign->segments.emplace_back(&s);
        }
    }
    // The lit segments of digit d as bits a..g.
    int Lit(int d) const {
        int bits = 0;
        // Every segment starts with red at 1, so it counts as lit until the sign darkens it. For d
        // = 1 and s = 2 this reads segs[9] and sets bit 2, value 4.
        for (int s = 0; s < 7; ++s) bits |= (segs[d * 7 + s]->color.r > 0.5f) << s;
        return bits;
    }
    test_support::ServicedEngine engine;
    RouteSign* sign = nullptr;
    MeshRenderer* segs[14] = {};
};

TEST_F(RouteSignTest, ShowsTheStoredLevelCountedFromOneRightAligned) {
    engine.Step(1.f / 60);  // no store: route 1
    EXPECT_EQ(sign->Number(), 1);
    EXPECT_EQ(Lit(0), 0);  // no leading zero
    EXPECT_EQ(Lit(1), RouteSign::SegmentsOf(1));
    const auto file = std::filesystem::temp_directory_path() / "route_sign_test.db";
    // A store left by an earlier run would otherwise bring its own level into the test.
    std::filesystem::remove(file);
    Prefs& prefs = engine.Install(Prefs::Open(file));
    // Each entry is the stored level, then the expected tens and units, where -1 means a dark
    // digit. Stored 9 shows 10, stored 3 shows 4, and the negative -5 shows 1.
    for (const auto& [stored, tens, units] : {std::tuple{9, 1, 0}, {3, -1, 4}, {-5, -1, 1}}) {
        prefs.SetInt("level", stored);
        engine.Step(1.f / 60);
        EXPECT_EQ(Lit(0), tens < 0 ? 0 : RouteSign::SegmentsOf(tens)) << stored;
        EXPECT_EQ(Lit(1), RouteSign::SegmentsOf(units)) << stored;
    }
    EXPECT_EQ(RouteSign::SegmentsOf(8), 0x7f);
    // 12 is no single digit, so it lights nothing.
    EXPECT_EQ(RouteSign::SegmentsOf(12), 0);
}

}  // namespace
}  // namespace eng
