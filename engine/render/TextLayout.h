#pragma once
// Line breaking and placement of a label's text, apart from any font or backend: the label says how
// wide each character is (or that it has no glyph) and how far apart lines are; the layout gives the
// lines, each glyph's pen position and the content size. Lines break at "\n" and, with a maximum line
// width, before the character that would overflow (at the last space of the line when it has one).

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLayoutOptions {
    float lineHeight = 0.f;
    float maxLineWidth = 0.f;  // 0: lines break only at "\n"
    Size dimensions;           // 0 in a direction: the text's own extent
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

class TextLayout {
public:
    struct Glyph {
        char32_t character;
        Vec2 origin;  // lower-left corner of the glyph's cell in the label's space
        float advance;
    };
    // Width of a character, or nothing when the font has no glyph for it (the character is skipped).
    using Advance = std::function<std::optional<float>(char32_t)>;

    [[nodiscard]] static TextLayout make(std::u32string_view text, const Advance& advance,
                                         const TextLayoutOptions& options);

    [[nodiscard]] Size getContentSize() const { return contentSize_; }
    [[nodiscard]] const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
    [[nodiscard]] std::size_t getLineCount() const { return lineCount_; }

private:
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.f;
    };
    [[nodiscard]] static std::vector<Line> breakLines(std::u32string_view text, const Advance& advance,
                                                      float maxLineWidth);

    Size contentSize_;
    std::vector<Glyph> glyphs_;
    std::size_t lineCount_ = 0;
};

}  // namespace engine
