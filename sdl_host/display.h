#pragma once
// The desktop's hold on one game: the window's size becomes the engine's Screen (at the
// UI's reference height), and each frame is drawn through the gfx::FrameDrawer.
#include "renderer/frame_drawer.h"
#include "renderer/ui_renderer.h"
#include "sdl_host/window.h"

namespace eng {
class Engine;
}

namespace host {

// Keeps the engine's Screen at the reference height with the window's aspect.
void FitScreen(eng::Engine& engine, int width, int height);

// Opens the window and readies the drawer in it; on failure says why on stderr.
bool OpenDisplay(Window& window, gfx::FrameDrawer& drawer, const char* title, int width, int height,
                 bool hidden);

}  // namespace host
