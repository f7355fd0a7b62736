/*
 * Turns the safe area from pixels into anchor fractions of the screen and applies them to the
 * object's own layout rectangle.
 */
#include "game/ui/safe_area_setter.h"

#include "engine/core/engine.h"
#include "engine/core/objects/scene_object.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/screen.h"

namespace game {

void SafeAreaSetter::OnCreated() {
    panelRect = GetObject().Get<eng::LayoutRect>();
    ApplySafeArea();
}

void SafeAreaSetter::ApplySafeArea() {
    const eng::Screen& screen = GetEngine().Get<eng::Screen>();
    // Also guards the divisions below against a screen with no size yet.
    if (!panelRect || screen.width <= 0 || screen.height <= 0) return;
    const auto& a = screen.safeArea;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // On a screen 1000 wide, a safe area at x 50 with width 900 gives anchors 0.05 and 0.95. Zero
    // offsets then put the edges exactly on them.
    panelRect->anchorMin = {a.x / w, a.y / h};
    panelRect->anchorMax = {(a.x + a.width) / w, (a.y + a.height) / h};
    panelRect->offsetMin = {0, 0};
    panelRect->offsetMax = {0, 0};
}

}  // namespace game
