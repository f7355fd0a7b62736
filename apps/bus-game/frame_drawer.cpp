/*
 * Draws the scene first and the UI after it, into one shared stats_ record to which the UI adds
 * its draw calls.
 */
#include "apps/bus-game/frame_drawer.h"

#include <epoxy/gl.h>

#include "apps/bus-game/ui_renderer.h"

namespace desk {

FrameDrawer::FrameDrawer() : ui_(std::make_unique<UiRenderer>()) {}
FrameDrawer::~FrameDrawer() = default;

bool FrameDrawer::Init(std::string& error) {
    // The UI is set up only if the scene succeeded, so error tells of the first failure.
    return scene_.Init(error) && ui_->Init(error);
}

void FrameDrawer::Draw(eng::Engine& engine, int width, int height, const UiState& ui) {
    scene_.Draw(engine, width, height, stats_);
    stats_.drawCalls += ui_->Draw(engine, width, height, ui);
}

}  // namespace desk
