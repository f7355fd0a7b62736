#pragma once
// MoveAside: renames a store file the game cannot use to "<file>.bad-<n>" (the first n not
// taken) so a fresh store can take its place while the old one stays for inspection.
// Its SQLite side files follow it, so a stale log is never replayed into the new store.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The new name, or empty with `error` set when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace eng
