/*
 * Turns glyphs of the atlas into textured boxes measured in design points, creating a texture for
 * an atlas page when a glyph first needs it. beginFrame() belongs before a frame's text, because
 * it may let the atlas drop pages and their textures.
 */
#include "engine/app/GlFontMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/app/GlTexture.h"

namespace engine {

void GlFontMetrics::beginFrame() {
    atlas_.beginFrame();
    if (pageTextures_.size() > atlas_.pages().size()) pageTextures_.resize(atlas_.pages().size());
}

GlyphImage GlFontMetrics::glyphImage(const FontFace& face, float size, char32_t character) const {
    GlyphImage image;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerPoint_)));
    const auto glyph = atlas_.glyph(face, pixelSize, character);
    if (!glyph || size <= 0.f) return image;  // a blank: an empty box draws nothing
    // Index i must stay the texture of page i, so textures for earlier pages are made first if
    // they are lacking.
    while (pageTextures_.size() <= static_cast<std::size_t>(glyph->page)) {
        pageTextures_.emplace_back(GlTexture::createForAtlasPage(atlas_.pages()[pageTextures_.size()]));
    }
    image.texture = pageTextures_[glyph->page].get();
    if (!image.texture) return {};
    // Uses the rounded pixel size: 10 points at 1.25 pixels per point are rasterised at 13 pixels,
    // each then 10/13 of a point wide.
    const float pointsPerPixel = size / static_cast<float>(pixelSize);
    // The cell's bottom lies below the baseline by the line height less the ascender.
    const float baseline = fonts_->lineHeight(face, size) - fonts_->ascender(face, size);
    image.pixels = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y), static_cast<float>(glyph->width),
                        static_cast<float>(glyph->height));
    image.bounds =
        Rect(static_cast<float>(glyph->left) * pointsPerPixel,
             baseline + static_cast<float>(glyph->top - glyph->height) * pointsPerPixel,
             static_cast<float>(glyph->width) * pointsPerPixel, static_cast<float>(glyph->height) * pointsPerPixel);
    return image;
}

}  // namespace engine
