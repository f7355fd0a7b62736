/*
 * Draws the desktop's own panels from live engine state and keeps nothing between frames. DrawHud
 * shows points, speed and the way to the next stop while the active player's bus is in the scene.
 * DrawKeyLegend shows the key list while the game is paused, and its result tells the caller
 * whether to draw the HUD instead. Both draw into a UI layer the caller has already begun.
 */
#include "renderer/hud.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/vehicle/vehicle_controller.h"
#include "keyboard/keyboard_controls.h"
#include "renderer/ui_renderer.h"

namespace gfx {

namespace {

constexpr eng::Color kCard{0.05f, 0.07f, 0.12f, 0.72f};
constexpr eng::Color kText{1, 1, 1, 1};
constexpr eng::Color kAccent{1.f, 0.82f, 0.25f, 1};

const char* ArrowFor(float degrees) {
    // Eight arrows, clockwise from ahead: ↑ ↗ → ↘ ↓ ↙ ← ↖.
    static const char* kArrows[8] = {"\u2191", "\u2197", "\u2192", "\u2198",
                                     "\u2193", "\u2199", "\u2190", "\u2196"};
    // Rounds to the nearest eighth of a turn, and the mask wraps negative steps: -90 gives -2,
    // which becomes 6, the left arrow.
    const int i = static_cast<int>(std::lround(degrees / 45.f)) & 7;
    return kArrows[i];
}

// Searches depth first and skips switched-off branches whole, so the first showing marker in child
// order wins. The name is matched letter for letter, including the space after the prefix.
const eng::SceneObject* FindMarker(const eng::SceneObject& o) {
    if (!o.IsOnInTree()) return nullptr;
    if (o.name.starts_with("Pissanger ") && o.name.find("Arrow") != std::string::npos) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (const eng::SceneObject* m = FindMarker(*o.Child(i))) return m;
    }
    return nullptr;
}

}  // namespace

void DrawHud(eng::Engine& engine, UiRenderer& ui) {
    const eng::Screen& screen = engine.Get<eng::Screen>();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    char text[64];

    eng::VehicleController* bus = eng::VehicleController::ActivePlayer(engine);
    // Without a bus in play nothing is drawn, not even the points.
    if (!bus || !bus->GetObject().IsOnInTree()) return;
    // Coins earned so far (the menu shows its own counter).
    if (auto* prefs = engine.Find<eng::Prefs>()) {
        std::snprintf(text, sizeof text, "\u2022 %d", prefs->GetInt("Points", 0));
        // Left of the pause, music and sound column; clear of the right indicator.
        ui.Rect({w - 420, h - 115, 250, 64}, kCard, 18);
        ui.Text(text, {w - 420, h - 115, 250, 64}, 34, kAccent, false);
    }

    std::snprintf(text, sizeof text, "%d km/h", static_cast<int>(std::lround(bus->SpeedKmh())));
    // Above the pedals.
    ui.Rect({w - 400, 400, 300, 90}, kCard, 22);
    ui.Text(text, {w - 400, 400, 300, 90}, 48, kText, false);

    // The next stop: the level's marker that is showing, relative to the bus's heading.
    // The level in play is the one whose LevelPosition is switched on.
    const eng::SceneObject* marker = nullptr;
    for (eng::Component* c : engine.AllComponents()) {
        // Once a marker is found the remaining components are passed over; a level that yields
        // none lets the search go on.
        if (!marker && c->IsRunning() && c->GetObject().name.starts_with("Level_") &&
            c->GetObject().ChildCount() > 0)
            marker = FindMarker(c->GetObject());
    }
    if (marker) {
        const eng::Vec3 to = marker->transform.Position() - bus->GetObject().transform.Position();
        const eng::Vec3 fwd = bus->GetObject().transform.Forward();
        // The signed angle on the ground plane, clockwise positive: facing +z with the stop 10 m
        // towards +x gives atan2(10, 0), 90 degrees, the right arrow. The length of `fwd` cancels
        // out.
        const float bearing =
            std::atan2(fwd.z * to.x - fwd.x * to.z, fwd.x * to.x + fwd.z * to.z) * eng::kRadToDeg;
        // Ignores height, and the cast below drops the fraction: 12.9 shows as 12.
        const float dist = std::sqrt(to.x * to.x + to.z * to.z);
        std::snprintf(text, sizeof text, "%s  stop %d m", ArrowFor(bearing),
                      static_cast<int>(dist));
        ui.Rect({w * 0.5f - 190, h - 220, 380, 70}, kCard, 20);
        ui.Text(text, {w * 0.5f - 190, h - 220, 380, 70}, 36, kText, false);
    }
}

bool DrawKeyLegend(eng::Engine& engine, UiRenderer& ui) {
    // Beside the pause panel, whose Resume button is showing then.
    bool paused = false;
    for (eng::Component* c : engine.AllComponents()) {
        auto* b = dynamic_cast<eng::Button*>(c);
        // Pausing is read from the UI itself, so renaming the Resume button would stop the key
        // list from showing.
        paused = paused || (b && b->IsRunning() && b->GetObject().name == "Resume");
    }
    if (!paused) return false;
    const auto& bindings = sim::KeyboardControls::Bindings();
    const float rowH = 44, top = 900;
    // Right of the screen: the pause panel's card stands on the left.
    const float w = static_cast<float>(engine.Get<eng::Screen>().width);
    // The card grows downwards with the number of bindings. Ten rows give a bottom of 380 and a
    // height of 540; the first row then sits at 796 and the last at 400, 20 above the bottom edge.
    const eng::LayoutRect::Rect card{w - 490, top - rowH * static_cast<float>(bindings.size()) - 80,
                                     460, rowH * static_cast<float>(bindings.size()) + 100};
    ui.Rect(card, kCard, 20);
    ui.Text("Keyboard", {card.x, top - 50, card.width, 50}, 34, kAccent, false);
    float y = top - 60 - rowH;
    char line[96];
    for (const auto& b : bindings) {
        // Explicit lengths avoid relying on a closing zero; a line longer than 95 bytes is cut.
        std::snprintf(line, sizeof line, "%.*s  \u2192  %.*s", static_cast<int>(b.key.size()),
                      b.key.data(), static_cast<int>(b.does.size()), b.does.data());
        ui.Text(line, {card.x, y, card.width, rowH}, 28, kText, false);
        y -= rowH;
    }
    return true;
}

}  // namespace gfx
