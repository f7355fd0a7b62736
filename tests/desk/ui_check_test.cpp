// Every panel of the menu, the gameplay scene and the persistent layer, reached the way a
// player reaches it, checked at the common phone shapes (16:9, 20:9, 1280 x 720 up to
// 2400 x 1080): texts fit, controls are not covered (nor under a banner), captions are the
// player's words and pictures are drawn (tests/desk/ui_check.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_label.h"
#include "game/ui/alert_message.h"
#include "renderer/frame_drawer.h"
#include "renderer/ui_renderer.h"
#include "scenario/commands.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"
#include "sdl_host/display.h"
#include "sdl_host/window.h"
#include "tests/desk/run_lines.h"
#include "tests/desk/ui_check.h"

namespace {

// Names are matched exactly. An overlay is reported neither as covered nor as covering. One that
// is itself a control, lies above another control's centre and has over ten times its area also
// silences the reports for that control. Add a name only when the overlap is meant, since the
// exemption holds on every screen these tests check and at every shape.
const desk::UiCheckRules& Rules() {
    static const desk::UiCheckRules rules{
        // Over others on purpose: the weather locks over their weathers, the modal backdrops
        // of the alert and the ad test panel and the cards of the day's reward and the consent
        // question (what lies under them waits), the camera's drag areas under everything.
        {"Lock_4", "Lock_5", "Alert_Panel", "AdTestPanel", "DailyRewardPanel",
         "CookieConsent_Panel", "Camera_Drag_1", "Camera_Drag_2", "Camera_Drag_3", "Camera_Drag_4"},
        // Names that are the player's own word for the button.
        {"Play",   "Yes",   "No",       "Next",   "Select", "Buy",  "Restart", "Home",
         "Resume", "Retry", "Settings", "Load",   "Unload", "Skip", "Ok",      "Weather",
         "Claim",  "Day",   "Night",    "Desert", "Cloudy", "Rain", "Fog",     "Privacy"}};
    return rules;
}

// 1280 x 720 and 1920 x 1080 are 16:9, 2400 x 1080 and 1600 x 720 are 20:9, so each ratio is tried
// at two sizes.
constexpr struct { int w, h; } kShapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1600, 720}};

// The window and drawer are shared by the suite, while each test has its own log and session. A
// test runs script lines to reach a screen, calls Check, and goes on from there in the same
// session.
class UiCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = new host::Window;
        ASSERT_TRUE(window_->Open("ui check", 1280, 720, true, error)) << error;
        drawer_ = new gfx::FrameDrawer;
        ASSERT_TRUE(drawer_->Init(error)) << error;
    }
    static void TearDownTestSuite() {
        delete drawer_;
        delete window_;
    }

    // The first Run creates the session and later ones keep it, so each script starts where the
    // last stopped. The assertion leaves only Run, not the calling test, which goes on to its next
    // step.
    void Run(const std::string& script) {
        if (!session_) session_ = std::make_unique<sim::Session>(sim::RunOptions{}, log_);
        desk_test::RunLines(*session_, script);
        ASSERT_EQ(session_->Failed(), 0) << log_.str();
    }

    // The screen as it is, at every shape; `what` names it in the failures.
    void Check(const char* what) {
        // Needs a session, so a Run must come first. The failures are non-fatal, so one pass lists
        // the faults of all the shapes, each starting like "garage at 1280x720: ".
        for (const auto& s : kShapes) {
            host::FitScreen(session_->Engine(), s.w, s.h);
            for (const std::string& f :
                 desk::UiFaults(session_->Engine(), drawer_->Ui().Font(), Rules()))
                ADD_FAILURE() << what << " at " << s.w << "x" << s.h << ": " << f;
        }
        // Puts back one fixed size, so that the scripts that follow do not run at the last shape,
        // 1600 x 720.
        host::FitScreen(session_->Engine(), 1920, 1080);
    }
    void Fresh() {
        session_.reset();
        log_.str("");
    }

    static host::Window* window_;
    static gfx::FrameDrawer* drawer_;
    // Declared before session_ and so destroyed after it: the session is given this stream and
    // must not outlive it.
    std::ostringstream log_;
    std::unique_ptr<sim::Session> session_;
};

host::Window* UiCheck::window_ = nullptr;
gfx::FrameDrawer* UiCheck::drawer_ = nullptr;

// The menu with its banners up, once the day's reward is claimed.
const char* kMenu =
    "device date 2026-03-10\nboot\nwait 8\nexpect visible /Canvas/DailyRewardPanel\n";
// The banners the menu asks for on its first frame come up with the next request in the
// simulation: the garage's purchase call asks again (hide all, then 0 and 1).
const char* kClaimed =
    "press /Canvas/DailyRewardPanel/Claim\nwait 2.2\ncall @Main_Menu Main_Menu.Carpurchase\n"
    "wait 0.5\n";
// Run right after an outcome is raised, so that its panel is measured with banners 0 and 2 asked
// for. The closing wait gives them time to come up.
const char* kOutcomeAds =
    "call /PluginManager/AdsController AdsController.HideAllBanners_Max\n"
    "call /PluginManager/AdsController AdsController.ShowBannerAd_Max 0\n"
    "call /PluginManager/AdsController AdsController.ShowBannerAd_Max 2\nwait 0.5\n";

// One continuous run, so the order matters: each press needs the panel that the steps before it
// opened. The first two waits, 0.5 and 7.5, add up to the 8 that kMenu waits in one go; the split
// lets the splash be measured on the way.
TEST_F(UiCheck, MenuPanels) {
    Run("device date 2026-03-10\nboot\nwait 0.5\nexpect scene Splash\n");
    Check("splash");
    Run("wait 7.5\nexpect visible /Canvas/DailyRewardPanel\n");
    Check("calendar");
    Run(std::string(kClaimed) + "expect banner max 0 shown\nexpect banner max 1 shown\n");
    Check("main menu");
    Run("press /Canvas/Main_Menu_Panel/Play\nwait 1.6\n");
    Check("garage");
    Run("press /Canvas/Vehicle_Selection_Panel/Next\nwait 1.6\n"
        "press /Canvas/Vehicle_Selection_Panel/Buy\nexpect visible "
        "/Canvas/Not_Enough_Cashh_Panel\n");
    Check("not enough coins");
    Run("press /Canvas/Not_Enough_Cashh_Panel/Close\n"
        "press /Canvas/Vehicle_Selection_Panel/Previous\nwait 1.6\n"
        "press /Canvas/Vehicle_Selection_Panel/Select\nwait 1.2\n");
    Check("modes");
    Run("press /Canvas/Mode_Selection_Panel/M2\nwait 1.2\n");
    Check("mode 2 levels");
    Run("press /Canvas/M2_Levels_Panel/Back_Mode_Selection\nwait 1.2\n"
        "press /Canvas/Mode_Selection_Panel/M1\nwait 1.2\n");
    Check("mode 1 levels");
    Run("press /Canvas/M1_Levels_Panel/Level_1\nwait 1.2\n"
        "expect visible /Canvas/Weather_Selection_Panel/Lock_4\n");
    Check("weather");
    Run("press /Canvas/Weather_Selection_Panel/PlayGame\nwait 3.5\n"
        "expect visible /Canvas/Loading_Panel\n");
    Check("loading");
}

// The garage's rewarded buttons greyed while their ad loads still say what they offer.
TEST_F(UiCheck, GarageWaitingForItsAd) {
    // The stored claim date equals the device date, and the script goes straight to Play without a
    // claim step. The ad latency of 30 outlasts the waits of 3 and 2, which keeps both buttons
    // greyed when they are measured.
    Run("device date 2026-03-10\nstore DailyReward_LastClaimDate \"2026-03-10\"\n"
        "sdk admob latency 30\nboot\nwait 3\npress /Canvas/Main_Menu_Panel/Play\n"
        "press /Canvas/Vehicle_Selection_Panel/Next\nwait 2\n"
        "expect interactable /Canvas/Vehicle_Selection_Panel/Reward false\n"
        "expect interactable /Canvas/Vehicle_Selection_Panel/Coins false\n");
    Check("garage waiting for its ad");
}

TEST_F(UiCheck, ProfileExitAndAlertPanels) {
    Run(std::string(kMenu) + kClaimed);
    Run("press /Canvas/Main_Menu_Panel/PlayerName\nwait 1.2\n");
    Check("name");
    Run("type /Canvas/Name_Perofile_Name/Input \"Alexandra Konstantinopoulou\"\n"
        "press /Canvas/Name_Perofile_Name/Save\nwait 1.2\n");
    Check("avatars");
    Run("press /Canvas/Player_Selection_Panel/Save\nwait 5\n");
    Check("logos");
    Run("press /Canvas/Logo_Selection_Panel/Save\nwait 1.2\n");
    Check("flags");
    Run("press /Canvas/Flag_Selection_Panel/Save\nwait 1.2\n");
    Check("profile");
    Run("press /Canvas/Perofile_Info_Panel/Save\nwait 5\nkey Escape\nwait 1.2\n"
        "expect visible /Canvas/Exit_Panel\n");
    Check("exit");
    Run("key Escape\nwait 1.2\nexpect visible /Canvas/Main_Menu_Panel\n");
    auto* alert = game::AlertMessage::Instance.Get();
    ASSERT_NE(alert, nullptr);
    alert->ShowAlert_YesNo("Leave the garage?",
                           "The bus you are looking at is not yours yet. Buy it with coins or "
                           "unlock it by watching an ad.",
                           {}, {});
    Check("alert yes/no");
    alert->ShowAlert_Ok("", "Saved.");
    Check("alert ok without a title");
    alert->ShowAlert("Tip", "Tap anywhere to close this.");
    Check("alert without buttons");
    alert->ShowAlert_AutoHide("Coins", "+500 coins!", 3);
    Check("alert that hides itself");
}

TEST_F(UiCheck, PersistentLayerPanels) {
    Run("device reachability none\nboot\nwait 1\n"
        "expect visible /PluginManager/Canvas_Services/NoInternet_Panel\n");
    Check("no internet");
    Fresh();
    Run(std::string(kMenu) + kClaimed +
        "press /Canvas/Main_Menu_Panel/ShowAd\nwait 0.5\n"
        "expect visible /PluginManager/AdsController/Ads_Canvas/Timer_Panel\n");
    Check("ad countdown");
    Fresh();
    Run(std::string(kMenu) + kClaimed);
    // Both panels are switched on by hand, and off again so that the first does not lie over the
    // second. Both names are among the overlays, so the panels themselves are not reported as
    // covering the menu.
    for (const char* path : {"/PluginManager/AdsController/Ads_Canvas/CookieConsent_Panel",
                             "/PluginManager/AdTest_Canvas/AdTestPanel"}) {
        eng::SceneObject& o = session_->Object(sim::Word{path, path, false});
        o.SwitchOn(true);
        Check(path);
        o.SwitchOn(false);
    }
}

TEST_F(UiCheck, GameplayPanels) {
    Run("store level 0\nflush\nboot\nwait 8\nload GamePlay\nwait 1\n");
    Check("intro");
    Run("waitfor @GameManager.Kill_BTN on 60\n");
    Check("engine start");
    Run("press @GameManager.Kill_BTN\nwaitfor @GameManager.Controls_Canvas on 10\n");
    Check("driving with touch buttons");
    // Each press of Steering moves on to another way of driving, so these checks depend on their
    // order and on starting from the touch buttons.
    Run("press @GameManager.Controls_Canvas/Steering\nframes 1\n");
    Check("driving with the wheel");
    Run("press @GameManager.Controls_Canvas/Steering\nframes 1\n");
    Check("driving by tilt");
    Run("press /GamePlay_Canvas/Weather\nframes 1\n");
    Check("weather panel");
    Run("press /GamePlay_Canvas/Weather\nframes 1\n"
        "press @GameManager.Controls_Canvas/Pause\nframes 1\n");
    Check("pause");
    Run("press @GP_Manager.Pause_Panel/Resume\nframes 1\n");
    // Shown one at a time by switching them on directly. Each is switched off before the next,
    // because the walk skips what is off and the panels would otherwise be measured on top of each
    // other.
    for (const char* panel : {"Load_Supply_Panel", "LoadDrop_Panel", "RewardPanel"}) {
        const std::string path = std::string("/GamePlay_Canvas/") + panel;
        eng::SceneObject& o = session_->Object(sim::Word{path, path, false});
        o.SwitchOn(true);
        Check(panel);
        o.SwitchOn(false);
    }
    // The outcomes come with the driving controls gone, as at the last stop or the clock's end.
    session_->Object(sim::Word{"@GameManager.Controls_Canvas", "", false}).SwitchOn(false);
    Run(std::string("call @GP_Manager GP_Manager.Faild\nframes 1\n") + kOutcomeAds +
        "expect visible @GP_Manager.Failed_Panel\n");
    Check("failed");
    Run(std::string("call @GP_Manager GP_Manager.Complete\nframes 1\n") + kOutcomeAds +
        "expect visible @GP_Manager.Complete_Panel\nexpect banner max 0 shown\n");
    Check("complete");
    // Level 4 is stored before the scene is loaded again in the same session, and the wreck canvas
    // is looked up only after that load.
    Run("store level 4\nflush\nload GamePlay\nwait 1\n");
    eng::SceneObject& wreck =
        session_->Object(sim::Word{"/GamePlay_Canvas/Wreck_Canvas", "", false});
    wreck.SwitchOn(true);
    Check("wrecked");
}

// The check itself: each kind of fault on a small screen of its own, and nothing else.
TEST_F(UiCheck, ReportsEachKindOfFault) {
    // A bare engine without a session, so no game scene adds faults of its own. Only the drawer's
    // font comes from the suite.
    eng::Engine engine;
    eng::InstallEngineServices(engine);
    engine.Get<eng::Screen>().SetSize(1920, 1080);
    eng::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Add<eng::Canvas>();
    // Anchors at {0, 0} make the two offsets plain corners. The Canvas has no layout rectangle, so
    // they are measured within the 1920 x 1080 bounds: {50, 20} and {250, 120} give a box of 200 x
    // 100.
    auto place = [&](const char* name, eng::Vec2 min, eng::Vec2 max) -> eng::SceneObject& {
        eng::SceneObject& o = engine.CreateObject(name, &canvas);
        auto& r = o.Add<eng::LayoutRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.offsetMin = min;
        r.offsetMax = max;
        return o;
    };
    auto caption = [&](eng::SceneObject& button, const char* text) {
        eng::SceneObject& c = engine.CreateObject("Caption", &button);
        c.Add<eng::LayoutRect>();
        c.Add<eng::TextLabel>().text = text;
        c.Get<eng::TextLabel>()->fontSize = 30;
    };
    // The centre of GameExit is (100, 50), inside SkipBtn's 50 to 250 by 20 to 120. SkipBtn is
    // created later and counts as above. Its own centre, (150, 70), lies within GameExit too, but
    // that is below it and gives no fault.
    eng::SceneObject& exit = place("GameExit", {0, 0}, {200, 100});
    exit.Add<eng::Button>();
    caption(exit, "Exit");
    eng::SceneObject& skip = place("SkipBtn", {50, 20}, {250, 120});  // over the exit's centre
    skip.Add<eng::Button>();
    caption(skip, "SkipBtn");  // and named by its object
    // 31 characters at size 30 in a box of 60 x 30, too small for them even at the minimum size.
    eng::SceneObject& note = place("Note", {400, 400}, {460, 430});
    note.Add<eng::TextLabel>().text = "Closing now forfeits the reward";
    note.Get<eng::TextLabel>()->fontSize = 30;
    place("Thumb", {600, 600}, {700, 700}).Add<eng::Image>().picture = "striped_placeholder";
    place("Lonely", {800, 0}, {900, 100}).Add<eng::Button>();  // no caption, no icon
    place("Waiting", {800, 200}, {900, 300}).Add<eng::Button>().interactable = false;  // greyed
    eng::SceneObject& fine = place("Fine", {1000, 0}, {1300, 100});
    fine.Add<eng::Button>();
    caption(fine, "Play");
    // A panel's card over a button drawn before it; the card's own button is on it.
    eng::SceneObject& under = place("Under", {1400, 0}, {1500, 100});
    under.Add<eng::Button>();
    caption(under, "Go");
    eng::SceneObject& sheet = place("Sheet", {1350, 0}, {1900, 300});
    sheet.Add<eng::Image>().picture = "panel_bg";
    sheet.Get<eng::Image>()->raycastTarget = true;
    // Anchored to the middle of Sheet, (1625, 150), the button spans 1525 to 1725 by 100 to 200.
    // It comes after the card in the walk, so the card is not above it. Under, centred at (1450,
    // 50) and created before Sheet, is reported.
    eng::SceneObject& ok = engine.CreateObject("SheetOk", &sheet);
    auto& okRect = ok.Add<eng::LayoutRect>();
    okRect.anchorMin = okRect.anchorMax = {0.5f, 0.5f};
    okRect.offsetMin = {-100, -50};
    okRect.offsetMax = {100, 50};
    ok.Add<eng::Button>();
    caption(ok, "OK");
    engine.Step(1.f / 60);

    // With empty rules no name is exempt and no overlap is excused.
    const std::vector<std::string> faults = desk::UiFaults(engine, drawer_->Ui().Font(), {});
    auto has = [&](const std::string& what) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(has("/Canvas/GameExit: centre covered by /Canvas/SkipBtn"));
    EXPECT_TRUE(has("/Canvas/SkipBtn: caption \"SkipBtn\" is the object's name"));
    EXPECT_TRUE(has("/Canvas/Note: text \"Closing now forfeits the reward\" does not fit"));
    EXPECT_TRUE(has("/Canvas/Thumb: picture \"striped_placeholder\" is a placeholder"));
    EXPECT_TRUE(has("/Canvas/Lonely: button shows neither a caption nor an icon"));
    EXPECT_TRUE(has("/Canvas/Waiting: button shows neither a caption nor an icon"));
    EXPECT_TRUE(has("/Canvas/Under: centre under the card /Canvas/Sheet"));
    // GameExit, SkipBtn, Note, Thumb, Lonely, Waiting and Under give one fault each. The exact
    // count also shows that Fine and SheetOk raise nothing and that "panel_bg" is a known picture.
    EXPECT_EQ(faults.size(), 7u) << ::testing::PrintToString(faults);
}

}  // namespace
