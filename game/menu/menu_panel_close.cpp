/*
 * Switches off whatever object Panel refers to; with an empty reference Close does nothing.
 */
#include "game/menu/menu_panel_close.h"

namespace game {

void MenuPanelClose::Close() {
    if (eng::SceneObject* p = Panel.Get()) p->SwitchOn(false);
}

}  // namespace game
