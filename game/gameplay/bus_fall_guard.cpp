/*
 * Advances a waypoint index on each physics step as far as the bus has come, then compares
 * heights, so a fall is measured from the newest waypoint. The index only grows until the bus
 * changes or the component is enabled again; driving back does not lower it.
 */
#include "game/gameplay/bus_fall_guard.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/paths/path_container.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/game_manager.h"

namespace game {

void BusFallGuard::OnEnabled() {
    bus_ = nullptr;
    passed_ = 0;
}

void BusFallGuard::OnFixedStep() {
    const auto* route = Get<eng::PathContainer>();
    GameManager* gm = GameManager::_Instance.Get();
    eng::SceneObject* bus = gm ? gm->Vehicle_Selected.Get() : nullptr;
    if (!route || !bus || !bus->IsOnInTree() || route->Count() == 0) return;
    if (bus != bus_) {
        // Kept only to notice a change of bus; it is compared but not dereferenced, so it may
        // outlive the object.
        bus_ = bus;
        passed_ = 0;
    }
    const eng::Vec3 p = bus->transform.Position();
    // A waypoint is passed once the bus is beyond the plane through it across the route.
    while (passed_ + 1 < route->Count()) {
        const eng::Vec3 a = route->Point(passed_), b = route->Point(passed_ + 1);
        // With a at x = 0 and b at x = 10, a bus at 9 gives -10 and stops the loop; at 10 the
        // product is 0 and b counts as passed.
        if (eng::Dot(p - b, b - a) < 0) break;
        ++passed_;
    }
    if (p.y < route->Point(passed_).y - fallDepth) PutBack(*bus, *route);
}

void BusFallGuard::PutBack(eng::SceneObject& bus, const eng::PathContainer& route) {
    const eng::Vec3 at = route.Point(passed_) + eng::Vec3{0, liftHeight, 0};
    // The last waypoint has no next one, so the heading comes from the one before. On a one-point
    // route the subtraction is 0, which avoids wrapping the unsigned index and leaves a zero
    // vector, so the bus keeps its rotation.
    eng::Vec3 ahead = passed_ + 1 < route.Count()
                          ? route.Point(passed_ + 1) - route.Point(passed_)
                          : route.Point(passed_) - route.Point(passed_ - (passed_ > 0));
    ahead.y = 0;
    const eng::Quat facing = ahead.SqrLength() > 1e-6f ? eng::Quat::LookRotation(ahead.Normalized())
                                                       : bus.transform.Rotation();
    if (auto* body = bus.Get<eng::Rigidbody>(); body && body->InWorld()) {
        // Otherwise the speed of the fall would carry on after the move.
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->MovePosition(at);
        body->MoveRotation(facing);
    } else {
        bus.transform.SetPosition(at);
        bus.transform.SetRotation(facing);
    }
    eng::Log::Warning("BusFallGuard: " + bus.name +
                      " fell below the ground; put back on the route at waypoint " +
                      std::to_string(passed_));
}

}  // namespace game
