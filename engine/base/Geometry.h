/*
 * Provides points, sizes, rectangles and affine transforms as small value types in floats. A Rect
 * is kept as origin and size, and its operations work on the edges derived from them, which
 * assumes sizes that are not negative. Transform maps points directly and rectangles by way of
 * their corners, and composes with * so that a chain of nested transforms becomes one.
 */
#pragma once
// Plain geometry in design points: x to the right, y up, origin at the lower-left corner.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, so results of different calculations may differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    // All four edges count as inside, so a point on the border between two adjacent rectangles is
    // in both.
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count: rectangles spanning x 0 to 10 and 10 to 20 intersect if their y ranges
    // meet, although intersected() gives them no size.
    [[nodiscard]] constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // No area: nothing lies inside.
    [[nodiscard]] constexpr bool isEmpty() const { return size.width <= 0.f || size.height <= 0.f; }
    // The smallest rectangle holding both; an empty one adds nothing.
    [[nodiscard]] constexpr Rect united(const Rect& o) const {
        // Without these two tests a default Rect would stretch the result to include the point (0,
        // 0). When both are empty, this one is returned.
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        const float left = minX() < o.minX() ? minX() : o.minX();
        const float bottom = minY() < o.minY() ? minY() : o.minY();
        const float right = maxX() > o.maxX() ? maxX() : o.maxX();
        const float top = maxY() > o.maxY() ? maxY() : o.maxY();
        return {left, bottom, right - left, top - bottom};
    }
    // The part both share (empty, with no size, when they do not overlap).
    [[nodiscard]] constexpr Rect intersected(const Rect& o) const {
        const float left = minX() > o.minX() ? minX() : o.minX();
        const float bottom = minY() > o.minY() ? minY() : o.minY();
        const float right = maxX() < o.maxX() ? maxX() : o.maxX();
        const float top = maxY() < o.maxY() ? maxY() : o.maxY();
        // Keeps the size from going negative. For x spans 0 to 10 and 15 to 20, left is 15 and
        // right is 10, so the result has no size.
        if (right <= left || top <= bottom) return {left, bottom, 0.f, 0.f};
        return {left, bottom, right - left, top - bottom};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

namespace engine {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounds of the transformed rectangle.
    [[nodiscard]] constexpr Rect apply(const Rect& r) const {
        // Any corner can become an extreme once rotation or a flip is involved, so all four are
        // mapped. With a = 0, b = 1, c = -1, d = 0 (a quarter turn), the rectangle (0, 0, 2, 1)
        // becomes (-1, 0, 1, 2).
        const Vec2 corners[] = {apply(r.origin), apply(Vec2(r.maxX(), r.minY())), apply(Vec2(r.minX(), r.maxY())),
                                apply(Vec2(r.maxX(), r.maxY()))};
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vec2& corner : corners) {
            minX = corner.x < minX ? corner.x : minX;
            maxX = corner.x > maxX ? corner.x : maxX;
            minY = corner.y < minY ? corner.y : minY;
            maxY = corner.y > maxY ? corner.y : maxY;
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // this * o: applies o first, then this.
    [[nodiscard]] constexpr Transform operator*(const Transform& o) const {
        // The values follow the field order a, b, c, d, tx, ty. Order of factors matters: a move
        // by 10 in x times a scale of 2 takes x = 1 to 12, while the scale times the move takes it
        // to 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Transform inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, cannot be undone,
        // and the identity is returned in its place.
        if (det == 0.f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone in the inverted axes: with a = d = 2 and tx = 10 the new tx is -5,
        // so 12 goes back to 12 * 0.5 - 5 = 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static constexpr Transform identity() { return {}; }
};

}  // namespace engine
