#pragma once
// GameApp: one running game, and its composition root — a fresh engine with the engine's
// services, the preference store and the simulated phone (phone/) installed in a fixed
// order, and the build list. The apps and the tests make one, Boot() it and Step()
// it; nothing in it is global, so several can be made one after another in one process.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/durability.h"

namespace game {

struct GameOptions {
    std::filesystem::path assetRoot;  // empty: $BUS_ASSETS, else ./assets
    std::filesystem::path dataDir;    // empty: the user's data directory
    std::uint64_t seed = 1;
    // A platform with tracking authorization starts at the gate scene.
    bool trackingGate = false;
    float step = 1.f / 60.f;
    // Where the analytics queue uploads to; empty: $BUS_ANALYTICS_ENDPOINT, else nowhere
    // (events are kept locally).
    std::string analyticsEndpoint;
    // The data directory is thrown away when the run ends (the headless runner's temporary
    // one): the stores skip the disk syncs that only a power cut needs.
    bool scratchData = false;
    // Where the region check asks for the country; empty: $BUS_GEOLOCATION_HOST, else the
    // scene's host.
    std::string geolocationHost;
    // With no host named: a local stand-in that fails every lookup (phone::PhoneOptions).
    bool localRegionService = false;
};

class GameApp {
  public:
    explicit GameApp(GameOptions options = {});
    ~GameApp();

    eng::Engine& GetEngine() { return *engine_; }
    const GameOptions& Options() const { return options_; }
    std::filesystem::path PrefsFile() const;
    std::filesystem::path AnalyticsFile() const;

    // Starts the game from build position 0, as a device starts it (the scene comes up at
    // the end of the first frame).
    void Boot();
    void Step() { engine_->Step(options_.step); }
    void Quit();  // a normal quit: quit notifications, then the store is flushed

    // The build lists of the two platforms.
    static std::vector<std::string> BuildList(bool trackingGate);

  private:
    eng::Durability Durability() const;

    GameOptions options_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace game
