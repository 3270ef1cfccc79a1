#pragma once
// The window as the engine sees it: its title, its frame size in pixels and the design resolution
// that maps pixels to design points. With the fixed-width policy the design width fills the window
// width and the visible height follows the window's aspect. The Director owns the view; the game
// creates it at launch when the runner has not made one, and the runner updates the frame size.
// Once scenes are laid out for a visible size, keepVisibleSize() holds it: later frame sizes scale
// it to fit whole (show-all), with margins where the aspect differs.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, FixedHeight, ShowAll };

class View {
public:
    View(std::string title, Size frameSize, float frameZoom = 1.f);

    void setDesignResolution(Size designSize, ResolutionPolicy policy);
    void setFrameSize(Size frameSize);
    void keepVisibleSize();
    // The frame's pixels that show the visible area (all of them but the show-all margins), origin
    // bottom-left.
    [[nodiscard]] Rect getContentPixels() const;

    [[nodiscard]] const std::string& getTitle() const { return title_; }
    [[nodiscard]] Size getFrameSize() const { return frameSize_; }
    [[nodiscard]] float getFrameZoom() const { return frameZoom_; }
    [[nodiscard]] Size getDesignSize() const { return designSize_; }
    [[nodiscard]] ResolutionPolicy getPolicy() const { return policy_; }
    // The design-point area that the window shows.
    [[nodiscard]] Size getVisibleSize() const;
    // Pixels per design point.
    [[nodiscard]] float getScale() const;
    // A window pixel (origin top-left, y down) in design points (origin bottom-left, y up).
    [[nodiscard]] Vec2 windowToDesign(Vec2 pixel) const;

private:
    std::string title_;
    Size frameSize_;
    float frameZoom_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
};

}  // namespace engine
