#pragma once
// The scene's generated surface textures: one 2D texture array of tiling greyscale detail
// (0 asphalt, 1 grass, 2 brick, 3 paving), made in code from seeded noise, with mipmaps.
#include <cstdint>
#include <vector>

namespace gfx {

inline constexpr int kSurfaceSize = 128;
inline constexpr int kSurfaceLayers = 4;

// The texels of every layer, layer after layer, one byte each (kSurfaceSize² per layer).
std::vector<std::uint8_t> BuildSurfaceTexels();

// Uploads them as a mipmapped texture array; returns the GL name.
unsigned UploadSurfaceTextures();

}  // namespace gfx
