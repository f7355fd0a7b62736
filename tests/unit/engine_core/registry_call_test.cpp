// Calling registered methods by name with the arguments of a binding or a script.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "tests/support/types.h"

namespace {

// Each method leaves its arguments or a count in the fields, so the test can tell whether a call
// by name arrived and with what.
struct Mixer : eng::Component {
    std::string lastName;
    bool lastOn = false;
    float x = 0, y = 0, z = 0;
    int asked = 0;
    void Switch(std::string_view name, bool on) {
        lastName = std::string(name);
        lastOn = on;
    }
    void Move(float a, float b, float c) { x = a, y = b, z = c; }
    // The result is dropped by the caller, so the count is the only trace of the call. Casting
    // const away is allowed because the Mixer object itself is not const.
    int Level() const { return ++const_cast<Mixer*>(this)->asked; }
};

void Describe(eng::TypeBuilder<Mixer>& r) {
    BUS_METHOD(r, Switch);
    BUS_METHOD(r, Move);
    BUS_METHOD(r, Level);
}
void RegisterMixer(eng::Registry& registry) {
    BUS_TYPE(registry, Mixer);
}
BUS_TEST_TYPES(&RegisterMixer);

// First come calls that must succeed, then calls that must be refused with an exact message, and
// last a look at the fields to see that the refused ones left no mark.
TEST(RegistryCall, MethodsTakeSeveralArgumentsOfTheirKinds) {
    eng::Engine engine;
    auto& mixer = engine.CreateObject("Mixer").Add<Mixer>();
    std::string error;
    const std::vector<eng::Value> sw{std::string("Horn"), true};
    ASSERT_TRUE(eng::CallMethod(mixer, "Switch", sw, &error)) << error;
    EXPECT_EQ(mixer.lastName, "Horn");
    EXPECT_TRUE(mixer.lastOn);
    const std::vector<eng::Value> move{1.5f, 2, -3.f};  // an int converts to a float parameter
    ASSERT_TRUE(eng::CallMethod(mixer, "Move", move, &error)) << error;
    EXPECT_EQ(mixer.y, 2.f);
    EXPECT_EQ(mixer.z, -3.f);
    ASSERT_TRUE(eng::CallMethod(mixer, "Level", {}, &error)) << error;
    EXPECT_EQ(mixer.asked, 1) << "a const method with a result is called, the result dropped";

    struct Bad {
        const char* method;
        std::vector<eng::Value> args;
        const char* error;
    };
    // In turn: the second argument is missing, it has the wrong kind, and there is one argument
    // too many. An int is taken for a float parameter but not for a bool, so 1 does not pass for
    // true.
    const Bad bad[] = {
        {"Switch", {std::string("Horn")}, "Switch needs true or false"},
        {"Switch", {std::string("Horn"), 1}, "Switch needs true or false, got 1"},
        {"Move", {1.f, 2.f, 3.f, 4.f}, "Move takes 3 argument(s)"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(eng::CallMethod(mixer, b.method, b.args, &error)) << b.error;
        EXPECT_EQ(error, b.error);
    }
    EXPECT_EQ(mixer.lastName, "Horn");
    // The refused Move carried 1 as its first argument, so x would no longer be 1.5 had the call
    // gone through before the count was checked.
    EXPECT_EQ(mixer.x, 1.5f) << "a refused call changes nothing";
}

}  // namespace
