/*
 * Finds the first free numbered name, renames the main file to it, then renames the side files
 * that exist to match.
 */
#include "engine/prefs/move_aside.h"

#include <array>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kSideFiles = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 1000;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// symlink_status makes a dangling link count as taken. Side names are checked too, because a POSIX
// rename silently replaces an existing target.
bool Taken(const fs::path& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) return true;
    for (const char* side : kSideFiles) {
        if (fs::exists(fs::symlink_status(WithSuffix(target, side), ec))) return true;
    }
    return false;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const fs::path target = WithSuffix(file, ".bad-" + std::to_string(n));
        if (Taken(target)) continue;
        std::error_code ec;
        // The main file goes first, so a failure here leaves everything in place. If a side file
        // fails later, the main file stays moved and the error says so.
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        for (const char* side : kSideFiles) {
            const fs::path from = WithSuffix(file, side);
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            fs::rename(from, WithSuffix(target, side), ec);
            if (ec) {
                error = "moved the file but not " + from.string() + ": " + ec.message();
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name of the form " + file.string() + ".bad-<n>";
    return std::nullopt;
}

}  // namespace eng
