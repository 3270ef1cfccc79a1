#pragma once
// Cuts a simple polygon (convex or concave, either winding) into triangles by ear clipping, so the
// GL backend can fill it with the same textured triangles as everything else. Polygons here have a
// handful of corners; the quadratic cost does not matter.

#include <span>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class PolygonTriangulator {
public:
    // Three indices into `points` per triangle; empty for fewer than three points or a degenerate shape.
    [[nodiscard]] static std::vector<std::size_t> triangulate(std::span<const Vec2> points);
};

}  // namespace engine
