#pragma once
// Registers the component types a test program needs, once, before its first test:
//
//   BUS_TEST_TYPES(&game::RegisterGameTypes);
//
// in any test file of the program (several files may name the same function).
#include <gtest/gtest.h>

#include "engine/core/reflect/registry.h"

namespace bus_test {

class TypesEnvironment : public ::testing::Environment {
  public:
    explicit TypesEnvironment(void (*registerTypes)(eng::Registry&)) : register_(registerTypes) {}
    void SetUp() override { eng::Registry::Global().Use(register_); }

  private:
    void (*register_)(eng::Registry&);
};

}  // namespace bus_test

#define BUS_TEST_TYPES_JOIN2(a, b) a##b
#define BUS_TEST_TYPES_JOIN(a, b) BUS_TEST_TYPES_JOIN2(a, b)
#define BUS_TEST_TYPES(fn)                                                                   \
    [[maybe_unused]] static ::testing::Environment* const BUS_TEST_TYPES_JOIN(kBusTestTypes, \
                                                                              __LINE__) =    \
        ::testing::AddGlobalTestEnvironment(new ::bus_test::TypesEnvironment(fn))
