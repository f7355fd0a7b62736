#include "game/shell/game_app.h"

#include <cstdlib>

#include "engine/prefs/prefs.h"
#include "platform/consent/geolocation.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "platform/notifications/local_notifications.h"
#include "platform/tracking/tracking.h"

namespace game {

namespace {
std::filesystem::path ResolveAssets(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return "assets";
}
}  // namespace

std::vector<std::string> GameApp::BuildList(bool trackingGate) {
    // The menu must stand at position 1 on both platforms.
    if (trackingGate) return {"Gate", "GameScene", "Splash", "GamePlay"};
    return {"Splash", "GameScene", "GamePlay"};
}

GameApp::GameApp(GameOptions options)
    : options_(std::move(options)), engine_(std::make_unique<eng::Engine>()) {
    options_.assetRoot = ResolveAssets(options_.assetRoot);
    engine_->SetSeed(options_.seed);
    engine_->SetAssetRoot(options_.assetRoot);
    engine_->SetBuildList(BuildList(options_.trackingGate));
    engine_->Install(eng::Prefs::Open(PrefsFile(), Durability()));
    engine_->Get<plat::TrackingAuthorization>();
    // The device keeps scheduled notifications across runs, beside the preference store.
    engine_->Get<plat::LocalNotifications>().Open(PrefsFile().parent_path() / "notifications.json");
    OpenAnalyticsQueue();
    if (!options_.geolocationHost.empty())
        engine_->Get<plat::consent::Geolocation>().Override(options_.geolocationHost);
}

GameApp::~GameApp() = default;

std::filesystem::path GameApp::AnalyticsFile() const {
    return PrefsFile().parent_path() / "analytics.sqlite";
}

void GameApp::OpenAnalyticsQueue() {
    plat::UploadOptions upload;
    upload.endpoint = options_.analyticsEndpoint;
    upload.durability = Durability();
    if (upload.endpoint.empty()) {
        if (const char* env = std::getenv("BUS_ANALYTICS_ENDPOINT")) upload.endpoint = env;
    }
    std::string error;
    if (auto queue = plat::AnalyticsQueue::Open(AnalyticsFile(), std::move(upload), error))
        engine_->Get<plat::FirebaseAnalytics>().AttachQueue(std::move(queue));
}

eng::Durability GameApp::Durability() const {
    return options_.scratchData ? eng::Durability::Scratch : eng::Durability::PowerSafe;
}

std::filesystem::path GameApp::PrefsFile() const {
    if (options_.dataDir.empty()) return eng::Prefs::DefaultLocation();
    return options_.dataDir / "prefs.sqlite";
}

void GameApp::Boot() {
    engine_->LoadScene(0);
}

void GameApp::Quit() {
    engine_->SendAppQuit();
    if (auto* prefs = engine_->Find<eng::Prefs>()) prefs->Flush();
}

}  // namespace game
