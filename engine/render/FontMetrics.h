#pragma once
// The one source of text measurements. Labels lay out their lines with it, so the content size a
// label reports is the size the backend draws. The headless default (FixedFontMetrics) needs no font
// file and gives the same numbers everywhere; the desktop installs one that measures with FreeType.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class FontWeight { Regular, Bold };

// A font as the labels name it: the font file (a resource name) and its weight.
struct FontFace {
    std::string file;
    FontWeight weight = FontWeight::Regular;
    bool operator==(const FontFace&) const = default;
};

class Texture;

// Where a glyph's picture is: a rectangle of a texture (pixels, y down) and the rectangle it covers
// relative to the pen at the bottom of its line cell (points at the size asked for).
struct GlyphImage {
    const Texture* texture = nullptr;
    Rect pixels;
    Rect bounds;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // How far the pen moves after drawing `character` at `size` points.
    [[nodiscard]] virtual float advance(const FontFace& face, float size, char32_t character) const = 0;
    // Distance between two baselines at `size` points.
    [[nodiscard]] virtual float lineHeight(const FontFace& face, float size) const = 0;
    // The picture of a glyph. The default has no texture and covers the whole cell (advance by line
    // height), which is all the null backend needs; the GL backend's metrics rasterise into an atlas.
    [[nodiscard]] virtual GlyphImage glyphImage(const FontFace& face, float size, char32_t character) const;

    static const FontMetrics& current();
    // Installs metrics (null restores the fixed ones) and returns the previous ones.
    static std::unique_ptr<FontMetrics> install(std::unique_ptr<FontMetrics> metrics);
};

}  // namespace engine
