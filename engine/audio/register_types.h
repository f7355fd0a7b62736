#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/audio.
void RegisterAudioTypes(Registry& registry);

}  // namespace eng
