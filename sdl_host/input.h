#pragma once
// HostInput: SDL's events as the engine's input. The mouse (pointer 0) and the fingers of a
// touch screen (pointers 1..9) are live pointers of PointerInput: a press goes to the
// top-most button or pointer handler under it (a pedal, the wheel, a camera's drag area),
// moves drag it, a release that did not drag clicks it. The keyboard and game controllers
// drive the bus through KeyboardControls; holding T makes the mouse's position across the
// window the device's tilt. Typed text goes to the focused TextInput (Return or a click
// elsewhere ends the edit).
union SDL_Event;
struct _SDL_GameController;

#include "engine/core/math.h"
#include "renderer/ad_overlay.h"
#include "renderer/ui_renderer.h"

namespace eng {
class Engine;
class SceneObject;
class TextInput;
}  // namespace eng

namespace host {

class HostInput {
  public:
    HostInput() = default;
    ~HostInput();
    HostInput(const HostInput&) = delete;
    HostInput& operator=(const HostInput&) = delete;

    // `pixelsPerUnit`: drawable pixels per UI unit; `windowToDrawable`: drawable pixels per
    // window coordinate (high-DPI); the drawable's size in pixels.
    void SetView(float pixelsPerUnit, float windowToDrawable, int drawableHeight,
                 int drawableWidth);
    // One SDL event. False when it is none of input's business.
    bool Handle(eng::Engine& engine, const SDL_Event& ev);
    // Called once per frame before the engine steps (pointer moves are delivered as they come).
    void BeginFrame(eng::Engine& engine);
    // Focus lost: keys, drags and the typed edit are let go.
    void Release(eng::Engine& engine);
    // The engine is about to be replaced (script mode's next file): drop its pointers.
    void Forget();

    gfx::UiState& Ui() { return ui_; }
    // The ad overlay that takes clicks first while a full-screen ad shows.
    void SetAds(gfx::AdOverlay* ads) { ads_ = ads; }

  private:
    eng::Vec2 ToUi(int x, int y) const;
    void EndEdit();
    bool ShowsAd(eng::Engine& engine) const;
    void SetTilt(eng::Engine& engine, int windowX) const;

    gfx::UiState ui_;
    gfx::AdOverlay* ads_ = nullptr;
    float ppu_ = 1, windowToDrawable_ = 1;
    int height_ = 0, width_ = 0;
    bool down_ = false, dragging_ = false, tiltHeld_ = false;
    eng::Vec2 pressAt_, lastAt_;
    eng::TextInput* editing_ = nullptr;
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace host
