/*
 * Checks how LayoutRect turns anchors and offsets into pixel rectangles, on the fixture's 1000 x
 * 500 screen with y growing upwards. Anchors are fractions of the parent's rectangle and offsets
 * are pixels added to them; a rectangle without a parent is placed in the screen. GetRect answers
 * on demand, while LayoutSubtree lays out a whole tree whose results LaidOutRect returns, and both
 * ways must agree.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace eng::test {
namespace {

using LayoutTest = UiTest;
using Rect = LayoutRect::Rect;

// Each corner is the parent's origin plus anchor times size plus offset. For "inset" the lower
// corner is (100 + 10, 50 + 20) = (110, 70) and the upper one (500 - 30, 250 - 40) = (470, 210),
// so the size is 360 x 140.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    Rect expected;  // inside a parent at (100, 50) sized 400 x 200
};

TEST_F(LayoutTest, AnchorsAndOffsetsPlaceTheRectInItsParent) {
    const AnchorCase cases[] = {
        {"stretch", {0, 0}, {1, 1}, {}, {}, {100, 50, 400, 200}},
        {"inset", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {110, 70, 360, 140}},
        {"right half", {0.5f, 0}, {1, 1}, {}, {}, {300, 50, 200, 200}},
        {"fixed box at centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-25, -10},
         {25, 10},
         {275, 140, 50, 20}},
        {"top strip", {0, 1}, {1, 1}, {0, -30}, {0, 0}, {100, 220, 400, 30}},
    };
    // With both anchors at zero the offsets are plain screen pixels, which puts the parent at
    // (100, 50) with size 400 x 200.
    LayoutRect& parent = MakeRect("Parent", nullptr, {0, 0}, {0, 0}, {100, 50}, {500, 250});
    for (const AnchorCase& c : cases) {
        LayoutRect& child = MakeRect(c.what, &parent.GetObject(), c.anchorMin, c.anchorMax,
                                     c.offsetMin, c.offsetMax);
        EXPECT_EQ(child.GetRect(), c.expected) << c.what;
    }
}

TEST_F(LayoutTest, RootFollowsTheScreenAndPlainObjectsPassTheirParentThrough) {
    LayoutRect& root = MakeRect("Canvas", nullptr, {0, 0}, {1, 1});
    SceneObject& group = engine.CreateObject("Group", &root.GetObject());  // no LayoutRect
    LayoutRect& half = MakeRect("Half", &group, {0, 0}, {0.5f, 1});
    EXPECT_EQ(half.GetRect(), (Rect{0, 0, 500, 500}));
    engine.Get<Screen>().SetSize(2000, 1000);
    EXPECT_EQ(half.GetRect(), (Rect{0, 0, 1000, 1000}));  // always current, no stale cache
}

TEST_F(LayoutTest, SetSizeKeepsAnchorsAndThePivotPoint) {
    LayoutRect& box = MakeRect("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50});
    // Axis 0 is the width. The box spans x 450 to 550, and 300 px around its centre at 500 gives
    // 350 to 650.
    box.SetSizeWithCurrentAnchors(0, 300);  // centred pivot: grows both ways
    EXPECT_EQ(box.GetRect(), (Rect{350, 200, 300, 100}));
    box.pivot = {0, 1};  // top-left stays put
    // Axis 1 is the height. The top edge at 300 is the pivot, so a height of 40 moves the bottom
    // up to 260.
    box.SetSizeWithCurrentAnchors(1, 40);
    EXPECT_EQ(box.GetRect(), (Rect{350, 260, 300, 40}));
    EXPECT_EQ(box.anchorMin, (Vec2{0.5f, 0.5f}));

    // Stretched anchors: the size is absolute, not relative to the parent.
    LayoutRect& strip = MakeRect("Strip", nullptr, {0, 0}, {1, 1});
    // The strip fills the 1000 x 500 screen, and shrinking it around its centre leaves margins of
    // 100 px at the sides and 50 px above and below.
    strip.SetSize({800, 400});
    EXPECT_EQ(strip.GetRect(), (Rect{100, 50, 800, 400}));
    strip.SetSizeWithCurrentAnchors(2, 5);  // not an axis: ignored
    EXPECT_EQ(strip.Size(), (Vec2{800, 400}));
}

// Fitting a panel into the safe area with the primitives alone: anchors from the safe area
// over the screen size, offsets zero.
TEST_F(LayoutTest, SafeAreaAnchorsReproduceTheSafeArea) {
    Screen& screen = engine.Get<Screen>();
    screen.SetSize(1080, 2400);
    // SetSize makes the safe area the whole screen, so a test must set its own safe area after the
    // size.
    EXPECT_EQ(screen.safeArea, (Rect{0, 0, 1080, 2400}));
    screen.safeArea = {0, 0, 1080, 2300};  // notch: 100 px off the top
    LayoutRect& panel = MakeRect("Panel", nullptr, {}, {1, 1}, {5, 5}, {5, 5});
    const Rect s = screen.safeArea;
    panel.anchorMin = {s.x / screen.width, s.y / screen.height};
    panel.anchorMax = {(s.x + s.width) / screen.width, (s.y + s.height) / screen.height};
    // The panel was made with offsets of 5 px; left in place, they would shift it off the safe
    // area.
    panel.offsetMin = panel.offsetMax = {};
    EXPECT_FLOAT_EQ(panel.anchorMax.y, 23.f / 24.f);
    const Rect r = panel.GetRect();
    EXPECT_FLOAT_EQ(r.height, 2300);
    EXPECT_FLOAT_EQ(r.width, 1080);
    EXPECT_FLOAT_EQ(r.y, 0);
}

TEST_F(LayoutTest, ASafeAreaRectIgnoresItsParentAndFollowsTheScreensSafeArea) {
    LayoutRect& outer = MakeRect("Outer", nullptr, {0.5f, 0.5f}, {1, 1});
    LayoutRect& panel = MakeRect("Panel", &outer.GetObject(), {0, 0}, {1, 1}, {10, 0}, {-10, 0});
    panel.safeArea = true;
    engine.Get<Screen>().safeArea = {0, 0, 1000, 450};  // a notch along the top
    // Placed in its parent, the panel would start at x = 510. Placed in the safe area it runs from
    // 10 to 1000 - 10, which is 980 wide and 450 high.
    EXPECT_EQ(panel.GetRect(), (LayoutRect::Rect{10, 0, 980, 450}));
    // The layout pass starts at the parent and must make the same exception for the panel as
    // GetRect does.
    outer.LayoutSubtree();
    EXPECT_EQ(panel.LaidOutRect(), panel.GetRect());
}

TEST_F(LayoutTest, LayoutSubtreeMatchesGetRectEverywhere) {
    LayoutRect& root = MakeRect("Root", nullptr, {0.1f, 0.1f}, {0.9f, 0.9f});
    LayoutRect& a = MakeRect("A", &root.GetObject(), {0, 0}, {0.5f, 1}, {4, 4}, {-4, -4});
    SceneObject& off = engine.CreateObject("Off", &a.GetObject());
    // Neither a switched-off object nor one without a LayoutRect may cut off the pass: B below it
    // still gets its place inside A, here (300, 250) with size 206 x 196.
    off.SwitchOn(false);
    LayoutRect& b = MakeRect("B", &off, {0.5f, 0.5f}, {1, 1}, {}, {10, 0});
    root.LayoutSubtree();
    for (LayoutRect* r : {&root, &a, &b})
        EXPECT_EQ(r->LaidOutRect(), r->GetRect()) << r->GetObject().name;
}

}  // namespace
}  // namespace eng::test
