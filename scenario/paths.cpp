/*
 * Turns path texts into steps, walks the steps through the live scene, and reads or writes the
 * component field at the end. Parsing looks only at the text; unknown types and fields come to
 * light later, against the registry. The walk goes from left to right with one current object that
 * each step replaces. For a field reference the last step is not followed but becomes a
 * FieldTarget, which the read and write functions take. A target points at a component, so it must
 * be used while that component exists, and list indexes are checked again at each access because a
 * list can shrink in between.
 */
#include "scenario/paths.h"

#include <cctype>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "scenario/values.h"

namespace sim {

namespace {

using Kind = PathStep::Kind;
// Asks for the number of entries in a list; ResolveField takes it off the text before parsing.
constexpr std::string_view kLength = ".length";

// A cursor over the path text that only moves forward. It keeps a view and no copy, so the text
// has to outlive the reader.
class Reader {
  public:
    explicit Reader(std::string_view raw) : raw_(raw) {}

    bool Done() const { return pos_ >= raw_.size(); }
    // Gives a zero character at the end, so callers can compare the next character without testing
    // Done first.
    char Peek() const { return Done() ? '\0' : raw_[pos_]; }
    // Does not check for the end: call it only when Peek or Done has shown that a character is
    // left.
    char Take() { return raw_[pos_++]; }

    // A name: a quoted text, or characters up to one of `stops`.
    std::optional<std::string> Name(std::string_view stops, std::string& error) {
        std::string out;
        // A quote counts only at the start of a name. Inside quotes the stop characters are
        // ordinary text, so /"a/b" is one object named a/b.
        if (Peek() == '"') {
            ++pos_;
            while (!Done() && Peek() != '"') {
                // A backslash is dropped and the character after it is taken as it is, so an
                // escaped quote does not end the name. A backslash as the very last character has
                // nothing to escape and is kept, and the text then fails as unclosed.
                if (Peek() == '\\' && pos_ + 1 < raw_.size()) ++pos_;
                out += Take();
            }
            if (Done()) {
                error = "unclosed quote (a quoted text ends on its own line): " + std::string(raw_);
                return std::nullopt;
            }
            ++pos_;
            return out;
        }
        while (!Done() && stops.find(Peek()) == std::string_view::npos) out += Take();
        return out;
    }

    std::optional<std::size_t> Number(std::string& error) {
        std::size_t start = pos_;
        std::size_t n = 0;
        // Only digits are accepted, so a minus sign gives the error below. The cast is needed
        // because isdigit is undefined for negative char values.
        while (!Done() && std::isdigit(static_cast<unsigned char>(Peek())))
            n = n * 10 + static_cast<std::size_t>(Take() - '0');
        if (pos_ == start) {
            error = "expected a position number at \"" + std::string(raw_.substr(start)) +
                    "\" in " + std::string(raw_);
            return std::nullopt;
        }
        return n;
    }

    std::string_view Rest() const { return raw_.substr(pos_); }
    std::string_view Raw() const { return raw_; }

  private:
    std::string_view raw_;
    std::size_t pos_ = 0;
};

// "field", "field[3]", "record.member" or "list[3].member" after a '.', into a Field step
// (a member of a list's records is the list field "list.member").
bool ReadField(Reader& r, std::string type, ParsedPath& out) {
    // An empty type marks the field written right after a leading @Type; the resolvers then take
    // the type from that first step.
    PathStep step{Kind::Field, {}, std::move(type), std::nullopt};
    // The dot is not a stop here, so "record.member" is read as one name, while [ ends it to let
    // an index follow.
    auto name = r.Name("[/:", out.error);
    if (!name) return false;
    if (name->empty()) {
        out.error = "a field name is missing in " + std::string(r.Raw());
        return false;
    }
    if (r.Peek() == '[') {
        r.Take();
        auto n = r.Number(out.error);
        if (!n) return false;
        if (r.Peek() != ']') {
            out.error = "expected ] after the index in " + std::string(r.Raw());
            return false;
        }
        r.Take();
        step.index = *n;
        // The member is joined to the list's name and the index stays on the step: "rows[3].cell"
        // becomes the name "rows.cell" with index 3.
        if (r.Peek() == '.') {
            r.Take();
            auto member = r.Name("[/:", out.error);
            if (!member) return false;
            // A second index after the member is refused, since a step has room for only one.
            if (member->empty() || r.Peek() == '[') {
                out.error = "expected list[i].member in " + std::string(r.Raw());
                return false;
            }
            *name += "." + *member;
        }
    }
    // Catches empty parts inside dotted names, such as "a." or "a..b". The name cannot be empty
    // here, so back() is valid.
    if (name->back() == '.' || name->find("..") != std::string::npos) {
        out.error = "a field name is missing in " + std::string(r.Raw());
        return false;
    }
    step.name = *name;
    out.steps.push_back(std::move(step));
    return true;
}

// "/Name" or "/#N".
bool ReadChild(Reader& r, bool root, ParsedPath& out) {
    r.Take();  // '/'
    // An unquoted # selects by position. An object whose name starts with # needs quotes, as in
    // /"#1".
    if (r.Peek() == '#') {
        r.Take();
        auto n = r.Number(out.error);
        if (!n) return false;
        out.steps.push_back({root ? Kind::RootIndex : Kind::ChildIndex, {}, {}, n});
        return true;
    }
    auto name = r.Name("/:", out.error);
    if (!name) return false;
    // Has to come before the check for an empty name. It does not apply to the root, so "/" alone
    // is still an error.
    if (name->empty() && !root && r.Done()) return true;  // "PATH/" is PATH, as completed
    if (name->empty()) {
        out.error = "an object name is missing in " + std::string(r.Raw());
        return false;
    }
    out.steps.push_back({root ? Kind::Root : Kind::Child, *name, {}, std::nullopt});
    return true;
}

}  // namespace

// The full name is tried first; only then is it split at the last dot and compared with each
// field's record and member name. "a.b.c" is looked for as member "c" of record "a.b". If several
// fields match, the first one visited wins, and null means no match.
const eng::FieldInfo* FindNamedField(const eng::TypeInfo& type, std::string_view name) {
    if (const eng::FieldInfo* f = type.FindField(name)) return f;
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view record = name.substr(0, dot), member = name.substr(dot + 1);
    const eng::FieldInfo* found = nullptr;
    type.ForEachField([&](const eng::FieldInfo& f) {
        if (!found && f.record == record && f.name == member) found = &f;
    });
    return found;
}

namespace {

// An object waiting to be destroyed counts as gone, so a path cannot lead to something about to
// disappear.
bool Alive(const eng::SceneObject* o) {
    return o && !o->IsDestroyPending();
}

// Adds the parent before its children, depth first. An object that is not alive takes its whole
// subtree out of the list.
void Collect(eng::SceneObject& o, std::vector<eng::SceneObject*>& out) {
    if (!Alive(&o)) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
}

std::string Names(const std::vector<eng::SceneObject*>& objects) {
    if (objects.empty()) return "none";
    std::string out;
    // At most 12 names go into a message; a thirteenth object only adds the dots.
    for (std::size_t i = 0; i < objects.size() && i < 12; ++i) {
        if (i) out += ", ";
        out += objects[i]->name;
    }
    if (objects.size() > 12) out += ", ...";
    return out;
}

// Positions in a path count this filtered list: with children A, B and C, where B is waiting to be
// destroyed, #1 is C.
std::vector<eng::SceneObject*> ChildrenOf(const eng::SceneObject& o) {
    std::vector<eng::SceneObject*> out;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (Alive(o.Child(i))) out.push_back(o.Child(i));
    }
    return out;
}

// Missing is for a well-formed path that the scene does not satisfy now but could later. Bad is
// for one that cannot resolve whatever the scene holds, such as an unknown type or field.
Resolved Missing(std::string message) {
    return {Resolved::Status::Missing, nullptr, std::move(message)};
}
Resolved Bad(std::string message) {
    return {Resolved::Status::Bad, nullptr, std::move(message)};
}

// The first step must be one that finds an object by itself (root, type or tag), because field and
// child steps use the current object without a null check. ParsePath only builds paths that start
// that way.
Resolved ResolveSteps(eng::Engine& engine, std::span<const PathStep> steps) {
    eng::SceneObject* cur = nullptr;
    std::string lastType;  // the type named by a leading @Type
    for (const PathStep& s : steps) {
        switch (s.kind) {
            case Kind::Root: {
                cur = nullptr;
                for (eng::SceneObject* root : engine.Roots()) {
                    // Among roots with the same name the first living one wins; the others can be
                    // reached by position.
                    if (Alive(root) && root->name == s.name) {
                        cur = root;
                        break;
                    }
                }
                if (!cur) {
                    std::vector<eng::SceneObject*> roots;
                    for (eng::SceneObject* root : engine.Roots())
                        if (Alive(root)) roots.push_back(root);
                    return Missing("no root object \"" + s.name + "\" (roots: " + Names(roots) +
                                   ")");
                }
                break;
            }
            case Kind::RootIndex: {
                // Filtered before indexing, so the position and the count in the message agree.
                std::vector<eng::SceneObject*> roots;
                for (eng::SceneObject* root : engine.Roots())
                    if (Alive(root)) roots.push_back(root);
                if (*s.index >= roots.size())
                    return Missing("no root at position " + std::to_string(*s.index) + " (" +
                                   std::to_string(roots.size()) + " roots)");
                cur = roots[*s.index];
                break;
            }
            case Kind::Type: {
                const eng::TypeInfo* info = eng::Registry::Global().Find(s.name);
                if (!info) return Bad("unknown component type " + s.name);
                lastType = s.name;
                eng::SceneObject* first = nullptr;
                cur = nullptr;
                // Takes the first visible object that carries the type and falls back to the first
                // hidden one. With a hidden match ahead of a visible one the visible one is
                // chosen, yet a type found only on hidden objects still resolves.
                for (eng::SceneObject* o : HierarchyOrder(engine)) {
                    if (!eng::FindComponentOfType(*o, s.name)) continue;
                    if (!first) first = o;
                    if (o->IsOnInTree()) {
                        cur = o;
                        break;
                    }
                }
                if (!cur) cur = first;
                if (!cur) return Missing("no object carries a " + s.name);
                break;
            }
            case Kind::Tag: {
                cur = nullptr;
                for (eng::SceneObject* o : HierarchyOrder(engine)) {
                    // Unlike a type, a tag has no fallback: hidden objects never match.
                    if (o->IsOnInTree() && o->tag == s.name) {
                        cur = o;
                        break;
                    }
                }
                if (!cur) return Missing("no active object is tagged " + s.name);
                break;
            }
            case Kind::Field: {
                const std::string& type = s.type.empty() ? lastType : s.type;
                const eng::TypeInfo* info = eng::Registry::Global().Find(type);
                if (!info) return Bad("unknown component type " + type);
                const eng::FieldInfo* f = FindNamedField(*info, s.name);
                if (!f) return Bad(type + " has no field " + s.name);
                // A field inside a path is followed to another object, so only reference fields
                // can stand here; plain values are handled by ResolveField.
                if (f->kind != eng::FieldKind::Object && f->kind != eng::FieldKind::Component)
                    return Bad(type + "." + s.name + " is not a reference to an object");
                // These checks need just the registry, so they come before the component lookup
                // and a malformed step is reported as Bad even when the component is absent.
                if (f->list && !s.index)
                    return Bad(type + "." + s.name +
                               " is a list: give an index, [0] for the first");
                if (!f->list && s.index) return Bad(type + "." + s.name + " is not a list");
                eng::Component* c = eng::FindComponentOfType(*cur, type);
                if (!c) return Missing(cur->Path() + " has no " + type);
                // A field that is no list is read at index 0.
                const std::size_t i = s.index.value_or(0);
                if (f->list && i >= f->length(c))
                    return Missing(type + "." + s.name + " on " + cur->Path() + " has " +
                                   std::to_string(f->length(c)) + " entries, no [" +
                                   std::to_string(i) + "]");
                eng::SceneObject* next = f->getObject(c, i);
                if (!Alive(next))
                    return Missing(type + "." + s.name +
                                   (s.index ? "[" + std::to_string(i) + "]" : "") + " on " +
                                   cur->Path() + " refers to nothing");
                cur = next;
                // The walk has left the object found by @Type, so its type must not apply to later
                // steps.
                lastType.clear();
                break;
            }
            case Kind::Child: {
                eng::SceneObject* next = nullptr;
                for (eng::SceneObject* c : ChildrenOf(*cur)) {
                    // The first living child with the name wins; a namesake further down needs #N.
                    if (c->name == s.name) {
                        next = c;
                        break;
                    }
                }
                if (!next)
                    return Missing(cur->Path() + " has no child \"" + s.name +
                                   "\" (children: " + Names(ChildrenOf(*cur)) + ")");
                cur = next;
                break;
            }
            case Kind::ChildIndex: {
                auto children = ChildrenOf(*cur);
                if (*s.index >= children.size())
                    return Missing(cur->Path() + " has no child at position " +
                                   std::to_string(*s.index) + " (" +
                                   std::to_string(children.size()) + " children)");
                cur = children[*s.index];
                break;
            }
        }
    }
    return {Resolved::Status::Found, cur, {}};
}

}  // namespace

// On failure the error is set and the steps read so far stay in the result, so callers must check
// the error before using the steps. Without an error there is at least one step.
ParsedPath ParsePath(std::string_view raw) {
    ParsedPath out;
    Reader r(raw);
    if (r.Done()) {
        out.error = "empty path";
        return out;
    }
    const char first = r.Peek();
    if (first == '/') {
        if (!ReadChild(r, true, out)) return out;
    } else if (first == '@') {
        r.Take();
        // A dot ends the type name, since a field may follow it. For a tag below it does not, so
        // %a.b is the tag "a.b".
        auto type = r.Name("./:", out.error);
        if (!type) return out;
        if (type->empty()) {
            out.error = "a component type is missing after @ in " + std::string(raw);
            return out;
        }
        out.steps.push_back({Kind::Type, *type, {}, std::nullopt});
        if (r.Peek() == '.') {
            r.Take();
            if (!ReadField(r, "", out)) return out;
        }
    } else if (first == '%') {
        r.Take();
        auto tag = r.Name("/:", out.error);
        if (!tag) return out;
        if (tag->empty()) {
            out.error = "a tag is missing after % in " + std::string(raw);
            return out;
        }
        out.steps.push_back({Kind::Tag, *tag, {}, std::nullopt});
    } else {
        out.error = "a path starts with /, @ or %, not " + std::string(raw);
        return out;
    }
    // Each pass takes at least one character or returns, so the loop ends.
    // "/Bus:Door.target/Handle" gives a Root step for Bus, a Field step "target" with type Door,
    // and a Child step for Handle.
    while (!r.Done()) {
        if (r.Peek() == '/') {
            if (!ReadChild(r, false, out)) return out;
        } else if (r.Peek() == ':') {
            r.Take();
            auto type = r.Name(".", out.error);
            if (!type) return out;
            // The field is required: ":Type" alone names no object to go on to.
            if (type->empty() || r.Peek() != '.') {
                out.error = "expected :Type.field in " + std::string(raw);
                return out;
            }
            r.Take();
            if (!ReadField(r, *type, out)) return out;
        } else {
            out.error = "unexpected \"" + std::string(r.Rest()) + "\" in " + std::string(raw);
            return out;
        }
    }
    return out;
}

// Gives the object at the end of the path; if the path ends in a field, that is the object the
// field refers to. Both kinds of failure get the full path added to the message, because the
// step's own text names only the part that failed.
Resolved ResolvePath(eng::Engine& engine, std::string_view raw) {
    ParsedPath parsed = ParsePath(raw);
    if (!parsed.error.empty()) return Bad(parsed.error);
    Resolved r = ResolveSteps(engine, parsed.steps);
    if (r.status == Resolved::Status::Missing)
        r.message = "path " + std::string(raw) + " resolves to nothing: " + r.message;
    else if (r.status == Resolved::Status::Bad)
        r.message += " (in path " + std::string(raw) + ")";
    return r;
}

// Looks only at the first character, the same three that ParsePath accepts, so true does not mean
// that the text parses or resolves.
bool LooksLikeFieldRef(std::string_view raw) {
    return !raw.empty() && (raw.front() == '@' || raw.front() == '/' || raw.front() == '%');
}

ResolvedField ResolveField(eng::Engine& engine, std::string_view raw) {
    ResolvedField out;
    FieldTarget t;
    t.text = std::string(raw);
    std::string_view body = raw;
    ParsedPath parsed;
    // The suffix counts only if the text before it ends in a field. "@Type.items.length" asks for
    // the size of items, but "@Type.length" shortens to "@Type", which ends in no field, so the
    // whole text is parsed and length is an ordinary field name.
    if (body.size() > kLength.size() && body.ends_with(kLength)) {
        ParsedPath shorter = ParsePath(body.substr(0, body.size() - kLength.size()));
        if (shorter.error.empty() && !shorter.steps.empty() &&
            shorter.steps.back().kind == Kind::Field) {
            parsed = std::move(shorter);
            t.length = true;
        }
    }
    if (!t.length) parsed = ParsePath(body);
    if (!parsed.error.empty()) {
        out.error = parsed.error;
        return out;
    }
    if (parsed.steps.empty() || parsed.steps.back().kind != Kind::Field) {
        out.error =
            std::string(raw) + " is not a field reference (write @Type.field or PATH:Type.field)";
        return out;
    }
    const PathStep& last = parsed.steps.back();
    // A last step without a type can only be the field right after @Type, so the first step holds
    // the type's name.
    const std::string type = last.type.empty() ? parsed.steps.front().name : last.type;
    t.type = eng::Registry::Global().Find(type);
    if (!t.type) {
        out.error = "unknown component type " + type;
        return out;
    }
    t.field = FindNamedField(*t.type, last.name);
    if (!t.field) {
        out.error = type + " has no field " + last.name;
        return out;
    }
    if (t.field->kind == eng::FieldKind::Event) {
        out.error = type + "." + last.name + " is an event, not a value";
        return out;
    }
    if (t.length && !t.field->list) {
        out.error = type + "." + last.name + " is not a list, so it has no length";
        return out;
    }
    // After this check a list target has either an index or the length flag, which InRange relies
    // on when it reads the index.
    if (t.field->list && !t.length && !last.index) {
        out.error = type + "." + last.name + " is a list: give an index or .length";
        return out;
    }
    if (!t.field->list && last.index) {
        out.error = type + "." + last.name + " is not a list";
        return out;
    }
    // The length of a list of references is a plain number, so it is not treated as a reference.
    t.reference = !t.length && (t.field->kind == eng::FieldKind::Object ||
                                t.field->kind == eng::FieldKind::Component);
    t.index = last.index;
    // A static field needs no object, so the scene is not searched and the component stays unset.
    if (!t.field->isStatic) {
        // @Type.field: the component @Type resolves to; PATH:Type.field: the one at PATH.
        const std::size_t objectSteps = last.type.empty() ? 1 : parsed.steps.size() - 1;
        // The field step itself is left out, so the object that owns the field is found and not
        // the one it refers to: "/Bus:Door.open" has two steps and only the first is walked.
        Resolved at = ResolveSteps(engine, std::span(parsed.steps).first(objectSteps));
        if (at.status != Resolved::Status::Found) {
            out.error = "field " + std::string(raw) + " resolves to nothing: " + at.message;
            return out;
        }
        t.component = eng::FindComponentOfType(*at.object, type);
        if (!t.component) {
            out.error = "field " + std::string(raw) + " resolves to nothing: " + at.object->Path() +
                        " has no " + type;
            return out;
        }
    }
    // Set only here, so every early return above leaves an error and no target.
    out.target = std::move(t);
    return out;
}

namespace {

// Fields that are no list always pass. For a list the index must be set, so callers deal with
// length targets first. A list with 3 entries accepts 0 to 2.
bool InRange(const FieldTarget& t, std::string* error) {
    if (!t.field->list || *t.index < t.field->length(t.component)) return true;
    if (error)
        *error = t.text + " is out of range: the list has " +
                 std::to_string(t.field->length(t.component)) + " entries";
    return false;
}

}  // namespace

// On failure the output value is left untouched. The error pointer may be null in this and the
// functions below, for callers that need only the result.
bool ReadField(const FieldTarget& t, eng::Value& out, std::string* error) {
    if (t.length) {
        // Taken from the list at each call, so it follows a list that grows or shrinks.
        out = static_cast<int>(t.field->length(t.component));
        return true;
    }
    if (t.reference) {
        if (error) *error = t.text + " refers to an object; compare it with a PATH or none";
        return false;
    }
    if (!InRange(t, error)) return false;
    if (!t.field->get) {
        if (error) *error = t.text + " cannot be read as a value";
        return false;
    }
    out = t.field->get(t.component, t.index.value_or(0));
    return true;
}

// Lengths and references are refused before the setter is reached; references go through
// WriteReference, which takes an object instead of a value.
bool WriteField(const FieldTarget& t, const eng::Value& value, std::string* error) {
    if (t.length) {
        if (error) *error = "the length of a list cannot be set";
        return false;
    }
    if (t.reference) {
        if (error) *error = t.text + " refers to an object: set it to a PATH or none";
        return false;
    }
    if (!InRange(t, error)) return false;
    // The setter can turn a value down, for instance one of the wrong kind, so its result decides
    // and the message names the kind the field takes.
    if (!t.field->set || !t.field->set(t.component, t.index.value_or(0), value)) {
        if (error)
            *error = "cannot write " + Show(value) + " to " + t.text + " (it takes " +
                     eng::KindName(t.field->kind) + ")";
        return false;
    }
    return true;
}

// True means that the reference could be read, not that it leads anywhere: the object may be null.
bool ReadReference(const FieldTarget& t, eng::SceneObject*& out, std::string* error) {
    if (!t.reference || !t.field->getObject) {
        if (error) *error = t.text + " is not a reference to an object";
        return false;
    }
    if (!InRange(t, error)) return false;
    out = t.field->getObject(t.component, t.index.value_or(0));
    return true;
}

// A null object stands for "none" and is handed to the setter like any other; the setter can
// refuse an object that lacks the component the field needs.
bool WriteReference(const FieldTarget& t, eng::SceneObject* object, std::string* error) {
    if (!t.reference || !t.field->setObject) {
        if (error) *error = t.text + " is not a reference to an object";
        return false;
    }
    if (!InRange(t, error)) return false;
    if (!t.field->setObject(t.component, t.index.value_or(0), object)) {
        if (error)
            *error = "cannot refer " + t.text + " to " + (object ? object->Path() : "none") +
                     " (it has no component of the field's type)";
        return false;
    }
    return true;
}

// Builds a new list at each call, hidden objects included, in the order that decides which match
// @Type and %tag pick. The pointers are borrowed, so the list should not be kept while objects may
// be destroyed.
std::vector<eng::SceneObject*> HierarchyOrder(eng::Engine& engine) {
    std::vector<eng::SceneObject*> out;
    for (eng::SceneObject* root : engine.Roots()) Collect(*root, out);
    return out;
}

std::string Describe(const eng::SceneObject& object) {
    return object.Path();
}

}  // namespace sim
