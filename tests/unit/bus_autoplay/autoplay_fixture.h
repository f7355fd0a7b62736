#pragma once
// A fresh game with its own store in a scratch directory, for driving levels end to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "apps/autoplay/autoplay.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_service.h"
#include "game/gameplay/game_manager.h"
#include "game/shell/game_app.h"
#include "tests/support/scratch_dir.h"

namespace autoplay::test {

inline std::filesystem::path Assets() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

class AutoplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::GameOptions options;
        options.assetRoot = Assets();
        options.dataDir = dir;
        app = std::make_unique<game::GameApp>(options);
    }
    void TearDown() override { app.reset(); }
    eng::Prefs& Prefs() { return eng::PrefsOf(app->GetEngine()); }
    // Coins the passengers of a level pay at the bus door: once on the way in and once on
    // the way out. Read from the loaded gameplay scene.
    int FaresOf(int level) {
        auto* gm = app->GetEngine().FindComponent<game::GameManager>(true);
        eng::SceneObject* group =
            gm ? gm->Levels.at(static_cast<std::size_t>(level))->Child(5) : nullptr;
        return group ? 2 * 10 * static_cast<int>(group->ChildCount()) : 0;
    }
    // The timeline index of the first line containing `text`, or -1.
    static int Find(const AutoplayResult& r, std::string_view text, int from = 0) {
        for (int i = from; i < static_cast<int>(r.timeline.size()); ++i) {
            if (r.timeline[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
        }
        return -1;
    }
    static std::string Dump(const AutoplayResult& r) {
        std::string out;
        for (const auto& line : r.timeline) out += line + "\n";
        return out;
    }

    test_support::ScratchDir scratch{"autoplay"};
    const std::filesystem::path& dir = scratch.Path();
    std::unique_ptr<game::GameApp> app;
};

}  // namespace autoplay::test
