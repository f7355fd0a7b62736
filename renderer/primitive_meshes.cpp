#include "renderer/primitive_meshes.h"

#include <cmath>
#include <cstring>

#include "engine/core/math.h"

namespace gfx {

namespace {

using eng::Vec3;

void Tri(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc, float ua,
         float va, float ub, float vb, float uc, float vc) {
    out.push_back({a.x, a.y, a.z, na.x, na.y, na.z, ua, va});
    out.push_back({b.x, b.y, b.z, nb.x, nb.y, nb.z, ub, vb});
    out.push_back({c.x, c.y, c.z, nc.x, nc.y, nc.z, uc, vc});
}

// A flat quad a-b-c-d (counter-clockwise seen from outside, right-handed sense).
void Quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, float su = 1,
          float sv = 1) {
    Tri(out, a, b, c, n, n, n, 0, 0, su, 0, su, sv);
    Tri(out, a, c, d, n, n, n, 0, 0, su, sv, 0, sv);
}

void Box(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    Quad(out, p[4], p[5], p[6], p[7], {0, 0, 1});   // +z
    Quad(out, p[1], p[0], p[3], p[2], {0, 0, -1});  // -z
    Quad(out, p[5], p[1], p[2], p[6], {1, 0, 0});   // +x
    Quad(out, p[0], p[4], p[7], p[3], {-1, 0, 0});  // -x
    Quad(out, p[3], p[7], p[6], p[2], {0, 1, 0});   // +y
    Quad(out, p[0], p[1], p[5], p[4], {0, -1, 0});  // -y
}

// A unit box whose four edges along z are chamfered (bus bodies, roofs, bumpers): an
// octagon in x-y, counter-clockwise, drawn out along z.
void Bevel(std::vector<MeshVertex>& out) {
    const float h = 0.5f, c = 0.07f;
    const float px[8] = {h - c, h, h, h - c, -h + c, -h, -h, -h + c};
    const float py[8] = {-h, -h + c, h - c, h, h, h - c, -h + c, -h};
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        const Vec3 e{px[j] - px[i], py[j] - py[i], 0};
        const Vec3 n = Vec3{e.y, -e.x, 0}.Normalized();
        Quad(out, {px[i], py[i], -h}, {px[j], py[j], -h}, {px[j], py[j], h}, {px[i], py[i], h}, n);
    }
    for (const float z : {h, -h}) {
        const Vec3 n{0, 0, z > 0 ? 1.f : -1.f};
        for (int i = 0; i < 8; ++i) {
            const int j = (i + 1) % 8;
            const Vec3 a{0, 0, z}, b{px[i], py[i], z}, d{px[j], py[j], z};
            const float ub = px[i] + h, vb = py[i] + h, ud = px[j] + h, vd = py[j] + h;
            if (z > 0)
                Tri(out, a, b, d, n, n, n, 0.5f, 0.5f, ub, vb, ud, vd);
            else
                Tri(out, a, d, b, n, n, n, 0.5f, 0.5f, ud, vd, ub, vb);
        }
    }
}

// A surface of revolution about y: profile points (radius, y) from bottom to top, with the
// normal of each profile point. Seams repeat, so uv runs 0..1 round the shape.
void Lathe(std::vector<MeshVertex>& out, const float* radius, const float* y, const float* nr,
           const float* ny, int rings, int segments) {
    for (int i = 0; i + 1 < rings; ++i) {
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2 * eng::kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float a1 =
                2 * eng::kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
            auto at = [&](int ring, float a) {
                return Vec3{radius[ring] * std::cos(a), y[ring], radius[ring] * std::sin(a)};
            };
            auto normal = [&](int ring, float a) {
                return Vec3{nr[ring] * std::cos(a), ny[ring], nr[ring] * std::sin(a)};
            };
            const float u0 = static_cast<float>(s) / static_cast<float>(segments);
            const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            const float v0 = static_cast<float>(i) / static_cast<float>(rings - 1);
            const float v1 = static_cast<float>(i + 1) / static_cast<float>(rings - 1);
            // Seen from outside with +y up the angle runs clockwise, so a-c-b is outward.
            const Vec3 a = at(i, a0), b = at(i, a1), c = at(i + 1, a1), d = at(i + 1, a0);
            const Vec3 na = normal(i, a0), nb = normal(i, a1), nc = normal(i + 1, a1),
                       nd = normal(i + 1, a0);
            Tri(out, a, c, b, na, nc, nb, u0, v0, u1, v1, u1, v0);
            Tri(out, a, d, c, na, nd, nc, u0, v0, u0, v1, u1, v1);
        }
    }
}

// Rings of a sphere of radius r from latitude ring `from` to `to` (of `rings`, bottom pole 0),
// moved up by `shift`: a whole sphere, or a capsule's caps.
void Sphere(std::vector<MeshVertex>& out, int rings, float r, int from, int to, float shift,
            int segments) {
    std::vector<float> rad, y, nr, ny;
    for (int i = from; i <= to; ++i) {
        const float t =
            -eng::kPi / 2 + eng::kPi * static_cast<float>(i) / static_cast<float>(rings);
        rad.push_back(r * std::cos(t));
        y.push_back(r * std::sin(t) + shift);
        nr.push_back(std::cos(t));
        ny.push_back(std::sin(t));
    }
    Lathe(out, rad.data(), y.data(), nr.data(), ny.data(), static_cast<int>(rad.size()), segments);
}

void Disc(std::vector<MeshVertex>& out, float y, float r, bool up, int segments) {
    const Vec3 n{0, up ? 1.f : -1.f, 0};
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * eng::kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = 2 * eng::kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vec3 c{0, y, 0}, p0{r * std::cos(a0), y, r * std::sin(a0)},
            p1{r * std::cos(a1), y, r * std::sin(a1)};
        if (up)
            Tri(out, c, p1, p0, n, n, n, 0.5f, 0.5f, 1, 1, 1, 0);
        else
            Tri(out, c, p0, p1, n, n, n, 0.5f, 0.5f, 1, 0, 1, 1);
    }
}

}  // namespace

Shape ShapeNamed(const char* name) {
    // Asked for every mesh every frame: the first letters decide before a full compare.
    switch (name[0]) {
        case 's':
            return std::strcmp(name, "sphere") == 0 ? Shape::Sphere : Shape::Box;
        case 'c':
            if (name[1] == 'y')
                return std::strcmp(name, "cylinder") == 0 ? Shape::Cylinder : Shape::Box;
            return std::strcmp(name, "capsule") == 0 ? Shape::Capsule : Shape::Box;
        case 'p':
            return std::strcmp(name, "plane") == 0 ? Shape::Plane : Shape::Box;
        case 'b':
            return name[1] == 'e' && std::strcmp(name, "bevel") == 0 ? Shape::Bevel : Shape::Box;
        default:
            return Shape::Box;
    }
}

PrimitiveMeshes BuildPrimitiveMeshes() {
    PrimitiveMeshes m;
    std::vector<MeshVertex> v;
    auto range = [&](Shape s, auto&& build) {
        v.clear();
        build();
        const int first = static_cast<int>(m.indices.size());
        const std::size_t shapeStart = m.vertices.size();
        for (const MeshVertex& a : v) {
            std::size_t i = shapeStart;
            while (i < m.vertices.size() && std::memcmp(&m.vertices[i], &a, sizeof a) != 0) ++i;
            if (i == m.vertices.size()) m.vertices.push_back(a);
            m.indices.push_back(static_cast<unsigned short>(i));
        }
        m.ranges[static_cast<int>(s)] = {first, static_cast<int>(m.indices.size()) - first};
    };
    range(Shape::Box, [&] { Box(v); });
    // Low-poly on purpose: a software rasteriser shades every vertex of every instance twice
    // (the sun's pass and the view).
    range(Shape::Sphere, [&] { Sphere(v, 8, 0.5f, 0, 8, 0, 12); });
    range(Shape::Cylinder, [&] {
        const float r[2] = {0.5f, 0.5f}, y[2] = {-1, 1}, nr[2] = {1, 1}, ny[2] = {0, 0};
        Lathe(v, r, y, nr, ny, 2, 16);
        Disc(v, 1, 0.5f, true, 16);
        Disc(v, -1, 0.5f, false, 16);
    });
    range(Shape::Capsule, [&] {
        const float r[2] = {0.5f, 0.5f}, y[2] = {-0.5f, 0.5f}, nr[2] = {1, 1}, ny[2] = {0, 0};
        Lathe(v, r, y, nr, ny, 2, 12);
        Sphere(v, 8, 0.5f, 4, 8, 0.5f, 12);
        Sphere(v, 8, 0.5f, 0, 4, -0.5f, 12);
    });
    range(Shape::Plane, [&] {
        Quad(v, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    });
    range(Shape::Bevel, [&] { Bevel(v); });
    range(Shape::Quad, [&] {
        Quad(v, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    });
    return m;
}

}  // namespace gfx
