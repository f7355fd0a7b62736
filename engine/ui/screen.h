#pragma once
// Screen: the device screen as the UI sees it (engine.Get<Screen>()). Pixels, origin at the
// bottom-left. The safe area is the part not covered by notches and rounded corners; it
// starts as the whole screen. Root LayoutRects lay out against Bounds().
#include "engine/ui/layout_rect.h"

namespace eng {

class Screen {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    int width = 1920, height = 1080;
    LayoutRect::Rect safeArea{0, 0, 1920, 1080};
    int sleepTimeout = kSystemSetting;  // seconds, or one of the constants above

    // Resizes the screen; the safe area becomes the whole new screen.
    void SetSize(int w, int h);
    LayoutRect::Rect Bounds() const {
        return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
};

}  // namespace eng
