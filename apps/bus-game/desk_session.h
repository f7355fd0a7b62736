#pragma once
// The desktop's hold on one game: the window's size becomes the engine's Screen (at the
// UI's reference height), and each frame is drawn through the FrameDrawer.
#include "apps/bus-game/frame_drawer.h"
#include "apps/bus-game/ui_renderer.h"
#include "apps/bus-game/window.h"

namespace eng {
class Engine;
}

namespace desk {

// Keeps the engine's Screen at the reference height with the window's aspect.
void FitScreen(eng::Engine& engine, int width, int height);

// Opens the window and readies the drawer in it; on failure says why on stderr.
bool OpenDisplay(Window& window, FrameDrawer& drawer, const char* title, int width, int height,
                 bool hidden);

}  // namespace desk
