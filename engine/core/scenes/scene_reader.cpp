/*
 * Turns scene and template JSON into a flat SceneDesc, and a SceneDesc into engine objects.
 * Reading takes two steps: the walk over the documents creates nodes, records ids and queues the
 * field values, then the queue is resolved once all ids are known, so a reference may point at an
 * object written later. The first problem becomes the error text and ends the read, so a caller
 * gets a whole description or none. Build then works in the same spirit: all objects and
 * components first, their fields next, validation last. Making the objects live is left to the
 * caller.
 */
#include "engine/core/scenes/scene_reader.h"

#include <deque>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/reflect/registry.h"

namespace eng {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Bounds the recursion of ReadObject. The depth carries on through templates, so nesting them does
// not restart the count. The limits here and below are also spelled out in the error messages and
// must be changed together with them.
constexpr int kMaxDepth = 200;
// Also what ends a template that contains itself: each round adds one to the nesting, and the
// seventeenth level is refused.
constexpr int kMaxTemplateNesting = 16;

// Gives the "found" part of an error message. Scalars are shown as they are, while lists and
// objects are only named, so a large subtree does not flood the message.
std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "\"" + j.get<std::string>() + "\"";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return j.dump();
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

bool ReadFile(const fs::path& file, std::string& out) {
    // Binary mode hands the bytes to the parser without newline translation. When the file cannot
    // be opened, out stays as it was.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool ToFloats(const Json& j, std::size_t minN, std::size_t maxN, float* out) {
    // The output must have room for maxN numbers. Slots past the end of a shorter list keep what
    // the caller put there, and a failure halfway may leave the first slots written.
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// A scalar of the given kind from JSON; false when it does not fit.
bool ToValue(const Json& j, FieldKind kind, Value& out) {
    switch (kind) {
        case FieldKind::Int:
            // A number written with a fraction, such as 3.0, is a float to the parser and is
            // refused here rather than rounded.
            if (!j.is_number_integer()) return false;
            // Large unsigned values are caught before the signed test, because
            // 18446744073709551615 read as a signed 64-bit number would be -1 and pass it.
            if (j.is_number_unsigned() && j.get<std::uint64_t>() > 2147483647u) return false;
            // The lowest int is written as a subtraction because 2147483648 on its own does not
            // fit an int. The result is that -2147483648 is accepted and -2147483649 is not.
            if (j.is_number_integer() &&
                (j.get<std::int64_t>() > 2147483647 || j.get<std::int64_t>() < -2147483647 - 1))
                return false;
            out = j.get<int>();
            return true;
        case FieldKind::Float:
            // Whole numbers are welcome here: 3 becomes 3.0.
            if (!j.is_number()) return false;
            out = j.get<float>();
            return true;
        case FieldKind::Bool:
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        case FieldKind::String:
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        case FieldKind::Vec2: {
            float f[2];
            if (!ToFloats(j, 2, 2, f)) return false;
            out = Vec2{f[0], f[1]};
            return true;
        }
        case FieldKind::Vec3: {
            float f[3];
            if (!ToFloats(j, 3, 3, f)) return false;
            out = Vec3{f[0], f[1], f[2]};
            return true;
        }
        case FieldKind::Color: {
            // The fourth value starts at 1, so a color of three numbers is opaque: [1, 0, 0]
            // becomes (1, 0, 0, 1).
            float f[4] = {1, 1, 1, 1};
            if (!ToFloats(j, 3, 4, f)) return false;
            out = Color{f[0], f[1], f[2], f[3]};
            return true;
        }
        // Kinds with no plain value, such as Object, Component and Event, are refused; as fields
        // they take their own way through Resolve.
        default:
            return false;
    }
}

// Holds the state of one read: the description being built, the queued values, the parsed
// templates and the first error. A reader serves for one Scene or Template call, since either
// moves the description out at the end.
class Reader {
  public:
    explicit Reader(fs::path assetRoot) : assetRoot_(std::move(assetRoot)) {}

    // The document and the label must outlive this call's work, because queued values keep
    // pointers to both until ResolveAll has run.
    std::optional<SceneDesc> Scene(const Json& doc, const std::string& label) {
        auto& scope = NewScope();
        if (!doc.is_object())
            return Fail(label, "", "", "expected an object with \"objects\"", doc);
        // Unknown keys are errors here and at the other levels, so a misspelled key is reported
        // instead of being silently ignored.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects" && it.key() != "name")
                return Fail(label, "", it.key(), "expected only \"objects\" (and \"name\")",
                            it.value());
        }
        const auto objects = doc.find("objects");
        // A missing list is passed on as a null value, so the message reads "found null".
        if (objects == doc.end() || !objects->is_array())
            return Fail(label, "", "objects", "expected a list of objects",
                        objects == doc.end() ? Json() : *objects);
        for (const Json& o : *objects) {
            const int node = ReadObject(o, -1, scope, label, "", 0, 0);
            if (node < 0) return std::nullopt;
            desc_.roots.push_back(node);
        }
        // Runs only after the last object, when the ids of the whole file are known.
        if (!ResolveAll()) return std::nullopt;
        return std::move(desc_);
    }

    std::optional<SceneDesc> Template(std::string_view templateName) {
        auto& scope = NewScope();
        // The template's root has no parent here; Build hangs it under the object given by its
        // caller.
        const int node = ReadTemplateInto(templateName, -1, scope, "", "", 0, 0);
        if (node < 0) return std::nullopt;
        desc_.roots.push_back(node);
        if (!ResolveAll()) return std::nullopt;
        return std::move(desc_);
    }

    const std::string& Error() const { return error_; }

  private:
    // The ids of one file, or of one instance of a template. Two instances of the same template
    // each get their own, so their equal ids do not clash and references inside one instance stay
    // inside it.
    struct Scope {
        std::unordered_map<std::string, int> ids;
    };
    // A field value waiting for every id of its file. It points into the parsed documents,
    // which the reader keeps until the end: nothing is copied.
    struct Pending {
        // Node and component are kept as indexes, not pointers, because both vectors may still
        // grow and move their elements.
        int node;
        std::size_t comp;
        const FieldInfo* field;
        const Json* value;
        // The ids of the file that wrote the value. For an override this is the file that holds
        // the instance, not the template.
        Scope* scope;
        const std::string* file;
        const std::string* path;
    };
    // "Type.field" or "Type.field[i]" for messages, spelled out only when one is written.
    struct Label {
        // Type and field are references, so a label must not outlive the type information it was
        // made from. The index -1 stands for the field as a whole.
        const std::string& type;
        const std::string& field;
        std::ptrdiff_t index = -1;
        std::string Text() const {
            std::string t = type + "." + field;
            if (index >= 0) t += "[" + std::to_string(index) + "]";
            return t;
        }
    };
    // A template file, read and parsed once per load however many instances it has.
    struct TemplateFile {
        // Three outcomes are told apart: a document when parsing worked, a problem when the text
        // was not valid JSON, and neither when the file could not be read.
        std::string label;
        std::optional<Json> doc;  // empty when it could not be read or parsed
        std::string problem;      // what was wrong then
    };

    Scope& NewScope() {
        // Each scope has its own allocation, because queued values and callers up the stack hold
        // its address while this list grows.
        scopes_.push_back(std::make_unique<Scope>());
        return *scopes_.back();
    }

    std::nullopt_t Fail(const std::string& file, const std::string& path, const std::string& field,
                        const std::string& expected, const Json& found) {
        // Only the first problem is kept, as later ones may just follow from it. The text has the
        // form "scenes/a.json: /Door/Lid: position: expected [x, y, z], found true"; an empty path
        // is shown as "/". The nullopt result lets functions that return an optional return this
        // call directly, and those that return bool add ", false".
        if (error_.empty()) {
            error_ = file + ": " + (path.empty() ? "/" : path) + ": " +
                     (field.empty() ? "" : field + ": ") + expected + ", found " + Describe(found);
        }
        return std::nullopt;
    }
    // The same for functions that return a node index, where -1 means failure.
    int FailNode(const std::string& file, const std::string& path, const std::string& field,
                 const std::string& expected, const Json& found) {
        Fail(file, path, field, expected, found);
        return -1;
    }

    int ReadTemplateInto(std::string_view templateName, int parent, Scope& scope,
                         const std::string& fromFile, const std::string& parentPath, int depth,
                         int nesting) {
        // Tested before the file is looked up, so a template that includes itself ends in a
        // message and not in endless recursion.
        if (nesting > kMaxTemplateNesting)
            return FailNode(fromFile, parentPath, "template", "templates nested at most 16 deep",
                            Json(templateName));
        // Names with subfolders such as "props/crate" are allowed. A leading '/' would make the
        // path absolute and drop the asset root from the join, and ".." could climb out of
        // templates/.
        if (templateName.empty() || templateName.find("..") != std::string_view::npos ||
            templateName.front() == '/')
            return FailNode(fromFile, parentPath, "template", "a template name under templates/",
                            Json(templateName));
        const TemplateFile& file = LoadTemplate(templateName);
        // No document and no problem means the file could not be read, so the message blames the
        // file that named the template. A file with bad JSON is blamed under its own label just
        // below.
        if (!file.doc && file.problem.empty())
            return FailNode(fromFile, parentPath, "template", "an existing template " + file.label,
                            Json(templateName));
        if (!file.doc) return FailNode(file.label, "", "", file.problem, Json());
        const Json& doc = *file.doc;
        // Searching a value that is not an object gives end(), so this may come before the
        // is_object test.
        const auto root = doc.find("root");
        if (!doc.is_object() || root == doc.end() || doc.size() != 1)
            return FailNode(file.label, "", "", "expected {\"root\": OBJECT}", doc);
        // The path goes on from the place of the instance while the label changes to the
        // template's, so a message shows both where the instance stands and which file is wrong.
        return ReadObject(*root, parent, scope, file.label, parentPath, depth, nesting);
    }

    const TemplateFile& LoadTemplate(std::string_view templateName) {
        // The entry is made before the file is opened, so a failed read is remembered too and is
        // not tried again for the next instance.
        auto [it, added] = templates_.try_emplace(std::string(templateName));
        TemplateFile& file = it->second;
        if (!added) return file;
        file.label = "templates/" + std::string(templateName) + ".json";
        std::string text;
        if (!ReadFile(assetRoot_ / "templates" / (std::string(templateName) + ".json"), text))
            return file;
        try {
            file.doc = Json::parse(text);
        } catch (const std::exception& e) {
            file.problem = std::string("valid JSON (") + e.what() + ")";
        }
        return file;
    }

    // Adds the object and everything below it to the description and returns its node index, or -1
    // once an error is recorded. A parent of -1 makes a root. A template instance adds no node of
    // its own: it becomes the template's root node, with the instance's keys laid over it.
    int ReadObject(const Json& j, int parent, Scope& scope, const std::string& file,
                   const std::string& parentPath, int depth, int nesting) {
        if (depth > kMaxDepth)
            return FailNode(file, parentPath, "children", "at most 200 levels of objects", j);
        if (!j.is_object()) return FailNode(file, parentPath, "", "expected an object", j);
        std::string name = "Object";
        if (auto it = j.find("name"); it != j.end()) {
            // The "?" stands in the path for the name that could not be read.
            if (!it->is_string())
                return FailNode(file, parentPath + "/?", "name", "expected a text", *it);
            name = it->get<std::string>();
        }
        // An instance without a name shows up as "Object" in paths, although its node keeps the
        // name from the template.
        const std::string path = parentPath + "/" + name;

        int node;
        Scope* innerScope = &scope;
        if (auto pf = j.find("template"); pf != j.end()) {
            if (!pf->is_string())
                return FailNode(file, path, "template", "expected a template name", *pf);
            // An instance cannot list components or children directly; changes to what the
            // template holds go through overrides.
            static constexpr std::string_view kAllowed[] = {"template", "name",   "id",
                                                            "tag",      "active", "position",
                                                            "rotation", "scale",  "overrides"};
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (std::find(std::begin(kAllowed), std::end(kAllowed), it.key()) ==
                    std::end(kAllowed))
                    return FailNode(file, path, it.key(), "a known key of a template instance",
                                    it.value());
            }
            // The template's ids go to a scope of their own. The file around it reaches inside by
            // the instance's id and a child path, such as "door1/Lid".
            innerScope = &NewScope();
            // The depth stays the same because the template's root takes the place of this object;
            // only the nesting goes up.
            node = ReadTemplateInto(pf->get<std::string>(), parent, *innerScope, file, parentPath,
                                    depth, nesting + 1);
            if (node < 0) return -1;
            if (j.contains("name")) desc_.nodes[static_cast<std::size_t>(node)].name = name;
        } else {
            static constexpr std::string_view kAllowed[] = {"name",   "id",         "tag",
                                                            "active", "position",   "rotation",
                                                            "scale",  "components", "children"};
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (std::find(std::begin(kAllowed), std::end(kAllowed), it.key()) ==
                    std::end(kAllowed))
                    return FailNode(file, path, it.key(),
                                    "a known key (name, id, tag, active, position, rotation, "
                                    "scale, components, children)",
                                    it.value());
            }
            // The index is taken before the node is added and used from then on, since reading
            // children grows the vector and would break a reference. A parent always gets a lower
            // index than its children, which Build relies on.
            node = static_cast<int>(desc_.nodes.size());
            desc_.nodes.emplace_back();
            desc_.nodes.back().name = name;
            desc_.nodes.back().parent = parent;
            if (parent >= 0) desc_.nodes[static_cast<std::size_t>(parent)].children.push_back(node);
            if (auto it = j.find("components"); it != j.end()) {
                if (!ReadComponents(*it, node, scope, file, path)) return -1;
            }
            if (auto it = j.find("children"); it != j.end()) {
                if (!it->is_array())
                    return FailNode(file, path, "children", "expected a list of objects", *it);
                for (const Json& c : *it) {
                    if (ReadObject(c, node, scope, file, path, depth + 1, nesting) < 0) return -1;
                }
            }
        }
        // For an instance this comes after the template was read, so keys given here replace the
        // template's values and the others keep them.
        if (!ReadPose(j, node, file, path)) return -1;
        if (auto it = j.find("id"); it != j.end()) {
            // A '/' in an id is refused because ResolveRef takes the first '/' as the end of the
            // id.
            if (!it->is_string() || it->get<std::string>().empty() ||
                it->get<std::string>().find('/') != std::string::npos)
                return FailNode(file, path, "id", "expected a non-empty text without '/'", *it);
            // An instance's own id is entered in the outer file's scope, beside the ids of plain
            // objects. A repeated id makes emplace report false.
            if (!scope.ids.emplace(it->get<std::string>(), node).second)
                return FailNode(file, path, "id", "an id not used before in this file", *it);
        }
        // Only instances get this far with overrides, as the key list for plain objects refuses
        // them. They come after the template's own fields were queued, so they are assigned later
        // and win: a template speed of 2 overridden with 5 ends as 5.
        if (auto it = j.find("overrides"); it != j.end()) {
            if (!ApplyOverrides(*it, node, scope, file, path)) return -1;
        }
        return node;
    }

    // Reads tag, active and the three vectors where present and leaves the rest of the node alone.
    // Other keys are not looked at, since the callers have their own checks for them.
    bool ReadPose(const Json& j, int node, const std::string& file, const std::string& path) {
        SceneDesc::Node& n = desc_.nodes[static_cast<std::size_t>(node)];
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) return Fail(file, path, "tag", "expected a text", *it), false;
            n.tag = it->get<std::string>();
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean())
                return Fail(file, path, "active", "expected true or false", *it), false;
            n.active = it->get<bool>();
        }
        // The table holds pointers into the node, which stays in place because nothing in this
        // method adds nodes.
        const std::pair<const char*, Vec3*> poses[] = {
            {"position", &n.position}, {"rotation", &n.rotation}, {"scale", &n.scale}};
        for (auto [key, target] : poses) {
            if (auto it = j.find(key); it != j.end()) {
                float f[3];
                if (!ToFloats(*it, 3, 3, f))
                    return Fail(file, path, key, "expected [x, y, z]", *it), false;
                *target = {f[0], f[1], f[2]};
            }
        }
        return true;
    }

    bool ReadComponents(const Json& list, int node, Scope& scope, const std::string& file,
                        const std::string& path) {
        if (!list.is_array())
            return Fail(file, path, "components", "expected a list of components", list), false;
        for (const Json& c : list) {
            if (!c.is_object())
                return Fail(file, path, "components", "expected a component object", c), false;
            auto type = c.find("type");
            if (type == c.end() || !type->is_string())
                return Fail(file, path, "type", "expected a component type name",
                            type == c.end() ? Json() : *type),
                       false;
            // The type must already be registered when the file is read; an unknown one fails the
            // whole read.
            const TypeInfo* info = Registry::Global().Find(type->get<std::string>());
            if (!info) return Fail(file, path, "type", "a registered component type", *type), false;
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                    return Fail(file, path, info->name + "." + it.key(),
                                "one of type, enabled, fields", it.value()),
                           false;
            }
            SceneDesc::Comp comp;
            comp.type = info;
            if (auto it = c.find("enabled"); it != c.end()) {
                if (!it->is_boolean())
                    return Fail(file, path, info->name + ".enabled", "expected true or false", *it),
                           false;
                comp.enabled = it->get<bool>();
            }
            auto& comps = desc_.nodes[static_cast<std::size_t>(node)].comps;
            // Components are appended in the order written, also when an override adds them to a
            // template's object. Build adds them to the object in this order and later finds them
            // by the same position.
            comps.push_back(std::move(comp));
            if (auto it = c.find("fields"); it != c.end()) {
                if (!QueueFields(*it, node, comps.size() - 1, scope, file, path)) return false;
            }
        }
        return true;
    }

    // Checks that the fields exist and can be set, then queues their values. The values themselves
    // are not looked at yet, because a reference among them may name an id that has not been read.
    bool QueueFields(const Json& fields, int node, std::size_t comp, Scope& scope,
                     const std::string& file, const std::string& path) {
        const TypeInfo* info = desc_.nodes[static_cast<std::size_t>(node)].comps[comp].type;
        const std::string* storedPath = nullptr;
        if (!fields.is_object())
            return Fail(file, path, info->name, "expected an object of fields", fields), false;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = info->FindField(it.key());
            if (!f)
                return Fail(file, path, info->name + "." + it.key(), "a field of " + info->name,
                            it.value()),
                       false;
            // Refuses static and read-only fields, fields with no way to write them, and those
            // that have a getter but no setter.
            if (f->isStatic || f->readOnly || !(f->set || f->setObject || f->event) ||
                (f->get && !f->set))
                return Fail(file, path, info->name + "." + it.key(), "a field the scene can set",
                            it.value()),
                       false;
            // The path belongs to the caller's stack, so one copy is kept for all fields of this
            // component, made when the first of them is queued. The deque does not move its
            // strings as it grows.
            if (!storedPath) storedPath = &paths_.emplace_back(path);
            pending_.push_back({node, comp, f, &it.value(), &scope, &file, storedPath});
        }
        return true;
    }

    bool ApplyOverrides(const Json& overrides, int root, Scope& scope, const std::string& file,
                        const std::string& path) {
        if (!overrides.is_object())
            return Fail(file, path, "overrides", "expected an object", overrides), false;
        // Each key is a child path below the instance, with the empty key meaning the template's
        // root itself. The JSON library keeps object keys sorted, so entries are applied in key
        // order and not as written.
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const int node = FindByPath(root, it.key());
            const std::string where = path + (it.key().empty() ? "" : "/" + it.key());
            if (node < 0)
                return Fail(file, path, "overrides", "a child path inside the template",
                            Json(it.key())),
                       false;
            const Json& o = it.value();
            if (!o.is_object())
                return Fail(file, where, "overrides", "expected an object", o), false;
            for (auto k = o.begin(); k != o.end(); ++k) {
                const std::string& key = k.key();
                if (key == "name") {
                    if (!k->is_string())
                        return Fail(file, where, "name", "expected a text", *k), false;
                    // References are resolved after all overrides, so a child path in a reference
                    // must use the new name.
                    desc_.nodes[static_cast<std::size_t>(node)].name = k->get<std::string>();
                } else if (key == "fields") {
                    if (!k->is_object())
                        return Fail(file, where, "fields", "expected {Type: {field: value}}", *k),
                               false;
                    for (auto t = k->begin(); t != k->end(); ++t) {
                        const auto& comps = desc_.nodes[static_cast<std::size_t>(node)].comps;
                        std::size_t idx = comps.size();
                        // The type name has to match exactly; a base type does not count. With two
                        // components of the same type the last one gets the fields.
                        for (std::size_t i = 0; i < comps.size(); ++i) {
                            if (comps[i].type->name == t.key()) idx = i;
                        }
                        if (idx == comps.size())
                            return Fail(file, where, t.key(), "a component on this object",
                                        Json(t.key())),
                                   false;
                        if (!QueueFields(t.value(), node, idx, scope, file, where)) return false;
                    }
                } else if (key == "components") {
                    // These are added to what the template has. As "components" sorts before
                    // "fields", the fields of the same override can already address a component
                    // added here.
                    if (!ReadComponents(*k, node, scope, file, where)) return false;
                } else if (key == "tag" || key == "active" || key == "position" ||
                           key == "rotation" || key == "scale") {
                    // Takes the whole override object, so it reads all pose keys at once. Being
                    // called again for the next such key writes the same values.
                    if (!ReadPose(o, node, file, where)) return false;
                } else {
                    return Fail(file, where, key,
                                "one of name, tag, active, position, rotation, scale, fields, "
                                "components",
                                *k),
                           false;
                }
            }
        }
        return true;
    }

    // Walks down by child names and returns the node, or -1 when a step has no match. For
    // "Body/Lid" it finds the child Body, cuts the path to "Lid", finds that below Body and stops.
    // An empty path returns the start, and among children of the same name the first one wins.
    int FindByPath(int from, std::string_view path) const {
        int at = from;
        while (!path.empty() && at >= 0) {
            const auto slash = path.find('/');
            const std::string_view step = path.substr(0, slash);
            int next = -1;
            for (int c : desc_.nodes[static_cast<std::size_t>(at)].children) {
                if (desc_.nodes[static_cast<std::size_t>(c)].name == step) {
                    next = c;
                    break;
                }
            }
            at = next;
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        return at;
    }

    int ResolveRef(const std::string& ref, const Scope& scope) const {
        // Splits at the first '/': "door1/Body/Lid" looks up the id door1 and walks "Body/Lid"
        // from there. Without a '/' the whole text is the id.
        const auto slash = ref.find('/');
        const auto it = scope.ids.find(ref.substr(0, slash));
        if (it == scope.ids.end()) return -1;
        return slash == std::string::npos
                   ? it->second
                   : FindByPath(it->second, std::string_view(ref).substr(slash + 1));
    }

    bool NodeHas(int node, std::type_index type) const {
        for (const auto& c : desc_.nodes[static_cast<std::size_t>(node)].comps) {
            // Derived types count too, so a field for a base type accepts an object that carries a
            // derived component.
            if (c.type->IsA(type)) return true;
        }
        return false;
    }

    bool ResolveRefValue(const Pending& p, const Json& j, const Label& field, int& out) {
        // Null is a valid value and clears the reference. Both this and a failed lookup give -1,
        // so callers must tell them apart by the returned bool.
        if (j.is_null()) {
            out = -1;
            return true;
        }
        // The order of the tests matters: a constant JSON value may only be indexed by a key that
        // is known to be there.
        if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string())
            return Fail(*p.file, *p.path, field.Text(), "expected {\"ref\": ID} or null", j), false;
        out = ResolveRef(j["ref"].get<std::string>(), *p.scope);
        if (out < 0)
            return Fail(*p.file, *p.path, field.Text(),
                        "an id (and child path) defined in this file", j["ref"]),
                   false;
        // Checked while reading, so the message can name the place in the file. An Object field
        // accepts any node.
        if (p.field->kind == FieldKind::Component && !NodeHas(out, p.field->refType)) {
            const TypeInfo* want = Registry::Global().Find(p.field->refType);
            return Fail(*p.file, *p.path, field.Text(),
                        "an object with a " + (want ? want->name : std::string("matching")) +
                            " component",
                        j["ref"]),
                   false;
        }
        return true;
    }

    // Checks an event binding in full before anything is built: the target, the component type on
    // it, the method and its argument. For "Door.Open" the type is Door and the method is Open,
    // split at the first dot.
    bool ResolveBinding(const Pending& p, const Json& b, const Label& field,
                        SceneDesc::Binding& out) {
        if (!b.is_object() || !b.contains("target") || !b.contains("call") ||
            !b["target"].is_string() || !b["call"].is_string())
            return Fail(*p.file, *p.path, field.Text(),
                        "expected {\"target\": ID, \"call\": \"Type.Method\", \"arg\": ...}", b),
                   false;
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                return Fail(*p.file, *p.path, field.Text(),
                            "only target, call and arg in a binding", Json(it.key())),
                       false;
        }
        out.target = ResolveRef(b["target"].get<std::string>(), *p.scope);
        if (out.target < 0)
            return Fail(*p.file, *p.path, field.Text(), "a binding target defined in this file",
                        b["target"]),
                   false;
        const std::string call = b["call"].get<std::string>();
        const auto dot = call.find('.');
        if (dot == std::string::npos)
            return Fail(*p.file, *p.path, field.Text(), "a call written Type.Method", b["call"]),
                   false;
        out.type = call.substr(0, dot);
        out.method = call.substr(dot + 1);
        const TypeInfo* t = Registry::Global().Find(out.type);
        if (!t)
            return Fail(*p.file, *p.path, field.Text(), "a registered component type",
                        Json(out.type)),
                   false;
        if (!NodeHas(out.target, t->type))
            return Fail(*p.file, *p.path, field.Text(), "a target that carries " + out.type,
                        b["target"]),
                   false;
        const MethodInfo* m = t->FindMethod(out.method);
        if (!m)
            return Fail(*p.file, *p.path, field.Text(), "an operation of " + out.type,
                        Json(out.method)),
                   false;
        // An argument is required when the method has a parameter and refused when it has none, so
        // a binding cannot drop or invent one unnoticed.
        if (auto a = b.find("arg"); a != b.end()) {
            if (m->params.empty())
                return Fail(*p.file, *p.path, field.Text(), out.method + " without an argument",
                            *a),
                       false;
            if (!ToValue(*a, m->params[0], out.arg))
                return Fail(*p.file, *p.path, field.Text(),
                            std::string("an argument that is ") + KindName(m->params[0]), *a),
                       false;
        } else if (!m->params.empty()) {
            return Fail(*p.file, *p.path, field.Text(),
                        std::string("an argument ") + KindName(m->params[0]), b),
                   false;
        }
        return true;
    }

    bool Resolve(const Pending& p) {
        // Holding this reference is fine now, because reading is over and no node or component is
        // added while the queue is resolved.
        auto& comp = desc_.nodes[static_cast<std::size_t>(p.node)].comps[p.comp];
        const FieldInfo& f = *p.field;
        const Label field{comp.type->name, f.name};
        const Json& value = *p.value;
        const bool isRef = f.kind == FieldKind::Object || f.kind == FieldKind::Component;
        // An event yields one entry with all its bindings. An empty list is valid and leaves the
        // event without any.
        if (f.kind == FieldKind::Event) {
            if (!value.is_array())
                return Fail(*p.file, *p.path, field.Text(), "expected a list of bindings", value),
                       false;
            SceneDesc::Assign a;
            a.field = &f;
            a.isEvent = true;
            for (const Json& b : value) {
                SceneDesc::Binding bind;
                if (!ResolveBinding(p, b, field, bind)) return false;
                a.bindings.push_back(std::move(bind));
            }
            comp.assigns.push_back(std::move(a));
            return true;
        }
        if (f.list) {
            if (!value.is_array())
                return Fail(*p.file, *p.path, field.Text(), "expected a list", value), false;
            // The length goes in as an entry of its own before the elements, so that each element
            // has a slot when it is set. For [4, 7] the entries are length 2, then 4 at index 0
            // and 7 at index 1; an empty list gives just length 0.
            SceneDesc::Assign size;
            size.field = &f;
            size.resizeOnly = true;
            size.listLength = value.size();
            comp.assigns.push_back(size);
            for (std::size_t i = 0; i < value.size(); ++i) {
                SceneDesc::Assign a;
                a.field = &f;
                a.index = i;
                a.isRef = isRef;
                const Label item{comp.type->name, f.name, static_cast<std::ptrdiff_t>(i)};
                if (isRef) {
                    if (!ResolveRefValue(p, value[i], item, a.refNode)) return false;
                } else if (!ToValue(value[i], f.kind, a.value)) {
                    return Fail(*p.file, *p.path, item.Text(),
                                std::string("expected ") + KindName(f.kind), value[i]),
                           false;
                }
                comp.assigns.push_back(std::move(a));
            }
            return true;
        }
        SceneDesc::Assign a;
        a.field = &f;
        a.isRef = isRef;
        if (isRef) {
            if (!ResolveRefValue(p, value, field, a.refNode)) return false;
        } else if (!ToValue(value, f.kind, a.value)) {
            return Fail(*p.file, *p.path, field.Text(), std::string("expected ") + KindName(f.kind),
                        value),
                   false;
        }
        comp.assigns.push_back(std::move(a));
        return true;
    }

    bool ResolveAll() {
        // Taken in the order queued, which is what makes the value of an outer override the last
        // one assigned to a field.
        for (const Pending& p : pending_) {
            if (!Resolve(p)) return false;
        }
        return true;
    }

    fs::path assetRoot_;
    SceneDesc desc_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Pending> pending_;
    std::unordered_map<std::string, TemplateFile> templates_;  // nodes: entries never move
    std::deque<std::string> paths_;                            // object paths the pending name
    std::string error_;
};

std::optional<SceneDesc> ParseScene(std::string_view text, const std::string& label,
                                    const fs::path& assetRoot, std::string& error) {
    // Declared outside the try block and before the reader, because the reader's queue points into
    // it. The finished description does not: its values are copied out of the JSON.
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        error = label + ": /: expected valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    Reader reader(assetRoot);
    auto desc = reader.Scene(doc, label);
    if (!desc) error = reader.Error();
    return desc;
}

}  // namespace

std::optional<SceneDesc> SceneReader::ReadScene(const fs::path& file, const fs::path& assetRoot,
                                                std::string& error) {
    std::string text;
    // Messages carry the file name under scenes/ and not the full path on disk.
    const std::string label = "scenes/" + file.filename().string();
    if (!ReadFile(file, text)) {
        error = label + ": cannot be read";
        return std::nullopt;
    }
    return ParseScene(text, label, assetRoot, error);
}

std::optional<SceneDesc> SceneReader::ReadText(std::string_view text, std::string_view label,
                                               const fs::path& assetRoot, std::string& error) {
    return ParseScene(text, std::string(label), assetRoot, error);
}

std::optional<SceneDesc> SceneReader::ReadTemplate(std::string_view templateName,
                                                   const fs::path& assetRoot, std::string& error) {
    // No document is kept here, as the reader itself holds the template files it parses.
    Reader reader(assetRoot);
    auto desc = reader.Template(templateName);
    if (!desc) error = reader.Error();
    return desc;
}

// Makes the objects of a checked description and returns its roots in order. A null parent leaves
// the roots without one. The indexes are used without tests, so the description has to come from a
// successful read.
std::vector<SceneObject*> SceneReader::Build(Engine& engine, const SceneDesc& desc,
                                             SceneObject* parent) {
    // Object i belongs to node i, which is how parents, references and binding targets are looked
    // up below.
    std::vector<SceneObject*> made(desc.nodes.size(), nullptr);
    for (std::size_t i = 0; i < desc.nodes.size(); ++i) {
        const SceneDesc::Node& n = desc.nodes[i];
        SceneObject& o = engine.NewObject(n.name);
        made[i] = &o;
        o.tag = n.tag;
        o.on_ = n.active;
        // A parent stands earlier in the list, so its object already exists. Nodes without one go
        // under the parent passed in, if there is one.
        SceneObject* p = n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : parent;
        if (p) {
            // The link is set on both sides, since a transform knows its parent and also lists its
            // children.
            o.transform.parent_ = &p->transform;
            p->transform.children_.push_back(&o.transform);
        }
        o.transform.SetLocalPosition(n.position);
        o.transform.SetLocalRotation(Quat::Euler(n.rotation));
        o.transform.SetLocalScale(n.scale);
        for (const auto& c : n.comps) {
            std::unique_ptr<Component> comp = c.type->create();
            comp->enabled_ = c.enabled;
            o.Add(std::move(comp));
        }
    }
    // A second round over the nodes, because a field of node 0 may refer to node 3, which did not
    // exist when node 0 was made.
    for (std::size_t i = 0; i < desc.nodes.size(); ++i) {
        const SceneDesc::Node& n = desc.nodes[i];
        for (std::size_t ci = 0; ci < n.comps.size(); ++ci) {
            // Found by position, so the loop above must add exactly the described components, in
            // order.
            Component* comp = made[i]->components_[ci].get();
            for (const auto& a : n.comps[ci].assigns) {
                if (a.resizeOnly) {
                    a.field->resize(comp, a.listLength);
                } else if (a.isEvent) {
                    Event* ev = a.field->event(comp);
                    // Emptied first, so the bindings of an override replace those of the template
                    // instead of joining them.
                    ev->bindings.clear();
                    for (const auto& b : a.bindings) {
                        ev->bindings.push_back(
                            {made[static_cast<std::size_t>(b.target)], b.type, b.method, b.arg});
                    }
                } else if (a.isRef) {
                    // The setter gets the whole object even when the field holds a component; the
                    // read has made sure that a fitting one is there.
                    a.field->setObject(
                        comp, a.index,
                        a.refNode >= 0 ? made[static_cast<std::size_t>(a.refNode)] : nullptr);
                } else {
                    a.field->set(comp, a.index, a.value);
                }
            }
        }
    }
    // Runs after the last field of the last object, so a component that looks at another during
    // validation finds it filled in.
    for (SceneObject* o : made) {
        for (auto& c : o->components_)
            RunContained("OnEditorValidate", c.get(), [&] { c->OnEditorValidate(); });
    }
    std::vector<SceneObject*> roots;
    for (int r : desc.roots) roots.push_back(made[static_cast<std::size_t>(r)]);
    return roots;
}

}  // namespace eng
