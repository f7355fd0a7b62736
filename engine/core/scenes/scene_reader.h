#pragma once
// Scene files and templates: JSON read through the component registry. A file is read and
// checked completely before anything is built, so a bad file is refused with one error
// ("file: /Object/Path: field: expected ..., found ...") and nothing of it is loaded.
//
// Scene file:   {"objects": [OBJECT, ...]}
// Template file:  {"root": OBJECT}
// OBJECT:       {"name": "Bus", "id": "bus", "tag": "Player", "active": true,
//                "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//                "components": [{"type": "Rigidbody", "enabled": true, "fields": {...}}],
//                "children": [OBJECT, ...]}
//          or a template instance:
//               {"template": "bus_city", "name": ..., "id": ..., "active": ..., "position": ...,
//                "overrides": {"Door/Anim": {"active": false, "fields": {"Animator": {...}}}}}
// Field values: numbers, texts, booleans, [x,y,z], colours [r,g,b(,a)], lists, references
// {"ref": "id/Child/Grandchild"} (null for none), and for events a list of bindings
// {"target": "id", "call": "Type.Method", "arg": value}. Ids are local to their file; a
// path after the id walks child names, so a scene can reach into a template instance.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect/value.h"

namespace eng {

class Engine;
class SceneObject;
struct TypeInfo;
struct FieldInfo;

struct SceneDesc {
    struct Binding {
        int target = -1;
        std::string type, method;
        Value arg;
    };
    struct Assign {
        const FieldInfo* field = nullptr;
        std::size_t index = 0;
        bool isRef = false;
        bool isEvent = false;
        Value value;
        int refNode = -1;  // -1: none
        std::vector<Binding> bindings;
        std::size_t listLength = 0;
        bool resizeOnly = false;
    };
    struct Comp {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<Assign> assigns;
    };
    struct Node {
        std::string name, tag = "Untagged";
        bool active = true;
        Vec3 position, rotation, scale = Vec3::One();
        int parent = -1;
        std::vector<int> children;
        std::vector<Comp> comps;
    };
    std::vector<Node> nodes;
    std::vector<int> roots;
};

class SceneReader {
  public:
    static std::optional<SceneDesc> ReadScene(const std::filesystem::path& file,
                                              const std::filesystem::path& assetRoot,
                                              std::string& error);
    static std::optional<SceneDesc> ReadTemplate(std::string_view templateName,
                                                 const std::filesystem::path& assetRoot,
                                                 std::string& error);
    // Reads scene text already in memory (fuzzing, tests); `label` names it in errors.
    static std::optional<SceneDesc> ReadText(std::string_view text, std::string_view label,
                                             const std::filesystem::path& assetRoot,
                                             std::string& error);
    // Builds the objects of a checked description (not yet live) and runs each
    // component's editing-time validation. Returns the roots.
    static std::vector<SceneObject*> Build(Engine& engine, const SceneDesc& desc,
                                           SceneObject* parent);
};

}  // namespace eng
