/*
 * Draws a share of a sprite's frame, as a rectangle for bars or a fan of triangles for the radial
 * type. The setters only store values and request a redraw; the geometry is worked out from them
 * on each draw. A bar's share is computed once in fractions of the sprite, then scaled twice: to
 * the node's size for the position and to the frame's pixels for the texture. The sprite lends its
 * frame and size, while colour, opacity and transform are the timer's own.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/QuadBuilder.h"

namespace engine {

namespace {

constexpr int kRadialSegments = 32;
constexpr float kFullTurn = 2.f * std::numbers::pi_v<float>;

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    timer->autorelease();
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    redrawIfShown();
    // A null sprite leaves the old content size in place.
    if (sprite) setContentSize(sprite->getContentSize());
}

// A NaN (a division by zero upstream) reads as empty rather than slipping past the clamp.
void ProgressTimer::setPercentage(float percentage) {
    changeDrawn(percentage_, std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, kMaxPercentage));
}

// For example, midpoint (0, 0.5), change rate (1, 0) and 25 percent give an extent of (0.25, 1),
// so min is (0, 0), max is (0.25, 1) and the left quarter shows. Reversed, x becomes 1 - 0.25 =
// 0.75 and the right quarter shows, while y, which does not grow, is left alone.
Rect ProgressTimer::getBarRect() const {
    const float alpha = percentage_ / kMaxPercentage;
    // An axis that changes grows with alpha; one that does not stays whole.
    const Vec2 extent((1.f - changeRate_.x) + changeRate_.x * alpha, (1.f - changeRate_.y) + changeRate_.y * alpha);
    // The extent is split around the midpoint in proportion to the room on each side, so a
    // midpoint within 0..1 keeps the bar inside the sprite.
    const Vec2 min(midpoint_.x - midpoint_.x * extent.x, midpoint_.y - midpoint_.y * extent.y);
    const Vec2 max(midpoint_.x + (1.f - midpoint_.x) * extent.x, midpoint_.y + (1.f - midpoint_.y) * extent.y);
    if (!reverse_) return Rect(min, Size(max.x - min.x, max.y - min.y));
    // Reversed: the complement along the growing axis, from the far side.
    return Rect(Vec2(changeRate_.x > 0.f ? 1.f - max.x : min.x, changeRate_.y > 0.f ? 1.f - max.y : min.y),
                Size(max.x - min.x, max.y - min.y));
}

void ProgressTimer::draw(RenderContext& context, const Transform& worldTransform) {
    // Needed at zero percent too: a bar whose change rate is 0 on both axes has a full rectangle
    // at any percentage.
    if (!sprite_ || percentage_ <= 0.f) return;
    const Color4B color = QuadBuilder::displayedColor(*this);
    if (type_ == ProgressType::Radial) {
        drawRadial(context, worldTransform, color);
        return;
    }
    const Size size = getContentSize();
    const Rect share = getBarRect();
    const Rect local(share.minX() * size.width, share.minY() * size.height, share.size.width * size.width,
                     share.size.height * size.height);
    SpriteFrame* frame = sprite_->getSpriteFrame();
    Texture* texture = frame ? frame->getTexture() : nullptr;
    Rect pixels;
    if (frame) {
        // With a frame at y 10 and 40 high, a bar filling the lower quarter has maxY 0.25, so its
        // pixels start at 10 + 0.75 * 40 = 40 and run to 50, the frame's bottom rows.
        const Rect& whole = frame->getRect();
        // Pixels run down from the top: the bar's top edge is at (1 - maxY) of the picture.
        pixels = Rect(whole.minX() + share.minX() * whole.size.width,
                      whole.minY() + (1.f - share.maxY()) * whole.size.height, share.size.width * whole.size.width,
                      share.size.height * whole.size.height);
    }
    context.drawQuad(texture, QuadBuilder::make(worldTransform, local, texture, pixels, color));
}

void ProgressTimer::drawRadial(RenderContext& context, const Transform& worldTransform, Color4B color) {
    const Size size = getContentSize();
    const Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    // The diagonal is the longest distance inside the sprite, so with the midpoint inside it each
    // outer point lands on or beyond the border and the clamp below brings it back.
    const float radius = std::hypot(size.width, size.height);
    // 25 percent gives a quarter turn, ending at sine 1 and cosine 0, to the right of the
    // midpoint; reversed, the angle is negative and the fan opens to the left.
    const float sweep = kFullTurn * percentage_ / kMaxPercentage * (reverse_ ? -1.f : 1.f);
    SpriteFrame* frame = sprite_->getSpriteFrame();
    Texture* texture = frame ? frame->getTexture() : nullptr;
    auto vertexAt = [&](Vec2 local) {
        const Vec2 clamped(std::clamp(local.x, 0.f, size.width), std::clamp(local.y, 0.f, size.height));
        // The lower limit of 1 keeps a zero-sized node from dividing by zero.
        Vec2 uv(clamped.x / std::max(size.width, 1.f), 1.f - clamped.y / std::max(size.height, 1.f));
        return RenderContext::Vertex{worldTransform.apply(clamped), uv, color};
    };
    std::vector<RenderContext::Vertex> vertices;
    for (int i = 0; i < kRadialSegments; ++i) {
        // The number of triangles is fixed and the percentage only changes their width. Each one
        // starts at the angle where the one before ended, so the fan has no gaps.
        const float a0 = sweep * static_cast<float>(i) / kRadialSegments;
        const float a1 = sweep * static_cast<float>(i + 1) / kRadialSegments;
        // Clockwise from the top.
        vertices.push_back(vertexAt(centre));
        vertices.push_back(vertexAt(centre + Vec2(std::sin(a0), std::cos(a0)) * radius));
        vertices.push_back(vertexAt(centre + Vec2(std::sin(a1), std::cos(a1)) * radius));
    }
    context.drawTriangles(texture, vertices);
}

}  // namespace engine
