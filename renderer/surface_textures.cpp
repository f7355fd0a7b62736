/*
 * Generates greyscale detail layers on the CPU and uploads them as one repeating texture array.
 * Hash gives a repeatable value per lattice point, Noise blends four of them smoothly, and Fractal
 * sums four octaves of Noise. BuildSurfaceTexels shapes these into a pattern per layer and needs
 * no GL; UploadSurfaceTextures does, and its caller owns the returned texture. Layer order is
 * shared with the mesh fragment shader, which picks layers by number.
 */
#include "renderer/surface_textures.h"

#include "renderer/gl.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Works in unsigned arithmetic, where overflow wraps by definition and negative inputs convert
// predictably. The low 16 bits over 65535 give a value from 0 to 1, both ends included.
float Hash(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int salt) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, so the period is added and the
        // remainder taken again: with period 8, -1 becomes 7.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, salt);
    };
    // Smoothstep weights have zero slope at the cell edges, which hides the lattice.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float Fractal(float u, float v, int salt) {
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o) {
        // Periods are 8, 16, 32 and 64 cells. Each is a whole number across u from 0 to 1, so
        // every octave tiles at the texture's edge.
        const int period = 8 << o;
        sum += amp * Noise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                           salt + o);
        amp *= 0.5f;
    }
    // The amplitudes add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by it brings the
    // range back to 0 to 1.
    return sum / 0.9375f;
}

}  // namespace

std::vector<std::uint8_t> BuildSurfaceTexels() {
    constexpr int n = kSurfaceSize;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(n * n * kSurfaceLayers));
    for (int layer = 0; layer < kSurfaceLayers; ++layer) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
                float t = 0.5f;
                switch (layer) {
                    case 0:  // asphalt: fine grain and a few light chips
                        t = 0.35f + 0.4f * Fractal(u, v, 11) + (Hash(x, y, 3) > 0.97f ? 0.3f : 0.f);
                        break;
                    case 1:  // grass: blotches and blades
                        // Dividing y by 3 gives three texels in a column the same value, which
                        // draws short upright strokes.
                        t = 0.25f + 0.5f * Fractal(u, v, 21) + 0.25f * Hash(x, y / 3, 5);
                        break;
                    case 2: {  // brick: courses of 8 bricks a row, dark mortar
                        const float rows = 16, cols = 8;
                        const float fy = v * rows, row = std::floor(fy);
                        // Odd rows shift by half a brick, giving a running bond.
                        const float fx = u * cols + (static_cast<int>(row) % 2 ? 0.5f : 0.f);
                        // A brick is 16 by 8 texels here, so both limits come to a joint one texel
                        // wide.
                        const bool mortar = fy - row < 0.12f || fx - std::floor(fx) < 0.06f;
                        const float shade =
                            Hash(static_cast<int>(std::floor(fx)) % 8, static_cast<int>(row), 7);
                        t = mortar ? 0.15f : 0.5f + 0.3f * shade + 0.2f * Fractal(u, v, 31);
                        break;
                    }
                    default: {  // paving: square slabs with joints
                        const float fx = u * 4 - std::floor(u * 4), fy = v * 4 - std::floor(v * 4);
                        const bool joint = fx < 0.04f || fy < 0.04f;
                        t = joint ? 0.2f : 0.55f + 0.3f * Fractal(u, v, 41);
                        break;
                    }
                }
                out[static_cast<std::size_t>((layer * n + y) * n + x)] =
                    static_cast<std::uint8_t>(std::clamp(t, 0.f, 1.f) * 255.f);
            }
        }
    }
    return out;
}

unsigned UploadSurfaceTextures() {
    const std::vector<std::uint8_t> texels = BuildSurfaceTexels();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, kSurfaceSize, kSurfaceSize, kSurfaceLayers, 0,
                 GL_RED, GL_UNSIGNED_BYTE, texels.data());
    // The minifying filter below reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shader samples with world coordinates, which run far beyond 0 to 1.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return tex;
}

}  // namespace gfx
