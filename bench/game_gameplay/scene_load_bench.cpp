// Loading "GamePlay" against parsing its files: BM_ParseGamePlayFiles reads and parses the
// scene file and each template file it uses, once each, which is the least a load must do;
// BM_LoadGamePlayScene reads, checks and builds the scene and switches its objects on (the
// game's creation hooks included). Compare the two in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/prefs/prefs_service.h"
#include "game/shell/game_app.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path AssetDir() {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) return env;
    return fs::path(BUS_SOURCE_DIR) / "assets";
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CollectTemplates(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("template"); it != j.end() && it->is_string()) {
            const std::string name = it->get<std::string>();
            if (out.insert(name).second)
                CollectTemplates(Json::parse(Slurp(AssetDir() / "templates" / (name + ".json"))),
                                 out);
        }
        for (const auto& [key, value] : j.items()) CollectTemplates(value, out);
    } else if (j.is_array()) {
        for (const Json& e : j) CollectTemplates(e, out);
    }
}

// The scene file and every template file it uses, each once.
std::vector<fs::path> GamePlayFiles() {
    const fs::path scene = AssetDir() / "scenes" / "GamePlay.json";
    std::set<std::string> templates;
    CollectTemplates(Json::parse(Slurp(scene)), templates);
    std::vector<fs::path> files{scene};
    for (const std::string& p : templates)
        files.push_back(AssetDir() / "templates" / (p + ".json"));
    return files;
}

void BM_ParseGamePlayFiles(benchmark::State& state) {
    const std::vector<fs::path> files = GamePlayFiles();
    for (auto _ : state) {
        for (const fs::path& f : files) {
            Json doc = Json::parse(Slurp(f));
            benchmark::DoNotOptimize(doc);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ParseGamePlayFiles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadGamePlayScene(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("bench-scene-load-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        game::GameOptions options;
        options.assetRoot = AssetDir();
        options.dataDir = dir;
        game::GameApp app(options);
        eng::Engine& e = app.GetEngine();
        eng::PrefsOf(e).SetInt("level", 5);
        for (auto _ : state) {
            state.PauseTiming();
            e.LoadSceneNow("Gate");  // the unload of the last instance is not timed
            state.ResumeTiming();
            if (!e.LoadSceneNow("GamePlay")) {
                state.SkipWithError("GamePlay does not load");
                break;
            }
        }
        state.counters["components"] = static_cast<double>(e.AllComponents().size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadGamePlayScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
