#pragma once
// Object addresses (PATH) and field references, resolved through the component registry.
//
//   /Root/Child, /Root/#2     names or child positions from a root of the active scene,
//                             then of the persistent objects
//   @Type                     the object carrying that component (first active one)
//   %Tag                      the first active object with that tag
//   @Type.field[i]            the object a reference field points at
//   PATH:Type.field[i]        the same through the component of that type at PATH
//   @Type.record.member       a member of a settings record; list[i].member a member of
//                             a list's i-th record
// Any form goes on with /Name or /#N steps; names with blanks are quoted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect/value.h"

namespace eng {
class Engine;
class SceneObject;
class Component;
struct TypeInfo;
struct FieldInfo;
}  // namespace eng

namespace sim {

struct PathStep {
    enum class Kind { Root, RootIndex, Type, Tag, Field, Child, ChildIndex } kind;
    std::string name;  // object name, type, tag, or field
    std::string type;  // Field steps: the component type ("" when it comes from @Type)
    std::optional<std::size_t> index;
};

struct ParsedPath {
    std::vector<PathStep> steps;
    std::string error;  // syntax error, empty when well formed
};

ParsedPath ParsePath(std::string_view raw);

// What a path comes to. Missing: well formed and known types, but nothing there (what
// `expect missing` asks about). Bad: a script error (syntax, unknown type or field).
struct Resolved {
    enum class Status { Found, Missing, Bad } status = Status::Bad;
    eng::SceneObject* object = nullptr;
    std::string message;
};

Resolved ResolvePath(eng::Engine& engine, std::string_view raw);

// A field reference as a value or an assignment target.
struct FieldTarget {
    eng::Component* component = nullptr;  // null for a static field
    const eng::TypeInfo* type = nullptr;
    const eng::FieldInfo* field = nullptr;
    std::optional<std::size_t> index;
    bool length = false;     // `.length` of a list field
    bool reference = false;  // an object or component field: read with ReadReference
    std::string text;        // the reference as written, for messages
};

struct ResolvedField {
    std::optional<FieldTarget> target;
    std::string error;
};

// A field by its name, or a settings record's member as "record.member".
const eng::FieldInfo* FindNamedField(const eng::TypeInfo& type, std::string_view name);

// True when the raw word is written as a field reference rather than a literal.
bool LooksLikeFieldRef(std::string_view raw);
ResolvedField ResolveField(eng::Engine& engine, std::string_view raw);

// Reads a scalar field (or a list's length); false with `error` set when it is not one.
bool ReadField(const FieldTarget& target, eng::Value& out, std::string* error);
bool WriteField(const FieldTarget& target, const eng::Value& value, std::string* error);
// A reference field's object (null: it refers to nothing); writing a component field takes
// the first component of its type on the object.
bool ReadReference(const FieldTarget& target, eng::SceneObject*& out, std::string* error);
bool WriteReference(const FieldTarget& target, eng::SceneObject* object, std::string* error);

// Depth-first over the active scene's roots, then the persistent ones.
std::vector<eng::SceneObject*> HierarchyOrder(eng::Engine& engine);
// "Name" or "/Root/Child": how messages name an object.
std::string Describe(const eng::SceneObject& object);

}  // namespace sim
