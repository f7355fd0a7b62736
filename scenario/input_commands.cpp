// The player's hands and the bus: UI clicks, pointer gestures, typing, triggers, contacts,
// driving and the autopilot, plus the simulated device facts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input.h"
#include "scenario/commands.h"
#include "scenario/device_facts.h"
#include "scenario/player_bus.h"
#include "scenario/screen_view.h"

namespace sim {

namespace {

// Needs a Button on the object itself: without one the script fails with an error, while a click
// the button refuses only prints a line and the script goes on.
void Press(Session& s, const Command& c) {
    Arity(c, 1, 1, "press PATH");
    eng::SceneObject& o = s.Object(c.words[1]);
    auto* button = o.Get<eng::Button>();
    if (!button) throw ScriptError(c.words[1].raw + " (" + o.Path() + ") has no Button");
    // Nothing happens when inactive or not interactable, as for a player; the runner says why.
    if (!button->Click()) {
        s.Out() << "  press did nothing: " << WhyNotClickable(o) << "\n";
    } else if (std::string note = WhyNothingMoves(s.Engine()); !note.empty()) {
        // Asked only after a click that went through; an empty note means there is nothing to add.
        s.Out() << "  note: " << note << "\n";
    }
}

// Goes through PointerInput rather than one component, so an object without a Button can be tapped
// too, and a tap that lands where nothing listens is reported instead of passing silently.
void Tap(Session& s, const Command& c) {
    Arity(c, 1, 1, "tap PATH");
    eng::SceneObject& o = s.Object(c.words[1]);
    // Looked up before the click, so the message describes the object as it was when tapped,
    // whatever the click's handlers change on it.
    const bool listens = o.Get<eng::PointerHandler>() || o.Get<eng::Button>();
    if (!s.Engine().Get<eng::PointerInput>().Click(o)) {
        s.Out() << "  tap did nothing: " << WhyNotClickable(o) << "\n";
    } else if (!listens) {
        s.Out() << "  tap did nothing: nothing on " << o.Path() << " listens to the pointer\n";
    }
}

void Drag(Session& s, const Command& c) {
    Arity(c, 3, 3, "drag PATH DX DY");
    eng::SceneObject& o = s.Object(c.words[1]);
    constexpr double kMaxPixels = 100000;
    // Both limits apply to the double that was typed; the narrowing to float comes after.
    const eng::Vec2 delta{static_cast<float>(NumberIn(c.words[2], "DX", -kMaxPixels, kMaxPixels)),
                          static_cast<float>(NumberIn(c.words[3], "DY", -kMaxPixels, kMaxPixels))};
    s.Engine().Get<eng::PointerInput>().Drag(o, delta);
}

void Type(Session& s, const Command& c) {
    Arity(c, 2, 2, "type PATH \"TEXT\"");
    eng::SceneObject& o = s.Object(c.words[1]);
    auto* input = o.Get<eng::TextInput>();
    if (!input) throw ScriptError(c.words[1].raw + " (" + o.Path() + ") has no TextInput");
    input->SetText(c.words[2].text);
}

// Returns the first enabled trigger collider on the object itself; children are not searched. The
// cast accepts every shape derived from Collider. The error quotes the command's first argument,
// so the caller must have the target's PATH there.
eng::Collider& TriggerOn(const Command& c, eng::SceneObject& target) {
    for (const auto& comp : target.Components()) {
        auto* col = dynamic_cast<eng::Collider*>(comp.get());
        if (col && col->IsTrigger() && col->Enabled()) return *col;
    }
    throw ScriptError(c.words[1].raw + " (" + target.Path() + ") has no trigger collider");
}

// Puts the bus at rest at a pose and runs one physics step, so the contact pass sees it.
void MoveBus(Session& s, eng::SceneObject& bus, eng::Vec3 position, eng::Quat rotation) {
    bus.transform.SetPosition(position);
    bus.transform.SetRotation(rotation);
    // Clearing both velocities keeps the step below from starting with the speed the bus had
    // before the move. A bus without a Rigidbody is only placed.
    if (auto* rb = bus.Get<eng::Rigidbody>()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
    s.FixedFrame();
}

// How far the shapes of the colliders on `o` and below reach from `from`, in world units.
float Reach(const eng::SceneObject& o, eng::Vec3 from) {
    // Works as a bounding radius: each shape counts as a sphere around its centre, and the
    // farthest edge wins. Without colliders the result is 0. Disabled colliders and objects that
    // are switched off count as well.
    float reach = 0;
    std::vector<eng::ShapeDesc> shapes;
    for (const auto& comp : o.Components()) {
        auto* col = dynamic_cast<const eng::Collider*>(comp.get());
        if (!col) continue;
        shapes.clear();
        col->DescribeShapes(shapes);
        const eng::Vec3 scale = o.transform.LossyScale();
        // The largest axis is taken by absolute value, so a mirrored object still gets a positive
        // size: a scale of (1, -3, 2) gives 3.
        const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        for (const eng::ShapeDesc& d : shapes) {
            // A box counts with half its diagonal, which covers it in any rotation: size (2, 4, 4)
            // has length 6, so 3. Kinds other than box and sphere take the larger of radius and
            // half height: radius 0.5 and height 3 give 1.5.
            const float extent = d.kind == eng::ShapeDesc::Kind::Box ? d.size.Length() / 2
                                 : d.kind == eng::ShapeDesc::Kind::Sphere
                                     ? d.radius
                                     : std::max(d.radius, d.height / 2);
            const eng::Vec3 center = o.transform.TransformPoint(d.center);
            // The centre is already in world units after TransformPoint, so only the extent still
            // has to be scaled.
            reach = std::max(reach, (center - from).Length() + extent * grow);
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        reach = std::max(reach, Reach(*o.Child(i), from));
    return reach;
}

void Enter(Session& s, const Command& c) {
    Arity(c, 1, 1, "enter PATH");
    eng::SceneObject& target = s.Object(c.words[1]);
    eng::SceneObject& bus = PlayerBus(s.Engine());
    eng::Collider& trigger = TriggerOn(c, target);
    // The trigger's centre, read through the registry so every collider shape is covered.
    eng::Vec3 center;
    if (const eng::TypeInfo* t = eng::Registry::Global().TypeOf(trigger)) {
        if (const eng::FieldInfo* f = t->FindField("center"); f && f->get) {
            const eng::Value v = f->get(&trigger, 0);
            if (auto* p = std::get_if<eng::Vec3>(&v)) center = *p;
        }
    }
    // Dropping an older record first keeps at most one per target, so leave finds the pose of the
    // latest enter. The pose must be stored before MoveBus overwrites it.
    std::erase_if(s.triggerVisits, [&](const auto& v) { return v.trigger == &target; });
    s.triggerVisits.push_back({&target, bus.transform.Position(), bus.transform.Rotation()});
    // The centre is local to the target, hence the conversion to world space; the bus keeps its
    // heading.
    MoveBus(s, bus, target.transform.TransformPoint(center), bus.transform.Rotation());
}

// Back to where `enter` took the bus from; otherwise just beside the volume, to the right
// of the trigger, clear of both the trigger's shapes and the bus's.
void Leave(Session& s, const Command& c) {
    Arity(c, 1, 1, "leave PATH");
    eng::SceneObject& target = s.Object(c.words[1]);
    eng::SceneObject& bus = PlayerBus(s.Engine());
    // Called only for its check: a target without an enabled trigger ends the command here, before
    // the bus moves or a record is erased.
    TriggerOn(c, target);
    auto visit = std::find_if(s.triggerVisits.begin(), s.triggerVisits.end(),
                              [&](const auto& v) { return v.trigger == &target; });
    if (visit != s.triggerVisits.end()) {
        // Copied because erase destroys the record that the iterator points to.
        const Session::TriggerVisit from = *visit;
        s.triggerVisits.erase(visit);
        return MoveBus(s, bus, from.position, from.rotation);
    }
    const eng::Vec3 at = target.transform.Position();
    // The two reaches add up to the distance at which the bounding spheres touch, and 1 keeps them
    // apart: reaches of 3 and 2 give a gap of 6.
    const float gap = Reach(target, at) + Reach(bus, bus.transform.Position()) + 1;
    MoveBus(s, bus, at + target.transform.Right() * gap, bus.transform.Rotation());
}

void Collide(Session& s, const Command& c) {
    Arity(c, 1, 1, "collide PATH");
    eng::SceneObject& target = s.Object(c.words[1]);
    // The contact is injected, so the bus is not moved to the target first; the fixed frame that
    // follows lets the simulation run with it.
    s.Engine().Get<eng::Physics>().InjectCollision(PlayerBus(s.Engine()), target);
    s.FixedFrame();
}

void Drive(Session& s, const Command& c) {
    Arity(c, 3, 3, "drive THROTTLE STEER SECONDS");
    const double throttle = NumberIn(c.words[1], "the throttle", -1, 1);
    const double steer = NumberIn(c.words[2], "the steering", -1, 1);
    const double seconds = NumberIn(c.words[3], "the time to drive", 0, kMaxSeconds);
    DriveFor(s, static_cast<float>(throttle), static_cast<float>(steer), seconds);
}

void AutopilotCommand(Session& s, const Command& c) {
    Arity(c, 1, 1, "autopilot on|off");
    SetAutopilot(s.Engine(), OnOff(c.words[1]));
}

void DeviceCommand(Session& s, const Command& c) {
    // The key goes on as raw text but the value as the whole word, which leaves its interpretation
    // to SetDeviceFact.
    Arity(c, 2, 2, "device KEY VALUE");
    SetDeviceFact(s.Engine(), c.words[1].raw, c.words[2]);
}

}  // namespace

// Each entry holds the command word, its usage text and its handler. The usage text is repeated in
// the handler's Arity call, so a changed syntax has to be edited in both places.
void AddInputCommands(std::vector<CommandInfo>& out) {
    out.push_back({"press", "press PATH", Press});
    out.push_back({"tap", "tap PATH", Tap});
    out.push_back({"drag", "drag PATH DX DY", Drag});
    out.push_back({"type", "type PATH \"TEXT\"", Type});
    out.push_back({"enter", "enter PATH", Enter});
    out.push_back({"leave", "leave PATH", Leave});
    out.push_back({"collide", "collide PATH", Collide});
    out.push_back({"drive", "drive THROTTLE STEER SECONDS", Drive});
    out.push_back({"autopilot", "autopilot on|off", AutopilotCommand});
    out.push_back({"device", "device KEY VALUE", DeviceCommand});
}

}  // namespace sim
