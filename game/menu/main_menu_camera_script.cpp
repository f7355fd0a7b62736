/*
 * Reaches the live menu through Main_Menu::instance at each call and keeps no reference of its
 * own. Without a live menu the call logs a warning and changes nothing.
 */
#include "game/menu/main_menu_camera_script.h"

#include "engine/core/log.h"
#include "game/menu/main_menu.h"

namespace game {

void Main_Menu_Camera_Script::Camera() {
    Main_Menu* menu = Main_Menu::instance.Get();
    if (!menu) {
        eng::Log::Warning("Main_Menu_Camera_Script: no menu controller; nothing to show");
        return;
    }
    // Each reference is tested by itself, so one missing object does not stop the other from
    // appearing.
    if (menu->Name_Perofile_Name) menu->Name_Perofile_Name->SwitchOn(true);
    if (menu->toatalPoints_Object) menu->toatalPoints_Object->SwitchOn(true);
}

}  // namespace game
