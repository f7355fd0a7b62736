/*
 * Switches the wired Panel off, or does nothing without one.
 */
#include "game/menu/menu_panel_close.h"

namespace game {

void MenuPanelClose::Close() {
    if (eng::SceneObject* p = Panel.Get()) p->SetActive(false);
}

}  // namespace game
