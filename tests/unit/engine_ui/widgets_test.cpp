/*
 * Checks the widgets' own behaviour, first on objects built in code and then on a scene loaded
 * from JSON. Buttons decide whether a click counts and then run their listeners; text inputs and
 * sliders limit what is set and report through events; labels compute their wrapped height. The
 * scene test ties these together: a tap goes through layout and hit testing to a button, whose
 * binding calls a method on a label. Tests outside the UiTest fixture create their own engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

using ButtonTest = UiTest;

TEST_F(ButtonTest, ListenersAddedAndRemovedInCode) {
    auto& b = engine.CreateObject("B").Add<Button>();
    std::vector<int> calls;
    const ListenerId first = b.onClick.AddListener([&] { calls.push_back(1); });
    b.onClick.AddListener([&] { calls.push_back(2); });
    EXPECT_TRUE(b.Click());
    b.onClick.RemoveListener(first);
    EXPECT_TRUE(b.Click());
    // The first click runs both listeners and the second only the one left, hence 1, 2, 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(ButtonTest, ClickIgnoredWhenNotInteractableInactiveOrDisabled) {
    SceneObject& panel = engine.CreateObject("Panel");
    auto& b = engine.CreateObject("B", &panel).Add<Button>();
    int calls = 0;
    b.onClick.AddListener([&] { ++calls; });

    // Each condition is broken alone and restored before the next, so a failing line points to one
    // cause. Click returns whether the button accepted the click.
    b.interactable = false;
    EXPECT_FALSE(b.Click());
    b.interactable = true;
    panel.SwitchOn(false);  // the button's own switch stays on
    EXPECT_FALSE(b.Click());
    panel.SwitchOn(true);
    b.SetEnabled(false);
    EXPECT_FALSE(b.Click());
    EXPECT_EQ(calls, 0);
    b.SetEnabled(true);
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, ThrowingListenerEndsOnlyThatClick) {
    auto& b = engine.CreateObject("B").Add<Button>();
    // The exception must not leave Click: it is logged, and the click still counts as delivered.
    // Otherwise one bad listener could end the caller's frame.
    b.onClick.AddListener([] { throw std::runtime_error("boom"); });
    LogCapture log;
    EXPECT_TRUE(b.Click());
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(b.Click());  // still usable
}

// Scene data reaches every widget through the registry: fields, and a click binding that
// calls a registered method with an argument.
TEST(UiScene, SceneFileConfiguresWidgetsAndBindsClicks) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto root =
        std::filesystem::temp_directory_path() / ("ui_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is loaded. The path matters too: the scene "Menu" is read from scenes/Menu.json
    // under the asset root.
    std::ofstream(root / "scenes" / "Menu.json") << R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortOrder": 3}},
                                        {"type": "LayoutRect"}],
       "children": [
        {"name": "Label", "id": "label", "components": [
           {"type": "LayoutRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1]}},
           {"type": "TextLabel", "fields": {"text": "Hi", "fontSize": 20, "color": [1, 0, 0, 0.5]}}]},
        {"name": "Play", "components": [
           {"type": "LayoutRect", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "offsetMin": [10, 10]}},
           {"type": "Button", "fields": {"interactable": true, "onClick": [
              {"target": "label", "call": "TextLabel.SetText", "arg": "Pressed"}]}}]},
        {"name": "Name", "components": [{"type": "TextInput", "fields": {"characterLimit": 4}}]},
        {"name": "Bar", "components": [{"type": "Slider", "fields": {"value": 0.25}},
                                       {"type": "Image", "fields": {"picture": "bar", "fillAmount": 0.5}}]}]}]})";
    test_support::ServicedEngine e;
    e.SetAssetRoot(root);
    e.SetBuildList({"Menu"});
    e.Get<Screen>().SetSize(1000, 500);
    // An assertion, because everything below dereferences objects from the scene; the engine's
    // error text tells why a load failed.
    ASSERT_TRUE(e.LoadSceneNow("Menu")) << e.LastSceneError();
    SceneObject* canvas = e.Roots().at(0);
    EXPECT_EQ(canvas->Get<Canvas>()->sortOrder, 3);
    auto* label = canvas->Find("Label")->Get<TextLabel>();
    EXPECT_EQ(label->color, (Color{1, 0, 0, 0.5f}));
    // Anchors from (0, 0) to (0.5, 1) cover the left half of the 1000 x 500 screen.
    EXPECT_EQ(canvas->Find("Label")->Get<LayoutRect>()->GetRect(),
              (LayoutRect::Rect{0, 0, 500, 500}));

    // A tap in the play button's rectangle clicks it, and its binding writes the label.
    EXPECT_EQ(e.Get<PointerInput>().Tap({800, 250}), canvas->Find("Play")->Get<Button>());
    // The binding found the label by its id and passed "arg" to SetText, so the text from the
    // scene is replaced.
    EXPECT_EQ(label->text, "Pressed");
    // The button starts at x = 500 + 10 and y = 0 + 10, so (505, 5) lies in its anchored half but
    // outside its rectangle.
    EXPECT_EQ(e.Get<PointerInput>().Tap({505, 5}), nullptr);  // inside the offset margin

    canvas->Find("Name")->Get<TextInput>()->SetText("Lorenzo");
    // The limit of 4 came from the scene data and cuts the seven letters to the first four.
    EXPECT_EQ(canvas->Find("Name")->Get<TextInput>()->text, "Lore");
    EXPECT_FLOAT_EQ(canvas->Find("Bar")->Get<Slider>()->value, 0.25f);
    EXPECT_FLOAT_EQ(canvas->Find("Bar")->Get<Image>()->fillAmount, 0.5f);
    std::filesystem::remove_all(root);
}

TEST(TextInputTest, CharacterLimitCountsCodePointsAndEndEditFires) {
    test_support::ServicedEngine e;
    auto& in = e.CreateObject("Name").Add<TextInput>();
    std::vector<std::string> seen;
    in.onEndEdit.AddListener([&] { seen.push_back(in.text); });
    in.characterLimit = 3;
    // Three code points fit the limit: "Zoë" stays whole although it takes four bytes. A byte
    // count would cut the last letter in half.
    in.SetText("Zoë Q");  // 'ë' is two bytes but one character
    in.characterLimit = 0;
    in.SetText("");
    in.SetTextWithoutNotify("quiet");
    // Setting an empty text still fires the event, while SetTextWithoutNotify changes the text
    // silently, so only two entries are seen.
    EXPECT_EQ(seen, (std::vector<std::string>{"Zoë", ""}));
    EXPECT_EQ(in.text, "quiet");
}

TEST(SliderTest, SetValueClampsToRangeAndReportsChanges) {
    test_support::ServicedEngine e;
    auto& s = e.CreateObject("S").Add<Slider>();
    int changes = 0;
    s.onValueChanged.AddListener([&] { ++changes; });
    s.SetValue(1.5f);
    EXPECT_FLOAT_EQ(s.value, 1.f);
    s.SetValue(1.f);  // unchanged: no event
    s.SetValue(-2.f);
    EXPECT_FLOAT_EQ(s.value, 0.f);
    // The value went up to 1 and down to 0. The event follows the clamped value, so setting 1
    // again while it is 1 reports nothing.
    EXPECT_EQ(changes, 2);
    s.minValue = 10, s.maxValue = 20;
    s.SetValue(15);
    // The position within the range is (15 - 10) / (20 - 10) = 0.5.
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
}

// Preferred height = lines x fontSize x 1.2; wrapping at floor(width / (0.5 x fontSize)) glyphs.
struct HeightCase {
    const char* text;
    float width;  // of the label's rectangle; 0: no LayoutRect
    bool wrap;
    int lines;
};

TEST(TextLabelTest, PreferredHeightFollowsLinesAtTheRectWidth) {
    // At font size 20 a glyph counts as 10 px wide and a line as 24 px high, so a width of 100
    // holds 10 glyphs. The 25-letter word therefore breaks into 10, 10 and 5, which makes three
    // lines.
    const HeightCase cases[] = {
        {"", 100, true, 0},
        {"Hello", 0, true, 1},                        // no rectangle: no wrapping
        {"one\ntwo\n\nfour", 0, true, 4},             // explicit breaks, empty line counts
        {"aaaa bbbb cccc", 100, true, 2},             // 10 glyphs a line: "aaaa bbbb" / "cccc"
        {"aaaa bbbb cccc", 100, false, 1},            // wrapping off
        {"aaaa bbbbb", 100, true, 1},                 // exactly 10 glyphs fit
        {"abcdefghijklmnopqrstuvwxy", 100, true, 3},  // a long word breaks
        {"éééééééééé ü", 100, true, 2},               // code points, not bytes
        {"a b", 1, true, 2},                          // narrower than a glyph: one glyph a line
    };
    for (const HeightCase& c : cases) {
        // A new engine for each case keeps earlier labels and rectangles out of the result.
        test_support::ServicedEngine e;
        e.Get<Screen>().SetSize(1000, 500);
        SceneObject& o = e.CreateObject("Label");
        if (c.width > 0) {
            auto& r = o.Add<LayoutRect>();
            // Bringing both anchors together makes offsetMax the size itself, so the label is
            // c.width wide whatever the screen measures.
            r.anchorMax = {0, 0};
            r.offsetMax = {c.width, 50};
        }
        auto& label = o.Add<TextLabel>();
        label.fontSize = 20;
        label.wordWrap = c.wrap;
        label.text = c.text;
        EXPECT_EQ(label.LineCount(), c.lines) << c.text;
        // Empty text has no lines and so no height, while four lines give 4 x 24 = 96.
        EXPECT_FLOAT_EQ(label.PreferredHeight(), c.lines * 24.f) << c.text;
    }
}

}  // namespace
}  // namespace eng::test
