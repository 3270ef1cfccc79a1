/*
 * Holds the process's current FontMetrics and implements the fixed metrics that serve until others
 * are installed.
 */
#include "engine/render/FontMetrics.h"

#include <utility>

#include "engine/render/FixedFontMetrics.h"

namespace engine {

namespace {

std::unique_ptr<FontMetrics>& installed() {
    static std::unique_ptr<FontMetrics> metrics = std::make_unique<FixedFontMetrics>();
    return metrics;
}

}  // namespace

const FontMetrics& FontMetrics::current() { return *installed(); }

std::unique_ptr<FontMetrics> FontMetrics::install(std::unique_ptr<FontMetrics> metrics) {
    if (!metrics) metrics = std::make_unique<FixedFontMetrics>();
    // The previous metrics now belong to the caller, so references from current() last only as
    // long as the caller keeps them.
    return std::exchange(installed(), std::move(metrics));
}

GlyphImage FontMetrics::glyphImage(const FontFace& face, float size, char32_t character) const {
    return {nullptr, {}, Rect(0.f, 0.f, advance(face, size, character), lineHeight(face, size))};
}

float FixedFontMetrics::advance(const FontFace&, float size, char32_t character) const {
    return size * (character < kFirstWideCharacter ? kNarrowAdvance : kWideAdvance);
}

float FixedFontMetrics::lineHeight(const FontFace&, float size) const { return size * kLineSpacing; }

}  // namespace engine
