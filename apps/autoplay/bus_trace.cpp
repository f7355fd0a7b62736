/*
 * Keeps a frame-by-frame record of the player's bus and formats it as CSV. Event gathers text
 * until the next Sample, which moves it into a new row beside the readings taken from the bus at
 * that moment. Lines must therefore arrive before their frame's Sample, or they land on a later
 * row.
 */
#include "apps/autoplay/bus_trace.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/health_controler.h"

namespace autoplay {

namespace {

constexpr double kDegrees = 57.29577951308232;

// Inner quotes are doubled so they do not end the field: a"b is written as "a""b".
std::string CsvText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

eng::SceneObject* FindPlayerBus(eng::Engine& engine) {
    if (auto* v = eng::VehicleController::ActivePlayer(engine)) return &v->GetObject();
    return engine.FindTagged("Player");
}

void BusTrace::Event(std::string_view text) {
    if (!pending_.empty()) pending_ += "; ";
    pending_ += text;
}

void BusTrace::Sample() {
    eng::SceneObject* bus = FindPlayerBus(engine_);
    if (!bus) return;
    // Pending text survives this reset and joins the new bus's first row.
    if (bus != bus_.Get()) {
        samples_.clear();
        bus_ = bus;
    }
    TraceSample s;
    s.time = engine_.GetTime().gameTime;
    s.position = bus->transform.Position();
    if (auto* rb = bus->Get<eng::Rigidbody>()) s.speedKmh = rb->Velocity().Length() * 3.6f;
    const eng::Vec3 forward = bus->transform.Forward();
    // atan2(x, z) measures from +z towards +x: facing -x gives -90, stored as 270.
    float heading = static_cast<float>(std::atan2(forward.x, forward.z) * kDegrees);
    s.headingDeg = heading < 0 ? heading + 360 : heading;
    if (auto* health = bus->Get<game::HealthControler>()) s.health = health->PlayerHealth;
    s.events = std::move(pending_);
    pending_.clear();
    samples_.push_back(std::move(s));
}

void BusTrace::WriteCsv(std::ostream& out) const {
    out << "time,x,y,z,speed_kmh,heading_deg,health,events\n";
    char row[160];
    for (const TraceSample& s : samples_) {
        // Rounded as written, so a heading just short of a full turn reads 0, not 360.
        double heading = std::round(s.headingDeg * 10.0) / 10.0;
        if (heading >= 360) heading -= 360;
        std::snprintf(row, sizeof row, "%.3f,%.3f,%.3f,%.3f,%.2f,%.1f,%.1f,", s.time, s.position.x,
                      s.position.y, s.position.z, s.speedKmh, heading, s.health);
        // Event text has no length limit, so it bypasses the fixed row buffer.
        out << row << (s.events.empty() ? "" : CsvText(s.events)) << "\n";
    }
}

}  // namespace autoplay
