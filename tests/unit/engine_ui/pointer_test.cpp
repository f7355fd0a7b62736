/*
 * Checks how pointer input finds its target and which events the target receives. Click and Drag
 * send a whole gesture to a given object, Tap and HitTest start from a screen position, and Down,
 * Move and Up follow single fingers over time. Positions go to the top-most canvas first and then
 * to the later object in the hierarchy. A finger that has pressed an object stays bound to it
 * until release. The back key uses the same notion of what is on top to choose a button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace eng::test {
namespace {

// Writes every pointer event it receives, and the axes seen in each late hook.
class Recorder : public PointerHandler {
  public:
    std::vector<std::string> events;
    std::vector<Vec2> deltas;
    std::vector<Vec2> lateAxes;
    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void OnBeginDrag(const PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(const PointerEvent& e) override {
        events.push_back("drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(const PointerEvent&) override { events.push_back("end"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
    // Runs once in each engine step, so lateAxes[n] holds the axes as seen in step n, counted from
    // zero.
    void OnLateFrame() override {
        auto& in = GetEngine().Get<PointerInput>();
        lateAxes.push_back({in.AxisX(), in.AxisY()});
    }
};

using PointerTest = UiTest;

TEST_F(PointerTest, ClickReachesHandlersRelayEntriesAndTheButton) {
    SceneObject& panel = engine.CreateObject("Panel");
    auto& rec = panel.Add<Recorder>();
    auto& relay = panel.Add<PointerRelay>();
    auto& button = panel.Add<Button>();
    std::vector<std::string> calls;
    // Add returns an id, which is the handle for removing just this entry later.
    const int first = relay.Add([&] { calls.push_back("entry1"); });
    relay.Add([&] { calls.push_back("entry2"); });
    relay.onClick.AddListener([&] { calls.push_back("relay.onClick"); });
    button.onClick.AddListener([&] { calls.push_back("button"); });

    PointerInput& input = engine.Get<PointerInput>();
    EXPECT_TRUE(input.Click(panel));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "up", "click"}));
    // The order is part of the contract: relay entries as they were added, then the relay's own
    // onClick, then the button.
    EXPECT_EQ(calls, (std::vector<std::string>{"entry1", "entry2", "relay.onClick", "button"}));

    calls.clear();
    relay.Remove(first);
    relay.Remove(999);  // unknown: ignored
    input.Click(panel);
    EXPECT_EQ(calls, (std::vector<std::string>{"entry2", "relay.onClick", "button"}));

    calls.clear();
    relay.RemoveAll();
    // The button's listener is still attached, so the empty call list shows that a switched-off
    // object takes no click at all.
    panel.SwitchOn(false);
    EXPECT_FALSE(input.Click(panel));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointerTest, RelayEntryMayRemoveEntriesWhileRunning) {
    auto& relay = engine.CreateObject("Alert").Add<PointerRelay>();
    int hides = 0;
    relay.Add([&] {
        ++hides;
        // The entry clears the list it is being called from. The second entry must still run for
        // this click, giving 2, and the next click finds nothing to run.
        relay.RemoveAll();
    });
    relay.Add([&] { ++hides; });
    engine.Get<PointerInput>().Click(relay.GetObject());
    EXPECT_EQ(hides, 2);  // this click's entries all run
    engine.Get<PointerInput>().Click(relay.GetObject());
    EXPECT_EQ(hides, 2);
}

TEST_F(PointerTest, DragDeliversTheGestureAndTheAxesLastOneFrame) {
    SceneObject& area = engine.CreateObject("Area");
    auto& rec = area.Add<Recorder>();
    PointerInput& input = engine.Get<PointerInput>();
    // This step fills lateAxes[0], so the drag below is seen in entry 1 and the reset in entry 2.
    engine.Step(1.f / 60);  // first frame out of the way

    // Drag delivers the complete gesture before it returns, and it sends no click. The touch and
    // the pressed state still stay readable until the frames below have passed.
    EXPECT_TRUE(input.Drag(area, {12, -5}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "begin", "drag", "end", "up"}));
    EXPECT_EQ(rec.deltas, (std::vector<Vec2>{{12, -5}}));
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).delta, (Vec2{12, -5}));
    EXPECT_TRUE(input.Pressed());

    engine.Step(1.f / 60);  // the frame that sees the drag
    engine.Step(1.f / 60);  // and the next, which does not
    ASSERT_EQ(rec.lateAxes.size(), 3u);
    EXPECT_EQ(rec.lateAxes[1], (Vec2{12, -5}));
    EXPECT_EQ(rec.lateAxes[2], (Vec2{0, 0}));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.Pressed());
    EXPECT_EQ(input.GetTouch(0).pointerId, 0);  // out of range: an empty touch, no crash
}

TEST_F(PointerTest, TwoDragsInOneFrameAddUp) {
    SceneObject& area = engine.CreateObject("Area");
    PointerInput& input = engine.Get<PointerInput>();
    input.Drag(area, {3, 4});
    input.Drag(area, {1, 1});
    input.Drag(area, {0, 2}, 1);  // a second finger
    // Movement is summed over drags and fingers: x is 3 + 1 + 0 = 4 and y is 4 + 1 + 2 = 7. The
    // two drags of the first finger count as one touch, so two touches remain.
    EXPECT_FLOAT_EQ(input.AxisX(), 4);
    EXPECT_FLOAT_EQ(input.AxisY(), 7);
    EXPECT_EQ(input.TouchCount(), 2);
}

// Provides two layers whose sort orders, 0 and 5, oppose nothing in the hierarchy order until a
// test raises the lower one.
class HitTest : public UiTest {
  protected:
    // Two canvases over the whole screen; `low` is first in the hierarchy.
    HitTest() {
        low = &engine.CreateObject("Low");
        low->Add<Canvas>().sortOrder = 0;
        low->Add<LayoutRect>();
        high = &engine.CreateObject("High");
        high->Add<Canvas>().sortOrder = 5;
        high->Add<LayoutRect>();
    }
    SceneObject* low;
    SceneObject* high;
};

TEST_F(HitTest, TopMostCanvasThenLaterInHierarchyWins) {
    Button& under = ButtonAt("Under", high, {0, 0}, {200, 200});
    Button& over = ButtonAt("Over", high, {100, 100}, {300, 300});      // later sibling: on top
    Button& lowLayer = ButtonAt("LowLayer", low, {0, 0}, {1000, 500});  // fills the lower layer
    PointerInput& input = engine.Get<PointerInput>();

    // All three buttons contain (150, 150). The higher canvas rules out LowLayer, and of the two
    // siblings the later one wins. At (50, 50) only Under and LowLayer remain, and at (600, 400)
    // only LowLayer.
    EXPECT_EQ(input.HitTest({150, 150}), &over);
    EXPECT_EQ(input.HitTest({50, 50}), &under);
    EXPECT_EQ(input.HitTest({600, 400}), &lowLayer);

    // Swap the canvas order: the low layer now covers everything.
    low->Get<Canvas>()->sortOrder = 9;
    // The new order of 9 beats 5 on the very next query, although the other canvas comes later in
    // the hierarchy.
    EXPECT_EQ(input.HitTest({150, 150}), &lowLayer);
    EXPECT_EQ(input.HitTest({2000, 2000}), nullptr);  // off screen
}

TEST_F(HitTest, InactiveAndNonInteractableButtonsAreSkipped) {
    Button& back = ButtonAt("Back", high, {0, 0}, {500, 500});
    Button& front = ButtonAt("Front", high, {0, 0}, {500, 500});
    PointerInput& input = engine.Get<PointerInput>();
    int backClicks = 0, frontClicks = 0;
    back.onClick.AddListener([&] { ++backClicks; });
    front.onClick.AddListener([&] { ++frontClicks; });

    EXPECT_EQ(input.Tap({10, 10}), &front);
    // A button that cannot be used does not block the one behind it: the press falls through to
    // Back, just as when Front is switched off.
    front.interactable = false;
    EXPECT_EQ(input.Tap({10, 10}), &back);
    front.interactable = true;
    front.GetObject().SwitchOn(false);
    EXPECT_EQ(input.Tap({10, 10}), &back);
    high->SwitchOn(false);  // the whole layer off
    EXPECT_EQ(input.Tap({10, 10}), nullptr);
    // Of the four taps one reached Front, two reached Back and the last reached nothing, so each
    // tap clicks at most one button.
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 2);
}

TEST_F(HitTest, NestedRectsHitInTheirParentsSpace) {
    LayoutRect& panel = MakeRect("Panel", high, {0.5f, 0.5f}, {1, 1});  // (500, 250) .. (1000, 500)
    Button& inner = ButtonAt("Inner", &panel.GetObject(), {0, 0}, {50, 50});
    // Inner's offsets count from the panel's corner at (500, 250), so it covers (500, 250) to
    // (550, 300). Read as screen pixels they would make the second query at (20, 20) hit.
    EXPECT_EQ(engine.Get<PointerInput>().HitTest({520, 270}), &inner);
    EXPECT_EQ(engine.Get<PointerInput>().HitTest({20, 20}), nullptr);
}

// A panel's card over the game's controls: a press on its empty area reaches nothing under
// it, its own buttons still work, and once it hides or fades out the controls are back.
TEST_F(HitTest, AShowingCardTakesThePressesOnItsArea) {
    int playClicks = 0, okClicks = 0;
    Button& play = ButtonAt("Play", low, {0, 0}, {1000, 500});
    play.onClick.AddListener([&] { ++playClicks; });
    LayoutRect& cardRect = MakeRect("Card", high, {0, 0}, {0, 0}, {200, 100}, {800, 400});
    Image& card = cardRect.GetObject().Add<Image>();
    // With raycastTarget set the image stops presses although it handles none itself, so a tap on
    // it returns no button instead of Play.
    card.raycastTarget = true;
    Button& ok = ButtonAt("Ok", &cardRect.GetObject(), {250, 50}, {350, 100});  // (450,150)..
    ok.onClick.AddListener([&] { ++okClicks; });
    PointerInput& input = engine.Get<PointerInput>();

    EXPECT_EQ(input.Tap({300, 300}), nullptr);  // the card's empty area
    EXPECT_EQ(input.Down(1, {300, 300}), false);
    input.Up(1, {300, 300});
    // Ok is placed from the card's corner at (200, 100), so it covers (450, 150) to (550, 200) and
    // this tap lands inside. A child of the card stays reachable above it.
    EXPECT_EQ(input.Tap({500, 170}), &ok);
    EXPECT_EQ(input.Tap({900, 450}), &play);  // beside the card
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(okClicks, 1);

    card.raycastTarget = false;  // a plain picture: presses go through
    EXPECT_EQ(input.Tap({300, 300}), &play);
    card.raycastTarget = true;
    card.SetOpacity(0);  // faded out
    // TargetAt only asks who would take a press and clicks nothing, so this line does not add to
    // playClicks.
    EXPECT_EQ(input.TargetAt({300, 300}), &play.GetObject());
    card.SetOpacity(1);
    cardRect.GetObject().SwitchOn(false);
    EXPECT_EQ(input.Tap({300, 300}), &play);
    // The three clicks are the tap beside the card, the one through the plain picture and the one
    // after the card was switched off.
    EXPECT_EQ(playClicks, 3);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Counts events instead of listing them, because these tests care how often each object was
// reached while fingers overlap.
class Held : public PointerHandler {
  public:
    int downs = 0, ups = 0, drags = 0, begins = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent&) override { ++drags; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// Both anchors sit at the screen's lower-left corner and the object has no parent, so min and max
// are screen pixels. No Canvas is needed for these objects to be hit.
Held& HeldAt(Engine& engine, const char* name, Vec2 min, Vec2 max) {
    SceneObject& o = engine.CreateObject(name);
    auto& r = o.Add<LayoutRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.offsetMin = min;
    r.offsetMax = max;
    return o.Add<Held>();
}

using LivePointerTest = UiTest;

TEST_F(LivePointerTest, EachFingerKeepsItsObjectWhileAnotherDrags) {
    Held& gas = HeldAt(engine, "Gas", {800, 0}, {1000, 200});
    Held& wheel = HeldAt(engine, "Wheel", {0, 0}, {300, 300});
    PointerInput& in = engine.Get<PointerInput>();
    EXPECT_TRUE(in.Down(1, {900, 100}));
    EXPECT_TRUE(in.Down(2, {150, 150}));
    in.Move(2, {153, 150});  // within the threshold: still a press
    EXPECT_EQ(wheel.begins, 0);
    // This point is 50 px from the press and crosses the threshold. The move delivers both the
    // begin and a drag, so with the next move there is one begin and two drags.
    in.Move(2, {200, 150});
    in.Move(2, {260, 150});  // leaves the wheel's rectangle: the drag stays the wheel's
    EXPECT_EQ(wheel.begins, 1);
    EXPECT_EQ(wheel.drags, 2);
    EXPECT_EQ(in.HeldCount(), 2);
    EXPECT_EQ(gas.ups, 0);  // gas held all along
    // The release lies outside the wheel, yet the wheel must get its up event; otherwise it would
    // stay held.
    in.Up(2, {400, 150});
    EXPECT_EQ(wheel.ups, 1);
    EXPECT_EQ(wheel.clicks, 0);  // a drag never clicks
    in.Up(1, {900, 100});
    EXPECT_EQ(gas.downs, 1);
    EXPECT_EQ(gas.ups, 1);
    // This finger never moved and ends over its own object, so it counts as a click.
    EXPECT_EQ(gas.clicks, 1);
    EXPECT_EQ(in.HeldCount(), 0);
}

TEST_F(LivePointerTest, ADragKeepsItsObjectAcrossACard) {
    Held& wheel = HeldAt(engine, "Wheel", {0, 0}, {300, 300});
    SceneObject& card = engine.CreateObject("Card");
    auto& r = card.Add<LayoutRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.offsetMin = {400, 0};
    r.offsetMax = {700, 300};
    card.Add<Image>().raycastTarget = true;
    PointerInput& in = engine.Get<PointerInput>();
    EXPECT_TRUE(in.Down(1, {150, 150}));
    // A refused press binds the finger to nothing, so its release below must not reach the wheel
    // or the card.
    EXPECT_FALSE(in.Down(2, {500, 150}));  // the card takes the second finger
    in.Move(1, {550, 150});                // the first drags on over the card
    in.Up(1, {550, 150});
    in.Up(2, {500, 150});
    EXPECT_EQ(wheel.begins, 1);
    // Exactly one up arrives, from the first finger, although it was released over the card and
    // the second finger was released there too.
    EXPECT_EQ(wheel.ups, 1);
    EXPECT_EQ(wheel.downs, 1);
}

TEST_F(LivePointerTest, APressClicksOnlyWhenItEndsOverItsButton) {
    int clicks = 0;
    ButtonAt("Play", nullptr, {100, 100}, {300, 200}).onClick.AddListener([&] { ++clicks; });
    PointerInput& in = engine.Get<PointerInput>();
    in.Down(0, {150, 150});
    // A drift of 2 px still counts as the same press, as fingers rarely stay perfectly still.
    in.Up(0, {152, 150});
    EXPECT_EQ(clicks, 1);
    in.Down(0, {150, 150});
    in.Up(0, {150, 400});  // slid off before letting go
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(in.Down(3, {900, 450}));  // nothing there
    // The press hit nothing, and its release must leave no finger counted as held.
    in.Up(3, {900, 450});
    in.Up(7, {0, 0});  // a release never pressed is ignored
    EXPECT_EQ(in.HeldCount(), 0);
}

TEST_F(LivePointerTest, ReleaseAllLetsEveryFingerGo) {
    Held& gas = HeldAt(engine, "Gas", {800, 0}, {1000, 200});
    PointerInput& in = engine.Get<PointerInput>();
    in.Down(1, {900, 100});
    in.Down(1, {910, 100});  // a second press of the same finger ends the first
    // The first press gets its own up event, so downs and ups stay paired even if a release was
    // lost.
    EXPECT_EQ(gas.ups, 1);
    in.ReleaseAll();
    // ReleaseAll sends the up event to the held object and does not merely forget the finger, so
    // controls do not stay pressed.
    EXPECT_EQ(gas.ups, 2);
    EXPECT_EQ(in.HeldCount(), 0);
}

using BackKeyTest = UiTest;

TEST_F(BackKeyTest, TheTopMostPanelsWayBackIsPressed) {
    std::vector<std::string> pressed;
    auto make = [&](const char* name, SceneObject* parent) -> SceneObject& {
        Button& b = ButtonAt(name, parent, {0, 0}, {10, 10});
        // The name is captured as a pointer by value, which holds because the callers pass string
        // literals. The list is captured by reference and outlives the buttons' use.
        b.onClick.AddListener([&pressed, name] { pressed.push_back(name); });
        // BackAction marks this button as a way back; PressBack chooses among the marked buttons
        // and clicks one.
        b.GetObject().Add<BackAction>();
        return b.GetObject();
    };
    SceneObject& menu = engine.CreateObject("Menu");
    menu.Add<Canvas>();
    SceneObject& page = engine.CreateObject("Page", &menu);
    make("Exit", &page);
    SceneObject& dialog = engine.CreateObject("Dialog", &menu);
    SceneObject& ok = make("Ok", &dialog);
    SceneObject& alerts = engine.CreateObject("Alerts");
    alerts.Add<Canvas>().sortOrder = 5;
    SceneObject& alert = make("Close", &alerts);

    // The alert sits on the canvas with sort order 5, so it goes before everything on the menu's
    // canvas.
    EXPECT_TRUE(PressBack(engine));
    EXPECT_EQ(pressed.back(), "Close");
    alert.SwitchOn(false);
    EXPECT_TRUE(PressBack(engine));
    EXPECT_EQ(pressed.back(), "Ok");  // later in the hierarchy: drawn over the page
    // An unusable way back is passed over and does not swallow the key, so the page's Exit is
    // next.
    ok.Get<Button>()->interactable = false;
    EXPECT_TRUE(PressBack(engine));
    EXPECT_EQ(pressed.back(), "Exit");
    page.SwitchOn(false);
    // With the page off no usable way back remains. PressBack reports false, which lets the caller
    // act on the key itself, and the list stays at three.
    EXPECT_FALSE(PressBack(engine));
    EXPECT_EQ(pressed.size(), 3u);
}

}  // namespace
}  // namespace eng::test
