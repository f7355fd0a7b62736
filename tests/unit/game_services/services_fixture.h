#pragma once
// A fresh engine with an empty scene, for the service components: objects made here belong
// to the scene "One" (a second scene "Two" stands for a later scene load).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"
#include "tests/support/types.h"

namespace game {

class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() : dir("services") {
        std::filesystem::create_directories(dir.Path() / "scenes");
        for (const char* name : {"One", "Two"})
            std::ofstream(dir.Path() / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": []})";
        engine.SetAssetRoot(dir.Path());
        engine.SetBuildList({"One", "Two"});
        EXPECT_TRUE(engine.LoadSceneNow("One"));
    }

    template <class T>
    T& Make(const char* name = "Service") {
        return engine.CreateObject(name).Add<T>();
    }
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(1.f / 60);
    }

    test_support::ScratchDir dir;
    test_support::PhoneEngine engine;
};

}  // namespace game
