#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/prefs/prefs.h"

namespace eng {
namespace {

constexpr char kFileName[] = "prefs.sqlite";
constexpr char kGameFolder[] = "bus-game";

// Unset and empty mean the same, as the XDG convention has it.
std::optional<std::filesystem::path> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = Env("HOME")) return *home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path Prefs::DefaultLocation() {
    if (auto dir = Env("BUS_DATA_DIR")) return *dir / kFileName;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / kGameFolder / kFileName;
    }
    return HomeFolder() / ".local" / "share" / kGameFolder / kFileName;
}

}  // namespace eng
