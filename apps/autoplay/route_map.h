#pragma once
// RouteMap: a picture of a run as SVG. The top shows the level in play from above — ground,
// the autopilot route with its waypoints, stops, warning and terminal triggers, barriers —
// with the bus's track coloured by speed and its stop and door events marked; below it a
// plot of speed and height over time.
//
//   autoplay::WriteRouteMap(engine, trace, out, "level 3, bus 1");
#include <ostream>
#include <string_view>

namespace eng {
class Engine;
}

namespace autoplay {

class BusTrace;

// Draws the scene as it is now: the level in play (GameManager's), else the whole scene.
void WriteRouteMap(eng::Engine& engine, const BusTrace& trace, std::ostream& out,
                   std::string_view title);

}  // namespace autoplay
