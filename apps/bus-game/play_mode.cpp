// The real-time loop: SDL events, one engine step per displayed frame on the wall clock (the
// engine's fixed-step accumulator and hitch clamp turn it into physics steps), sound, the
// frame, and vsync. host::Window and focus changes reach the game as a phone's lifecycle does.
#include <SDL.h>

#include <iostream>

#include "apps/bus-game/modes.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/screen.h"
#include "game/shell/game_app.h"
#include "keyboard/keyboard_controls.h"
#include "sdl_host/audio_out.h"
#include "sdl_host/display.h"
#include "sdl_host/input.h"
#include "sdl_host/lifecycle.h"

namespace desk {

namespace {

void FitView(eng::Engine& engine, host::Window& window, host::HostInput& input) {
    window.Resized();
    host::FitScreen(engine, window.Width(), window.Height());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.Handle(), &ww, &wh);
    const float ppu =
        static_cast<float>(window.Height()) / static_cast<float>(engine.Get<eng::Screen>().height);
    input.SetView(ppu, ww > 0 ? static_cast<float>(window.Width()) / static_cast<float>(ww) : 1,
                  window.Height());
}

}  // namespace

int RunPlay(const DeskOptions& options) {
    host::Window window;
    gfx::FrameDrawer drawer;
    if (!host::OpenDisplay(window, drawer, "Bus Game", options.width, options.height, false))
        return 2;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    host::AudioOut audio;
    std::string error;
    if (!audio.Open(error)) std::cerr << "bus-game: " << error << " (playing silent)\n";

    game::GameOptions game;
    game.dataDir = options.run.dataDir;
    game.seed = options.run.seed;
    game::GameApp app(game);
    eng::Engine& engine = app.GetEngine();
    engine.Install<sim::KeyboardControls>();
    host::HostInput input;
    input.SetAds(&drawer.Ads());
    drawer.Ads().earnRewards = true;  // a person watches: the countdown earns the reward
    FitView(engine, window, input);
    app.Boot();

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true, minimised = false;
    const bool vsync = SDL_GL_GetSwapInterval() == 1;
    constexpr double kFrame = 1.0 / 60;
    host::Lifecycle lifecycle;
    while (running) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) {
                running = false;
            } else if (ev.type == SDL_WINDOWEVENT) {
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        FitView(engine, window, input);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.Release(engine);
                        lifecycle.Focus(engine, false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        lifecycle.Focus(engine, true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised = true;
                        lifecycle.Hidden(engine, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised = false;
                        lifecycle.Hidden(engine, false);
                        break;
                    default:
                        break;
                }
            } else {
                input.Handle(engine, ev);
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        input.BeginFrame(engine);
        engine.Step(dt);
        if (engine.Get<eng::Device>().quitRequested) running = false;
        audio.Update(engine, engine.Get<sim::KeyboardControls>().HornHeld());
        input.Ui().time = engine.GetTime().realTime;
        drawer.Ads().Update(engine, input.Ui().time);
        if (!minimised) {
            drawer.Draw(engine, window.Width(), window.Height(), input.Ui());
            window.Swap();
            // Without vsync (some X servers) keep to about 60 frames a second.
            if (!vsync) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
                if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000));
            }
        } else {
            SDL_Delay(50);
        }
    }
    app.Quit();
    return 0;
}

}  // namespace desk
