#pragma once
// The primitive shapes a MeshRenderer names, as one vertex list (position, normal, uv) with
// a range per shape. Sizes follow the usual editor primitives: a unit box, a sphere of
// diameter 1, a cylinder and a capsule of diameter 1 and height 2, a 10 × 10 plane facing +y,
// a unit box with its edges along z chamfered ("bevel"); and a unit quad facing −z for sprites.
// Triangles wind so cross(b − a, c − a) points out.
#include <vector>

namespace gfx {

enum class Shape { Box, Sphere, Cylinder, Capsule, Plane, Bevel, Quad, Count };

// The shape a MeshRenderer's `shape` text names; unknown names draw as a box.
Shape ShapeNamed(const char* name);

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// A shape's run of indices.
struct MeshRange {
    int first = 0, count = 0;
};

// Each distinct vertex once, the triangles as indices: a software rasteriser shades a vertex
// shared by six triangles once instead of six times.
struct PrimitiveMeshes {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned short> indices;
    MeshRange ranges[static_cast<int>(Shape::Count)];
};

PrimitiveMeshes BuildPrimitiveMeshes();

}  // namespace gfx
