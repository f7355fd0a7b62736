#pragma once
// Where the runner finds the game's assets: $BUS_ASSETS when set (and then only there),
// else ./assets, else an `assets` folder beside the executable or above it (a build tree
// inside the repository), else the installed share/bus-sim/assets.
#include <filesystem>
#include <string>

namespace sim {

struct AssetRoot {
    std::filesystem::path path;  // empty when none was found
    std::string error;           // why, naming every place looked at
};

AssetRoot FindAssetRoot(const char* argv0);

}  // namespace sim
