/*
 * Searches an ordered list of folders for one that contains scenes/ and returns the first match,
 * or an error listing the places tried. A non-empty BUS_ASSETS settles the matter alone, so a
 * wrong value is reported and no other folder is tried.
 */
#include "apps/bus-sim/asset_root.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace sim {

namespace fs = std::filesystem;

namespace {

// A folder holds the assets when it has the scenes the build list names.
bool HoldsAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

// The /proc link names the running binary however it was started; argv0 is used when the link
// cannot be read. On failure the path is empty, and the upward walk in Candidates then adds
// nothing.
fs::path Executable(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) self = fs::absolute(argv0, ec);
    return ec ? fs::path() : self;
}

std::vector<fs::path> Candidates(const char* argv0) {
    std::vector<fs::path> places{fs::current_path() / "assets"};
    const fs::path exe = Executable(argv0);
    // From build/apps/bus-sim/bus-sim up to the repository, or from PREFIX/bin/bus-sim to
    // PREFIX/share/bus-sim/assets.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        places.push_back(dir / "assets");
        places.push_back(dir / "share" / "bus-sim" / "assets");
        // The root is its own parent, so the walk would never end without this.
        if (dir == dir.root_path()) break;
    }
#ifdef BUS_INSTALL_ASSETS
    places.emplace_back(BUS_INSTALL_ASSETS);
#endif
    return places;
}

}  // namespace

AssetRoot FindAssetRoot(const char* argv0) {
    if (const char* env = std::getenv("BUS_ASSETS"); env && *env) {
        if (HoldsAssets(env)) return {env, {}};
        return {{},
                "BUS_ASSETS=" + std::string(env) + " is not an assets folder (it has no scenes/)"};
    }
    std::string looked;
    for (const fs::path& place : Candidates(argv0)) {
        if (HoldsAssets(place)) return {place.lexically_normal(), {}};
        looked += "\n  " + place.lexically_normal().string();
    }
    return {{}, "no assets found (set BUS_ASSETS to the assets folder); looked in:" + looked};
}

}  // namespace sim
