#pragma once
// Checks a component's registration against the scene editor's table: the type and field
// are registered under their names and a fresh component carries the editor's default.
// A default of monostate only checks the field is there (references and lists).
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/core/registry.h"

namespace test_support {

struct FieldDefault {
    const char* type;
    const char* field;
    eng::Value value;
};

inline void ExpectRegisteredDefault(const FieldDefault& c) {
    const eng::TypeInfo* type = eng::Registry::Global().Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    const eng::FieldInfo* field = type->FindField(c.field);
    ASSERT_NE(field, nullptr) << c.type << "." << c.field;
    if (std::holds_alternative<std::monostate>(c.value)) return;
    const std::unique_ptr<eng::Component> fresh = type->create();
    EXPECT_EQ(field->get(fresh.get(), 0), c.value) << c.type << "." << c.field;
}

}  // namespace test_support
