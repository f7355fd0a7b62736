#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once its target has
// been destroyed (its memory given back, at the end of the frame it was destroyed in), so
// nothing ever calls into a dead object. Static singletons are Refs.
//
// A Ref is a plain value: a slot of its engine's object table and the generation the slot
// had when the Ref was made. Every object and component takes a slot when it joins an engine
// (a component when it is attached) and gives it back, bumping the generation, when it goes.
// A Ref must not outlive the engine its target belonged to.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

// The engine's table of live objects and components.
class ObjectTable {
  public:
    ObjectTable() = default;
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    std::uint32_t Take(Object& o);
    void Give(std::uint32_t slot);
    Object* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    std::uint32_t Generation(std::uint32_t slot) const { return entries_[slot].generation; }
    std::size_t Live() const { return entries_.size() - free_.size(); }

  private:
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
};

// Base of everything a Ref can point at: holds its place in the engine's table.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { LeaveTable(); }

  protected:
    void JoinTable(ObjectTable& table) {
        if (table_) return;
        table_ = &table;
        slot_ = table.Take(*this);
    }
    void LeaveTable() {
        if (table_) table_->Give(slot_);
        table_ = nullptr;
    }

  private:
    template <class T>
    friend class Ref;
    friend class SceneObject;  // joins its engine's table for itself and its components
    friend class ComponentList;
    ObjectTable* table_ = nullptr;
    std::uint32_t slot_ = 0;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }  // NOLINT: implicit by design, like a pointer
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.Get());
    }

    // A target that has not joined an engine yet (a component not attached) cannot be held.
    void Reset(T* target = nullptr) {
        const Object* o = target;
        if (o && o->table_) {
            table_ = o->table_;
            slot_ = o->slot_;
            generation_ = table_->Generation(slot_);
        } else {
            table_ = nullptr;
        }
    }

    T* Get() const {
        return table_ ? static_cast<T*>(table_->Resolve(slot_, generation_)) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    const ObjectTable* table_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
