#pragma once
// PerEngine<T>: a static of a game class whose value belongs to an engine. The game keeps
// writing `static eng::PerEngine<eng::Ref<Timer>> Instance;` and `Timer::Instance->...`, but
// each engine holds its own value (made from the initial one on first use), so two games in
// one process never see each other's singletons, events or flags, and a fresh engine starts
// with fresh statics.
//
// Which engine: the current one (Engine::Current(), per thread). An engine makes itself
// current when it is made, and for the duration of each frame, scene load, spawn and
// lifecycle broadcast it runs (then puts back the one that was current before). Code that
// holds several engines makes one current explicitly with Engine::MakeCurrent() before
// touching its statics between frames. Touching a static with no engine current is a fault
// of the caller and aborts with the static's type.
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/objects/ref.h"

namespace eng {

namespace detail {

struct StaticSlot {
    virtual ~StaticSlot() = default;
};

template <class T>
struct TypedStaticSlot final : StaticSlot {
    explicit TypedStaticSlot(const T& initial) : value(initial) {}
    T value;
};

// A key per static of the program (process-wide numbering; the values are the engines').
std::size_t NextStaticKey();
// The current engine's slot for the key (empty until first use); aborts, naming `type`,
// when no engine is current.
std::unique_ptr<StaticSlot>& CurrentStaticSlot(std::size_t key, const std::type_info& type);

template <class T>
T& StaticValue(std::size_t key, const T& initial) {
    auto& slot = CurrentStaticSlot(key, typeid(T));
    if (!slot) slot = std::make_unique<TypedStaticSlot<T>>(initial);
    return static_cast<TypedStaticSlot<T>&>(*slot).value;
}

}  // namespace detail

// Scalars and strings: reads convert, writes assign.
template <class T>
class PerEngine {
  public:
    explicit PerEngine(T initial = T()) : initial_(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& Value() const { return detail::StaticValue(key_, initial_); }
    operator T&() const { return Value(); }  // NOLINT: reads like the variable it replaces
    template <class U>
    PerEngine& operator=(U&& v) {
        Value() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    bool operator==(const U& v) const {
        return Value() == v;
    }
    const T& Initial() const { return initial_; }

  private:
    T initial_;
    std::size_t key_ = detail::NextStaticKey();
};

// A static instance handle: the Ref API, resolved in the current engine.
template <class X>
class PerEngine<Ref<X>> {
  public:
    PerEngine() = default;
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    Ref<X>& Value() const { return detail::StaticValue(key_, Ref<X>()); }
    operator Ref<X>&() const { return Value(); }  // NOLINT
    X* Get() const { return Value().Get(); }
    X* operator->() const { return Get(); }
    X& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(X* target = nullptr) { Value().Reset(target); }
    PerEngine& operator=(X* target) {
        Value() = target;
        return *this;
    }
    PerEngine& operator=(const Ref<X>& ref) {
        Value() = ref;
        return *this;
    }
    PerEngine& operator=(std::nullptr_t) {
        Value().Reset();
        return *this;
    }
    bool operator==(const X* p) const { return Get() == p; }
    bool operator==(const Ref<X>& r) const { return Value() == r; }

  private:
    std::size_t key_ = detail::NextStaticKey();
};

// A static event: the Event API, resolved in the current engine.
template <>
class PerEngine<Event> {
  public:
    PerEngine() = default;
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    Event& Value() const { return detail::StaticValue(key_, Event()); }
    operator Event&() const { return Value(); }  // NOLINT
    ListenerId AddListener(std::function<void()> fn) const {
        return Value().AddListener(std::move(fn));
    }
    void RemoveListener(ListenerId id) const { Value().RemoveListener(id); }
    void RemoveAllListeners() const { Value().RemoveAllListeners(); }
    std::size_t ListenerCount() const { return Value().ListenerCount(); }
    void Invoke() const { Value().Invoke(); }

  private:
    std::size_t key_ = detail::NextStaticKey();
};

}  // namespace eng
