#include "game/gameplay/environment/vehicle_stats.h"

#include "engine/core/registry.h"

namespace game {

BUS_REGISTER_COMPONENT(VehicleStats, "VehicleStats") {
    r.Field("staticCamPoses", &VehicleStats::staticCamPoses);
    r.Field("StaticCam", &VehicleStats::StaticCam);
}

}  // namespace game
