/*
 * Shows a frame as a single quad, as up to nine quads when cap insets are set, or as a grey box
 * when there is no texture. The ways to choose a picture all end in setSpriteFrame with a pointer,
 * which also settles the content size. Drawing then relies on that size and on the frame held, and
 * sets the shader only around its own quads.
 */
#include "engine/render/Sprite.h"

#include <array>

#include "engine/render/QuadBuilder.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

// One column or row of a nine-slice: where it lies in the sprite and in the frame's pixels.
struct Band {
    float localStart, localEnd, pixelStart, pixelEnd;
};

// Splits one axis into a start cap, a middle and an end cap. With length 100, a frame of 30 pixels
// from 0 and caps of 10, the sprite is cut at 10 and 90 and the pixels at 10 and 20, so only the
// middle stretches.
std::array<Band, 3> bands(float length, float frameStart, float frameLength, float capStart, float capEnd) {
    // When the caps do not fit, the middle is empty and the end cap is squeezed: at length 15 with
    // caps of 10 it gets 5 points but still shows its 10 pixels.
    const float middle = std::max(0.f, length - capStart - capEnd);
    return {Band{0.f, capStart, frameStart, frameStart + capStart},
            Band{capStart, capStart + middle, frameStart + capStart, frameStart + frameLength - capEnd},
            Band{capStart + middle, length, frameStart + frameLength - capEnd, frameStart + frameLength}};
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(std::string_view file) { return createWithPicture(Picture::file(std::string(file))); }

Sprite* Sprite::createWithSpriteFrameName(std::string_view frameName) {
    return createWithPicture(Picture::frame(std::string(frameName)));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithPicture(const Picture& picture) {
    Sprite* sprite = create();
    sprite->setPicture(picture);
    return sprite;
}

void Sprite::setSpriteFrame(std::string_view frameName) {
    setSpriteFrame(SpriteFrameCache::instance().frame(frameName));
}

void Sprite::setPicture(const Picture& picture) { setSpriteFrame(picture.resolve()); }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Compared before the assignment below, which overwrites the old pointer.
    if (frame_.get() != frame) redrawIfShown();
    frame_ = frame;
    // A frame replaces any size set earlier, so a custom size has to be set after it. Null keeps
    // the current size, and only a sprite without one takes the placeholder's.
    if (frame)
        setContentSize(frame->getSize());
    else if (getContentSize() == Size())
        setContentSize(kPlaceholderSize);
}

void Sprite::draw(RenderContext& context, const Transform& worldTransform) {
    const Size size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    Color4B color = QuadBuilder::displayedColor(*this);
    // Also covers a frame without a texture. Returning here is what lets the code below use the
    // frame and its texture without checking. The grey ignores the node's colour but follows its
    // opacity.
    if (isPlaceholder()) {
        const Color4B grey{kPlaceholderColor.r, kPlaceholderColor.g, kPlaceholderColor.b, color.a};
        context.drawQuad(nullptr, QuadBuilder::make(worldTransform, Rect(Vec2(), size), nullptr, {}, grey));
        return;
    }
    context.setShader(shader_.get());
    if (capInsets_.size == Size() && capInsets_.origin == Vec2())
        context.drawQuad(frame_->getTexture(),
                         QuadBuilder::make(worldTransform, Rect(Vec2(), size), frame_->getTexture(), frame_->getRect(),
                                           color, isFlippedX()));
    else
        drawNineSlice(context, worldTransform, color);
    // Without this, whatever is drawn next would still use this sprite's program.
    context.setShader(nullptr);
}

void Sprite::drawNineSlice(RenderContext& context, const Transform& worldTransform, const Color4B& color) {
    const Size size = getContentSize();
    const Rect& pixels = frame_->getRect();
    // The inset rectangle is read as the middle part that stretches: (10, 10, 10, 10) in a frame
    // of 30 by 30 leaves 30 - 20 = 10 for the right and bottom caps.
    const float right = pixels.size.width - capInsets_.maxX();
    const float bottom = pixels.size.height - capInsets_.maxY();
    const auto columns = bands(size.width, pixels.minX(), pixels.size.width, capInsets_.minX(), right);
    // Rows run up the sprite but down the picture: the sprite's bottom row is the picture's last.
    const auto rows = bands(size.height, pixels.minY(), pixels.size.height, bottom, capInsets_.minY());
    for (const Band& column : columns) {
        for (const Band& row : rows) {
            // Mirrors the band within the frame. With pixel rows 0 to 30 and a bottom cap of 10,
            // the lowest band ends at 10 and so starts at 0 + 30 - 10 = 20, the picture's last ten
            // rows.
            const float pixelTop = pixels.minY() + pixels.maxY() - row.pixelEnd;
            const Rect local(column.localStart, row.localStart, column.localEnd - column.localStart,
                             row.localEnd - row.localStart);
            const Rect source(column.pixelStart, pixelTop, column.pixelEnd - column.pixelStart,
                              row.pixelEnd - row.pixelStart);
            // Skips empty bands, such as a cap of zero or a middle with no room left.
            if (local.size.width <= 0.f || local.size.height <= 0.f) continue;
            context.drawQuad(frame_->getTexture(),
                             QuadBuilder::make(worldTransform, local, frame_->getTexture(), source, color));
        }
    }
}

}  // namespace engine
