#pragma once
// Finds the desktop's Japanese-capable sans-serif font for a weight through fontconfig (with Debian's
// fonts-noto-cjk, Noto Sans CJK JP Regular and Bold). No path is written into the code: whatever
// fontconfig picks must cover kana and kanji, or it is not used. Answers are kept per weight.

#include <filesystem>
#include <optional>

#include "engine/render/FontMetrics.h"

namespace engine {

// One face of a font file (a .ttc holds several).
struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0;
};

class SystemFontLocator {
public:
    // The font for this weight, or nothing when the desktop has no Japanese font.
    [[nodiscard]] static std::optional<FontFile> find(FontWeight weight);
};

}  // namespace engine
