#pragma once
// TrafficData: a marker component of the traffic scene data; no fields, no behaviour.
#include "engine/core/objects/component.h"

namespace game {

class TrafficData : public eng::Component {};

}  // namespace game
