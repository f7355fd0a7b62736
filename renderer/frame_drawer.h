#pragma once
// FrameDrawer: everything a player sees in one frame, in order: the 3D scene, the UI
// canvases, the simulated ads on top.
#include <memory>
#include <string>

#include "renderer/ad_overlay.h"
#include "renderer/scene_renderer.h"

namespace eng {
class Engine;
}

namespace gfx {

class UiRenderer;
struct UiState;

class FrameDrawer {
  public:
    FrameDrawer();
    ~FrameDrawer();
    bool Init(std::string& error);
    void Draw(eng::Engine& engine, int width, int height, const UiState& ui);
    const FrameStats& Stats() const { return stats_; }
    const SceneRenderer& Scene() const { return scene_; }
    AdOverlay& Ads() { return ads_; }
    const UiRenderer& Ui() const { return *ui_; }

  private:
    SceneRenderer scene_;
    AdOverlay ads_;
    std::unique_ptr<UiRenderer> ui_;
    FrameStats stats_;
};

}  // namespace gfx
