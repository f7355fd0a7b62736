#pragma once
// The engine's own services, installed in one fixed order (torn down in reverse): device
// facts, the screen and pointer, the vehicle settings, physics, animation, sound, render
// settings and materials, web requests. The game's start-up object calls this first; tests
// that build small engines call it (or install only what they use).
namespace eng {

class Engine;

void InstallEngineServices(Engine& engine);

}  // namespace eng
