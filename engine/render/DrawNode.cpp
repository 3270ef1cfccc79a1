/*
 * Records shapes in node space and, at each draw, sends them to the RenderContext in the order
 * they were added. The rectangle and thin-line helpers go through drawPolygon() and drawSegment(),
 * which store the shape and ask for a redraw.
 */
#include "engine/render/DrawNode.h"

#include "engine/scene/RenderContext.h"

namespace engine {

namespace {
constexpr float kFullOpacity = 255.f;
}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->autorelease();
    return node;
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F borderColor) {
    shapes_.push_back({Shape::Kind::Polygon, {points.begin(), points.end()}, fill, borderWidth, borderColor});
    redrawIfShown();
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    // Corners go round the outline: (0,0) to (10,5) gives (0,0), (10,0), (10,5), (0,5). Another
    // order could make the edges cross.
    const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPolygon(corners, color, 0.f, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) { drawSegment(from, to, kThinLine / 2, color); }

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    shapes_.push_back({Shape::Kind::Line, {from, to}, color, radius * 2, color});
    redrawIfShown();
}

void DrawNode::draw(RenderContext& context, const Transform& worldTransform) {
    const float opacity = getDisplayedOpacity() / kFullOpacity;
    std::vector<Vec2> world;
    for (const auto& shape : shapes_) {
        // Emptied for each shape but keeps its capacity, which saves allocations.
        world.clear();
        for (Vec2 point : shape.points) world.push_back(worldTransform.apply(point));
        Color4F fill = shape.fill;
        Color4F stroke = shape.stroke;
        // Fades the copies, not the stored colours; otherwise each draw would fade the shape
        // further.
        fill.a *= opacity;
        stroke.a *= opacity;
        if (shape.kind == Shape::Kind::Polygon)
            context.drawPolygon(world, fill, shape.width, stroke);
        else
            context.drawLines(world, shape.width, fill);
    }
}

}  // namespace engine
