// What a player sees, checked on the pixels of frames drawn in a hidden window: the menu's
// Play button, the garage's bus, a level by day and by night, the bus ahead of the chase
// camera, the complete panel, and resizing.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/ui/alert_message.h"
#include "renderer/frame_drawer.h"
#include "renderer/gl_math.h"
#include "scenario/commands.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"
#include "sdl_host/display.h"
#include "sdl_host/window.h"
#include "tests/desk/run_lines.h"

namespace {

struct Rgb {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

// The buttons of the UI palette, low on the button: the plain (blue) one, the go-ahead
// (green) one and the way back (grey).
constexpr Rgb kButton{33, 133, 219};
constexpr Rgb kGreen{44, 160, 77};
constexpr Rgb kGrey{77, 91, 115};
constexpr Rgb kRed{202, 60, 52};

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Screens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = new host::Window;
        ASSERT_TRUE(window_->Open("screens", 1280, 720, true, error)) << error;
        drawer_ = new gfx::FrameDrawer;
        ASSERT_TRUE(drawer_->Init(error)) << error;
    }
    static void TearDownTestSuite() {
        delete drawer_;
        delete window_;
    }

    void TearDown() override { session_.reset(); }

    // Runs scenario lines in a fresh game; every expectation in them must hold.
    void Run(const std::string& script) {
        if (!session_) {
            session_ = std::make_unique<sim::Session>(sim::RunOptions{}, log_);
            host::FitScreen(session_->Engine(), window_->Width(), window_->Height());
            session_->afterFrame = [this] {
                drawer_->Ads().Update(Engine(), Engine().GetTime().realTime);
            };
        }
        desk_test::RunLines(*session_, script);
        ASSERT_EQ(session_->Failed(), 0) << log_.str();
    }

    eng::Engine& Engine() { return session_->Engine(); }

    void Draw() {
        drawer_->Draw(Engine(), window_->Width(), window_->Height(), ui_);
        const int w = window_->Width(), h = window_->Height();
        pixels_.resize(static_cast<std::size_t>(w * h * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
    }

    // Pixel at (x, y) from the bottom-left.
    Rgb At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(window_->Width()) +
             static_cast<std::size_t>(x)) *
            3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The pixel at a fraction of an object's layout rectangle.
    Rgb AtRect(const std::string& path, float fx, float fy) {
        eng::SceneObject& o = session_->Object(sim::Word{path, path, false});
        const auto* lr = o.Get<eng::LayoutRect>();
        EXPECT_NE(lr, nullptr) << path << " has no layout rectangle";
        if (!lr) return {};
        const eng::LayoutRect::Rect r = lr->GetRect();
        const float ppu = static_cast<float>(window_->Height()) / gfx::kReferenceHeight;
        return At(static_cast<int>((r.x + r.width * fx) * ppu),
                  static_cast<int>((r.y + r.height * fy) * ppu));
    }

    static host::Window* window_;
    static gfx::FrameDrawer* drawer_;
    std::ostringstream log_;
    std::unique_ptr<sim::Session> session_;
    gfx::UiState ui_;
    std::vector<unsigned char> pixels_;
};

host::Window* Screens::window_ = nullptr;
gfx::FrameDrawer* Screens::drawer_ = nullptr;

// The menu once the day's reward is claimed and its calendar has gone.
const char* kMenu =
    "device date 2026-03-10\nload GameScene\nexpect visible /Canvas/DailyRewardPanel\n"
    "press /Canvas/DailyRewardPanel/Claim\nwait 2.2\nexpect hidden /Canvas/DailyRewardPanel\n"
    "expect visible /Canvas/Main_Menu_Panel/Play\n";
const char* kLevelDay =
    "store level 0\nstore Day 0\nflush\nload GamePlay\n"
    "waitfor @GameManager.Kill_BTN on 60\npress @GameManager.Kill_BTN\nwait 1\n";
const char* kLevelNight =
    "store level 0\nstore Day 1\nflush\nload GamePlay\n"
    "waitfor @GameManager.Kill_BTN on 60\npress @GameManager.Kill_BTN\nwait 1\n";

TEST_F(Screens, MenuShowsThePlayButtonInItsColourAndHoverLightensIt) {
    Run(kMenu);
    Draw();
    // Left of the caption, inside the rounded corners.
    const Rgb play = AtRect("/Canvas/Main_Menu_Panel/Play", 0.08f, 0.25f);
    EXPECT_TRUE(Near(play, kGreen, 24)) << play;
    eng::SceneObject& o = session_->Object(sim::Word{"/Canvas/Main_Menu_Panel/Play", "", false});
    ui_.hovered = o.Get<eng::Button>();
    Draw();
    EXPECT_GT(AtRect("/Canvas/Main_Menu_Panel/Play", 0.12f, 0.5f).Brightness(),
              play.Brightness() + 30);
    ui_ = {};
}

TEST_F(Screens, GarageShowsTheBusOnShow) {
    Run(std::string(kMenu) +
        "press /Canvas/Main_Menu_Panel/Play\nwait 1.5\n"
        "expect visible /Canvas/Vehicle_Selection_Panel\n");
    Draw();
    // The first bus is yellow; the camera of the garage looks at it, mid-screen.
    int yellow = 0;
    for (int y = 300; y < 560; y += 8) {
        for (int x = 300; x < 980; x += 8) {
            const Rgb c = At(x, y);
            yellow += c.r > 150 && c.g > 100 && c.b < 90;
        }
    }
    EXPECT_GT(yellow, 40);
    EXPECT_TRUE(Near(AtRect("/Canvas/Vehicle_Selection_Panel/Select", 0.06f, 0.22f), kGreen, 24));
}

TEST_F(Screens, SkyDiffersByWeatherAndTheBusIsAheadOfTheChaseCamera) {
    Run(kLevelDay);
    Draw();
    const Rgb day = At(700, 700);  // sky, above the bus and its roof
    eng::VehicleController* bus = eng::VehicleController::ActivePlayer(Engine());
    ASSERT_NE(bus, nullptr);
    // The bus is near the middle of the chase camera's view, its back in the body colour.
    const auto project = [&](eng::Vec3 local, float& sx, float& sy) {
        float w = 0;
        const eng::Vec3 clip =
            gfx::TransformPoint(drawer_->Scene().ViewProjection(),
                                bus->GetObject().transform.TransformPoint(local), &w);
        ASSERT_GT(w, 0);
        sx = (clip.x / w * 0.5f + 0.5f) * 1280, sy = (clip.y / w * 0.5f + 0.5f) * 720;
    };
    float sx = 0, sy = 0;
    project({0, 1.75f, 0}, sx, sy);
    EXPECT_NEAR(sx, 640, 1280 * 0.15);
    EXPECT_NEAR(sy, 360, 720 * 0.3);
    project({0, 1.5f, -5.5f}, sx, sy);
    const Rgb body = At(static_cast<int>(sx), static_cast<int>(sy));
    EXPECT_TRUE(body.r > 150 && body.g > 100 && body.b < 90) << body;

    session_.reset();
    Run(kLevelNight);
    Draw();
    const Rgb night = At(700, 700);
    EXPECT_GT(day.b, 150) << day;
    EXPECT_LT(night.Brightness(), day.Brightness() / 3) << night << " against " << day;
}

TEST_F(Screens, CompletePanelShowsItsButtons) {
    Run(std::string(kLevelDay) +
        "call @GP_Manager GP_Manager.Complete\nwait 0.5\n"
        "expect visible @GP_Manager.Complete_Panel\n");
    Draw();
    const std::pair<const char*, Rgb> buttons[] = {
        {"Home", kGrey}, {"Restart", kButton}, {"Next", kGreen}};
    for (const auto& [b, colour] : buttons) {
        const Rgb c = AtRect(std::string("@GP_Manager.Complete_Panel/") + b, 0.06f, 0.22f);
        EXPECT_TRUE(Near(c, colour, 24)) << b << " " << c;
    }
}

TEST_F(Screens, InterstitialCoversTheGameAndClosesOnItsButton) {
    Run(std::string(kMenu) +
        "boot\nwait 8\npress /Canvas/DailyRewardPanel/Claim\nwait 2.2\n"
        "press /Canvas/Main_Menu_Panel/ShowAd\nwait 4\n"
        "expect screen-ad max interstitial\n");
    gfx::AdOverlay& ads = drawer_->Ads();
    // The close button waits a few seconds after the ad is displayed.
    Draw();
    EXPECT_EQ(ads.CloseButton().width, 0);
    EXPECT_FALSE(Near(At(640, 700), kButton, 40));  // the game is covered
    EXPECT_TRUE(ads.Click(Engine(), {960, 540}));   // the ad takes the click, stays up
    Run("wait 2.5\nexpect screen-ad max interstitial\n");
    Draw();
    const eng::LayoutRect::Rect close = ads.CloseButton();
    ASSERT_GT(close.width, 0);
    const float ppu = 720.f / gfx::kReferenceHeight;
    const Rgb red = At(static_cast<int>((close.x + close.width * 0.2f) * ppu),
                       static_cast<int>((close.y + close.height * 0.5f) * ppu));
    EXPECT_GT(red.r, 180) << red;
    EXPECT_LT(red.g, 90) << red;
    EXPECT_TRUE(ads.Click(Engine(), close.Center()));
    Run("frames 2\nexpect screen-ad none\n");
}

TEST_F(Screens, BannerIsAStripAtItsPosition) {
    Run("device date 2026-03-10\nboot\nwait 8\nstore level 0\nload GamePlay\nwait 4\n"
        "expect banner max 0 shown\n");
    Draw();
    // MAX banner 0 sits at the bottom centre: the strip's light face there, the scene above.
    const Rgb strip = At(640, 8);
    EXPECT_GT(strip.Brightness(), 620) << strip;
    EXPECT_LT(At(640, 200).Brightness(), 620);
    EXPECT_LT(At(100, 8).Brightness(), 620);  // a banner's width, not the screen's
}

TEST_F(Screens, ResizingKeepsTheLayoutOnTheWindow) {
    Run(kMenu);
    // A narrower window: the screen keeps the reference height and the Play button stays
    // centred.
    host::FitScreen(Engine(), 960, 720);
    eng::SceneObject& play = session_->Object(sim::Word{"/Canvas/Main_Menu_Panel/Play", "", false});
    const auto r = play.Get<eng::LayoutRect>()->GetRect();
    EXPECT_NEAR(r.x + r.width / 2, 1440 / 2.f, 1);
    host::FitScreen(Engine(), 1280, 720);
    EXPECT_NEAR(play.Get<eng::LayoutRect>()->GetRect().Center().x, 1920 / 2.f, 1);
}

// The device's back button on the main menu asks whether to quit: Quit in red, Keep
// playing in green, and the menu's Play gone from behind the card.
TEST_F(Screens, EscapeOnTheMainMenuShowsTheExitConfirmation) {
    Run(std::string(kMenu) +
        "key Escape\nwait 1.2\nexpect visible /Canvas/Exit_Panel\n"
        "expect hidden /Canvas/Main_Menu_Panel\n");
    Draw();
    EXPECT_TRUE(Near(AtRect("/Canvas/Exit_Panel/Yes", 0.9f, 0.22f), kRed, 24));
    EXPECT_TRUE(Near(AtRect("/Canvas/Exit_Panel/No", 0.9f, 0.22f), kGreen, 24));
    EXPECT_LT(AtRect("/Canvas/Exit_Panel", 0.04f, 0.5f).Brightness(), 120);  // the card
    Run("key Escape\nwait 1.2\nexpect visible /Canvas/Main_Menu_Panel/Play\n");
}

TEST_F(Screens, NoInternetPanelShowsItsSettingsAndRetryButtons) {
    Run("device reachability none\nboot\nwait 1\n"
        "expect visible /PluginManager/Canvas_Services/NoInternet_Panel\n");
    Draw();
    const std::string panel = "/PluginManager/Canvas_Services/NoInternet_Panel/";
    const Rgb settings = AtRect(panel + "Settings", 0.9f, 0.22f);
    const Rgb retry = AtRect(panel + "Retry", 0.9f, 0.22f);
    EXPECT_TRUE(Near(settings, kGrey, 24)) << settings;
    EXPECT_TRUE(Near(retry, kGreen, 24)) << retry;
    // Each is a button's height, not a strip.
    const auto* lr = session_->Object(sim::Word{panel + "Retry", "", false}).Get<eng::LayoutRect>();
    EXPECT_GE(lr->GetRect().height, 100);
    Run("device reachability lan\npress " + panel + "Retry\nexpect hidden " +
        panel.substr(0, panel.size() - 1) + "\n");
}

TEST_F(Screens, AWeatherLockLiesOverItsWeatherAndTakesTheClick) {
    Run(std::string(kMenu) +
        "press /Canvas/Main_Menu_Panel/Play\nwait 1.6\n"
        "press /Canvas/Vehicle_Selection_Panel/Select\nwait 1.2\n"
        "press /Canvas/Mode_Selection_Panel/M1\nwait 1.2\n"
        "press /Canvas/M1_Levels_Panel/Level_1\nwait 1.2\n");
    const std::string panel = "/Canvas/Weather_Selection_Panel/";
    eng::SceneObject& rain = session_->Object(sim::Word{panel + "Weather_4", "", false});
    eng::SceneObject& lock = session_->Object(sim::Word{panel + "Lock_4", "", false});
    const auto r = rain.Get<eng::LayoutRect>()->GetRect();
    EXPECT_EQ(lock.Get<eng::LayoutRect>()->GetRect(), r);
    EXPECT_EQ(Engine().Get<eng::PointerInput>().HitTest(r.Center()), lock.Get<eng::Button>());
    Draw();
    // The lock's white padlock over the rain's dimmed sky; the open weather beside it is bright.
    const Rgb padlock = AtRect(panel + "Lock_4", 0.44f, 0.6f);
    EXPECT_GT(padlock.Brightness(), 660) << padlock;
    EXPECT_LT(AtRect(panel + "Lock_4", 0.1f, 0.9f).Brightness(),
              AtRect(panel + "Weather_3", 0.1f, 0.9f).Brightness() - 120);
    // A press on the rain is the lock's: the weather stays as it was.
    Run("store Day 0\ntap " + panel + "Lock_4\nexpect store Day == 0\n");
}

TEST_F(Screens, TheMenusButtonsAllStandAboveTheBottomBanner) {
    Run("device date 2026-03-10\nboot\nwait 8\npress /Canvas/DailyRewardPanel/Claim\nwait 2.2\n"
        "call @Main_Menu Main_Menu.Carpurchase\nwait 0.5\nexpect banner max 0 shown\n");
    Draw();
    EXPECT_GT(At(440, 10).Brightness(), 620);  // the banner's light face, bottom centre
    const float ppu = 720.f / gfx::kReferenceHeight;
    int checked = 0;
    for (eng::Component* c : Engine().AllComponents()) {
        auto* b = dynamic_cast<eng::Button*>(c);
        if (!b || !b->CanClick() || !b->GetObject().Get<eng::LayoutRect>()) continue;
        const auto r = b->GetObject().Get<eng::LayoutRect>()->GetRect();
        const bool besideTheBanner = r.x + r.width < 1920 / 2.f - 400 || r.x > 1920 / 2.f + 400;
        EXPECT_TRUE(besideTheBanner || r.y > 125) << b->GetObject().Path();
        // Where it is, the button is drawn, not the banner (off its caption, at its edge).
        EXPECT_LT(At(static_cast<int>((r.x + r.width * 0.95f) * ppu),
                     static_cast<int>((r.y + r.height * 0.2f) * ppu))
                      .Brightness(),
                  620)
            << b->GetObject().Path();
        ++checked;
    }
    EXPECT_GE(checked, 9);
}

TEST_F(Screens, TheOnScreenWheelTurnsWithADragRoundItsRim) {
    Run(std::string(kLevelDay) + "press @GameManager.Controls_Canvas/Steering\nframes 1\n");
    const std::string wheel = "@GameManager.Controls_Canvas/Touch_Controls/Wheel";
    Run("expect visible " + wheel + "\n");
    Draw();
    // The rim's red mark at the top.
    auto red = [](Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    EXPECT_TRUE(red(AtRect(wheel, 0.5f, 0.92f))) << AtRect(wheel, 0.5f, 0.92f);
    EXPECT_FALSE(red(AtRect(wheel, 0.92f, 0.5f)));
    // A finger from the top of the rim round to its right: a quarter turn clockwise.
    const auto r = session_->Object(sim::Word{wheel, "", false}).Get<eng::LayoutRect>()->GetRect();
    char script[160];
    std::snprintf(script, sizeof script,
                  "touch down 3 %.0f %.0f\ntouch move 3 %.0f %.0f\ntouch move 3 %.0f %.0f\n",
                  static_cast<double>(r.Center().x), static_cast<double>(r.y + r.height * 0.95f),
                  static_cast<double>(r.x + r.width * 0.85f),
                  static_cast<double>(r.y + r.height * 0.85f),
                  static_cast<double>(r.x + r.width * 0.95f), static_cast<double>(r.Center().y));
    Run(std::string(script) + "expect value " + wheel + ":TouchWheel.angle < -80\n");
    Draw();
    EXPECT_TRUE(red(AtRect(wheel, 0.92f, 0.5f))) << AtRect(wheel, 0.92f, 0.5f);
    EXPECT_FALSE(red(AtRect(wheel, 0.5f, 0.92f)));
    Run("touch up 3 0 0\n");
}

TEST_F(Screens, TheAlertIsACardWithItsTitleMessageAndButtons) {
    Run(kMenu);
    auto* alert = game::AlertMessage::Instance.Get();
    ASSERT_NE(alert, nullptr);
    alert->ShowAlert_YesNo("Buy this bus?", "It costs 1000 coins.", {}, {});
    Run("frames 1\n");
    Draw();
    EXPECT_TRUE(Near(AtRect("/Canvas_Alert/Alert_Panel/Yes", 0.9f, 0.22f), kGreen, 24));
    EXPECT_TRUE(Near(AtRect("/Canvas_Alert/Alert_Panel/No", 0.9f, 0.22f), kGrey, 24));
    // The title's gold letters in its box, the card dark round them, the menu dimmed outside.
    int gold = 0;
    for (float fx = 0.3f; fx < 0.7f; fx += 0.005f) {
        const Rgb c = AtRect("/Canvas_Alert/Alert_Panel/TitleBox", fx, 0.5f);
        gold += c.r > 200 && c.g > 160 && c.b < 120;
    }
    EXPECT_GT(gold, 5);
    EXPECT_LT(AtRect("/Canvas_Alert/Alert_Panel/Card", 0.02f, 0.5f).Brightness(), 120);
    EXPECT_FALSE(Near(AtRect("/Canvas/Main_Menu_Panel/Play", 0.9f, 0.22f), kGreen, 24));
    Run("press /Canvas_Alert/Alert_Panel/No\nexpect hidden /Canvas_Alert/Alert_Panel\n");
}

// One message through a rewarded ad's count: never "Reward in 0 s" beside the forfeit warning.
TEST(RewardCountdown, CountsDownThenSaysTheRewardIsEarned) {
    const struct {
        double shown;
        bool granted;
        const char* text;
        bool earned;
    } cases[] = {
        {0, false, "Reward in 5 s", false},    {3.2, false, "Reward in 2 s", false},
        {4.99, false, "Reward in 1 s", false}, {5, false, "Reward earned", true},
        {9, false, "Reward earned", true},     {1, true, "Reward earned", true},
    };
    for (const auto& c : cases) {
        const gfx::RewardLine line = gfx::RewardCountdown(c.shown, c.granted);
        EXPECT_STREQ(line.text, c.text) << c.shown;
        EXPECT_EQ(line.earned, c.earned) << c.shown;
    }
}

}  // namespace
