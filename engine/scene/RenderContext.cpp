/*
 * Each draw call first adds the area it covers to drawnBounds_, then passes the same arguments to
 * the backend's submit method. Areas are cut to the clip in force, and takeDrawnBounds() collects
 * and resets the sum. beginFrame() resets bounds and clips before the backend starts its frame.
 */
#include "engine/scene/RenderContext.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The rectangle around the items' positions, widened by `margin` on every side.
template <class Items, class Position>
Rect boundsOf(const Items& items, Position position, float margin) {
    // Without this, dereferencing begin() of an empty span would be undefined.
    if (std::empty(items)) return {};
    Vec2 low = position(*std::begin(items)), high = low;
    for (const auto& item : items) {
        const Vec2 p = position(item);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // Both sides get the margin, hence twice in the size: x from 0 to 10 with margin 2 gives x -2,
    // width 14.
    return {low.x - margin, low.y - margin, high.x - low.x + 2 * margin, high.y - low.y + 2 * margin};
}

Vec2 vertexPosition(const RenderContext::Vertex& v) { return v.position; }
Vec2 pointPosition(const Vec2& p) { return p; }

}  // namespace

void RenderContext::beginFrame(Size visibleSize, Color4F clearColor, std::optional<Rect> damage) {
    if (countsFrames_) ++frameNumber_;
    drawnBounds_ = Rect();
    clips_.clear();
    startFrame(visibleSize, clearColor, damage);
}

void RenderContext::drawQuad(const Texture* texture, const Quad& quad) {
    const std::array<Vertex, 4> corners{quad.bottomLeft, quad.bottomRight, quad.topLeft, quad.topRight};
    noteDrawn(boundsOf(corners, vertexPosition, 0.f));
    submitQuad(texture, quad);
}

void RenderContext::drawTriangles(const Texture* texture, std::span<const Vertex> vertices) {
    noteDrawn(boundsOf(vertices, vertexPosition, 0.f));
    submitTriangles(texture, vertices);
}

void RenderContext::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) {
    // The outline straddles the edge.
    noteDrawn(boundsOf(points, pointPosition, borderWidth / 2.f));
    submitPolygon(points, fill, borderWidth, border);
}

void RenderContext::drawLines(std::span<const Vec2> points, float width, Color4F color) {
    noteDrawn(boundsOf(points, pointPosition, width / 2.f));
    submitLines(points, width, color);
}

void RenderContext::pushClip(const Rect& worldRect) {
    // Stored already intersected, so the top entry alone is the clip: x 0..100, then 50..150,
    // leaves 50..100.
    clips_.push_back(clips_.empty() ? worldRect : clips_.back().intersected(worldRect));
    clipChanged();
}

void RenderContext::popClip() {
    // An unmatched pop changes nothing and does not notify the backend.
    if (clips_.empty()) return;
    clips_.pop_back();
    clipChanged();
}

void RenderContext::noteDrawn(const Rect& covered) {
    drawnBounds_ = drawnBounds_.united(clips_.empty() ? covered : covered.intersected(clips_.back()));
}

}  // namespace engine
