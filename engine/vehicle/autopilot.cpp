#include "engine/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

namespace {
constexpr float kDecel = 2.0f;       // m/s^2 the plan brakes with (the bus can do far more)
constexpr float kMinLookAhead = 5;   // m
constexpr float kMaxLookAhead = 14;  // m
constexpr float kPlanHorizon = 80;   // m of route looked at for corners
constexpr float kCreep = 1.5f;       // m/s: never plan slower before arriving
constexpr float kJump = 3;           // m in one fixed step: no bus drives that, it was moved

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
float FlatDistance(Vec3 a, Vec3 b) {
    return Flat(a - b).Length();
}
}  // namespace

void Autopilot::SetRoute(std::vector<Vec3> points) {
    route = std::move(points);
    next_ = 0;
    hasStart_ = false;
}

void Autopilot::OnDisabled() {
    if (auto* v = Get<VehicleController>()) v->ClearInput();
}

// Moves next_ to the end of the leg (from next_ on) that passes nearest to pos; a leg whose
// end is already behind pos hands over to the following one.
void Autopilot::Reacquire(Vec3 pos) {
    const int n = static_cast<int>(route.size());
    float best = -1;
    int bestIndex = next_;
    for (int j = next_; j < n; ++j) {
        const Vec3 a = Flat(j == 0 ? start_ : route[static_cast<std::size_t>(j - 1)]);
        const Vec3 b = Flat(route[static_cast<std::size_t>(j)]);
        const Vec3 leg = b - a;
        const float len2 = leg.SqrLength();
        const float t = len2 > 1e-6f ? Clamp(Dot(Flat(pos) - a, leg) / len2, 0, 1) : 1.f;
        const float d = Distance(Flat(pos), a + leg * t);
        if (best < 0 || d < best - 1e-3f) {
            best = d;
            bestIndex = t >= 1 && j + 1 < n ? j + 1 : j;
        }
    }
    next_ = bestIndex;
}

// The point `distance` metres further along the route from the nearest point of the current leg.
Vec3 Autopilot::PointAhead(Vec3 from, float distance) const {
    const Vec3 a = next_ == 0 ? start_ : route[static_cast<std::size_t>(next_ - 1)];
    const Vec3 b = route[static_cast<std::size_t>(next_)];
    const Vec3 leg = Flat(b - a);
    const float len = leg.Length();
    Vec3 at = Flat(b);
    if (len > 1e-3f) {
        const float t = Clamp(Dot(Flat(from - a), leg) / (len * len), 0, 1);
        at = Flat(a) + leg * t;
    }
    std::size_t i = static_cast<std::size_t>(next_);
    while (i < route.size()) {
        const Vec3 p = Flat(route[i]);
        const float d = Distance(at, p);
        if (d >= distance) return at + (p - at) * (distance / d);
        distance -= d;
        at = p;
        ++i;
    }
    return at;  // the end of the route
}

float Autopilot::TargetSpeed(Vec3 pos) const {
    const float cruise = std::max(cruiseKmh, 1.f) / 3.6f;
    const float corner = Clamp(cornerKmh / 3.6f, 1.f, cruise);
    float target = cruise;
    float along = FlatDistance(pos, route[static_cast<std::size_t>(next_)]);
    for (std::size_t j = static_cast<std::size_t>(next_); j < route.size() && along < kPlanHorizon;
         ++j) {
        if (j + 1 < route.size()) {
            const Vec3 in = Flat(route[j] - (j == 0 ? start_ : route[j - 1]));
            const Vec3 out = Flat(route[j + 1] - route[j]);
            if (in.SqrLength() > 1e-6f && out.SqrLength() > 1e-6f) {
                const float c = Clamp(Dot(in.Normalized(), out.Normalized()), -1, 1);
                const float turn = std::acos(c) * kRadToDeg;
                if (turn > 10) {
                    const float vc = LerpF(cruise, corner, (turn - 10) / 80);
                    const float room = std::max(along - arriveRadius, 0.f);
                    target = std::min(target, std::sqrt(vc * vc + 2 * kDecel * room));
                }
            }
            along += Distance(Flat(route[j]), Flat(route[j + 1]));
        } else {
            const float room = std::max(along - arriveRadius * 0.5f, 0.f);
            target = std::min(target, std::max(std::sqrt(2 * kDecel * room), kCreep));
        }
    }
    return target;
}

void Autopilot::OnFixedStep() {
    auto* v = Get<VehicleController>();
    if (!v) {
        if (!warned_)
            Log::Error("Autopilot on " + GetObject().Path() + " needs a VehicleController");
        warned_ = true;
        return;
    }
    const Vec3 pos = GetTransform().Position();
    if (!hasStart_) {
        start_ = pos;
        last_ = pos;
        hasStart_ = true;
    }
    if (FlatDistance(pos, last_) > kJump) Reacquire(pos);
    last_ = pos;
    const int n = static_cast<int>(route.size());
    while (next_ < n) {
        const Vec3 p = route[static_cast<std::size_t>(next_)];
        const float d = FlatDistance(pos, p);
        if (d < arriveRadius) {
            ++next_;
            continue;
        }
        // Passed close by without entering the radius: count it rather than turn back.
        const Vec3 prev = next_ == 0 ? start_ : route[static_cast<std::size_t>(next_ - 1)];
        const Vec3 leg = Flat(p - prev);
        if (next_ + 1 < n && leg.SqrLength() > 1e-4f && Dot(Flat(pos - p), leg.Normalized()) > 0 &&
            d < arriveRadius * 3) {
            ++next_;
            continue;
        }
        break;
    }
    if (Finished()) {
        v->SetInput(0, 0, 1);
        return;
    }

    const float speed = v->ForwardSpeed();
    const float lookAhead = Clamp(4 + 0.8f * std::fabs(speed), kMinLookAhead, kMaxLookAhead);
    const Vec3 aim = PointAhead(pos, lookAhead);
    const Vec3 to = Flat(aim - pos);
    Vec3 fwd = Flat(GetTransform().Forward());
    fwd = fwd.SqrLength() > 1e-6f ? fwd.Normalized() : Vec3::Forward();
    // Pure pursuit: the wheel angle whose arc passes through the aim point.
    const float right = fwd.z * to.x - fwd.x * to.z;
    const float alpha = std::atan2(right, Dot(fwd, to));
    const float reach = std::max(to.Length(), 1.f);
    const float wheelAngle = std::atan(2 * v->WheelBase() * std::sin(alpha) / reach);
    const float lock = std::max(v->maxSteerAngle, 1.f) * kDegToRad;
    float steer = Clamp(wheelAngle / lock, -1, 1);
    if (std::fabs(alpha) > kPi / 2) steer = alpha > 0 ? 1.f : -1.f;

    const float err = TargetSpeed(pos) - speed;
    float throttle = 0, brake = 0;
    if (err > 0) {
        throttle = Clamp(0.15f + 0.5f * err, 0, 1);
    } else if (err < -0.5f) {
        brake = Clamp(-0.3f * err, 0, 1);
    }
    v->SetInput(throttle, steer, brake);
}

}  // namespace eng
