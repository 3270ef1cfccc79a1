/*
 * Draws a tinted rectangle and, when asked, wraps the drawing of the whole subtree in a clip
 * rectangle. The colour is drawn by draw() itself, while the background picture is a child sprite
 * created on first use and resized along with the panel. Drawing and clippingRect() both take
 * their clip area from worldRect().
 */
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/render/QuadBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr int kFullOpacity = 255;
}  // namespace

Panel* Panel::create(Size size) {
    auto* panel = new Panel();
    panel->autorelease();
    panel->init();
    panel->setContentSize(size);
    return panel;
}

bool Panel::init() { return true; }

void Panel::setBackgroundColor(Color3B color) {
    backgroundColor_ = color;
    hasBackground_ = true;
    redrawIfShown();
}

void Panel::setBackgroundColorOpacity(std::uint8_t opacity) { changeDrawn(backgroundOpacity_, opacity); }

void Panel::setBackgroundImage(const Picture& picture) {
    if (!backgroundImage_) {
        backgroundImage_ = Sprite::create();
        backgroundImage_->setAnchorPoint(Vec2());
        // The negative order puts the picture behind children added with order zero or above.
        addChild(backgroundImage_, -1);
    }
    backgroundImage_->setPicture(picture);
    backgroundImage_->setContentSize(getContentSize());
}

void Panel::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (backgroundImage_) backgroundImage_->setContentSize(size);
}

Rect Panel::worldRect() const {
    const Transform toWorld = getNodeToWorldTransform();
    const Size size = getContentSize();
    // All four corners are needed because a rotated panel's extremes can lie at any of them: a 100
    // by 100 panel turned 45 degrees has bounds about 141 wide. Clipping uses these bounds, not
    // the turned shape.
    const Vec2 corners[] = {toWorld.apply({0.f, 0.f}), toWorld.apply({size.width, 0.f}),
                            toWorld.apply({0.f, size.height}), toWorld.apply({size.width, size.height})};
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 c : corners) {
        low = Vec2(std::min(low.x, c.x), std::min(low.y, c.y));
        high = Vec2(std::max(high.x, c.x), std::max(high.y, c.y));
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

std::optional<Rect> Panel::clippingRect() const {
    if (!clipping_) return std::nullopt;
    return worldRect();
}

void Panel::visit(RenderContext& context, const Transform& parentTransform) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(context, parentTransform);
        return;
    }
    // The push and the pop must stay paired around the visit, or the clip would reach whatever is
    // drawn next.
    context.pushClip(worldRect());
    Widget::visit(context, parentTransform);
    context.popClip();
}

void Panel::draw(RenderContext& context, const Transform& worldTransform) {
    if (!hasBackground_) return;
    Color4B color = QuadBuilder::displayedColor(*this);
    const Color3B tint = backgroundColor_;
    // Integer products are divided by 255 and round down: an opacity of 128 under a displayed
    // alpha of 128 gives 16384 / 255 = 64.
    color = {static_cast<std::uint8_t>(tint.r * color.r / kFullOpacity),
             static_cast<std::uint8_t>(tint.g * color.g / kFullOpacity),
             static_cast<std::uint8_t>(tint.b * color.b / kFullOpacity),
             static_cast<std::uint8_t>(backgroundOpacity_ * color.a / kFullOpacity)};
    if (color.a == 0) return;
    context.drawQuad(nullptr, QuadBuilder::make(worldTransform, Rect(Vec2(), getContentSize()), nullptr, {}, color));
}

}  // namespace engine
