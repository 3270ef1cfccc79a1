#pragma once
// The FreeType side of text: opens each font once, measures characters and renders glyph coverage
// bitmaps. A face names a font resource; when that file is missing, not a font, or lacks a character,
// the desktop's Japanese font of the same weight (SystemFontLocator) stands in. Measurements use the
// font's design units, so they do not depend on the window's scale. Main thread only; FreeType types
// stay in the .cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/FontMetrics.h"

namespace engine {

// One rendered glyph: 8-bit coverage rows, top row first, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels from the pen to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top row
    std::vector<std::uint8_t> coverage;
};

class FontLibrary {
public:
    // Null (and a log line) when FreeType cannot start or no usable font exists.
    [[nodiscard]] static std::unique_ptr<FontLibrary> create();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    [[nodiscard]] float advance(const FontFace& face, float size, char32_t character);
    [[nodiscard]] float lineHeight(const FontFace& face, float size);
    // Distance from a line's top to its baseline.
    [[nodiscard]] float ascender(const FontFace& face, float size);
    // Nothing for characters no font has (and for blanks, which have no pixels).
    [[nodiscard]] std::optional<GlyphBitmap> render(const FontFace& face, int pixelSize, char32_t character);

private:
    struct Impl;
    explicit FontLibrary(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
