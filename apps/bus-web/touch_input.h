#pragma once
// TouchInput: a phone's fingers as the engine's pointers. Each finger is a pointer of its own
// (ids from 1; the mouse is 0), so several can be down at once: a finger that lifts where it
// went down taps the top-most button there (or the full-screen ad that covers the game), and
// a finger that moves drags the drag area it went down on, or the open scene, with its own
// pointer id. The page's device-orientation events steer by tilting the phone.
#include <SDL.h>

#include <map>

#include "engine/core/math.h"
#include "renderer/ad_overlay.h"
#include "renderer/ui_renderer.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace web {

class TouchInput {
  public:
    void SetView(int drawableWidth, int drawableHeight, float pixelsPerUnit);
    void SetAds(gfx::AdOverlay* ads) { ads_ = ads; }
    // False when the event is not a finger's.
    bool Handle(eng::Engine& engine, const SDL_Event& ev, gfx::UiState& ui);
    // Before the engine steps: this frame's finger movement.
    void BeginFrame(eng::Engine& engine);
    void Release(gfx::UiState& ui);  // focus lost: every finger let go
    int Down() const { return static_cast<int>(fingers_.size()); }

    // Tilt in degrees from the page (`gamma`-style roll while held in landscape).
    void Tilt(eng::Engine& engine, float degrees);

  private:
    struct Finger {
        int pointerId = 1;
        eng::Vec2 pressAt, lastAt, pending;
        bool dragging = false;
    };
    eng::Vec2 ToUi(float nx, float ny) const;
    int FreePointerId() const;

    std::map<SDL_FingerID, Finger> fingers_;
    gfx::AdOverlay* ads_ = nullptr;
    int width_ = 1, height_ = 1;
    float ppu_ = 1;
};

}  // namespace web
