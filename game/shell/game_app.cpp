/*
 * Assembles one engine from the options, then boots and quits it. The constructor settles the
 * asset folder, seed and build list before it installs the services, the preference store and the
 * phone. PrefsFile() anchors the data: the notification and analytics files are placed in its
 * folder.
 */
#include "game/shell/game_app.h"

#include <cstdlib>

#include "engine/prefs/prefs.h"
#include "engine/services.h"
#include "phone/phone.h"

namespace game {

namespace {
std::filesystem::path ResolveAssets(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    // A variable that is set but empty counts as unset, so the relative folder is used.
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return "assets";
}
}  // namespace

std::vector<std::string> GameApp::BuildList(bool trackingGate) {
    // The menu must stand at position 1 on both platforms.
    if (trackingGate) return {"Gate", "GameScene", "Splash", "GamePlay"};
    return {"Splash", "GameScene", "GamePlay"};
}

// The composition root: every service of the engine and every stand-in of the phone, in
// one fixed order; the engine tears them down in reverse.
GameApp::GameApp(GameOptions options)
    : options_(std::move(options)), engine_(std::make_unique<eng::Engine>()) {
    // Written back into options_, so Options() reports the folder really in use.
    options_.assetRoot = ResolveAssets(options_.assetRoot);
    engine_->SetSeed(options_.seed);
    engine_->SetAssetRoot(options_.assetRoot);
    engine_->SetBuildList(BuildList(options_.trackingGate));
    eng::InstallEngineServices(*engine_);
    engine_->Install(eng::Prefs::Open(PrefsFile(), Durability()));
    phone::PhoneOptions phone;
    phone.notificationsFile = PrefsFile().parent_path() / "notifications.json";
    phone.analyticsFile = AnalyticsFile();
    phone.analyticsEndpoint = options_.analyticsEndpoint;
    phone.durability = Durability();
    phone.geolocationHost = options_.geolocationHost;
    phone.localRegionService = options_.localRegionService;
    phone::InstallPhone(*engine_, phone);
}

GameApp::~GameApp() = default;

std::filesystem::path GameApp::AnalyticsFile() const {
    return PrefsFile().parent_path() / "analytics.sqlite";
}

eng::Durability GameApp::Durability() const {
    return options_.scratchData ? eng::Durability::Scratch : eng::Durability::PowerSafe;
}

std::filesystem::path GameApp::PrefsFile() const {
    // The default is the path of a file, not a folder, so callers can take parent_path() in either
    // case.
    if (options_.dataDir.empty()) return eng::Prefs::DefaultLocation();
    return options_.dataDir / "prefs.sqlite";
}

void GameApp::Boot() {
    engine_->LoadScene(0);
}

void GameApp::Quit() {
    // Quit notifications go out first, so preferences written by their handlers are included in
    // the flush.
    engine_->SendAppQuit();
    if (auto* prefs = engine_->Find<eng::Prefs>()) prefs->Flush();
}

}  // namespace game
