/*
 * Draws a growing part of one picture by cutting the quad and its texture rectangle by the same
 * share, so the picture is revealed and not squeezed. The setters only store state; draw() works
 * out the geometry from it on each call. The size follows the picture until setContentSize() is
 * called from outside.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/QuadBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

LoadingBar* LoadingBar::create(const Picture& picture, float percent) {
    auto* bar = new LoadingBar();
    bar->autorelease();
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const Picture& picture) {
    picture_ = picture;
    frame_ = picture.resolve();
    redrawIfShown();
    // The base class's setContentSize is called here so that sizeFixed_ stays false and the next
    // picture can resize the bar again.
    if (sizeFixed_ || picture.empty()) return;
    Widget::setContentSize(frame_ ? frame_->getSize() : Sprite::kPlaceholderSize);
}

// A NaN (a division by zero upstream) reads as empty rather than slipping past the clamp.
void LoadingBar::setPercent(float percent) {
    changeDrawn(percent_, std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, kMaxPercent));
}

void LoadingBar::setDirection(LoadingBarDirection direction) { changeDrawn(direction_, direction); }

void LoadingBar::setContentSize(Size size) {
    sizeFixed_ = true;
    Widget::setContentSize(size);
}

void LoadingBar::draw(RenderContext& context, const Transform& worldTransform) {
    if (picture_.empty() || percent_ <= 0.f) return;
    const Size size = getContentSize();
    const float share = percent_ / kMaxPercent;
    const bool fromLeft = direction_ == LoadingBarDirection::LeftToRight;
    // At 25 percent of a bar 200 wide, right to left, the quad starts at 200 * 0.75 = 150 and is
    // 50 wide.
    const Rect local(fromLeft ? 0.f : size.width * (1.f - share), 0.f, size.width * share, size.height);
    Texture* texture = frame_ ? frame_->getTexture() : nullptr;
    Rect pixels;
    if (frame_) {
        const Rect& whole = frame_->getRect();
        pixels = Rect(whole.minX() + (fromLeft ? 0.f : whole.size.width * (1.f - share)), whole.minY(),
                      whole.size.width * share, whole.size.height);
    }
    Color4B color = QuadBuilder::displayedColor(*this);
    if (!texture)
        color = {Sprite::kPlaceholderColor.r, Sprite::kPlaceholderColor.g, Sprite::kPlaceholderColor.b, color.a};
    context.drawQuad(texture, QuadBuilder::make(worldTransform, local, texture, pixels, color));
}

}  // namespace engine
