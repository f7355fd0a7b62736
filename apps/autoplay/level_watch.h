#pragma once
// LevelWatch: turns the state of a running gameplay scene into timeline lines. It samples
// the scene after every frame and reports what changed, so it hooks nothing in the engine
// (the runner keeps its own observers) and costs the game nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace eng {
class Animator;
class Engine;
class PathMover;
class Rigidbody;
class SoundSource;
class VehicleController;
}  // namespace eng

namespace game {
class GameManager;
class GP_Manager;
class HealthControler;
}  // namespace game

namespace autoplay {

class LevelWatch {
  public:
    using Line = std::function<void(std::string_view)>;

    LevelWatch(eng::Engine& engine, Line line);

    // Takes the scene's objects once the managers have had their first frame.
    void Attach(game::GameManager& gm, game::GP_Manager& gp);
    // Reports what changed since the last call.
    void Poll();

    int Points() const;

  private:
    struct Switch {
        eng::Ref<eng::SceneObject> object;
        std::string on, off;  // empty: that change is not reported
        bool last = false;
        bool self = false;  // follow the object's own switch, not what is seen
    };
    struct Flag {
        eng::Ref<eng::Animator> animator;
        std::string parameter, on, off;
        bool last = false;
    };
    struct Walker {
        eng::Ref<eng::PathMover> mover;
        std::string name;
        bool last = false;
    };
    struct Playing {
        eng::Ref<eng::SoundSource> source;
        std::string name;
        bool last = false;
    };

    void AddSwitch(eng::SceneObject* object, std::string on, std::string off = {});
    void AddFlag(eng::Animator* animator, std::string parameter, std::string on,
                 std::string off = {});
    void WatchLevel(game::GameManager& gm);
    void PollSwitches(bool triggers);

    eng::Engine& engine_;
    Line line_;
    std::vector<Switch> switches_;
    std::vector<Flag> flags_;
    std::vector<Walker> walkers_;
    std::vector<Playing> sounds_;
    eng::Ref<eng::Rigidbody> body_;
    eng::Ref<eng::VehicleController> vehicle_;
    eng::Ref<game::HealthControler> health_;
    bool held_ = false;
    bool engineOn_ = true;
    float healthShown_ = 0;
    int points_ = 0;
};

}  // namespace autoplay
