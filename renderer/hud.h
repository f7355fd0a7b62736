#pragma once
// Hud: what the desktop adds over the game's own canvases while a bus is driven — speed,
// the coins, the next stop's direction and distance — and the key bindings beside the
// pause panel. Reads the engine; changes nothing.
namespace eng {
class Engine;
}

namespace gfx {

class UiRenderer;

// Draws into the renderer's current layer (UI units).
void DrawHud(eng::Engine& engine, UiRenderer& ui);
// The keyboard's bindings, while the pause panel shows; true when it drew them.
bool DrawKeyLegend(eng::Engine& engine, UiRenderer& ui);

}  // namespace gfx
