/*
 * Switches the panel to match the facade's DebugMode, and off without a facade.
 */
#include "game/ads/ad_test_panel_toggle.h"

#include "game/ads/ads_controller.h"

namespace game {

void AdTestPanelToggle::Refresh() {
    const AdsController* ads = AdsController::Instance.Get();
    if (panel) panel->SwitchOn(ads && ads->DebugMode);
}

}  // namespace game
