/*
 * Sorts SDL events between the window, the lifecycle and the input, then advances the game by one
 * frame. The order within a frame matters: input first, then the engine step, then sound, ads and
 * drawing, which read the state that step left behind.
 */
#include "sdl_host/play_loop.h"

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/screen.h"
#include "keyboard/keyboard_controls.h"
#include "sdl_host/display.h"

namespace host {

PlayLoop::PlayLoop(eng::Engine& engine, Window& window, gfx::FrameDrawer& drawer, AudioOut& audio,
                   HostInput& input)
    : engine_(engine),
      window_(window),
      drawer_(drawer),
      audio_(audio),
      input_(input),
      last_(SDL_GetPerformanceCounter()) {}

// Width() and Height() are cached, so Resized() comes first, and the engine's screen is fitted
// before its height is read. A 720-pixel drawable on a 1080-unit screen gives 0.667 pixels per
// unit.
void PlayLoop::FitView() {
    window_.Resized();
    FitScreen(engine_, window_.Width(), window_.Height());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.Handle(), &ww, &wh);
    const float ppu = static_cast<float>(window_.Height()) /
                      static_cast<float>(engine_.Get<eng::Screen>().height);
    // A drawable 2560 wide in a window 1280 wide gives 2; a zero window width falls back to 1
    // instead of dividing by zero.
    input_.SetView(ppu, ww > 0 ? static_cast<float>(window_.Width()) / static_cast<float>(ww) : 1,
                   window_.Height(), window_.Width());
}

void PlayLoop::Handle(const SDL_Event& ev) {
    if (ev.type == SDL_QUIT) {
        running_ = false;
    } else if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                FitView();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Held input is let go before the engine hears of the pause.
                input_.Release(engine_);
                lifecycle_.Focus(engine_, false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                lifecycle_.Focus(engine_, true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                lifecycle_.Hidden(engine_, true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                lifecycle_.Hidden(engine_, false);
                break;
            default:
                break;
        }
    } else {
        input_.Handle(engine_, ev);
    }
}

bool PlayLoop::Frame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Handle(ev);
    return Advance();
}

bool PlayLoop::Advance() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto dt = static_cast<float>(static_cast<double>(now - last_) / freq);
    last_ = now;
    input_.BeginFrame(engine_);
    engine_.Step(dt);
    // Only clears the flag: the current frame still finishes, and the caller learns of it through
    // Running().
    if (engine_.Get<eng::Device>().quitRequested) running_ = false;
    audio_.Update(engine_, engine_.Get<sim::KeyboardControls>().HornHeld());
    input_.Ui().time = engine_.GetTime().realTime;
    drawer_.Ads().Update(engine_, input_.Ui().time);
    // Skips the drawing alone. The step has already run and last_ has moved on, so restoring the
    // window brings no large time jump.
    if (minimised_) return false;
    drawer_.Draw(engine_, window_.Width(), window_.Height(), input_.Ui());
    return true;
}

}  // namespace host
