// Ear clipping: the triangles cover the polygon exactly, for convex and concave shapes and both windings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/PolygonTriangulator.h"

namespace engine {
namespace {

// The shoelace formula: the cross products of neighbouring points add up to twice the signed area,
// and fabs drops the sign that the winding gives. The 10 by 10 square sums to 200, so its area is
// 100.
float area(const std::vector<Vec2>& points) {
    float twice = 0.f;
    // j trails i and starts at the last point, so the closing edge is counted too.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return std::fabs(twice) / 2.f;
}

// Each triangle counts as positive, so overlapping ones raise the sum and do not cancel out.
float trianglesArea(const std::vector<Vec2>& points, const std::vector<std::size_t>& indices) {
    float sum = 0.f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        sum += area({points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]});
    }
    return sum;
}

TEST(PolygonTriangulatorTest, CoversTheShapeExactly) {
    const struct {
        const char* name;
        std::vector<Vec2> points;
    } shapes[] = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"arrow (concave)", {{0, 0}, {5, 3}, {10, 0}, {5, 10}}},
        {"L shape", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 8}, {0, 8}}},
        {"star", {{0, 10}, {2, 3}, {9, 3}, {3, -1}, {6, -8}, {0, -4}, {-6, -8}, {-3, -1}, {-9, 3}, {-2, 3}}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto indices = PolygonTriangulator::triangulate(shape.points);
        // A simple polygon with n corners splits into n - 2 triangles: the L shape has 6 corners,
        // so 4 triangles and 12 indices.
        EXPECT_EQ(indices.size(), (shape.points.size() - 2) * 3);
        // A triangle that filled the notch of a concave shape would make the sum too large, and a
        // gap would make it too small.
        EXPECT_NEAR(trianglesArea(shape.points, indices), area(shape.points), 1e-3f);
        EXPECT_TRUE(
            std::all_of(indices.begin(), indices.end(), [&](std::size_t i) { return i < shape.points.size(); }));
    }
}

TEST(PolygonTriangulatorTest, DegenerateInputGivesNothing) {
    EXPECT_TRUE(PolygonTriangulator::triangulate(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(PolygonTriangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    // Three points on one line enclose no area, so there is no triangle to give.
    EXPECT_TRUE(PolygonTriangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
}

}  // namespace
}  // namespace engine
