#pragma once
// Writes the current framebuffer (width × height) as a PNG; false with a message on failure.
#include <filesystem>
#include <string>

namespace gfx {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace gfx
