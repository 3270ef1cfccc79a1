#pragma once
// The desktop's text: measurements from FreeType (FontLibrary) and glyph pictures rendered into the
// glyph atlas, whose pages are textures of the GL backend. Glyphs are rasterised at the window's
// pixels per design point, so text stays sharp at any window size. Installed with
// FontMetrics::install by the desktop runner, which keeps a pointer to it for the per-frame calls
// and uninstalls it before its GL context goes.

#include <memory>
#include <vector>

#include "engine/app/FontLibrary.h"
#include "engine/app/GlyphAtlas.h"
#include "engine/base/RefPtr.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Texture.h"

namespace engine {

class GlFontMetrics final : public FontMetrics {
public:
    explicit GlFontMetrics(std::unique_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)), atlas_(*fonts_) {}

    [[nodiscard]] float advance(const FontFace& face, float size, char32_t character) const override {
        return fonts_->advance(face, size, character);
    }
    [[nodiscard]] float lineHeight(const FontFace& face, float size) const override {
        return fonts_->lineHeight(face, size);
    }
    [[nodiscard]] GlyphImage glyphImage(const FontFace& face, float size, char32_t character) const override;

    // Window pixels per design point; glyphs are rendered for it.
    void setPixelsPerPoint(float scale) { pixelsPerPoint_ = scale; }
    // Lets the atlas start over when it filled up during the last frame.
    void beginFrame();

private:
    std::unique_ptr<FontLibrary> fonts_;
    mutable GlyphAtlas atlas_;
    mutable std::vector<RefPtr<Texture>> pageTextures_;
    float pixelsPerPoint_ = 1.f;
};

}  // namespace engine
