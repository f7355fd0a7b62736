/*
 * Checks the menu-side components (alert, typed instruction, safe area, frame counter) on objects
 * built in code rather than loaded from a scene. The fixture writes an empty scene to a scratch
 * directory and loads it, so those objects have a scene to live in. Time passes only through
 * Frames() or Step(), at 1/60 s each, which lets the tests place a check just before or after a
 * delay runs out. AlertTest adds a complete alert layout and leaves it hidden and started.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/pointer_relay.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/game_manager.h"
#include "game/register_types.h"
#include "game/ui/alert_message.h"
#include "game/ui/auto_type_text.h"
#include "game/ui/fps_checker.h"
#include "game/ui/safe_area_setter.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"
#include "tests/support/types.h"

namespace game {
namespace {

BUS_TEST_TYPES(&RegisterGameTypes);

class UiTest : public ::testing::Test {
  protected:
    UiTest() : dir("ui") {
        // The directory has to exist first: an ofstream does not create it and would fail without
        // a word.
        std::filesystem::create_directories(dir.Path() / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene is loaded.
        std::ofstream(dir.Path() / "scenes" / "One.json") << R"({"objects": []})";
        engine.SetAssetRoot(dir.Path());
        engine.SetBuildList({"One"});
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(engine.LoadSceneNow("One"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60);
    }

    // Declared before the engine, so the files outlive it: members are destroyed in reverse order.
    test_support::ScratchDir dir;
    test_support::PhoneEngine engine;
};

// The alert as a scene lays it out: a canvas, a panel with a title box and a message box,
// and the three buttons.
class AlertTest : public UiTest {
  protected:
    AlertTest() {
        // The canvas rect keeps its default stretch and so takes this size; the expected box width
        // of 800 is derived from the 1000.
        engine.Get<eng::Screen>().SetSize(1000, 2000);
        eng::SceneObject& canvas = engine.CreateObject("Canvas");
        auto& canvasRect = canvas.Add<eng::LayoutRect>();
        panel = &engine.CreateObject("Alert_Panel", &canvas);
        eng::SceneObject& titleBox = engine.CreateObject("TitleBox", panel);
        auto& title = engine.CreateObject("Title", &titleBox).Add<eng::TextLabel>();
        eng::SceneObject& box = engine.CreateObject("Dialogue", panel);
        auto& boxRect = box.Add<eng::LayoutRect>();
        // With both anchors in the centre the box does not stretch with its parent, so its size is
        // the one the alert gives it.
        boxRect.anchorMin = boxRect.anchorMax = {0.5f, 0.5f};
        eng::SceneObject& msg = engine.CreateObject("Message", &box);
        msg.Add<eng::LayoutRect>();  // stretches over the box
        auto& message = msg.Add<eng::TextLabel>();
        message.fontSize = 20;  // 10 units a glyph, 24 a line
        auto button = [&](const char* name) {
            return &engine.CreateObject(name, panel).Add<eng::Button>();
        };
        // The component sits on an object of its own, outside the panel it switches, so hiding the
        // panel does not switch the alert off too.
        eng::SceneObject& o = engine.CreateObject("Alert");
        alert = &o.Add<AlertMessage>();
        alert->alertPanel = panel;
        alert->titleText = &title;
        alert->dialogueBoxRect = &boxRect;
        alert->messageText = &message;
        alert->canvasRect = &canvasRect;
        alert->yesButton = button("Yes");
        alert->noButton = button("No");
        alert->okayButton = button("Ok");
        panel->SwitchOn(false);
        Frames(1);
    }
    bool Shown() const { return panel->IsOn(); }
    bool On(const eng::Ref<eng::Button>& b) const { return b->GetObject().IsOn(); }
    void Tap() { engine.Get<eng::PointerInput>().Click(*panel); }

    eng::SceneObject* panel = nullptr;
    AlertMessage* alert = nullptr;
};

TEST_F(AlertTest, EachModeShowsItsButtonsAndClosesItsOwnWay) {
    struct Mode {
        const char* name;
        std::function<void()> show;
        bool yes, no, ok, tapCloses;
    };
    // The auto-hide row asks for 30 s, so within the few frames it is up only the tap can close
    // it.
    const Mode modes[] = {
        {"plain", [&] { alert->ShowAlert("T", "M"); }, false, false, false, true},
        {"ok", [&] { alert->ShowAlert_Ok("T", "M"); }, false, false, true, false},
        {"yes/no", [&] { alert->ShowAlert_YesNo("T", "M", {}, {}); }, true, true, false, false},
        {"auto-hide", [&] { alert->ShowAlert_AutoHide("T", "M", 30); }, false, false, false, true},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        m.show();
        Frames(1);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(On(alert->yesButton), m.yes);
        EXPECT_EQ(On(alert->noButton), m.no);
        EXPECT_EQ(On(alert->okayButton), m.ok);
        Tap();
        EXPECT_EQ(Shown(), !m.tapCloses);
        // Closes the modes that ignore the tap. All rows share one alert, so each show must also
        // undo the buttons and tap setting of the row before.
        alert->HideAlert();
        Frames(1);
    }
}

TEST_F(AlertTest, YesAndNoRunTheirCallbackThenClose) {
    int yes = 0, no = 0;
    alert->ShowAlert_YesNo(
        "Quit?", "Sure", [&] { ++yes; }, [&] { ++no; });
    alert->yesButton->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(Shown());
    // The counters belong to the first alert's callbacks; empty ones must replace them, or the
    // click on No would raise the count.
    alert->ShowAlert_YesNo("Quit?", "Sure", {}, {});
    alert->noButton->Click();  // no callbacks: only closes
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(Shown());
    alert->ShowAlert_Ok("", "Fine");
    alert->okayButton->Click();
    EXPECT_FALSE(Shown());
}

TEST_F(AlertTest, TitleBoxShowsOnlyWithATitleAndTheBoxFollowsCanvasAndText) {
    alert->ShowAlert("", "short");
    // The label's parent is the title box, so the whole box goes, not just its text.
    EXPECT_FALSE(alert->titleText->GetTransform().Parent()->Object().IsOn());
    alert->ShowAlert("T", std::string(200, 'x'));
    EXPECT_TRUE(alert->titleText->GetTransform().Parent()->Object().IsOn());
    // 1000 wide canvas, 20 % padding: 800 wide; 200 glyphs of 10 at 80 a line: 3 lines of 24.
    EXPECT_FLOAT_EQ(alert->GetCanvasMaxWidth(), 800);
    EXPECT_FLOAT_EQ(alert->dialogueBoxRect->Size().x, 800);
    EXPECT_FLOAT_EQ(alert->dialogueBoxRect->Size().y, 72);
    EXPECT_TRUE(alert->messageText->wordWrap);
    EXPECT_TRUE(alert->messageText->overflow);
}

TEST_F(AlertTest, AutoHideRunsOnGameTimeAndYieldsToAPersistentAlert) {
    alert->ShowAlert_AutoHide("", "Saved", 3);
    // 170 frames are 2.83 s, just short of the 3 s; the next 15 bring it to 3.08 s.
    Frames(170);
    EXPECT_TRUE(Shown());
    Frames(15);
    EXPECT_FALSE(Shown()) << "closed after 3 s of game time";

    engine.SetTimeScale(0);
    alert->ShowAlert_AutoHide("", "Frozen", 3);
    // Ten seconds' worth of frames, but no game time passes. The tap below must still work while
    // time stands still.
    Frames(600);
    EXPECT_TRUE(Shown()) << "stands still at time scale 0";
    Tap();
    EXPECT_FALSE(Shown());
    engine.SetTimeScale(1);

    alert->ShowAlert_AutoHide("", "Soon gone", 1);
    // The 1 s timer is still running when the OK alert replaces its text. The 120 frames after
    // that go well past it, so the new alert must have cancelled it.
    Frames(10);
    alert->ShowAlert_Ok("Important", "Stays");
    Frames(120);
    EXPECT_TRUE(Shown()) << "an OK alert shown meanwhile outlives the auto-hide time";
}

TEST_F(AlertTest, TapToCloseComesBackAfterAnOkAlertInTheSameFrame) {
    // The first call turns tap-to-close off and the second turns it on before any frame runs; the
    // later call has to win.
    alert->ShowAlert_Ok("", "no tap");
    alert->ShowAlert("", "tap me");
    Frames(1);
    Tap();
    EXPECT_FALSE(Shown());
}

TEST_F(AlertTest, ASecondAlertComponentRemovesItsObject) {
    eng::SceneObject& second = engine.CreateObject("Alert2");
    second.Add<AlertMessage>();
    Frames(1);
    EXPECT_EQ(AlertMessage::Instance.Get(), alert);
    EXPECT_EQ(engine.FindComponent<AlertMessage>(true), alert);
}

TEST_F(UiTest, AutoTypeTextTypesTheLevelsInstructionWithItsSound) {
    // The level number picks the entry counting from 0: level 1 gives "GO" and voice1.
    engine.CreateObject("GM").Add<GameManager>().Level_Number = 1;
    GameManager::_Instance = engine.FindComponent<GameManager>(true);
    eng::SceneObject& voice0 = engine.CreateObject("Voice0");
    eng::SceneObject& voice1 = engine.CreateObject("Voice1");
    voice0.SwitchOn(false);
    voice1.SwitchOn(false);
    auto& sound = engine.CreateObject("Typing").Add<eng::SoundSource>();
    eng::SceneObject& o = engine.CreateObject("Instruction");
    // Kept off until the fields are filled in, because the typer begins as soon as its object is
    // switched on.
    o.SwitchOn(false);
    auto& label = o.Add<eng::TextLabel>();
    auto& typer = o.Add<AutoTypeText>();
    typer.instructions = {"Drive", "GO"};
    typer.Sounds = {&voice0, &voice1};
    typer.instrctiontext = &label;
    typer.sound = &sound;
    o.SwitchOn(true);
    EXPECT_TRUE(voice1.IsOn());
    EXPECT_FALSE(voice0.IsOn());
    EXPECT_EQ(label.text, "");
    EXPECT_TRUE(sound.IsPlaying());
    Frames(5);  // 0.083 s
    EXPECT_EQ(label.text, "G");
    Frames(5);  // 0.167 s
    EXPECT_EQ(label.text, "GO");
    // The sound lasts exactly as long as the typing: it stops with the last letter.
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(AutoTypeText::_Instance.Get(), &typer);
    o.SwitchOn(false);
    EXPECT_EQ(label.text, "");
}

TEST_F(UiTest, AutoTypeTextWithNothingToTypeStartsAndStopsTheSound) {
    auto& sound = engine.CreateObject("Typing").Add<eng::SoundSource>();
    eng::SceneObject& o = engine.CreateObject("Instruction");
    o.SwitchOn(false);
    o.Add<eng::TextLabel>();
    o.Add<AutoTypeText>().sound = &sound;
    o.SwitchOn(true);
    EXPECT_FALSE(sound.IsPlaying());
    // Frames still run at time scale 0, so the component gets its turn to set the scale back to 1.
    engine.SetTimeScale(0);
    Frames(1);
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1) << "its first frame resumes time";
}

TEST_F(UiTest, SafeAreaBecomesThePanelsAnchors) {
    auto& screen = engine.Get<eng::Screen>();
    screen.SetSize(1080, 2400);
    screen.safeArea = {0, 0, 1080, 2300};
    eng::SceneObject& o = engine.CreateObject("Panel");
    auto& rect = o.Add<eng::LayoutRect>();
    // Offsets other than 0 to begin with, so that the checks below prove the setter clears them.
    rect.offsetMin = {5, 5};
    rect.offsetMax = {-5, -5};
    o.SwitchOn(false);
    o.Add<SafeAreaSetter>();
    o.SwitchOn(true);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 0);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1);
    // The safe area ends 100 short of the top: 2300 / 2400 = 23/24.
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 23.f / 24.f);
    EXPECT_FLOAT_EQ(rect.offsetMin.x, 0);
    EXPECT_FLOAT_EQ(rect.offsetMax.y, 0);
}

TEST_F(UiTest, FpsCheckerShowsTheAverageFourTimesASecond) {
    auto& label = engine.CreateObject("Fps").Add<eng::TextLabel>();
    auto& fps = engine.CreateObject("Checker").Add<FpsChecker>();
    fps.fpsText = &label;
    int refreshes = 0;
    std::string last;
    for (int i = 0; i < 120; ++i) {
        engine.Step(1.f / 60);
        // A frame count of 0 after a step means the label has just been refreshed and a new
        // average begun.
        if (fps.frames == 0) ++refreshes;
    }
    EXPECT_EQ(label.text, "Fps 60");
    // Two seconds hold eight quarters, but summed float steps can fall just short of a quarter, so
    // the eighth refresh may slip past the end.
    EXPECT_GE(refreshes, 7);
    EXPECT_LE(refreshes, 8);
    engine.SetTimeScale(0);
    Frames(30);
    // The text changed from "Fps 60", so the label is still refreshed while game time stands
    // still.
    EXPECT_EQ(label.text, "Fps 0");
}

}  // namespace
}  // namespace game
