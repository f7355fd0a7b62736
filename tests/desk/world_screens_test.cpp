// The 3D world as a player sees it, checked on the pixels of frames drawn in a hidden window:
// the stop camera frames the door and a passenger, the garage's buses differ, the bus casts a
// shadow by day, its headlights light the road at night, and an indicator blinks. Where a
// thing could hide behind another, the check draws the frame again without it: the pixels
// that change are the thing's own.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/vehicle_look.h"
#include "engine/render/walker_look.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/menu/main_menu.h"
#include "renderer/frame_drawer.h"
#include "renderer/gl_math.h"
#include "scenario/commands.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"
#include "sdl_host/display.h"
#include "sdl_host/window.h"
#include "tests/desk/run_lines.h"

namespace {

// The window, the drawn viewport and the pixel read-back share this size, so one screen pixel is
// one entry of the buffer. Both numbers must divide by 4: the garage test samples every fourth
// pixel into a mask of 320 x 180 = 57,600 cells, which it sizes as kW * kH / 16.
constexpr int kW = 1280, kH = 720;

// Channels are ints rather than bytes, so sums and differences do not wrap. Brightness runs from 0
// to 765.
struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
};

std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Adds up the differences per channel, so a change of hue counts even when the brightness stays:
// (10, 20, 30) against (20, 10, 30) gives 20, though both have brightness 60.
int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The window and the drawer are made once and serve the whole suite; the session belongs to one
// test and exists only from its first Run. Engine, Draw and BusLook therefore need a Run before
// them.
class World : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        window_ = new host::Window;
        ASSERT_TRUE(window_->Open("world", kW, kH, true, error)) << error;
        drawer_ = new gfx::FrameDrawer;
        ASSERT_TRUE(drawer_->Init(error)) << error;
    }
    // Reverse order of the set-up: the drawer goes while its window still exists.
    static void TearDownTestSuite() {
        delete drawer_;
        delete window_;
    }
    void TearDown() override { session_.reset(); }

    // The first call builds the session, later calls carry on in it, so game time and state add up
    // over several scripts in one test. A failed command shows the session's log.
    void Run(const std::string& script) {
        if (!session_) {
            session_ = std::make_unique<sim::Session>(sim::RunOptions{}, log_);
            host::FitScreen(session_->Engine(), kW, kH);
        }
        desk_test::RunLines(*session_, script);
        ASSERT_EQ(session_->Failed(), 0) << log_.str();
    }
    eng::Engine& Engine() { return session_->Engine(); }

    // Draws the frame now (no engine step) and keeps its pixels.
    std::vector<unsigned char> Draw() {
        drawer_->Draw(Engine(), kW, kH, ui_);
        // Three bytes a pixel, 2,764,800 in all, with the bottom row first as OpenGL returns it.
        // Project counts y from the bottom as well, so its results index this buffer without a
        // flip.
        std::vector<unsigned char> px(static_cast<std::size_t>(kW * kH * 3));
        // OpenGL pads rows to 4 bytes by default. At assumes rows without gaps, which this keeps
        // true for any width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static Rgb At(const std::vector<unsigned char>& px, int x, int y) {
        // A point outside the frame reads the nearest edge pixel, so Changed can probe a square
        // that hangs over the border. Inside, (2, 1) starts at byte (1 * 1280 + 2) * 3 = 3846.
        x = std::clamp(x, 0, kW - 1), y = std::clamp(y, 0, kH - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Screen position (pixels from the bottom left) of a world point; false behind the lens.
    bool Project(eng::Vec3 world, float& sx, float& sy) {
        float w = 0;
        // The matrix is held by the drawer, not the engine, so draw a frame before projecting.
        const eng::Vec3 c = gfx::TransformPoint(drawer_->Scene().ViewProjection(), world, &w);
        if (w <= 0) return false;
        // Maps -1..1 to pixels: x / w = 0.5 lands at 0.75 * 1280 = 960. A point outside the frame
        // also returns false, but with sx and sy set.
        sx = (c.x / w * 0.5f + 0.5f) * kW, sy = (c.y / w * 0.5f + 0.5f) * kH;
        return sx >= 0 && sx < kW && sy >= 0 && sy < kH;
    }
    // How many pixels within r of (x, y) differ between two frames by more than `by`.
    static int Changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                       float x, float y, int r, int by = 60) {
        // The square has (2r + 1) squared pixels: 169 for r = 6, 81 for r = 4, 9 for r = 1. A
        // difference equal to `by` does not count.
        int n = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                n += Distance(At(a, px, py), At(b, px, py)) > by;
            }
        }
        return n;
    }
    eng::VehicleLook& BusLook() {
        eng::VehicleController* bus = eng::VehicleController::ActivePlayer(Engine());
        EXPECT_NE(bus, nullptr);
        eng::VehicleLook* look = bus->GetObject().FindBelow<eng::VehicleLook>();
        EXPECT_NE(look, nullptr);
        return *look;
    }

    static host::Window* window_;
    static gfx::FrameDrawer* drawer_;
    std::ostringstream log_;
    std::unique_ptr<sim::Session> session_;
    gfx::UiState ui_;
};

host::Window* World::window_ = nullptr;
gfx::FrameDrawer* World::drawer_ = nullptr;

// The stored day picks the light the tests rely on: they use 0 for daylight and 1 for night. The
// text ends in a newline so that a test can append its own commands.
std::string Level(int day) {
    return "store level 0\nstore Vehicle_no 0\nstore Day " + std::to_string(day) +
           "\nflush\nload GamePlay\nwaitfor @GameManager.Kill_BTN on 60\n"
           "press @GameManager.Kill_BTN\nwait 1\n";
}

TEST_F(World, StopCameraFramesTheOpenDoorAndTheBoardingPassengers) {
    Run(Level(0) + "enter @GameManager.Levels[0]/#3/PickPassanger\nwait 3\n");
    eng::VehicleLook& look = BusLook();
    EXPECT_GT(look.DoorOpening(), 0.9f);  // the door opens at the stop
    const auto shown = Draw();
    // The door's leaves: in the frame, and what the frame shows there.
    int doorPixels = 0;
    for (const auto& leaf : look.doors) {
        float x = 0, y = 0;
        ASSERT_TRUE(Project(leaf.Get()->transform.Position(), x, y)) << leaf.Get()->name;
        // Only this leaf differs between the two frames, as no engine step runs in between. It
        // must be back on before the next leaf is tried, or `shown` would no longer be a fair
        // base.
        leaf.Get()->SwitchOn(false);
        const auto without = Draw();
        leaf.Get()->SwitchOn(true);
        doorPixels += Changed(shown, without, x, y, 6);
        if (doorPixels) break;
    }
    EXPECT_GT(doorPixels, 0) << "no door leaf shows in the stop camera's frame";
    // At least one boarding passenger shows.
    int passengers = 0, seen = 0;
    for (eng::Component* c : Engine().AllComponents()) {
        auto* w = dynamic_cast<eng::WalkerLook*>(c);
        if (!w || !w->IsRunning()) continue;
        eng::SceneObject* person = w->GetObject().Parent();
        // The name is tested on the walker's parent, and only as a prefix, so numbered or suffixed
        // names match too.
        if (!person || person->name.rfind("Passenger", 0) != 0) continue;
        ++passengers;
        float x = 0, y = 0;
        // Aims 1.2 units above the person's origin. Someone outside the frame still counts in
        // `passengers`, but cannot be seen.
        if (!Project(person->transform.Position() + eng::Vec3{0, 1.2f, 0}, x, y)) continue;
        person->SwitchOn(false);
        const auto without = Draw();
        person->SwitchOn(true);
        // More than 5 of the 81 pixels must change, so a few stray ones do not count as a person.
        seen += Changed(shown, without, x, y, 4) > 5;
    }
    EXPECT_GT(passengers, 0);
    EXPECT_GT(seen, 0) << "none of " << passengers << " passengers shows";
}

TEST_F(World, GarageBusesDifferInSilhouetteAndColour) {
    Run("device date 2026-03-10\nload GameScene\npress /Canvas/DailyRewardPanel/Claim\nwait 2.2\n"
        "press /Canvas/Main_Menu_Panel/Play\nwait 1.5\n"
        "expect visible /Canvas/Vehicle_Selection_Panel\n");
    auto* menu = Engine().FindComponent<game::Main_Menu>();
    ASSERT_NE(menu, nullptr);
    std::vector<eng::SceneObject*> buses;
    for (const auto& v : menu->Vehicles) buses.push_back(v.Get());
    ASSERT_EQ(buses.size(), 4u);
    // Only the bus on show stands on the stage: the others wait out of the camera's sight.
    for (std::size_t i = 1; i < buses.size(); ++i) {
        float x = 0, y = 0;
        Draw();
        EXPECT_FALSE(Project(buses[i]->transform.Position() + eng::Vec3{0, 1.5f, 0}, x, y)) << i;
    }
    const eng::Vec3 stage = buses[0]->transform.Position();
    // All buses are parked 60 units down, then brought one at a time to the same spot. Place and
    // camera are thus equal, and what differs between the masks comes from the bus.
    const eng::Vec3 away{0, -60, 0};
    for (auto* b : buses) b->transform.SetPosition(away);
    const auto empty = Draw();
    std::vector<std::vector<bool>> masks;
    std::vector<Rgb> colours;
    for (auto* b : buses) {
        b->transform.SetPosition(stage);
        const auto px = Draw();
        b->transform.SetPosition(away);
        std::vector<bool> mask(static_cast<std::size_t>(kW * kH / 16));
        long r = 0, g = 0, bl = 0, n = 0;
        for (int y = 0; y < kH; y += 4) {
            for (int x = 0; x < kW; x += 4) {
                const Rgb c = At(px, x, y);
                const bool on = Distance(c, At(empty, x, y)) > 40;
                mask[static_cast<std::size_t>((y / 4) * (kW / 4) + x / 4)] = on;
                // Only pixels that differ from the empty stage enter the average, so the
                // background does not pull the colours together.
                if (on) r += c.r, g += c.g, bl += c.b, ++n;
            }
        }
        // Besides showing that the bus is there, this keeps the averages below, and later the
        // overlap ratio, from dividing by zero.
        ASSERT_GT(n, 400) << b->name << " is not on the stage";
        masks.push_back(mask);
        colours.push_back(
            {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(bl / n)});
    }
    for (std::size_t i = 0; i < masks.size(); ++i) {
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            // Overlap is shared cells over cells covered by either bus: 900 of 1,100 is 0.82 and
            // passes, 1,000 of 1,050 is 0.95 and fails.
            int both = 0, either = 0;
            for (std::size_t k = 0; k < masks[i].size(); ++k) {
                both += masks[i][k] && masks[j][k];
                either += masks[i][k] || masks[j][k];
            }
            EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.9f)
                << buses[i]->name << " and " << buses[j]->name << " share a silhouette";
            EXPECT_GT(Distance(colours[i], colours[j]), 30)
                << buses[i]->name << " " << colours[i] << " and " << buses[j]->name << " "
                << colours[j];
        }
    }
}

TEST_F(World, TheBusCastsItsShadowOnTheRoadInDaylight) {
    Run(Level(0));
    eng::VehicleController* bus = eng::VehicleController::ActivePlayer(Engine());
    ASSERT_NE(bus, nullptr);
    eng::SceneObject& model = BusLook().GetObject();
    const auto lit = Draw();
    // Hiding the model takes away the body and its shadow together, so `bare` shows the plain
    // road.
    model.SwitchOn(false);
    const auto bare = Draw();
    model.SwitchOn(true);
    // Where the sun throws points of the body onto the road.
    eng::Vec3 sun{0.3f, -1, 0.4f};
    for (eng::Component* c : Engine().AllComponents()) {
        if (auto* l = dynamic_cast<eng::Light*>(c); l && l->directional && l->IsLit())
            sun = l->GetObject().transform.Forward();
    }
    // The sun must point clearly downwards: the ray below divides by -sun.y, and a level or rising
    // ray would not come down to the road.
    ASSERT_LT(sun.y, -0.1f);
    int shaded = 0, probes = 0;
    for (float z : {-4.f, -2.f, 0.f, 2.f}) {
        for (float h : {1.f, 2.f, 2.8f}) {
            const eng::Vec3 p = bus->GetObject().transform.TransformPoint({0, h, z});
            // Follows the ray to height 0, taken as the road. With p.y = 2 and sun (0.3, -1, 0.4)
            // the factor is 2, so the point moves by (0.6, -2, 0.8).
            const eng::Vec3 ground = p + sun * (p.y / -sun.y);
            float x = 0, y = 0;
            if (!Project(ground, x, y)) continue;
            const Rgb on = At(lit, static_cast<int>(x), static_cast<int>(y));
            const Rgb off = At(bare, static_cast<int>(x), static_cast<int>(y));
            // The road there, not the bus in front of it: grey, and darker with the bus.
            if (std::abs(on.r - on.b) > 30) continue;
            ++probes;
            // Shaded means under three quarters of the bare brightness: from 300, below 225.
            shaded += on.Brightness() < off.Brightness() * 0.75f;
        }
    }
    EXPECT_GT(probes, 0);
    EXPECT_GT(shaded, 0) << "of " << probes << " road points under the sun's line past the bus";
}

TEST_F(World, HeadlightsLightTheRoadAheadAtNight) {
    Run(Level(1));
    eng::VehicleLook& look = BusLook();
    ASSERT_TRUE(look.HeadLit());
    eng::VehicleController* bus = eng::VehicleController::ActivePlayer(Engine());
    const auto on = Draw();
    for (const auto& h : look.headLights) h.Get()->SwitchOn(false);
    const auto off = Draw();
    for (const auto& h : look.headLights) h.Get()->SwitchOn(true);
    // A patch of road ahead of the bus: the chase camera sees it past the bus's roof.
    int brighter = 0, probes = 0;
    for (float ahead : {12.f, 16.f, 20.f}) {
        float x = 0, y = 0;
        if (!Project(bus->GetObject().transform.TransformPoint({0, 0, ahead}), x, y)) continue;
        ++probes;
        // The factor asks for a clear gain and the added 10 guards dark pixels, where a tiny
        // change is a large ratio: from 40 it takes more than 70, from 0 more than 10.
        brighter += At(on, static_cast<int>(x), static_cast<int>(y)).Brightness() >
                    At(off, static_cast<int>(x), static_cast<int>(y)).Brightness() * 1.5f + 10;
    }
    EXPECT_GT(probes, 0);
    EXPECT_GT(brighter, 0);
}

TEST_F(World, IndicatorBlinksOnceASecond) {
    Run(Level(0));
    eng::VehicleController* bus = eng::VehicleController::ActivePlayer(Engine());
    ASSERT_NE(bus, nullptr);
    bus->SetIndicator(2);
    // With half a second on and half off, looking at 0.25 and 0.75 falls mid-phase, away from the
    // moments of switching, and must show opposite states.
    Run("wait 0.25\n");
    eng::VehicleLook& look = BusLook();
    // The rear left indicator, seen by the chase camera behind the bus.
    eng::SceneObject* lamp = nullptr;
    for (const auto& l : look.leftLamps) {
        if (l.Get()->name.find("Rear") != std::string::npos) lamp = l.Get();
    }
    ASSERT_NE(lamp, nullptr);
    const auto first = Draw();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(lamp->transform.Position(), x, y));
    const bool litFirst = look.LeftLit();
    Run("wait 0.5\n");
    const auto second = Draw();
    // Projected again, since the bus or camera may have moved during the wait; both frames are
    // then compared at the new spot.
    ASSERT_TRUE(Project(lamp->transform.Position(), x, y));
    EXPECT_NE(look.LeftLit(), litFirst);
    EXPECT_GT(Changed(first, second, x, y, 1, 80), 0)
        << At(first, static_cast<int>(x), static_cast<int>(y)) << " then "
        << At(second, static_cast<int>(x), static_cast<int>(y));
    EXPECT_FALSE(look.RightLit());
}

}  // namespace
