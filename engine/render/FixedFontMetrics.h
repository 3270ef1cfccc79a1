#pragma once
// Deterministic metrics for headless runs and tests: every character below U+0080 is half the size
// wide, every other character (kana, kanji, symbols) the full size, and lines are 1.25 sizes apart.
// No font file is read, so a test can compute any label's size by hand.

#include "engine/render/FontMetrics.h"

namespace engine {

class FixedFontMetrics final : public FontMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineSpacing = 1.25f;
    static constexpr char32_t kFirstWideCharacter = 0x80;

    [[nodiscard]] float advance(const FontFace& face, float size, char32_t character) const override;
    [[nodiscard]] float lineHeight(const FontFace& face, float size) const override;
};

}  // namespace engine
