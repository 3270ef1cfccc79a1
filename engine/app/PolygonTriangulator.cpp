/*
 * Clips one ear at a time from a ring of point indices until three corners are left. The sign of
 * the area sets the ring's direction first, because the ear test and inside() both expect
 * counter-clockwise order.
 */
#include "engine/app/PolygonTriangulator.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

constexpr std::size_t kTriangleCorners = 3;

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, with j trailing i by one corner; positive for counter-clockwise with y up. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. Needs at least one point.
float signedArea(std::span<const Vec2> points) {
    float twice = 0.f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return twice / 2.f;
}

// Points on an edge count as inside, so a corner that touches a candidate ear blocks it.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}

}  // namespace

std::vector<std::size_t> PolygonTriangulator::triangulate(std::span<const Vec2> points) {
    std::vector<std::size_t> triangles;
    if (points.size() < kTriangleCorners) return triangles;
    const float area = signedArea(points);
    if (area == 0.f) return triangles;

    // Work counter-clockwise, so an ear is a corner that turns left.
    std::vector<std::size_t> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    // Only the indices are reversed, so the result still refers to the caller's order.
    if (area < 0.f) std::reverse(ring.begin(), ring.end());

    std::size_t misses = 0;
    for (std::size_t at = 0; ring.size() > kTriangleCorners && misses < ring.size();) {
        const std::size_t n = ring.size();
        const std::size_t prev = ring[(at + n - 1) % n], curr = ring[at % n], next = ring[(at + 1) % n];
        bool ear = cross(points[prev], points[curr], points[next]) > 0.f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const std::size_t other = ring[k];
            if (other != prev && other != curr && other != next &&
                inside(points[other], points[prev], points[curr], points[next])) {
                ear = false;
            }
        }
        if (ear) {
            triangles.insert(triangles.end(), {prev, curr, next});
            // After the erase, `at` already points at the following corner, and the miss count
            // restarts because the smaller ring may have new ears.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at % n));
            misses = 0;
        } else {
            ++misses;
            ++at;
        }
        at %= ring.size();
    }
    // A full round without an ear leaves more than three corners, and then only the ears found so
    // far are returned. Otherwise n corners give n - 2 triangles: a pentagon gives two ears and
    // this last one.
    if (ring.size() == kTriangleCorners) triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
    return triangles;
}

}  // namespace engine
