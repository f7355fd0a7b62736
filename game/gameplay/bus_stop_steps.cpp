/*
 * Reaches scene objects link by link, from the manager to the level to its child, and reports the
 * first missing link through Missing. The level is looked up afresh on each call, so the helpers
 * follow a change of Level_Number. Only the sound functions skip a missing target silently.
 */
#include "game/gameplay/bus_stop_steps.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/audio_manager.h"
#include "game/gameplay/game_manager.h"

namespace game::stops {

namespace {

void Missing(std::string_view what) {
    eng::Log::Error("[Stops] missing " + std::string(what));
}

}  // namespace

eng::SceneObject* LevelInPlay() {
    GameManager* gm = GameManager::_Instance.Get();
    if (!gm) {
        Missing("GameManager");
        return nullptr;
    }
    const int i = gm->Level_Number;
    // With three levels, 0 to 2 pass while -1 and 3 are reported. An entry inside the range may
    // still be unset, hence the last test.
    if (i < 0 || static_cast<std::size_t>(i) >= gm->Levels.size() || !gm->Levels[i]) {
        Missing("GameManager.Levels[" + std::to_string(i) + "]");
        return nullptr;
    }
    return gm->Levels[i].Get();
}

eng::SceneObject* LevelChild(std::string_view name) {
    eng::SceneObject* level = LevelInPlay();
    // LevelInPlay has already logged the reason, so a second error here would report the same
    // fault twice.
    if (!level) return nullptr;
    eng::SceneObject* child = level->FindChild(name);
    if (!child) Missing("level child \"" + std::string(name) + "\" in " + level->Path());
    return child;
}

void SetLevelChild(std::string_view name, bool on) {
    if (eng::SceneObject* child = LevelChild(name)) child->SwitchOn(on);
}

eng::SceneObject* LevelChildAt(std::size_t index) {
    eng::SceneObject* level = LevelInPlay();
    if (!level) return nullptr;
    eng::SceneObject* child = level->Child(index);
    if (!child) Missing("level child " + std::to_string(index) + " in " + level->Path());
    return child;
}

void Switch(const eng::Ref<eng::SceneObject>& object, bool on, std::string_view what) {
    if (object) {
        object->SwitchOn(on);
    } else {
        Missing(what);
    }
}

void SetDrag(eng::SceneObject& bus, float drag) {
    if (auto* body = bus.Get<eng::Rigidbody>()) {
        // Replaces the old value without keeping it, so whoever releases the bus must supply the
        // driving drag.
        body->drag = drag;
    } else {
        Missing("Rigidbody on " + bus.Path());
    }
}

void SetEngineRunning(eng::SceneObject& bus, bool running) {
    // Through the registry: the stop steps need only this one switch of the controller.
    eng::Component* controller = eng::FindComponentOfType(bus, "VehicleController");
    const eng::TypeInfo* type = controller ? eng::Registry::Global().TypeOf(*controller) : nullptr;
    // Found by its name at run time: renaming the field in the controller would still compile here
    // and show up only as the error below.
    const eng::FieldInfo* field = type ? type->FindField("engineRunning") : nullptr;
    if (!field || !field->set) {
        Missing("VehicleController.engineRunning on " + bus.Path());
        return;
    }
    field->set(controller, 0, eng::Value(running));
}

void PlaceBus(eng::SceneObject& bus, const eng::SceneObject& pose) {
    const eng::Vec3 position = pose.transform.Position();
    const eng::Quat rotation = pose.transform.Rotation();
    auto* body = bus.Get<eng::Rigidbody>();
    // A body outside the physics world is not moved through physics, so the transform is written
    // directly in that case.
    if (body && body->InWorld()) {
        // Only the pose changes; the velocities stay as they were, so a bus that has to stand
        // still must be held separately.
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        bus.transform.SetPosition(position);
        bus.transform.SetRotation(rotation);
    }
}

void PlaySound(std::string_view name) {
    // A missing table is silent, but a name missing from an existing table is logged by
    // AudioManager.
    if (AudioManager* table = AudioManager::instance.Get()) table->Play(name);
}

void StopSound(std::string_view name) {
    if (AudioManager* table = AudioManager::instance.Get()) table->Stop(name);
}

}  // namespace game::stops
