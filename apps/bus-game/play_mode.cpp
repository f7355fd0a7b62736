// The real-time loop: host::PlayLoop's frame (events, one engine step on the wall clock,
// sound, the picture) as often as vsync allows.
#include <SDL.h>

#include <iostream>

#include "apps/bus-game/modes.h"
#include "engine/core/engine.h"
#include "game/shell/game_app.h"
#include "keyboard/keyboard_controls.h"
#include "sdl_host/audio_out.h"
#include "sdl_host/display.h"
#include "sdl_host/input.h"
#include "sdl_host/play_loop.h"

namespace desk {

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
    host::PlayLoop loop(engine, window, drawer, audio, input);
    loop.FitView();
    app.Boot();

    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const bool vsync = SDL_GL_GetSwapInterval() == 1;
    constexpr double kFrame = 1.0 / 60;
    while (loop.Running()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (loop.Frame()) {
            window.Swap();
            // Without vsync (some X servers) keep to about 60 frames a second.
            if (!vsync) {
                const double spent =
                    static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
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
