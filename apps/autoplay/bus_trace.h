#pragma once
// BusTrace: where the player's bus was, frame by frame — game time, world position, speed,
// heading and health, with the timeline lines of that frame as its events. Autoplay's
// --trace writes it as CSV and --map draws it (route_map.h); the shell keeps one for `map`.
//
//   autoplay::BusTrace trace(engine);
//   ... after every frame: trace.Sample();   for every timeline line: trace.Event(text);
//   trace.WriteCsv(out);
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace eng {
class Engine;
}

namespace autoplay {

struct TraceSample {
    double time = 0;       // game seconds
    eng::Vec3 position;    // world metres
    float speedKmh = 0;    // over ground
    float headingDeg = 0;  // 0 = +z (north on the map), 90 = +x
    float health = 0;      // HealthControler.PlayerHealth; 0 without one
    std::string events;    // that frame's timeline lines, joined with "; "
};

class BusTrace {
  public:
    explicit BusTrace(eng::Engine& engine) : engine_(engine) {}

    // Records the player's bus now (nothing when there is none). A new bus — another scene,
    // another level — starts the trace afresh, since the map is drawn from the scene in play.
    void Sample();
    // A timeline line of the current frame; it joins the next sample.
    void Event(std::string_view text);

    const std::vector<TraceSample>& Samples() const { return samples_; }
    // time,x,y,z,speed_kmh,heading_deg,health,events (events quoted as CSV text).
    void WriteCsv(std::ostream& out) const;

  private:
    eng::Engine& engine_;
    eng::Ref<eng::SceneObject> bus_;
    std::vector<TraceSample> samples_;
    std::string pending_;
};

// The object the player drives: the active player vehicle, else the first active object
// tagged "Player"; null when there is none.
eng::SceneObject* FindPlayerBus(eng::Engine& engine);

}  // namespace autoplay
