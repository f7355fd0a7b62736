/*
 * Both calls are empty: nothing is drawn, and no click is taken.
 */
#include "apps/bus-game/ad_overlay.h"

#include "apps/bus-game/ui_renderer.h"

namespace desk {

void DrawAds(eng::Engine&, UiRenderer&, double) {}

bool AdClick(eng::Engine&, eng::Vec2) {
    return false;
}

}  // namespace desk
