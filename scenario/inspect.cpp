// print and dump: objects, their components and fields, for finding out what to address.
#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "scenario/commands.h"
#include "scenario/screen_view.h"
#include "scenario/values.h"

namespace sim {

namespace {

// References print as the path of the object they lead to, and "none" covers both an empty
// reference and a field without an object getter. Other fields print their value, or "?" if they
// have no getter. For a field that is no list the callers pass index 0.
std::string FieldText(const eng::FieldInfo& f, const eng::Component& c, std::size_t i) {
    if (f.kind == eng::FieldKind::Object || f.kind == eng::FieldKind::Component) {
        eng::SceneObject* o = f.getObject ? f.getObject(&c, i) : nullptr;
        return o ? o->Path() : "none";
    }
    return f.get ? Show(f.get(&c, i)) : "?";
}

void PrintComponent(std::ostream& out, const eng::Component& c) {
    const eng::TypeInfo* info = eng::Registry::Global().TypeOf(c);
    out << "  " << (info ? info->name : "(unregistered)") << (c.Enabled() ? "" : " (disabled)")
        << "\n";
    // Without registry information there are no fields to walk, so an unregistered component gets
    // just its header line.
    if (!info) return;
    info->ForEachField([&](const eng::FieldInfo& f) {
        out << "    " << f.name << (f.isStatic ? " (static)" : "") << " = ";
        // Events are sorted out first, so FieldText is never asked for the value of one.
        if (f.kind == eng::FieldKind::Event) {
            out << "event\n";
        } else if (f.list) {
            const std::size_t n = f.length(&c);
            out << "[";
            for (std::size_t i = 0; i < n; ++i) out << (i ? ", " : "") << FieldText(f, c, i);
            out << "]\n";
        } else {
            out << FieldText(f, c, 0) << "\n";
        }
    });
}

// Shows the world pose beside the local position, since the two differ under a parent that is
// moved, turned or scaled.
void Print(Session& s, const Command& c) {
    Arity(c, 1, 1, "print PATH");
    eng::SceneObject& o = s.Object(c.words[1]);
    s.Out() << o.Path() << "  tag " << o.tag << ", switch " << (o.IsOn() ? "on" : "off") << ", "
            << (o.IsOnInTree() ? "visible" : "hidden") << ", " << o.ChildCount() << " children\n";
    s.Out() << "  position " << Show(eng::Value(o.transform.Position())) << ", rotation "
            << Show(eng::Value(o.transform.EulerAngles())) << " (world, degrees), local position "
            << Show(eng::Value(o.transform.LocalPosition())) << "\n";
    for (const auto& comp : o.Components()) PrintComponent(s.Out(), *comp);
}

// Writes one line per object, parents before their children, indented by two spaces plus two per
// level: depth 0 gets 2 and depth 2 gets 6. Tags and types carry the % and @ that paths use, so
// they can be copied into a command.
void DumpTree(std::ostream& out, const eng::SceneObject& o, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << QuoteIfNeeded(o.name)
        << (o.IsOn() ? "" : " (off)");
    if (o.tag != "Untagged") out << " %" << o.tag;
    for (const auto& comp : o.Components()) {
        const eng::TypeInfo* info = eng::Registry::Global().TypeOf(*comp);
        out << " @" << (info ? info->name : "?");
    }
    out << "\n";
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DumpTree(out, *o.Child(i), depth + 1);
}

void Dump(Session& s, const Command& c) {
    Arity(c, 0, 0, "dump");
    s.Out() << "scene " << s.Engine().ActiveSceneName() << "\n";
    for (eng::SceneObject* root : s.Engine().Roots()) {
        // Path lookup also passes over roots waiting to be destroyed, so listing them would offer
        // names that cannot be addressed.
        if (root->IsDestroyPending()) continue;
        // Printed before each persistent root, so it marks the one tree that follows.
        if (root->IsPersistent()) s.Out() << "  (persistent)\n";
        DumpTree(s.Out(), *root, 0);
    }
}

void Screen(Session& s, const Command& c) {
    Arity(c, 0, 0, "screen");
    ShowScreen(s.Engine(), s.Out());
}

}  // namespace

void AddInspectCommands(std::vector<CommandInfo>& out) {
    out.push_back({"print", "print PATH", Print});
    out.push_back({"dump", "dump", Dump});
    out.push_back({"screen", "screen", Screen});
}

}  // namespace sim
