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
#include "game/shell/game_app.h"

namespace autoplay::test {

inline std::filesystem::path Assets() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return std::filesystem::path(BUS_SOURCE_DIR) / "assets";
}

class AutoplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir = std::filesystem::temp_directory_path() /
              ("autoplay-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game::GameOptions options;
        options.assetRoot = Assets();
        options.dataDir = dir;
        app = std::make_unique<game::GameApp>(options);
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    eng::Prefs& Prefs() { return eng::PrefsOf(app->GetEngine()); }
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

    std::filesystem::path dir;
    std::unique_ptr<game::GameApp> app;
};

}  // namespace autoplay::test
