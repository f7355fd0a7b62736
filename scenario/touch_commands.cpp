// `touch down|move|up ID X Y` (or `... ID PATH`, the middle of that object): a finger of a
// touch screen, several at once, through the engine's live pointers; `tilt DEGREES`: the
// device held rolled by that much (right side down positive), as its accelerometer reports.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_input.h"
#include "scenario/commands.h"

namespace sim {

namespace {

constexpr std::string_view kTouchUsage = "touch down|move|up ID X Y (or ID PATH)";
constexpr int kMaxPointers = 10;

eng::Vec2 Where(Session& s, const Command& c) {
    if (c.words.size() == 5)
        return {static_cast<float>(Number(c.words[3], "X")),
                static_cast<float>(Number(c.words[4], "Y"))};
    eng::SceneObject& o = s.Object(c.words[3]);
    const auto* lr = o.Get<eng::LayoutRect>();
    if (!lr) throw ScriptError(o.Path() + " has no layout rectangle to touch");
    return lr->GetRect().Center();
}

void Touch(Session& s, const Command& c) {
    Arity(c, 3, 4, kTouchUsage);
    const std::string& how = c.words[1].raw;
    if (how != "down" && how != "move" && how != "up")
        throw ScriptError("expected down, move or up, not " + how);
    const std::int64_t id = Integer(c.words[2], "ID");
    if (id < 0 || id >= kMaxPointers)
        throw ScriptError("touch ID is 0 to " + std::to_string(kMaxPointers - 1));
    const eng::Vec2 at = Where(s, c);
    eng::PointerInput& input = s.Engine().Get<eng::PointerInput>();
    const int pointer = static_cast<int>(id);
    if (how == "down") {
        if (!input.Down(pointer, at)) s.Out() << "touch down on nothing that takes it\n";
    } else if (how == "move") {
        input.Move(pointer, at);
    } else {
        input.Up(pointer, at);
    }
}

void Tilt(Session& s, const Command& c) {
    Arity(c, 1, 1, "tilt DEGREES");
    const double degrees = Number(c.words[1], "DEGREES");
    if (!std::isfinite(degrees) || std::fabs(degrees) > 90)
        throw ScriptError("tilt DEGREES is -90 to 90");
    s.Engine().Get<eng::Device>().tiltDegrees = static_cast<float>(degrees);
}

}  // namespace

void AddTouchCommands(std::vector<CommandInfo>& out) {
    out.push_back({"touch", kTouchUsage, Touch});
    out.push_back({"tilt", "tilt DEGREES", Tilt});
}

}  // namespace sim
