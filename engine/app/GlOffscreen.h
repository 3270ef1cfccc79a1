#pragma once
// A hidden window with an OpenGL context, for programs that draw frames without showing them (the
// screen check's contact sheet). While it lives, pictures load through SDL_image into GL textures and
// text is measured and drawn with FreeType, as in the desktop game. A backend it makes draws into the
// window's back buffer, which nobody swaps, so a frame's pixels can be read once it is drawn. It owns
// the window and the context; the backends it makes must go before it.

#include <memory>
#include <string>

#include "engine/app/GlRenderContext.h"
#include "engine/base/Geometry.h"

namespace engine {

class GlFontMetrics;

class GlOffscreen {
public:
    // Null, with the reason in `error`, without a display or a usable OpenGL. Frames of up to
    // `largest` pixels fit in it.
    [[nodiscard]] static std::unique_ptr<GlOffscreen> open(Size largest, std::string& error);
    ~GlOffscreen();
    GlOffscreen(const GlOffscreen&) = delete;
    GlOffscreen& operator=(const GlOffscreen&) = delete;

    // A backend whose frames fill `pixels` of the window, text rasterised for that many pixels per
    // design point; null (logged) when the driver cannot run it.
    [[nodiscard]] std::unique_ptr<GlRenderContext> makeContext(Size pixels, float pixelsPerPoint);

private:
    struct Impl;
    explicit GlOffscreen(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
