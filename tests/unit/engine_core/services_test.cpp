/*
 * Checks how Engine keeps services: one per type, found by type, and destroyed in the reverse
 * order of installation. Probe writes its construction and destruction into a list owned by the
 * test, which makes that order visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace eng {
namespace {

// Records its construction and destruction in a shared list.
template <int N>
struct Probe {
    // Keeps a reference, and the destructor writes through it, so the list must be declared before
    // the engine and outlive it.
    explicit Probe(std::vector<std::string>& log) : log_(log) { log_.push_back("up " + Name()); }
    ~Probe() { log_.push_back("down " + Name()); }
    static std::string Name() { return "probe" + std::to_string(N); }
    std::vector<std::string>& log_;
};

TEST(Services, AskingForOneNeverInstalledIsAnErrorNamingItAndCreatesNothing) {
    Engine engine;
    try {
        engine.Get<Probe<1>>();
        FAIL() << "no error";
    } catch (const MissingService& e) {
        EXPECT_NE(std::string(e.what()).find("eng::(anonymous namespace)::Probe<1>"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(engine.Find<Probe<1>>(), nullptr);
}

TEST(Services, InstalledOnceInOrderAndTornDownInReverse) {
    std::vector<std::string> log;
    {
        Engine engine;
        engine.Install(std::make_unique<Probe<1>>(log));
        engine.Install(std::make_unique<Probe<2>>(log));
        EXPECT_EQ(&engine.Get<Probe<1>>(), engine.Find<Probe<1>>());
        EXPECT_THROW(engine.Install(std::make_unique<Probe<1>>(log)), DuplicateService);
        // The copy is built before Install can refuse it, so the list reads up 1, up 2, up 1, down
        // 1.
        EXPECT_EQ(engine.Get<Probe<1>>().log_.size(), 4u) << "the refused copy came and went";
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"down probe2", "down probe1"}));
}

}  // namespace
}  // namespace eng
