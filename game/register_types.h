#pragma once
// Every component type of the game and of the engine below it. The apps and the test
// fixtures call it through `Registry::Use(&game::RegisterGameTypes)` so it runs once.

namespace eng {
class Registry;
}

namespace game {

void RegisterGameTypes(eng::Registry& registry);

}  // namespace game
