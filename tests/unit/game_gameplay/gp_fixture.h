#pragma once
// A bare gameplay scene for the managers' tests: a build list of empty scenes with
// "GamePlay" loaded, a scratch preference store, and the scene statics reset between tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/audio_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/sound.h"
#include "game/gameplay/timer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game::test {

class GameplayTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 60;

    void SetUp() override {
        std::filesystem::create_directories(dir / "scenes");
        for (const char* scene : {"Splash", "GameScene", "GamePlay"})
            std::ofstream(dir / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
        engine.SetAssetRoot(dir);
        engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
        engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    }

    eng::Prefs& Prefs() { return eng::PrefsOf(engine); }
    // What a new process would read from disk now.
    std::optional<int> Durable(const char* key) {
        auto v = eng::Prefs::ReadDurable(dir / "prefs.sqlite", key);
        if (!v || !std::holds_alternative<int>(*v)) return std::nullopt;
        return std::get<int>(*v);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Whole frames covering `s` seconds of game time at time scale 1.
    void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }

    // One entry of a sound table: a child of the table's object with its clip.
    Sound& AddSound(AudioManager& table, const char* name, float length) {
        eng::SceneObject& e = Obj(name, &table.GetObject());
        auto& clip = e.Add<eng::SoundClip>();
        clip.clipName = name;
        clip.length = length;
        auto& s = e.Add<Sound>();
        s.name = name;
        s.clip = &clip;
        table.sounds.emplace_back(&s);
        return s;
    }

    eng::SceneObject& Obj(std::string name, eng::SceneObject* parent = nullptr, bool on = true) {
        eng::SceneObject& o = engine.CreateObject(std::move(name), parent);
        o.SwitchOn(on);
        return o;
    }

    test_support::ScratchDir scratch{"gp"};  // outlives the engine and its store
    const std::filesystem::path& dir = scratch.Path();
    test_support::PhoneEngine engine;
};

}  // namespace game::test
