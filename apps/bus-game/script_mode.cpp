/*
 * Runs a scenario file with a window attached, by hanging callbacks on each session the runner
 * starts. When a session starts, it becomes the current engine and gets a key sink and an
 * after-frame step, which handle input, ads, the screenshot and, with --watch, the visible
 * picture. The callbacks hold references to RunScript's locals, so they must not be called after
 * it returns.
 */
#include <SDL.h>

#include <iostream>

#include "apps/bus-game/modes.h"
#include "engine/core/engine.h"
#include "renderer/screenshot.h"
#include "scenario/script_runner.h"
#include "sdl_host/display.h"
#include "sdl_host/input.h"

namespace desk {

int RunScript(const DeskOptions& options) {
    host::Window window;
    gfx::FrameDrawer drawer;
    const bool hidden = !options.watch;
    if (!host::OpenDisplay(window, drawer, "bus-game", options.width, options.height, hidden))
        return 2;
    std::string error;
    bool captured = false;
    bool captureFailed = false;
    // Null until prepare() runs; pump() and capture() dereference it and must not be called
    // earlier.
    eng::Engine* engine = nullptr;
    host::HostInput input;
    input.SetAds(&drawer.Ads());
    gfx::UiState& ui = input.Ui();
    // host::Window events and the keys the script queued, through the same input as a player's.
    auto pump = [&] {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) input.Handle(*engine, ev);
    };
    // Draws for itself, because without --watch no other frame is drawn.
    auto capture = [&] {
        drawer.Draw(*engine, window.Width(), window.Height(), ui);
        if (!gfx::SaveScreenshot(options.screenshot, window.Width(), window.Height(), error)) {
            std::cerr << "bus-game: " << error << "\n";
            captureFailed = true;
        } else {
            std::cout << "screenshot " << options.screenshot.string() << " at "
                      << engine->GetTime().realTime << " s\n";
        }
        // Set even when saving failed, so one run makes a single attempt.
        captured = true;
    };
    auto prepare = [&](sim::Session& session) {
        engine = &session.Engine();
        input.Forget();
        host::FitScreen(*engine, window.Width(), window.Height());
        session.keySink = [&](const std::string& key, bool down) {
            const SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
            if (code == SDLK_UNKNOWN) throw sim::ScriptError("no key named " + key);
            SDL_Event ev{};
            ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            ev.key.keysym.sym = code;
            ev.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            SDL_PushEvent(&ev);
            // Pumped at once, so the key has reached the input before the script goes on.
            pump();
        };
        session.afterFrame = [&] {
            pump();
            ui.time = engine->GetTime().realTime;
            drawer.Ads().Update(*engine, ui.time);
            // The small tolerance lets a clock that sums to 1.9999999 count as 2 seconds.
            if (!options.screenshot.empty() && !captured && options.at &&
                engine->GetTime().realTime + 1e-6 >= *options.at)
                capture();
            if (options.watch) {
                drawer.Draw(*engine, window.Width(), window.Height(), ui);
                window.Swap();
            }
        };
    };
    sim::SessionHooks hooks;
    hooks.started = prepare;
    hooks.finished = [&](sim::Session&) {
        // Takes the last frame when --at was not given or the script ended before that time.
        if (!options.screenshot.empty() && !captured) capture();
    };
    const sim::FileResult r = sim::RunFile(options.script, options.run, std::cout, hooks);
    std::cout << r.passed << " passed, " << r.failed << " failed\n";
    // The first match wins: a failed scene gives 3 even if checks failed too, and a script or
    // screenshot error gives 2 ahead of the 1 for failed checks.
    if (r.sceneFailed) return 3;
    if (r.scriptError || captureFailed) return 2;
    return r.failed > 0 ? 1 : 0;
}

}  // namespace desk
