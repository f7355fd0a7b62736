#pragma once
// PlayLoop: one displayed frame of a played game, shared by the desktop's blocking loop and
// the browser's per-frame callback. A frame takes SDL's events (the window's comings and
// goings as a phone app's lifecycle), steps the engine by the wall-clock time since the last
// frame (its fixed-step accumulator and hitch clamp make physics steps of it), updates the
// sound and draws, unless the window is minimised.
#include <SDL.h>

#include "renderer/frame_drawer.h"
#include "sdl_host/audio_out.h"
#include "sdl_host/input.h"
#include "sdl_host/lifecycle.h"
#include "sdl_host/window.h"

namespace eng {
class Engine;
}

namespace host {

class PlayLoop {
  public:
    PlayLoop(eng::Engine& engine, Window& window, gfx::FrameDrawer& drawer, AudioOut& audio,
             HostInput& input);

    // The window's drawable size became the engine's screen and the input's view.
    void FitView();
    // One event; those of no concern to the game are ignored.
    void Handle(const SDL_Event& ev);
    // Takes the pending events, then Advance(). Returns whether a picture was drawn.
    bool Frame();
    // Steps by the wall-clock time since the last frame, sounds and draws (the caller swaps
    // buffers) for an app that takes the events itself.
    bool Advance();

    bool Running() const { return running_; }
    bool Minimised() const { return minimised_; }
    Lifecycle& GetLifecycle() { return lifecycle_; }

  private:
    eng::Engine& engine_;
    Window& window_;
    gfx::FrameDrawer& drawer_;
    AudioOut& audio_;
    HostInput& input_;
    Lifecycle lifecycle_;
    Uint64 last_ = 0;
    bool running_ = true, minimised_ = false;
};

}  // namespace host
