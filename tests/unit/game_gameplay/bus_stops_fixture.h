/*
 * Builds the whole stop scene in SetUp and gives derived tests short helpers to set off a stop and
 * read the outcome. A test typically passes Trigger(tag) to Enter, which calls the bus controller
 * directly without any physics contact, then runs frames and looks at sounds, door, drag and
 * cameras. The build order matters: the manager comes before the level, which fills its passenger
 * list, and the level before the bus, which gives those passengers their boarding path.
 */
#pragma once
// A small level and bus for the stop sequences: a level with its numbered and named
// children, three passengers, a bus with a body, a stop camera, cargo cameras, a door and a
// roof, the warning images and a sound table of short clips (so "playing" tells when a
// sound started). The manager is wired by hand and switched off, so its own start-up does
// not run; its routines still run when the stops start them.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/reflect/registry.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/level_position.h"
#include "game/gameplay/sound.h"
#include "gp_fixture.h"

namespace game::test {

// These are lookup keys, so spellings such as "Trun Left" must stay exactly as the gameplay code
// asks for them. A test can check only sounds listed here.
inline const char* const kStopSounds[] = {
    "GamePlay",     "THANKS",   "Trun Left",     "Trun Right", "Reached Terminal", "People_Voice",
    "Female_Voice", "OpenDoor", "Pessanger Sit", "Enjoy",      "Yes Sir"};

class StopsTest : public GameplayTest {
  protected:
    // Pick-up and drop are 100 units apart along z, so a bus moved to one cannot be mistaken for
    // being at the other.
    static constexpr eng::Vec3 kPickPose{0, 0, 50};
    static constexpr eng::Vec3 kDropPose{0, 0, 150};

    void SetUp() override {
        GameplayTest::SetUp();
        MakeSoundTable();
        eng::SceneObject& gmObject = Obj("GameManager", nullptr, false);
        gm = &gmObject.Add<GameManager>();
        // Disabled while its object is still off, so switching the object on below does not start
        // the manager.
        gm->SetEnabled(false);
        gmObject.SwitchOn(true);
        GameManager::_Instance = gm;
        gm->Follow_Camera = &Obj("Follow_Camera");
        gm->Controls_Canvas = &Obj("Controls_Canvas");
        // Walks over the addresses of the manager's fields, so each one gets an image object of
        // its own, switched off. An image found on was therefore turned on by the sequence under
        // test.
        for (auto* image : {&gm->TurnLeftImage, &gm->TurnRightImage, &gm->DangrousRoadsImage,
                            &gm->SlopUpImage, &gm->SlopDownImag, &gm->SoonwewillImage})
            *image = &Obj("Image", nullptr, false);
        MakeLevel();
        MakeBus();
        cutscene = &Obj("Cutscene_2", nullptr, false).Add<eng::Timeline>();
        // Long enough that the cutscene does not run out by itself during a short test.
        cutscene->duration = 100;
        gm->Cutscene_2 = {cutscene};
        Frames(1);
    }

    // The object stays off until every clip is added, so the sound table is complete when it wakes
    // up.
    void MakeSoundTable() {
        eng::SceneObject& root = Obj("Audio", nullptr, false);
        auto& table = root.Add<AudioManager>();
        for (const char* n : kStopSounds) AddSound(table, n, 0.5f);
        root.SwitchOn(true);
    }

    void MakeLevel() {
        level = &Obj("Level");
        poses = &level->Add<LevelPosition>();
        content = &Obj("Level_Content", level);
        Obj("PickPosition", level).transform.SetPosition(kPickPose);
        Obj("DropPosition", level).transform.SetPosition(kDropPose);
        eng::SceneObject& stops = Obj("Stops", level);
        Obj("Ground", level);
        eng::SceneObject& riders = Obj("Passengers", level);
        // Only the pick arrow starts on; the others start off, so a test can see the stop sequence
        // switch them.
        for (const char* name :
             {"Pissanger Pick Arrow", "Pissanger Drop Arrow 1", "Pissanger Drop Arrow 2",
              "Level_Pick_Data", "LoadDrop", "Level_Drop_Data"})
            Obj(name, level, std::string(name) == "Pissanger Pick Arrow");
        for (const char* tag :
             {"PickPassanger", "DropPassanger", "Cutscen2", "6Cutscene", "LoadDrop"}) {
            // The name and the tag carry the same text: Trigger finds the object by name, and the
            // tag is there for code that tells triggers apart by tag.
            eng::SceneObject& t = Obj(tag, &stops);
            t.tag = tag;
        }
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject& p = Obj("Passenger_" + std::to_string(i), &riders);
            // The three stand beside the pick-up pose at z = 48, 49 and 50.
            p.transform.SetPosition({5, 0, 48.f + i});
            p.Add<eng::PathMover>().moveToPath = true;
            p.Add<eng::Animator>();
            gm->Passengers.emplace_back(&p);
        }
        gm->Levels = {level};
        gm->Level_Number = 0;
    }

    // The bus stays off until its cameras, door, roof and path are wired, so its components do not
    // wake up half set.
    void MakeBus() {
        bus = &Obj("Bus", nullptr, false);
        body = &bus->Add<eng::Rigidbody>();
        body->useGravity = false;
        // Starts with the released drag, the state of a bus free to drive, so ExpectHeld looks for
        // a change made by the stop.
        body->drag = GameManager::kReleaseDrag;
        // The vehicle controller through the registry: only its engine switch matters here.
        if (const eng::TypeInfo* vc = eng::Registry::Global().Find("VehicleController"))
            bus->Add(vc->create());
        controller = &bus->Add<Bus_Controller>();
        controller->BusCamera = &Obj("BusCamera", bus, false);
        controller->BusCamera_Two = &Obj("BusCamera_Two", bus, false);
        controller->BusCamera_Three = &Obj("BusCamera_Three", bus, false);
        eng::SceneObject& door = Obj("Door", bus);
        door.Add<eng::Animator>();
        controller->BusDoor = &door;
        controller->Bus_Roof = &Obj("Roof", bus, false);
        eng::SceneObject& path = Obj("BoardingPath", bus);
        boarding = &path.Add<eng::PathContainer>();
        // Leads inwards from x = 3.5 to 0.4. The positions are local to the bus, so the path moves
        // along with it.
        for (float x : {3.5f, 1.4f, 0.4f}) Obj("WP", &path).transform.SetLocalPosition({x, 0, 4});
        // Needs the passengers made by MakeLevel; with an empty list no one would get a path.
        for (const auto& p : gm->Passengers) p->Get<eng::PathMover>()->SetPath(boarding);
        bus->SwitchOn(true);
        gm->Vehicle_Selected = bus;
    }

    // The tag must be one of the five created in MakeLevel, since the result is dereferenced.
    eng::SceneObject& Trigger(const char* tag) {
        return *level->FindChild("Stops")->FindChild(tag);
    }
    eng::SceneObject* LevelChild(const char* name) { return level->FindChild(name); }
    void Enter(eng::SceneObject& trigger) { controller->OnTriggerEntered(trigger); }

    bool Playing(const char* sound) { return AudioManager::instance->IsPlaying(sound); }
    bool Door(const char* parameter) {
        return controller->BusDoor->Get<eng::Animator>()->GetBool(parameter);
    }
    // The engine switch of the bus's controller, read as the scene data would.
    std::optional<bool> EngineRunning() {
        // The controller is looked up by type name, so the fixture needs no header for it. Without
        // one the answer is empty, which is different from an engine that is off.
        eng::Component* vc = eng::FindComponentOfType(*bus, "VehicleController");
        if (!vc) return std::nullopt;
        const eng::Value v =
            eng::Registry::Global().TypeOf(*vc)->FindField("engineRunning")->get(vc, 0);
        return std::get<bool>(v);
    }
    // A held bus has the hold drag and a stopped engine. The engine part is checked only if the
    // bus has a vehicle controller.
    void ExpectHeld() {
        EXPECT_FLOAT_EQ(body->drag, GameManager::kHoldDrag);
        if (auto running = EngineRunning()) {
            EXPECT_FALSE(*running);
        }
    }
    // The follow camera and the controls must both be off, as they belong to driving.
    void ExpectDrivingHidden() {
        EXPECT_FALSE(gm->Follow_Camera->IsOn());
        EXPECT_FALSE(gm->Controls_Canvas->IsOn());
    }

    // Set during SetUp and null before it. The objects belong to the scene, so nothing here
    // deletes them.
    GameManager* gm = nullptr;
    eng::SceneObject* level = nullptr;
    LevelPosition* poses = nullptr;
    eng::SceneObject* content = nullptr;
    eng::SceneObject* bus = nullptr;
    eng::Rigidbody* body = nullptr;
    Bus_Controller* controller = nullptr;
    eng::PathContainer* boarding = nullptr;
    eng::Timeline* cutscene = nullptr;
};

}  // namespace game::test
