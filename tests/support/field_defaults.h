#pragma once
// Checks a component's registration against the scene editor's table: the type and field
// are registered under their names and a fresh component carries the editor's default.
// A default of monostate only checks the field is there (references and lists).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/core/reflect/registry.h"
#include "tests/support/param_names.h"

namespace test_support {

struct FieldDefault {
    const char* type;
    const char* field;
    eng::Value value;
};

// Names a case Type_field.
inline std::string FieldDefaultName(const ::testing::TestParamInfo<FieldDefault>& info) {
    return test_names::Text(std::string(info.param.type) + "_" + info.param.field);
}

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
