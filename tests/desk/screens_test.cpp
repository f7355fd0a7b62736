// What a player sees, checked on the pixels of frames drawn in a hidden window: the menu's
// Play button, the garage's bus, a level by day and by night, the bus ahead of the chase
// camera, the complete panel, and resizing.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/vehicle/vehicle_controller.h"
#include "renderer/frame_drawer.h"
#include "renderer/gl_math.h"
#include "scenario/commands.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"
#include "sdl_host/display.h"
#include "sdl_host/window.h"

namespace {

struct Rgb {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

// The untinted button of the UI palette, at mid height.
constexpr Rgb kButton{33, 133, 219};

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
        std::istringstream in(script);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            sim::Command c = sim::ReadCommand(++n, line);
            if (!c.words.empty()) sim::Execute(*session_, c);
        }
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
    EXPECT_TRUE(Near(play, kButton, 24)) << play;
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
    EXPECT_TRUE(Near(AtRect("/Canvas/Vehicle_Selection_Panel/Select", 0.06f, 0.22f), kButton, 24));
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
    for (const char* b : {"Home", "Restart", "Next"}) {
        const Rgb c = AtRect(std::string("@GP_Manager.Complete_Panel/") + b, 0.06f, 0.22f);
        EXPECT_TRUE(Near(c, kButton, 24)) << b << " " << c;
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

}  // namespace
