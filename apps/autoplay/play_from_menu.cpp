/*
 * Walks through the menu by clicking its own buttons, then hands the loaded level to
 * LevelRun::Play. Each step clicks a button once it is clickable and waits for the next panel; a
 * step that does not come about ends the run with an error. The order is fixed: menu, garage,
 * mode, level, weather. Stepping a frame may remove the menu, so its reference is tested again
 * after the waits.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "apps/autoplay/autoplay.h"
#include "apps/autoplay/level_run.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "game/menu/main_menu.h"
#include "game/shell/game_app.h"

namespace autoplay {

namespace {

constexpr int kLevelsPerMode = 5;
// Splash, menu start-up, panel transitions. Real time: an ad countdown may hold game time.
constexpr double kMenuWaitSeconds = 60;

// Gives the menu steps their two moves, waiting and pressing. It holds no menu state, only the app
// to step and the run that takes the lines.
class MenuPlayer {
  public:
    MenuPlayer(game::GameApp& app, LevelRun& run) : app_(app), run_(run) {}

    // Steps frames until `ready` holds; false after `seconds`.
    bool WaitFor(const std::function<bool()>& ready, double seconds = kMenuWaitSeconds) {
        // The condition is tested before the clock, so one that already holds succeeds without
        // stepping a frame.
        const double until = app_.GetEngine().GetTime().realTime + seconds;
        while (!ready()) {
            if (app_.GetEngine().GetTime().realTime > until) return false;
            app_.Step();
        }
        return true;
    }
    // Waits until the button can be clicked, then clicks it.
    bool Press(eng::SceneObject* object, const std::string& what) {
        auto* button = object ? object->Get<eng::Button>() : nullptr;
        if (!button) return false;
        eng::Ref<eng::Button> ref(button);
        // A button that vanishes also ends the wait, which saves running out the full time; the
        // second test then turns that into a failure.
        if (!WaitFor([&] { return !ref || ref->CanClick(); }) || !ref) return false;
        run_.Line("menu: player presses " + what);
        return ref->Click();
    }

  private:
    game::GameApp& app_;
    LevelRun& run_;
};

bool On(const eng::Ref<eng::SceneObject>& o) {
    return o && o->IsOnInTree();
}

// Unlocks the chosen level and owns the chosen bus in the store, flushed, as a player's
// earlier sessions would have; the menu shows both from its next frame.
void GrantProgress(game::GameApp& app, const game::Main_Menu& menu, const AutoplayOptions& options,
                   bool mode2, int position, LevelRun& run) {
    // The caller has already checked options.bus against menu.Vehicles, which the indexing below
    // relies on.
    eng::Prefs& prefs = eng::PrefsOf(app.GetEngine());
    const char* count = mode2 ? "level2" : "level1";
    // Raises the count but never lowers it: position 2 needs 3, so a stored 1 becomes 3 while a
    // stored 5 stays 5.
    prefs.SetInt(count, std::max(prefs.GetInt(count, 1), position + 1));
    if (eng::SceneObject* bus = menu.Vehicles[static_cast<std::size_t>(options.bus)].Get())
        prefs.SetInt(bus->name + "IsUnlock", 1);
    prefs.Flush();
    run.Line(std::string("store: ") + count + " >= " + std::to_string(position + 1) + ", bus " +
             std::to_string(options.bus) + " owned (an earlier session's progress)");
}

}  // namespace

AutoplayResult PlayFromMenu(game::GameApp& app, const AutoplayOptions& options,
                            const LineSink& onLine) {
    AutoplayResult result;
    LevelRun run(app, onLine, result);
    MenuPlayer menu(app, run);
    // Writes the line into the shared result before returning a copy, so the copy's timeline ends
    // with the error.
    const auto fail = [&](const std::string& why) {
        result.outcome = "error: " + why;
        run.Line(result.outcome);
        return result;
    };
    // These checks need no scene, so they come before Boot; the bus has to wait until the menu's
    // own list can be read.
    if (options.level < 0 || options.level >= 2 * kLevelsPerMode)
        return fail("level " + std::to_string(options.level) + " is not 0-9");
    if (options.weather < 0 || options.weather > 5)
        return fail("weather " + std::to_string(options.weather) + " is not 0-5");

    app.Boot();
    game::Main_Menu* m = nullptr;
    // Looked up again on every pass, because the menu component does not exist until its scene is
    // up.
    if (!menu.WaitFor([&] {
            m = app.GetEngine().FindComponent<game::Main_Menu>();
            return m && On(m->Main_Menu_Panel);
        }))
        return fail("the menu did not come up");
    eng::Ref<game::Main_Menu> mm(m);
    run.Line("menu is up");
    if (options.bus < 0 || options.bus >= static_cast<int>(mm->Vehicles.size()))
        return fail("bus " + std::to_string(options.bus) + " is not in the garage");
    // Level 7 is mode 2 at position 2, the third button of its grid; level 4 is mode 1 at position
    // 4.
    const bool mode2 = options.level >= kLevelsPerMode;
    const int position = options.level % kLevelsPerMode;
    // Has to happen before the first press, since the locks met on the way depend on it.
    if (options.earlierProgress) GrantProgress(app, *mm, options, mode2, position, run);

    if (!menu.Press(mm->Main_Menu_Panel->FindChild("Play"), "Play") ||
        !menu.WaitFor([&] { return !mm || On(mm->Vehicle_Selection_Panel); }) || !mm)
        return fail("the garage did not open");
    // Bus 0 needs no press and bus 2 needs two. Each Press waits until Next can be clicked again.
    for (int i = 0; i < options.bus; ++i) {
        if (!menu.Press(mm->NextButton.Get(), "Next (garage)"))
            return fail("the garage's Next button does not answer");
    }
    // Select is shown only for an owned bus; give the garage its time to show the bus.
    menu.WaitFor([&] { return !mm || (mm->select_btn && mm->select_btn->CanClick()); }, 3);
    // The wait's result is not used: it also ends when the menu goes away or the three seconds
    // pass, so the state itself is tested here.
    if (!mm || !mm->select_btn || !mm->select_btn->CanClick())
        return fail("bus " + std::to_string(options.bus) + " is not owned");
    if (!menu.Press(&mm->select_btn->GetObject(), "Select") ||
        !menu.WaitFor([&] { return !mm || On(mm->Mode_Selection_Panel); }) || !mm)
        return fail("the mode selection did not open");

    // A reference into the menu object, so the wait below tests mm before it looks at the grid.
    const auto& grid = mode2 ? mm->M2_Levels_Panel : mm->M1_Levels_Panel;
    if (!menu.Press(mm->Mode_Selection_Panel->FindChild(mode2 ? "M2" : "M1"),
                    mode2 ? "M2" : "M1") ||
        !menu.WaitFor([&] { return !mm || On(grid); }) || !mm)
        return fail(std::string("mode ") + (mode2 ? "2" : "1") + " is locked");

    const auto& buttons = mode2 ? mm->levelbuttons1 : mm->levelbuttons;
    const auto slot = static_cast<std::size_t>(position);
    eng::Button* level = slot < buttons.size() ? buttons[slot].Get() : nullptr;
    // The grid shows its locks from the menu's next frame.
    eng::Ref<eng::Button> levelRef(level);
    menu.WaitFor([&] { return !levelRef || levelRef->CanClick(); }, 1);
    // The raw pointer is used only after levelRef confirms that the button still exists.
    if (!level || !levelRef || !level->CanClick())
        return fail("level " + std::to_string(options.level) + " is locked");
    if (!menu.Press(&level->GetObject(), level->GetObject().name) ||
        !menu.WaitFor([&] { return !mm || On(mm->Weather_Selection_Panel); }) || !mm)
        return fail("the weather selection did not open");

    const auto w = static_cast<std::size_t>(options.weather);
    // The index is checked first, and the short-circuit keeps a bad one from being used. PlayGame
    // is pressed only after the weather button has answered.
    if (w >= mm->WeatherButtons.size() ||
        !menu.Press(mm->WeatherButtons[w].Get(), mm->WeatherButtons[w]->name) ||
        !menu.Press(mm->Weather_Selection_Panel->FindChild("PlayGame"), "PlayGame"))
        return fail("the weather panel does not answer");

    // The scene may still be loading at this point; Play steps frames until its managers appear.
    run.Play(options);
    return result;
}

}  // namespace autoplay
