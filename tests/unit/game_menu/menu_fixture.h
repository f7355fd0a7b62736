#pragma once
// The menu scene as shipped (assets/scenes/GameScene.json) in a fresh engine with a scratch
// preference store and a pinned local date. Seed the store, then Load(); the first Step runs
// the menu's first frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_label.h"
#include "game/ads/ads_controller.h"
#include "game/menu/main_menu.h"
#include "game/menu/vehicle_property.h"
#include "game/rewards/daily_rewards.h"
#include "game/shell/custom_splish.h"
#include "platform/firebase/analytics.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game::test {

class MenuTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 60;

    void SetUp() override {
        // The menu scene and its templates as shipped; an empty gameplay scene to load into.
        const std::filesystem::path assets = std::filesystem::path(BUS_SOURCE_DIR) / "assets";
        std::filesystem::create_directories(dir / "assets" / "scenes");
        std::filesystem::create_directories(dir / "assets" / "templates");
        const auto overwrite = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(assets / "scenes" / "GameScene.json",
                                   dir / "assets" / "scenes" / "GameScene.json", overwrite);
        for (const auto& entry : std::filesystem::directory_iterator(assets / "templates")) {
            if (entry.path().filename().string().rfind("menu_", 0) == 0)
                std::filesystem::copy_file(entry.path(),
                                           dir / "assets" / "templates" / entry.path().filename(),
                                           overwrite);
        }
        std::ofstream(dir / "assets" / "scenes" / "GamePlay.json") << R"({"objects": []})";
        engine.SetAssetRoot(dir / "assets");
        engine.SetBuildList({"Splash", "GameScene", "GamePlay"});
        // A test that starts over (TearDown, SetUp) keeps its store.
        if (!engine.Find<eng::Prefs>()) engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        engine.Get<eng::Device>().SetLocalDate("2026-03-10");
    }

    // Loads the menu scene and runs its first frame.
    void Load() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine.LoadSceneNow("GameScene")) << engine.LastSceneError();
        menu = Main_Menu::instance.Get();
        ASSERT_NE(menu, nullptr);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    // The added half rounds to the nearest whole frame: 0.15 s gives 9 frames even if the product
    // comes out just under 9.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

    eng::Prefs& Prefs() { return eng::PrefsOf(engine); }
    // Reads the file rather than the live store, which tells a saved value from one that is only
    // set. A missing key and a value that is not an int both give nullopt.
    std::optional<int> Durable(const char* key) {
        auto v = eng::Prefs::ReadDurable(dir / "prefs.sqlite", key);
        if (!v || !std::holds_alternative<int>(*v)) return std::nullopt;
        return std::get<int>(*v);
    }

    // "Canvas/Main_Menu_Panel/Play" from the scene's roots.
    eng::SceneObject* Find(std::string_view path) {
        const auto slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        for (eng::SceneObject* r : engine.Roots()) {
            if (r->name != root) continue;
            if (slash == std::string_view::npos) return r;
            if (eng::SceneObject* o = r->Find(path.substr(slash + 1))) return o;
        }
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    bool On(std::string_view path) {
        eng::SceneObject* o = Find(path);
        return o && o->IsOn();
    }
    // A player's click: false when the button is inert.
    bool Press(std::string_view path) {
        eng::SceneObject* o = Find(path);
        auto* b = o ? o->Get<eng::Button>() : nullptr;
        EXPECT_NE(b, nullptr) << path << " has no button";
        return b && b->Click();
    }
    std::string Text(std::string_view path) {
        eng::SceneObject* o = Find(path);
        auto* l = o ? o->Get<eng::TextLabel>() : nullptr;
        return l ? l->text : "<no label>";
    }
    const std::vector<plat::AnalyticsEvent>& Events() {
        return engine.Get<plat::FirebaseAnalytics>().Events();
    }

    test_support::ScratchDir scratch{"menu"};  // outlives the engine and its store
    const std::filesystem::path& dir = scratch.Path();
    test_support::PhoneEngine engine;
    Main_Menu* menu = nullptr;
};

}  // namespace game::test
