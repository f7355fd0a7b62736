/*
 * Sizes the engine's screen from the window and opens the window together with its drawer.
 */
#include "sdl_host/display.h"

#include <cmath>
#include <iostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/screen.h"

namespace host {

void FitScreen(eng::Engine& engine, int width, int height) {
    // A minimised window may report 0, and height is a divisor below.
    if (width <= 0 || height <= 0) return;
    eng::Screen& screen = engine.Get<eng::Screen>();
    const int w =
        static_cast<int>(std::lround(static_cast<double>(width) * gfx::kReferenceHeight / height));
    const int h = static_cast<int>(gfx::kReferenceHeight);
    // A 1600x900 window gives a width of 16/9 of the reference height; SetSize runs only on a
    // change.
    if (screen.width != w || screen.height != h) screen.SetSize(w, h);
}

bool OpenDisplay(Window& window, gfx::FrameDrawer& drawer, const char* title, int width, int height,
                 bool hidden) {
    std::string error;
    if (window.Open(title, width, height, hidden, error) && drawer.Init(error)) return true;
    std::cerr << "bus-game: " << error << "\n";
    return false;
}

}  // namespace host
