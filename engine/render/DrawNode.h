#pragma once
// Shapes drawn in the node's own space: filled polygons with an outline, lines and thick segments.
// The node keeps the shapes until clear(); each draw hands them to the RenderContext.

#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    struct Shape {
        enum class Kind { Polygon, Line };
        Kind kind;
        std::vector<Vec2> points;
        Color4F fill;
        float width;  // outline width (polygons) or line width
        Color4F stroke;
    };

    static constexpr float kThinLine = 1.f;

    static DrawNode* create();

    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F borderColor);
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    void drawLine(Vec2 from, Vec2 to, Color4F color);
    // A line `radius` points to each side of the centre line.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void clear() {
        if (!shapes_.empty()) redrawIfShown();
        shapes_.clear();
    }
    [[nodiscard]] const std::vector<Shape>& getShapes() const { return shapes_; }

    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    DrawNode() = default;

private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
