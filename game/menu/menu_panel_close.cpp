#include "game/menu/menu_panel_close.h"

#include "engine/core/registry.h"

namespace game {

void MenuPanelClose::Close() {
    if (eng::SceneObject* p = Panel.Get()) p->SetActive(false);
}

BUS_REGISTER_COMPONENT(MenuPanelClose, "MenuPanelClose") {
    r.Field("Panel", &MenuPanelClose::Panel);
    r.Method("Close", &MenuPanelClose::Close);
}

}  // namespace game
