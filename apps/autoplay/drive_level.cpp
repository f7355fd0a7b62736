/*
 * Plays a gameplay level frame by frame until a panel, the wreck screen or a time limit decides
 * it. DriveLevel checks the options against the loaded scene, writes the choice to the store and
 * hands over to LevelRun::Play. Play waits for the managers, then repeats one cycle: the
 * LevelPlayer acts, the app steps, the LevelWatch reports, the outcome is tested. The caller's
 * AutoplayResult is filled in by reference along the way.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "apps/autoplay/autoplay.h"
#include "apps/autoplay/level_player.h"
#include "apps/autoplay/level_run.h"
#include "apps/autoplay/level_watch.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_service.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/health_controler.h"
#include "game/shell/game_app.h"
#include "game/shell/player_pref.h"

namespace autoplay {

namespace {

constexpr int kWeatherCount = 6;
// Frames the managers get to appear once the scene is asked for (a menu load is deferred).
constexpr int kSceneWaitFrames = 600;

// Ends a run that has not begun. The text goes to the sink and the timeline without the game-time
// stamp that LevelRun::Line adds.
AutoplayResult Refuse(AutoplayResult r, std::string why, const LineSink& onLine) {
    r.outcome = "error: " + why;
    if (onLine) onLine(r.outcome);
    r.timeline.push_back(r.outcome);
    return r;
}

}  // namespace

// The sink and the result are held by reference, so both must outlive the run.
LevelRun::LevelRun(game::GameApp& app, const LineSink& onLine, AutoplayResult& result)
    : app_(app), onLine_(onLine), result_(result) {}

// The stamp is right-aligned so that the texts line up: 12.5 s gives three spaces, "12.500" and
// two more spaces. The sink hears the line first, because it is then moved into the timeline.
void LevelRun::Line(std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%9.3f  ", app_.GetEngine().GetTime().gameTime);
    std::string line = stamp + std::string(text);
    if (onLine_) onLine_(line);
    result_.timeline.push_back(std::move(line));
}

// Tests before stepping, so a scene that is already up costs no frame. Both managers and the scene
// name must hold in the same pass; the pointers are meant for use only after a true result.
bool LevelRun::WaitForManagers(game::GameManager*& gm, game::GP_Manager*& gp) {
    for (int i = 0; i < kSceneWaitFrames; ++i) {
        gm = game::GameManager::_Instance.Get();
        gp = game::GP_Manager::_Instance.Get();
        if (gm && gp && app_.GetEngine().ActiveSceneName() == "GamePlay") return true;
        app_.Step();
    }
    return false;
}

void LevelRun::Play(const AutoplayOptions& options) {
    eng::Engine& engine = app_.GetEngine();
    game::GameManager* gm = nullptr;
    game::GP_Manager* gp = nullptr;
    if (!WaitForManagers(gm, gp)) {
        result_.outcome = "error: the GamePlay scene did not start";
        Line(result_.outcome);
        return;
    }
    Line("level " + std::to_string(gm->Level_Number) + " (shown as " +
         std::to_string(gm->Level_Number + 1) + ") with bus " + std::to_string(gm->Bus_Number) +
         (gm->Vehicle_Selected ? " " + gm->Vehicle_Selected->name : std::string()) + ", weather " +
         std::to_string(game::PlayerPref::Get_weather_sysetm(eng::PrefsOf(engine))));

    // The watch takes its starting state here, before the first Act, so that everything the player
    // causes shows up as a change.
    LevelWatch watch(engine, [this](std::string_view t) { Line(t); });
    watch.Attach(*gm, *gp);
    LevelPlayer player(*gm, *gp, options.skipIntro, [this](std::string_view t) { Line(t); });
    if (!player.Ready()) {
        result_.outcome = "error: level " + std::to_string(gm->Level_Number) + " has no route";
        return;
    }
    result_.coinsBefore = watch.Points();
    eng::Ref<game::GP_Manager> gpRef(gp);
    eng::Ref<game::HealthControler> health =
        gm->Vehicle_Selected ? gm->Vehicle_Selected->Get<game::HealthControler>() : nullptr;
    eng::Ref<eng::SceneObject> wreck = health ? health->Canvas : nullptr;

    const double start = engine.GetTime().gameTime;
    // With the default 900 s of game time, the real-time bound below comes to 3660 s.
    const double startReal = engine.GetTime().realTime;
    // Game time may stand still behind an ad countdown; real time bounds the run as well.
    const double realLimit = options.timeoutSeconds * 4 + 60;
    while (true) {
        player.Act();
        // Read after Act and just before Step, so levelReward covers this one frame: 500 before
        // and 700 after gives 200. Coins paid earlier in the level show only in coinsAfter.
        const int pointsBefore = watch.Points();
        app_.Step();
        // Polled before the outcome tests, so the deciding panel and its coins are in the timeline
        // ahead of the outcome line.
        watch.Poll();
        if (options.onFrame) options.onFrame();
        const double now = engine.GetTime().gameTime;
        result_.gameSeconds = now - start;
        // This must come first, since the panel tests below go through gpRef.
        if (!gpRef) {
            result_.outcome = "error: the GamePlay scene went away";
            Line(result_.outcome);
            break;
        }
        // The order settles a tie within one frame: complete wins over failed, failed over
        // wrecked, and the time-out comes last.
        if (gpRef->Complete_Panel && gpRef->Complete_Panel->IsOnInTree()) {
            result_.completed = true;
            result_.outcome = "complete";
            result_.levelReward = watch.Points() - pointsBefore;
            break;
        }
        if (gpRef->Failed_Panel && gpRef->Failed_Panel->IsOnInTree()) {
            result_.outcome = "failed";
            break;
        }
        if (wreck && wreck->IsOnInTree()) {
            result_.outcome = "wrecked";
            break;
        }
        if (now - start > options.timeoutSeconds ||
            engine.GetTime().realTime - startReal > realLimit) {
            result_.outcome = "timeout";
            break;
        }
    }
    result_.coinsAfter = watch.Points();
    char text[160];
    std::snprintf(text, sizeof text, "outcome %s after %.1f s of play, coins %d -> %d",
                  result_.outcome.c_str(), result_.gameSeconds, result_.coinsBefore,
                  result_.coinsAfter);
    Line(text);
}

AutoplayResult DriveLevel(game::GameApp& app, const AutoplayOptions& options,
                          const LineSink& onLine) {
    AutoplayResult result;
    eng::Engine& engine = app.GetEngine();
    if (options.weather < 0 || options.weather >= kWeatherCount)
        return Refuse(std::move(result),
                      "weather " + std::to_string(options.weather) + " is not 0-5", onLine);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(options.timeoutSeconds > 0))
        return Refuse(std::move(result), "the time-out must be positive", onLine);
    // The scene's own lists say which levels and buses exist. Its managers read the store
    // on their first frame, so the choice is stored after loading and before stepping.
    if (!engine.LoadSceneNow("GamePlay"))
        return Refuse(std::move(result), "GamePlay does not load: " + engine.LastSceneError(),
                      onLine);
    auto* gm = engine.FindComponent<game::GameManager>(true);
    if (!gm || !engine.FindComponent<game::GP_Manager>(true))
        return Refuse(std::move(result), "GamePlay has no GameManager or GP_Manager", onLine);
    const int levels = static_cast<int>(gm->Levels.size());
    const int buses = static_cast<int>(gm->Buses.size());
    // The bounds come from the scene: ten levels would accept 0 to 9, and an empty list refuses
    // every number.
    if (options.level < 0 || options.level >= levels)
        return Refuse(
            std::move(result),
            "level " + std::to_string(options.level) + " is not 0-" + std::to_string(levels - 1),
            onLine);
    if (options.bus < 0 || options.bus >= buses)
        return Refuse(
            std::move(result),
            "bus " + std::to_string(options.bus) + " is not 0-" + std::to_string(buses - 1),
            onLine);

    eng::Prefs& prefs = eng::PrefsOf(engine);
    // Reached only after every check has passed, so a refused run leaves the stored choice as it
    // was.
    prefs.SetInt("level", options.level);
    prefs.SetInt("Vehicle_no", options.bus);
    game::PlayerPref::Set_weather_sysetm(prefs, options.weather);
    prefs.Flush();

    LevelRun run(app, onLine, result);
    run.Play(options);
    return result;
}

}  // namespace autoplay
