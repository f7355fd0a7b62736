#pragma once
// Small steps shared by the stop sequences (Bus_Controller, LevelPosition,
// Scend_Cutscene_Off, BusCamera_Two): reaching the level in play, switching its named
// children, holding and releasing a bus, and the sound table. A missing scene object is
// reported once per call and skipped, so a faulty scene never stops a sequence half-way.
#include <string_view>

#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game::stops {

// GameManager.Levels[Level_Number], or null (logged) when the manager or the entry is missing.
eng::SceneObject* LevelInPlay();
// The direct child of that name of the level in play, or null (logged).
eng::SceneObject* LevelChild(std::string_view name);
void SetLevelChild(std::string_view name, bool on);
// Child `index` of the level in play, or null (logged).
eng::SceneObject* LevelChildAt(std::size_t index);

// Switches an object when it is set; `what` names it in the error otherwise.
void Switch(const eng::Ref<eng::SceneObject>& object, bool on, std::string_view what);

// The bus's physical drag (its Rigidbody) and its vehicle controller's engine.
void SetDrag(eng::SceneObject& bus, float drag);
void SetEngineRunning(eng::SceneObject& bus, bool running);
// Puts a bus at a pose, through its body when it has one in the physics world.
void PlaceBus(eng::SceneObject& bus, const eng::SceneObject& pose);

// The sound table, by exact name; skipped when there is no table.
void PlaySound(std::string_view name);
void StopSound(std::string_view name);

}  // namespace game::stops
