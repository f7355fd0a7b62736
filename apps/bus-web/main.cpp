// bus-web: the game in a phone's browser. The desktop game's renderer, UI, sound and input
// (SDL2's emscripten back-ends, WebGL2), driven by the page's animation frames instead of a
// blocking loop; fingers are pointers of their own, the phone's tilt steers, the page's
// visibility and focus are the app's lifecycle, and the data folder lives in IndexedDB.
// The page's URL may name ?geo=HOST for the region check and ?analytics=URL for the upload
// ("same-origin" for either stands for the page's own server), and ?autopilot=1 to have
// every level played by the engine's autopilot once it starts, as `bus-sim autoplay` does
// (a demonstration, and the browser tests' way to finish a level).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/autoplay/level_player.h"
#include "apps/bus-web/query.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/page_storage.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/screen.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/register_types.h"
#include "game/shell/game_app.h"
#include "keyboard/keyboard_controls.h"
#include "sdl_host/audio_out.h"
#include "sdl_host/display.h"
#include "sdl_host/input.h"
#include "sdl_host/play_loop.h"

namespace {

constexpr char kDataFolder[] = "/persist";

struct WebGame {
    host::Window window;
    gfx::FrameDrawer drawer;
    host::AudioOut audio;
    host::HostInput input;
    std::unique_ptr<game::GameApp> app;
    std::unique_ptr<host::PlayLoop> loop;
    web::PageView view;
    bool menuShown = false;
    std::string answer;
    bool autopilot = false;
    std::unique_ptr<autoplay::LevelPlayer> player;
    eng::Ref<game::GameManager> playing;  // the level the player above plays
};

WebGame* theGame = nullptr;

std::string PageSetting(const char* name) {
    char* text = reinterpret_cast<char*>(EM_ASM_INT(
        {
            var v = new URLSearchParams(location.search).get(UTF8ToString($0)) || String();
            if (v.startsWith('same-origin')) v = location.origin + v.slice(11);
            var size = lengthBytesUTF8(v) + 1;
            var out = _malloc(size);
            stringToUTF8(v, out, size);
            return out;
        },
        name));
    std::string value = text ? text : "";
    free(text);
    return value;
}

// Where the page shows the canvas, for the test hook's page coordinates.
void FitPage() {
    WebGame& g = *theGame;
    const auto& screen = g.app->GetEngine().Get<eng::Screen>();
    double cw = 0, ch = 0;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    g.view.cssWidth = static_cast<float>(cw);
    g.view.cssHeight = static_cast<float>(ch);
    g.view.screenWidth = static_cast<float>(screen.width);
    g.view.screenHeight = static_cast<float>(screen.height);
}

// Runs as SDL queues the event, so a hidden page pauses (and saves) before it stops
// getting frames.
int WatchLifecycle(void*, SDL_Event* ev) {
    if (!theGame || !theGame->loop || ev->type != SDL_WINDOWEVENT) return 0;
    if (ev->window.event == SDL_WINDOWEVENT_HIDDEN) {
        eng::Engine& engine = theGame->app->GetEngine();
        theGame->loop->GetLifecycle().Hidden(engine, true);
        if (auto* prefs = engine.Find<eng::Prefs>()) prefs->Flush();
        eng::page_storage::Save();
    }
    return 0;
}

// A level that starts gets a player of its own; it acts after every frame.
void Autopilot(WebGame& g) {
    game::GameManager* gm = game::GameManager::_Instance.Get();
    game::GP_Manager* gp = game::GP_Manager::_Instance.Get();
    if (!gm || !gp || g.app->GetEngine().ActiveSceneName() != "GamePlay") {
        g.player.reset();
        return;
    }
    if (!g.player || g.playing.Get() != gm) {
        g.playing = gm;
        g.player = std::make_unique<autoplay::LevelPlayer>(*gm, *gp, true, [](std::string_view t) {
            EM_ASM({ console.log('bus-web autopilot: ' + UTF8ToString($0)); },
                   std::string(t).c_str());
        });
    }
    g.player->Act();
}

void Frame(void*) {
    WebGame& g = *theGame;
    eng::Engine& engine = g.app->GetEngine();
    FitPage();
    if (!g.loop->Frame()) return;
    if (g.autopilot) Autopilot(g);
    g.window.Swap();
    ++g.view.frames;
    if (!g.menuShown && engine.ActiveSceneName() == "GameScene") {
        g.menuShown = true;
        EM_ASM({
            Module['busFirstMenuMs'] = performance.now();
            console.log('bus-web: first menu frame at ' + Math.round(performance.now()) + ' ms');
        });
    }
}

void Start(bool kept) {
    WebGame& g = *theGame;
    double cw = 0, ch = 0;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    if (!host::OpenDisplay(g.window, g.drawer, "Bus Game", static_cast<int>(cw),
                           static_cast<int>(ch), false)) {
        EM_ASM({ Module['busFailed'] = 'no WebGL2'; });
        return;
    }
    std::string error;
    if (!g.audio.Open(error))
        EM_ASM({ console.warn('bus-web: ' + UTF8ToString($0) + ' (playing silent)'); },
               error.c_str());

    game::GameOptions options;
    options.dataDir = kDataFolder;
    options.assetRoot = "/assets";
    options.geolocationHost = PageSetting("geo");
    options.analyticsEndpoint = PageSetting("analytics");
    g.autopilot = PageSetting("autopilot") == "1";
    g.app = std::make_unique<game::GameApp>(options);
    eng::Engine& engine = g.app->GetEngine();
    engine.Install<sim::KeyboardControls>();
    if (auto* prefs = engine.Find<eng::Prefs>()) {
        prefs->SetObserver([](const eng::Prefs::Change& c) {
            if (c.kind == eng::Prefs::Change::Kind::Flush) eng::page_storage::Save();
        });
    }
    g.input.SetAds(&g.drawer.Ads());
    g.view.ads = &g.drawer.Ads();
    g.drawer.Ads().earnRewards = true;  // a person watches: the countdown earns the reward
    g.loop = std::make_unique<host::PlayLoop>(engine, g.window, g.drawer, g.audio, g.input);
    g.loop->FitView();
    FitPage();
    SDL_AddEventWatch(WatchLifecycle, nullptr);
    emscripten_set_deviceorientation_callback(
        nullptr, false, [](int, const EmscriptenDeviceOrientationEvent* e, void*) -> EM_BOOL {
            if (!theGame || !theGame->app) return false;
            // Held in landscape, turning the phone like a wheel is its roll (beta), whose
            // sign follows which way round it is held.
            const int angle = EM_ASM_INT({ return (screen.orientation || {}).angle || 0; });
            const double roll = angle == 90 ? e->beta : angle == 270 ? -e->beta : e->gamma;
            theGame->app->GetEngine().Get<eng::Device>().tiltDegrees =
                static_cast<float>(std::clamp(roll, -90.0, 90.0));
            return false;
        });
    g.app->Boot();
    EM_ASM(
        {
            Module['busReady'] = true;
            console.log('bus-web: started, progress ' + ($0 ? 'kept' : 'in memory'));
        },
        kept);
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}

}  // namespace

extern "C" {

// The page's test hook (Module.busQuery); the text lives until the next question.
EMSCRIPTEN_KEEPALIVE const char* bus_query(const char* question) {
    if (!theGame || !theGame->app) return "error: not started";
    theGame->answer =
        web::Query(theGame->app->GetEngine(), theGame->view, question ? question : "");
    return theGame->answer.c_str();
}
}

int main() {
    eng::Registry::Global().Use(&game::RegisterGameTypes);
    // Each finger is a pointer of its own; no mouse is made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    theGame = new WebGame();
    eng::page_storage::Open(kDataFolder, Start);
    return 0;
}
