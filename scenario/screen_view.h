#pragma once
// What a player sees and why a click does nothing, in the runner's words.
#include <ostream>
#include <string>

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace sim {

// `screen`: the visible panels of every canvas, their buttons with their interactable state
// and their texts; the simulated networks' full-screen ad and visible banners above them.
void ShowScreen(eng::Engine& engine, std::ostream& out);

// Why a player's click on the object reaches no button: hidden (and which ancestor is off),
// no button, the button disabled or not interactable. Empty when a click would land.
std::string WhyNotClickable(const eng::SceneObject& object);

// A note for a click that landed but whose effects wait on game time while it stands still
// (an ad countdown holds the time scale at 0). Empty when there is nothing to say.
std::string WhyNothingMoves(eng::Engine& engine);

}  // namespace sim
