#pragma once
// The device's back button. Each panel marks the control that takes a player one step back
// with a BackAction (the close button of a dialog, the back arrow of a menu page, the exit
// button of the main menu, the pause button while driving). PressBack clicks the marked
// control of the top-most panel on screen: highest Canvas sortOrder first, then the later in
// hierarchy order, as pointer hits go, so a dialog over a page closes before the page goes
// back. Only controls a player could click now count.
#include "engine/core/objects/component.h"

namespace eng {

class Engine;
class SceneObject;

class BackAction : public Component {};

// The control PressBack would click now, or null.
SceneObject* BackTarget(Engine& engine);
// Clicks it through the engine's pointer input; false when there is none.
bool PressBack(Engine& engine);

}  // namespace eng
