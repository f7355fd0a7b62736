#pragma once
// The component registry: every component type that scene data, bindings or the runner can
// name, with its fields (the scene editor's fields, defaults as constructed) and its
// bindable methods. Each module registers its types in one explicit function
// (`register_types.cpp` of its folder), so which types a program has is visible in code:
//
//   void Describe(eng::TypeBuilder<GameManager>& r) {
//       BUS_FIELD(r, Total_Points);
//       BUS_METHOD(r, DragDown);
//   }
//   void RegisterGameplayTypes(eng::Registry& registry) { BUS_TYPE(registry, GameManager); }
//
// Programs and test fixtures call the gathering functions (`eng::RegisterEngineTypes`,
// `game::RegisterGameTypes`) through `Registry::Use`, which runs each function once.
// A name is written once: the macros take it from the identifier. A type name registered
// twice is an error.
// Supported fields: int, float, bool, std::string, Vec2, Vec3, Color, Ref<SceneObject>,
// Ref<C> for a component C, Event, std::vector of any of those but Event, and static
// variables of the scalar kinds. Methods take int, float, bool, string, parameterless
// callback (std::function<void()>) or object (SceneObject*) arguments (any number); a method
// returning Routine is started as a routine of its component, any other result is dropped.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/reflect/value.h"
#include "engine/core/routines/routine.h"

namespace eng {

// Callback is a method parameter only (a parameterless callback), never a field.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    Event,
    Callback
};
const char* KindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    bool isStatic = false;
    bool readOnly = false;  // computed by the component: shown and compared, never set
    // A member of a settings record of the component: scene data names it alone ("panel"),
    // the runner also as "record.member".
    std::string record;
    std::type_index refType = typeid(void);  // for Component fields

    // Scalar kinds; `index` is the element of a list field (ignored otherwise).
    std::function<Value(const Component*, std::size_t index)> get;
    std::function<bool(Component*, std::size_t index, const Value&)> set;
    // Reference kinds. setObject takes the object; a component field takes the first
    // component of its type on that object (false when it has none).
    std::function<SceneObject*(const Component*, std::size_t index)> getObject;
    std::function<bool(Component*, std::size_t index, SceneObject*)> setObject;
    // Lists.
    std::function<std::size_t(const Component*)> length;
    std::function<void(Component*, std::size_t)> resize;
    // Events.
    std::function<Event*(Component*)> event;
};

struct MethodInfo {
    std::string name;
    std::vector<FieldKind> params;
    std::function<void(Component&, std::span<const Value>)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::type_index> bases;

    // Own fields and methods first, then those of registered bases.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(std::type_index other) const;
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

template <class C>
class TypeBuilder;

class Registry {
  public:
    static Registry& Global();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    std::vector<const TypeInfo*> All() const;

    // Adds a type; a name or C++ type already present is an error (std::logic_error).
    TypeInfo& Add(TypeInfo info);
    template <class C>
    TypeBuilder<C> Add(std::string name);

    // Runs a registration function unless it already ran on this registry.
    void Use(void (*registerTypes)(Registry&));

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // Scene loads look types up for every component and field: by name and by C++ type.
    std::unordered_map<std::string_view, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::vector<void (*)(Registry&)> used_;
};

// Calls a registered method by name, checking the arguments; false with `error` set when
// the method is unknown or the arguments do not fit.
bool CallMethod(Component& c, std::string_view method, std::span<const Value> args,
                std::string* error);
// The same for one method of the component's type (an overload chosen by the caller).
bool CallMethod(Component& c, const MethodInfo& method, std::span<const Value> args,
                std::string* error);
// Finds the component of a registered type on an object (or one derived from it).
Component* FindComponentOfType(const SceneObject& o, std::string_view type);

namespace detail {

template <class T>
struct ScalarTraits;
template <>
struct ScalarTraits<int> {
    static constexpr FieldKind kKind = FieldKind::Int;
};
template <>
struct ScalarTraits<float> {
    static constexpr FieldKind kKind = FieldKind::Float;
};
template <>
struct ScalarTraits<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
};
template <>
struct ScalarTraits<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
};
template <>
struct ScalarTraits<Vec2> {
    static constexpr FieldKind kKind = FieldKind::Vec2;
};
template <>
struct ScalarTraits<Vec3> {
    static constexpr FieldKind kKind = FieldKind::Vec3;
};
template <>
struct ScalarTraits<Color> {
    static constexpr FieldKind kKind = FieldKind::Color;
};

template <class T>
concept Scalar = requires {
    ScalarTraits<T>::kKind;
};

// Converts a Value into a scalar field type; numbers convert between int and float.
template <Scalar T>
bool FromValue(const Value& v, T& out) {
    if constexpr (std::is_same_v<T, int>) {
        if (auto* i = std::get_if<int>(&v)) return out = *i, true;
        if (auto* f = std::get_if<float>(&v)) return out = static_cast<int>(*f), true;
        return false;
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* f = std::get_if<float>(&v)) return out = *f, true;
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
        return false;
    } else {
        if (auto* t = std::get_if<T>(&v)) return out = *t, true;
        return false;
    }
}

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct MethodArg;
template <>
struct MethodArg<int> {
    static constexpr FieldKind kKind = FieldKind::Int;
};
template <>
struct MethodArg<float> {
    static constexpr FieldKind kKind = FieldKind::Float;
};
template <>
struct MethodArg<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
};
template <>
struct MethodArg<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
};
template <>
struct MethodArg<std::function<void()>> {
    static constexpr FieldKind kKind = FieldKind::Callback;
};
template <>
struct MethodArg<SceneObject*> {
    static constexpr FieldKind kKind = FieldKind::Object;
};

// An argument into what a call holds for it; none leaves a callback absent, an object null.
template <class T>
void ArgFromValue(const Value& v, T& out) {
    if constexpr (std::is_same_v<T, std::function<void()>>) {
        if (auto* c = std::get_if<CallbackArg>(&v)) out = c->fn;
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        if (auto* o = std::get_if<ObjectArg>(&v)) out = o->object;
    } else {
        FromValue(v, out);
    }
}

// What a call holds for a parameter of type A.
template <class A>
using HeldArg = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string,
                                   std::decay_t<A>>;

template <class R, class C>
void RunResult(C& c, R&& result) {
    if constexpr (std::is_same_v<std::decay_t<R>, Routine>) {
        c.StartRoutine(std::forward<R>(result));
    }
}

template <class Ref_>
bool AssignRef(Ref_& ref, SceneObject* o) {
    using T = typename RefTraits<Ref_>::Target;
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = o;
        return true;
    } else {
        if (!o) {
            ref = nullptr;
            return true;
        }
        T* t = o->Get<T>();
        ref = t;
        return t != nullptr;
    }
}

template <class Ref_>
SceneObject* RefObject(const Ref_& ref) {
    using T = typename RefTraits<Ref_>::Target;
    if constexpr (std::is_same_v<T, SceneObject>) {
        return ref.Get();
    } else {
        return ref ? &ref->GetObject() : nullptr;
    }
}

}  // namespace detail

template <class C>
class TypeBuilder {
  public:
    using Type = C;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeInfo& Info() { return info_; }
    TypeBuilder& Self() { return *this; }

    // A field described by hand (a conversion the kinds above do not cover).
    TypeBuilder& AddField(FieldInfo field) {
        info_.fields.push_back(std::move(field));
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        using namespace detail;
        if constexpr (Scalar<M>) {
            f.kind = ScalarTraits<M>::kKind;
            f.get = [member](const Component* c, std::size_t) {
                return Value(static_cast<const C*>(c)->*member);
            };
            f.set = [member](Component* c, std::size_t, const Value& v) {
                return FromValue(v, static_cast<C*>(c)->*member);
            };
        } else if constexpr (RefTraits<M>::value) {
            SetRefKind<M>(f);
            f.getObject = [member](const Component* c, std::size_t) {
                return RefObject(static_cast<const C*>(c)->*member);
            };
            f.setObject = [member](Component* c, std::size_t, SceneObject* o) {
                return AssignRef(static_cast<C*>(c)->*member, o);
            };
        } else if constexpr (std::is_same_v<M, Event>) {
            f.kind = FieldKind::Event;
            f.event = [member](Component* c) { return &(static_cast<C*>(c)->*member); };
        } else {
            static_assert(IsVector<M>::value, "unsupported field type");
            using E = typename M::value_type;
            f.list = true;
            f.length = [member](const Component* c) {
                return (static_cast<const C*>(c)->*member).size();
            };
            f.resize = [member](Component* c, std::size_t n) {
                (static_cast<C*>(c)->*member).resize(n);
            };
            if constexpr (Scalar<E>) {
                f.kind = ScalarTraits<E>::kKind;
                f.get = [member](const Component* c, std::size_t i) {
                    const auto& v = static_cast<const C*>(c)->*member;
                    return i < v.size() ? Value(static_cast<E>(v[i])) : Value();
                };
                f.set = [member](Component* c, std::size_t i, const Value& val) {
                    auto& v = static_cast<C*>(c)->*member;
                    if (i >= v.size()) return false;
                    E e{};
                    if (!FromValue(val, e)) return false;
                    v[i] = e;
                    return true;
                };
            } else {
                static_assert(RefTraits<E>::value, "unsupported list element type");
                SetRefKind<E>(f);
                f.getObject = [member](const Component* c, std::size_t i) -> SceneObject* {
                    const auto& v = static_cast<const C*>(c)->*member;
                    return i < v.size() ? RefObject(v[i]) : nullptr;
                };
                f.setObject = [member](Component* c, std::size_t i, SceneObject* o) {
                    auto& v = static_cast<C*>(c)->*member;
                    return i < v.size() && AssignRef(v[i], o);
                };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A static of the class, addressed like a field; its value is the current engine's.
    template <class M>
    TypeBuilder& StaticField(std::string name, PerEngine<M>* variable) {
        static_assert(detail::Scalar<M>, "static fields are scalars");
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.kind = detail::ScalarTraits<M>::kKind;
        f.get = [variable](const Component*, std::size_t) { return Value(variable->Value()); };
        f.set = [variable](Component*, std::size_t, const Value& v) {
            return detail::FromValue(v, variable->Value());
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A read-only value computed by the component (shown and compared, never set).
    template <class Fn>
    TypeBuilder& Property(std::string name, FieldKind kind, Fn getter) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = kind;
        f.readOnly = true;
        f.get = [getter](const Component* c, std::size_t) {
            return Value(getter(*static_cast<const C*>(c)));
        };
        f.set = [](Component*, std::size_t, const Value&) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A bindable method: any number of int, float, bool or string arguments (a string_view
    // parameter is handed a string the call owns).
    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        return AddMethod<R, A...>(std::move(name),
                                  [fn](C& c, auto&&... a) { return (c.*fn)(a...); });
    }
    template <class R, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name),
                                  [fn](C& c, auto&&... a) { return (c.*fn)(a...); });
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, C>);
        info_.bases.emplace_back(typeid(B));
        return *this;
    }

  private:
    template <class R, class... A, class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        MethodInfo m;
        m.name = std::move(name);
        m.params = {detail::MethodArg<detail::HeldArg<A>>::kKind...};
        m.invoke = [call](Component& c, std::span<const Value> args) {
            Invoke<R, detail::HeldArg<A>...>(static_cast<C&>(c), call, args,
                                             std::index_sequence_for<A...>());
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class R, class... H, class Call, std::size_t... I>
    static void Invoke(C& c, const Call& call, std::span<const Value> args,
                       std::index_sequence<I...>) {
        std::tuple<H...> held{};
        ((I < args.size() ? detail::ArgFromValue(args[I], std::get<I>(held)) : void()), ...);
        if constexpr (std::is_void_v<R>) {
            call(c, std::get<I>(held)...);
        } else {
            detail::RunResult(c, call(c, std::get<I>(held)...));
        }
    }

    template <class>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    template <class R>
    static void SetRefKind(FieldInfo& f) {
        using T = typename detail::RefTraits<R>::Target;
        if constexpr (std::is_same_v<T, SceneObject>) {
            f.kind = FieldKind::Object;
        } else {
            static_assert(std::is_base_of_v<Component, T>, "references name objects or components");
            f.kind = FieldKind::Component;
            f.refType = typeid(T);
        }
    }

    TypeInfo& info_;
};

template <class C>
TypeBuilder<C> Registry::Add(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(C);
    info.create = []() -> std::unique_ptr<Component> { return MakeComponent<C>(); };
    info.isInstance = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
    return TypeBuilder<C>(Add(std::move(info)));
}

}  // namespace eng

// Registers Class under its own name and describes it with the `Describe(TypeBuilder<Class>&)`
// overload in scope.
#define BUS_TYPE(registry, Class) Describe((registry).Add<Class>(#Class).Self())
// A field, static variable or bindable method named as its member.
#define BUS_FIELD(r, member) (r).Field(#member, &std::remove_reference_t<decltype(r)>::Type::member)
#define BUS_STATIC_FIELD(r, variable) \
    (r).StaticField(#variable, &std::remove_reference_t<decltype(r)>::Type::variable)
#define BUS_METHOD(r, method) \
    (r).Method(#method, &std::remove_reference_t<decltype(r)>::Type::method)
