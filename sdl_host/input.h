#pragma once
// HostInput: SDL's events as the engine's input. The mouse is the pointer (clicks go to the
// top-most button through PointerInput::Tap, drags to the drag area or camera under the
// press), the keyboard and game controllers drive the bus through KeyboardControls, typed
// text goes to the focused TextInput (Return or a click elsewhere ends the edit).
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
    // window coordinate (high-DPI); `drawableHeight` in pixels.
    void SetView(float pixelsPerUnit, float windowToDrawable, int drawableHeight);
    // One SDL event. False when it is none of input's business.
    bool Handle(eng::Engine& engine, const SDL_Event& ev);
    // Called once per frame before the engine steps: delivers this frame's drag movement.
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
    eng::SceneObject* DragTarget(eng::Engine& engine, eng::Vec2 at) const;

    gfx::UiState ui_;
    gfx::AdOverlay* ads_ = nullptr;
    float ppu_ = 1, windowToDrawable_ = 1;
    int height_ = 0;
    bool down_ = false, dragging_ = false;
    eng::Vec2 pressAt_, lastAt_, pending_;
    eng::TextInput* editing_ = nullptr;
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace host
