/*
 * Builds matrices for column vectors: in a * b, b acts first, so a point goes through model, view
 * and then projection. The builders start from Mat4's identity and write only the entries they
 * need, and TransformPoint leaves the division by w to its caller.
 */
#include "renderer/gl_math.h"

#include <cmath>

namespace gfx {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    }
    return r;
}

Mat4 Model(eng::Vec3 p, eng::Quat q, eng::Vec3 s) {
    const eng::Vec3 x = q * eng::Vec3{s.x, 0, 0};
    const eng::Vec3 y = q * eng::Vec3{0, s.y, 0};
    const eng::Vec3 z = q * eng::Vec3{0, 0, s.z};
    Mat4 m;
    m(0, 0) = x.x, m(1, 0) = x.y, m(2, 0) = x.z;
    m(0, 1) = y.x, m(1, 1) = y.y, m(2, 1) = y.z;
    m(0, 2) = z.x, m(1, 2) = z.y, m(2, 2) = z.z;
    m(0, 3) = p.x, m(1, 3) = p.y, m(2, 3) = p.z;
    return m;
}

Mat4 View(eng::Vec3 p, eng::Quat q) {
    const eng::Vec3 r = q * eng::Vec3::Right();
    const eng::Vec3 u = q * eng::Vec3::Up();
    const eng::Vec3 f = q * eng::Vec3::Forward();
    // The camera's axes become rows, which inverts the rotation as long as the quaternion is unit
    // length; the dot products move the camera to the origin.
    Mat4 m;
    m(0, 0) = r.x, m(0, 1) = r.y, m(0, 2) = r.z, m(0, 3) = -eng::Dot(r, p);
    m(1, 0) = u.x, m(1, 1) = u.y, m(1, 2) = u.z, m(1, 3) = -eng::Dot(u, p);
    m(2, 0) = f.x, m(2, 1) = f.y, m(2, 2) = f.z, m(2, 3) = -eng::Dot(f, p);
    return m;
}

Mat4 Perspective(float fovDegrees, float aspect, float n, float f) {
    const float t = 1.f / std::tan(fovDegrees * eng::kDegToRad * 0.5f);
    Mat4 m;
    m(0, 0) = t / (aspect > 0 ? aspect : 1);
    m(1, 1) = t;
    // Maps near to -1 and far to 1 after the division by w. With n = 1 and f = 3 the entries are 2
    // and -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
    m(2, 2) = (f + n) / (f - n);
    m(2, 3) = -2 * f * n / (f - n);
    m(3, 2) = 1;
    // Clears the identity's 1, so w is exactly the view depth.
    m(3, 3) = 0;
    return m;
}

Mat4 Ortho(float hw, float hh, float n, float f) {
    Mat4 m;
    m(0, 0) = 1 / hw;
    m(1, 1) = 1 / hh;
    // Same depth range without a division: for n = 1 and f = 3, z - 2 runs from -1 to 1. n and f
    // must differ.
    m(2, 2) = 2 / (f - n);
    m(2, 3) = -(f + n) / (f - n);
    return m;
}

eng::Vec3 TransformPoint(const Mat4& m, eng::Vec3 p, float* wOut) {
    const float x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    const float y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    const float z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
    const float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    if (wOut) *wOut = w;
    return {x, y, z};
}

}  // namespace gfx
