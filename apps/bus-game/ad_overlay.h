#pragma once
// The simulated ad networks' on-screen state, drawn as a player would see it: a full-screen
// ad names its network, kind and unit and shows its close button after a few seconds
// (rewarded kinds count down to the reward first); banners are strips at their positions.
// AdClick() is the player's click: on the close button it closes the ad through the same
// simulated SDK the scenarios drive.
#include "engine/core/math.h"

namespace eng {
class Engine;
}

namespace desk {

class UiRenderer;

void DrawAds(eng::Engine& engine, UiRenderer& ui, double realTime);
// True when a full-screen ad took the click (it covers the game, so nothing else gets it).
bool AdClick(eng::Engine& engine, eng::Vec2 at);

}  // namespace desk
