/*
 * Turns SDL finger events into taps and drags on the engine's pointers, and phone tilt into
 * steering. Events only update a record per finger, from which movement is handed on once per
 * frame, while a tap goes out at once when the finger lifts. The view size has to be set before
 * finger positions mean anything in UI units. Tilt shares no state with the fingers and goes
 * straight to the keyboard controls' analog input.
 */
#include "apps/bus-web/touch_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "keyboard/keyboard_controls.h"

namespace web {

namespace {

constexpr float kDragThreshold = 6;     // UI units a finger may wander and still tap
constexpr float kFullTiltDegrees = 30;  // the roll that steers fully
constexpr float kTiltDeadZone = 3;

eng::SceneObject* DragAreaAt(eng::Engine& engine, eng::Vec2 at) {
    eng::SceneObject* best = nullptr;
    for (eng::Component* c : engine.AllComponents()) {
        auto* h = dynamic_cast<eng::PointerHandler*>(c);
        if (!h || !h->IsRunning()) continue;
        const auto* lr = h->GetObject().Get<eng::LayoutRect>();
        // There is no early exit, so where areas overlap the last match in component order wins.
        if (lr && lr->GetRect().Contains(at)) best = &h->GetObject();
    }
    return best;
}

}  // namespace

void TouchInput::SetView(int drawableWidth, int drawableHeight, float pixelsPerUnit) {
    // Sizes of at least 1 and a positive scale keep the later division by ppu_ valid.
    width_ = std::max(1, drawableWidth);
    height_ = std::max(1, drawableHeight);
    ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
}

eng::Vec2 TouchInput::ToUi(float nx, float ny) const {
    // SDL gives finger positions as fractions of the canvas, from its top left.
    const float px = nx * static_cast<float>(width_);
    // UI units count up from the bottom, hence 1 - ny. On a 2000 by 1000 canvas at 2 pixels per
    // unit, the finger position (0.25, 0.25) becomes (250, 375).
    const float py = (1 - ny) * static_cast<float>(height_);
    return {px / ppu_, py / ppu_};
}

int TouchInput::FreePointerId() const {
    // Takes the lowest id not in use, so ids are reused: with 1 and 2 down, lifting 1 gives the
    // next finger 1 again.
    for (int id = 1;; ++id) {
        const bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                      [id](const auto& f) { return f.second.pointerId == id; });
        if (!used) return id;
    }
}

bool TouchInput::Handle(eng::Engine& engine, const SDL_Event& ev, gfx::UiState& ui) {
    auto& pointer = engine.Get<eng::PointerInput>();
    switch (ev.type) {
        case SDL_FINGERDOWN: {
            Finger f;
            f.pointerId = FreePointerId();
            f.pressAt = f.lastAt = ToUi(ev.tfinger.x, ev.tfinger.y);
            ui.pressed = pointer.HitTest(f.pressAt);
            fingers_[ev.tfinger.fingerId] = f;
            return true;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(ev.tfinger.fingerId);
            // A finger without a record, as after Release, is still reported as handled but does
            // nothing.
            if (it == fingers_.end()) return true;
            Finger& f = it->second;
            const eng::Vec2 at = ToUi(ev.tfinger.x, ev.tfinger.y);
            // Adds up over several events in a frame, and also before the threshold is passed, so
            // the first drag includes the movement made until then.
            f.pending = f.pending + (at - f.lastAt);
            const eng::Vec2 moved = at - f.pressAt;
            // Compares squares to avoid a root: a move of (4, 4) gives 32 against 36 and is still
            // a tap, (5, 4) gives 41 and drags. The flag is not cleared if the finger comes back.
            if (moved.x * moved.x + moved.y * moved.y > kDragThreshold * kDragThreshold)
                f.dragging = true;
            f.lastAt = at;
            return true;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(ev.tfinger.fingerId);
            if (it == fingers_.end()) return true;
            // Copied, because erasing the entry would leave a reference dangling.
            const Finger f = it->second;
            fingers_.erase(it);
            ui.pressed = nullptr;
            if (f.dragging) return true;
            const eng::Vec2 at = ToUi(ev.tfinger.x, ev.tfinger.y);
            // A full-screen ad covers the game: it takes the tap.
            if (ads_ && ads_->Click(engine, at)) return true;
            pointer.Tap(at, f.pointerId);
            return true;
        }
        default:
            return false;
    }
}

void TouchInput::BeginFrame(eng::Engine& engine) {
    auto& pointer = engine.Get<eng::PointerInput>();
    for (auto& [id, f] : fingers_) {
        if (!f.dragging || (f.pending.x == 0 && f.pending.y == 0)) continue;
        // Looked up again each frame: a scene change may have taken the area away.
        if (eng::SceneObject* area = DragAreaAt(engine, f.pressAt))
            pointer.Drag(*area, f.pending, f.pointerId);
        else
            pointer.Motion(f.lastAt, f.pending, f.pointerId);
        f.pending = {};
    }
}

void TouchInput::Release(gfx::UiState& ui) {
    fingers_.clear();
    ui.pressed = nullptr;
}

void TouchInput::Tilt(eng::Engine& engine, float degrees) {
    if (!std::isfinite(degrees)) return;
    float steer = 0;
    // The dead zone is not subtracted: 3 degrees gives 0, 4 gives about 0.13, 15 gives 0.5, and 30
    // or more gives 1.
    if (std::fabs(degrees) > kTiltDeadZone)
        steer = std::clamp(degrees / kFullTiltDegrees, -1.f, 1.f);
    engine.Get<sim::KeyboardControls>().SetAnalog(0, steer, 0);
}

}  // namespace web
