/*
 * Checks that a type registry finds fields and methods under their identifiers, runs a
 * registration function once however often it is handed over, and throws on duplicates.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/reflect/registry.h"

namespace {

struct Gauge : eng::Component {
    int level = 3;
    void Reset() { level = 0; }
};
struct OtherGauge : eng::Component {};

void Describe(eng::TypeBuilder<Gauge>& r) {
    BUS_FIELD(r, level);
    BUS_METHOD(r, Reset);
}
void Describe(eng::TypeBuilder<OtherGauge>&) {}

// Counts runs of the function below, since a repeated registration would otherwise show only as an
// exception.
int gaugeRegistrations = 0;
void RegisterGauge(eng::Registry& registry) {
    ++gaugeRegistrations;
    BUS_TYPE(registry, Gauge);
}

TEST(Registry, TakesNamesFromIdentifiersAndRunsEachRegistrationOnce) {
    eng::Registry registry;
    registry.Use(&RegisterGauge);
    registry.Use(&RegisterGauge);
    EXPECT_EQ(gaugeRegistrations, 1);
    const eng::TypeInfo* gauge = registry.Find("Gauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_NE(gauge->FindField("level"), nullptr);
    EXPECT_NE(gauge->FindMethod("Reset"), nullptr);
}

TEST(Registry, RefusesANameOrATypeRegisteredTwice) {
    eng::Registry registry;
    BUS_TYPE(registry, Gauge);
    EXPECT_THROW(BUS_TYPE(registry, Gauge), std::logic_error);
    // The name is new here, so it is the type, already registered as Gauge, that causes the
    // refusal.
    EXPECT_THROW(Describe(registry.Add<Gauge>("Gauge2").Self()), std::logic_error);
    EXPECT_NO_THROW(BUS_TYPE(registry, OtherGauge));
}

}  // namespace
