#pragma once
// Autopilot: drives the VehicleController on its object along `route` (world points, in
// order). It steers for a point a little way ahead on the route, holds cruiseKmh, slows for
// sharp corners and for the last point, and brakes to a stop there. A point counts as reached
// within arriveRadius (or once passed close by). When the vehicle is put somewhere else (a
// stop snaps it to a pose, a cut-scene moves it on), it picks the route up again at the leg
// nearest to where it stands rather than turning back. Deterministic: it reads only the
// vehicle.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class VehicleController;

class Autopilot : public Component {
  public:
    std::vector<Vec3> route;
    float cruiseKmh = 40;
    float arriveRadius = 3;
    float cornerKmh = 14;  // speed through a right-angle corner

    void SetRoute(std::vector<Vec3> points);
    int NextIndex() const { return next_; }
    bool Finished() const { return next_ >= static_cast<int>(route.size()); }

    void OnFixedStep() override;
    void OnDisabled() override;

  private:
    Vec3 PointAhead(Vec3 from, float distance) const;
    void Reacquire(Vec3 pos);
    float TargetSpeed(Vec3 pos) const;

    int next_ = 0;
    Vec3 start_;
    Vec3 last_;
    bool hasStart_ = false;
    bool warned_ = false;
};

}  // namespace eng
