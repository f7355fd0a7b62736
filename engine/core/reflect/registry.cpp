/*
 * Keeps the descriptions of component types and uses them to look up fields and methods by name
 * and to call methods with checked arguments. Registry owns the TypeInfo entries and indexes them
 * by name and by C++ type. A TypeInfo refers to its bases by C++ type only, so inherited lookups
 * go back through Registry::Global() at each level. CallMethod resolves the method, checks the
 * argument count and kinds, and only then invokes it under the engine's Guard.
 */
#include "engine/core/reflect/registry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"

namespace eng {

// The phrases are worded to follow "needs" in the messages of CallMethod, as in "needs a number,
// got ...".
const char* KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a text";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y, z]";
        case FieldKind::Color:
            return "[r, g, b] or [r, g, b, a]";
        case FieldKind::Object:
            return "an object reference {\"ref\": ID}";
        case FieldKind::Component:
            return "a component reference {\"ref\": ID}";
        case FieldKind::Event:
            return "a list of bindings";
        case FieldKind::Callback:
            return "a callback";
    }
    return "?";
}

Registry& Registry::Global() {
    // Made on the first call, so it is ready even for callers that run during static
    // initialisation.
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(TypeInfo info) {
    // Both checks come before any change, so a refused registration leaves the registry as it was.
    if (byName_.contains(info.name))
        throw std::logic_error("component type \"" + info.name + "\" registered twice");
    if (auto it = byType_.find(info.type); it != byType_.end())
        throw std::logic_error("C++ type of \"" + info.name + "\" already registered as \"" +
                               it->second->name + "\"");
    // Each entry has its own allocation, so its address stays put while types_ grows; both maps
    // and the returned reference depend on that.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo& added = *types_.back();
    byName_.emplace(added.name, &added);  // the name lives as long as the entry
    byType_.emplace(added.type, &added);
    return added;
}

void Registry::Use(void (*registerTypes)(Registry&)) {
    if (std::find(used_.begin(), used_.end(), registerTypes) != used_.end()) return;
    // Recorded before the call, so a registration function that leads back to itself through Use
    // returns at once instead of recursing.
    used_.push_back(registerTypes);
    registerTypes(*this);
}

const TypeInfo* Registry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

// Own fields come first, so a field hides one of the same name in a base. Bases are then searched
// depth-first in their listed order, and a base that isn't registered is passed over.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    for (const auto& b : bases) {
        if (const TypeInfo* base = Registry::Global().Find(b)) {
            if (const FieldInfo* f = base->FindField(field)) return f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods) {
        if (m.name == method) return &m;
    }
    for (const auto& b : bases) {
        if (const TypeInfo* base = Registry::Global().Find(b)) {
            if (const MethodInfo* m = base->FindMethod(method)) return m;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(std::type_index other) const {
    if (type == other) return true;
    for (const auto& b : bases) {
        // Compared before the lookup, so a listed base matches even when it has no entry of its
        // own in the registry.
        if (b == other) return true;
        if (const TypeInfo* base = Registry::Global().Find(b); base && base->IsA(other))
            return true;
    }
    return false;
}

// Visits own fields before inherited ones. Unlike FindField it doesn't hide anything: a name
// present in both a type and its base is reported twice.
void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    for (const auto& f : fields) fn(f);
    for (const auto& b : bases) {
        if (const TypeInfo* base = Registry::Global().Find(b)) base->ForEachField(fn);
    }
}

Component* FindComponentOfType(const SceneObject& o, std::string_view type) {
    const TypeInfo* info = Registry::Global().Find(type);
    if (!info) return nullptr;
    for (const auto& c : o.Components()) {
        // isInstance tests the object itself, and the first match in attachment order wins. An
        // object waiting to be destroyed yields null whatever it holds.
        if (info->isInstance(c.get()) && !o.IsDestroyPending()) return c.get();
    }
    return nullptr;
}

bool CallMethod(Component& c, std::string_view method, std::span<const Value> args,
                std::string* error) {
    // A component whose type isn't registered ends in the same error as an unknown method name.
    const TypeInfo* info = Registry::Global().TypeOf(c);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        if (error) *error = "no operation named " + std::string(method);
        return false;
    }
    return CallMethod(c, *m, args, error);
}

bool CallMethod(Component& c, const MethodInfo& info, std::span<const Value> args,
                std::string* error) {
    const MethodInfo* m = &info;
    const std::string& method = m->name;
    if (args.size() > m->params.size()) {
        if (error)
            *error =
                std::string(method) + " takes " + std::to_string(m->params.size()) + " argument(s)";
        return false;
    }
    if (args.size() < m->params.size()) {
        // args.size() is the index of the first missing parameter: with parameters Int and String
        // and one argument given, params[1] makes the message ask for "a text".
        if (error) *error = std::string(method) + " needs " + KindName(m->params[args.size()]);
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const FieldKind want = m->params[i];
        const Value& a = args[i];
        // The argument must already hold the wanted kind, with one widening: an int is accepted
        // for Float, but a float is refused for Int.
        const bool fits =
            (want == FieldKind::Int && (std::holds_alternative<int>(a))) ||
            (want == FieldKind::Float &&
             (std::holds_alternative<float>(a) || std::holds_alternative<int>(a))) ||
            (want == FieldKind::Bool && std::holds_alternative<bool>(a)) ||
            (want == FieldKind::String && std::holds_alternative<std::string>(a)) ||
            // none: an absent callback, no object.
            (want == FieldKind::Callback && (std::holds_alternative<CallbackArg>(a) ||
                                             std::holds_alternative<std::monostate>(a))) ||
            (want == FieldKind::Object &&
             (std::holds_alternative<ObjectArg>(a) || std::holds_alternative<std::monostate>(a)));
        if (!fits) {
            if (error)
                *error = std::string(method) + " needs " + KindName(want) + ", got " + ToString(a);
            return false;
        }
    }
    // The result is whatever Guard returns. A false from here leaves *error unwritten, unlike the
    // refusals above.
    return c.GetEngine().Guard(m->name.c_str(), &c, [&] { m->invoke(c, args); });
}

}  // namespace eng
