/*
 * Maps window pixels to design points and back to the area shown. Everything is derived on request
 * from the frame size, the design size and the policy, so a setter takes effect on the next call
 * with nothing to refresh.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace engine {

View::View(std::string title, Size frameSize, float frameZoom)
    : title_(std::move(title)), frameSize_(frameSize), frameZoom_(frameZoom), designSize_(frameSize) {}

void View::setDesignResolution(Size designSize, ResolutionPolicy policy) {
    designSize_ = designSize;
    policy_ = policy;
}

void View::setFrameSize(Size frameSize) { frameSize_ = frameSize; }

// The visible size is read under the old policy, before setDesignResolution overwrites it.
void View::keepVisibleSize() { setDesignResolution(getVisibleSize(), ResolutionPolicy::ShowAll); }

Rect View::getContentPixels() const {
    const float scale = getScale();
    const Size visible = getVisibleSize();
    const Size shown(visible.width * scale, visible.height * scale);
    return {(frameSize_.width - shown.width) / 2.f, (frameSize_.height - shown.height) / 2.f, shown.width,
            shown.height};
}

float View::getScale() const {
    // An empty design size would divide by zero below.
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) return 1.f;
    const float scaleX = frameSize_.width / designSize_.width;
    const float scaleY = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::FixedWidth:
            return scaleX;
        case ResolutionPolicy::FixedHeight:
            return scaleY;
        case ResolutionPolicy::ShowAll:
            return std::min(scaleX, scaleY);
    }
    return scaleX;
}

Size View::getVisibleSize() const {
    const float scale = getScale();
    if (scale <= 0.f || policy_ == ResolutionPolicy::ShowAll) return designSize_;
    // FixedWidth with a 320 x 480 design in a 640 x 1280 frame: scale 2, visible 320 x 640.
    return {frameSize_.width / scale, frameSize_.height / scale};
}

Vec2 View::windowToDesign(Vec2 pixel) const {
    const float scale = getScale();
    const Size visible = getVisibleSize();
    // Letterbox margins (ShowAll only; zero otherwise).
    const float marginX = (frameSize_.width - visible.width * scale) / 2.f;
    const float marginY = (frameSize_.height - visible.height * scale) / 2.f;
    // ShowAll, a 400 x 400 design in a 1000 x 500 frame: scale 1.25, marginX 250, so pixel (250,
    // 0) becomes (0, 400), the top-left corner.
    return {(pixel.x - marginX) / scale, visible.height - (pixel.y - marginY) / scale};
}

}  // namespace engine
