#include "renderer/frame_drawer.h"

#include "renderer/gl.h"

#include "engine/core/engine.h"
#include "engine/ui/screen.h"
#include "renderer/hud.h"
#include "renderer/ui_renderer.h"

namespace gfx {

FrameDrawer::FrameDrawer() : ui_(std::make_unique<UiRenderer>()) {}
FrameDrawer::~FrameDrawer() = default;

bool FrameDrawer::Init(std::string& error) {
    return scene_.Init(error) && ui_->Init(error);
}

void FrameDrawer::Draw(eng::Engine& engine, int width, int height, const UiState& ui) {
    scene_.Draw(engine, width, height, stats_);
    stats_.drawCalls += ui_->Draw(engine, width, height, ui);
    // The desktop's own layer: HUD, key bindings, the simulated ads on top of everything.
    const eng::Screen& screen = engine.Get<eng::Screen>();
    ui_->BeginLayer(
        screen.height > 0 ? static_cast<float>(height) / static_cast<float>(screen.height) : 1);
    // While paused the key list takes the HUD's place.
    if (!DrawKeyLegend(engine, *ui_)) DrawHud(engine, *ui_);
    ads_.Draw(engine, *ui_);
    stats_.drawCalls += ui_->EndLayer(width, height);
}

}  // namespace gfx
