#pragma once
// Column-major 4×4 matrices for the renderer, built from the engine's left-handed, y-up
// poses. The projection keeps the engine's handedness: view space has +z forward, and clip
// space maps it into OpenGL's depth range directly (no mirroring).
#include "engine/core/math.h"

namespace gfx {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
// Translation · rotation · scale.
Mat4 Model(eng::Vec3 position, eng::Quat rotation, eng::Vec3 scale);
// World → view for a camera at `position` with `rotation` (its +z looks forward).
Mat4 View(eng::Vec3 position, eng::Quat rotation);
// Vertical field of view in degrees.
Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);
// A box of ±halfWidth × ±halfHeight across and nearClip..farClip deep (the sun's view).
Mat4 Ortho(float halfWidth, float halfHeight, float nearClip, float farClip);
eng::Vec3 TransformPoint(const Mat4& m, eng::Vec3 p, float* wOut = nullptr);

}  // namespace gfx
