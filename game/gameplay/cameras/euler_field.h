#pragma once
// A rotation field for the component registry, read and written as Euler degrees (the form
// scene files and the editor use for rotations), so a scene value reaches the rotation.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/reflect/registry.h"

namespace game {

template <class C>
eng::FieldInfo EulerField(std::string name, eng::Quat C::*member) {
    eng::FieldInfo f;
    f.name = std::move(name);
    f.kind = eng::FieldKind::Vec3;
    f.get = [member](const eng::Component* c, std::size_t) {
        return eng::Value((static_cast<const C*>(c)->*member).EulerAngles());
    };
    f.set = [member](eng::Component* c, std::size_t, const eng::Value& v) {
        const eng::Vec3* degrees = std::get_if<eng::Vec3>(&v);
        if (!degrees) return false;
        static_cast<C*>(c)->*member = eng::Quat::Euler(*degrees);
        return true;
    };
    return f;
}

}  // namespace game
