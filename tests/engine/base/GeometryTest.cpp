/*
 * Checks rectangles, affine transforms, vectors, durations and colour conversion on values small
 * enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Duration.h"
#include "engine/base/Geometry.h"

namespace engine {
namespace {

TEST(GeometryTest, RectContainsAndIntersectsIncludingEdges) {
    // Origin and size: it covers x from 10 to 110 and y from 20 to 70, edges included. A rectangle
    // that merely touches the corner at 110, 70 therefore intersects it.
    const Rect rect(10, 20, 100, 50);
    const std::pair<Vec2, bool> points[] = {
        {{10, 20}, true}, {{110, 70}, true}, {{60, 45}, true}, {{9.9f, 45}, false}, {{60, 70.1f}, false},
    };
    for (const auto& [point, inside] : points) EXPECT_EQ(rect.contains(point), inside) << point.x << "," << point.y;
    EXPECT_TRUE(rect.intersects(Rect(110, 70, 5, 5)));
    EXPECT_FALSE(rect.intersects(Rect(111, 20, 5, 5)));
}

TEST(GeometryTest, TransformComposesAndInverts) {
    const Transform move{1, 0, 0, 1, 5, -3};
    const Transform scale{2, 0, 0, 3, 0, 0};
    const Vec2 p(4, 2);
    // The right-hand transform applies first: scaling takes (4, 2) to (8, 6), moving then gives
    // (13, 3). The other order would give (18, -3).
    EXPECT_EQ((move * scale).apply(p), move.apply(scale.apply(p)));
    const Transform both = move * scale;
    const Vec2 back = both.inverse().apply(both.apply(p));
    EXPECT_FLOAT_EQ(back.x, p.x);
    EXPECT_FLOAT_EQ(back.y, p.y);
    // A singular transform has no inverse; identity is the safe answer.
    EXPECT_EQ(Transform({0, 0, 0, 0, 1, 1}).inverse().apply(p), p);
}

TEST(GeometryTest, VectorsAndDurations) {
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.f);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5.f);
    EXPECT_DOUBLE_EQ((seconds(1.5) + milliseconds(500)).asSeconds(), 2.0);
    EXPECT_LT(milliseconds(999), seconds(1));
    EXPECT_EQ(Color4F::from(Color4B{255, 0, 255, 0}), (Color4F{1.f, 0.f, 1.f, 0.f}));
}

}  // namespace
}  // namespace engine
