/*
 * Turns label text into positioned glyphs in two passes. breakLines splits the text and gives each
 * glyph an x counted from the start of its own line. make then measures the widest line and the
 * total height, settles the content box, and shifts every line into it by the alignment. The split
 * has to come first, because alignment needs the final line widths and line count. In the box y
 * grows upwards, so the first line has the highest origin.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kNewLine = U'\n';
constexpr char32_t kSpace = U' ';
constexpr float kHalf = 0.5f;

// Share of the free width that goes to the left of a line. With a box of 100 and a line of 60, the
// 40 left over give an offset of 0, 20 or 40.
float alignmentShare(TextHAlignment align) {
    switch (align) {
        case TextHAlignment::Left:
            return 0.f;
        case TextHAlignment::Center:
            return kHalf;
        case TextHAlignment::Right:
            return 1.f;
    }
    return 0.f;
}

// Share of the free height that goes above the text, counted from the top edge down.
float alignmentShare(TextVAlignment align) {
    switch (align) {
        case TextVAlignment::Top:
            return 0.f;
        case TextVAlignment::Center:
            return kHalf;
        case TextVAlignment::Bottom:
            return 1.f;
    }
    return 0.f;
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::breakLines(std::u32string_view text, const Advance& advance,
                                                     float maxLineWidth) {
    // One line exists from the start, so lines.back() is valid throughout, and a trailing newline
    // leaves an empty last line that still counts towards the height.
    std::vector<Line> lines(1);
    for (char32_t character : text) {
        if (character == kNewLine) {
            lines.emplace_back();
            continue;
        }
        const auto width = advance(character);
        if (!width) continue;
        Line* line = &lines.back();
        // The check for an empty line lets a character wider than the limit stand alone instead of
        // breaking again and again.
        if (maxLineWidth > 0.f && !line->glyphs.empty() && line->width + *width > maxLineWidth) {
            // Move the last word to a new line when there is a space to break at; otherwise break here.
            const auto space = std::find_if(line->glyphs.rbegin(), line->glyphs.rend(),
                                            [](const Glyph& g) { return g.character == kSpace; });
            Line next;
            if (character != kSpace && space != line->glyphs.rend()) {
                // base() of the reverse iterator points just after the space, so the word moves on
                // and std::prev names the space itself, which is dropped. With a limit of 50 and
                // characters 10 wide, "ab cdef" overflows at "e": "ab" stays with width 20, "cd"
                // moves, and "e" lands at x 20.
                const auto firstOfWord = space.base();
                next.glyphs.assign(firstOfWord, line->glyphs.end());
                line->glyphs.erase(std::prev(firstOfWord), line->glyphs.end());
            }
            line->width = line->glyphs.empty() ? 0.f : line->glyphs.back().origin.x + line->glyphs.back().advance;
            float pen = 0.f;
            // The moved glyphs still carry positions from the old line, so they are laid out again
            // from 0.
            for (auto& glyph : next.glyphs) {
                glyph.origin.x = pen;
                pen += glyph.advance;
            }
            next.width = pen;
            lines.push_back(std::move(next));
            // push_back may reallocate the lines, so the old pointer can't be used after it.
            line = &lines.back();
            if (character == kSpace) continue;  // a wrapped line does not start with the space it broke at
        }
        line->glyphs.push_back({character, Vec2(line->width, 0.f), *width});
        line->width += *width;
    }
    return lines;
}

TextLayout TextLayout::make(std::u32string_view text, const Advance& advance, const TextLayoutOptions& options) {
    TextLayout layout;
    // Empty text yields no glyphs and a line count of 0, unlike a lone newline, which yields two
    // lines.
    if (text.empty()) {
        layout.contentSize_ = options.dimensions;
        return layout;
    }
    const std::vector<Line> lines = breakLines(text, advance, options.maxLineWidth);
    float widest = 0.f;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    const float textHeight = options.lineHeight * static_cast<float>(lines.size());
    const Size size(options.dimensions.width > 0.f ? options.dimensions.width : widest,
                    options.dimensions.height > 0.f ? options.dimensions.height : textHeight);
    // Upper edge of the first line. With a box height of 100, two lines of 20 and centre alignment
    // it is 100 - 60 * 0.5 = 70, so the origins are at 50 and 30. Text taller than the box makes
    // the difference negative and sticks out.
    const float top = size.height - (size.height - textHeight) * alignmentShare(options.vAlign);
    float lineTop = top;
    for (const auto& line : lines) {
        const float left = (size.width - line.width) * alignmentShare(options.hAlign);
        for (const auto& glyph : line.glyphs)
            layout.glyphs_.push_back(
                {glyph.character, Vec2(left + glyph.origin.x, lineTop - options.lineHeight), glyph.advance});
        lineTop -= options.lineHeight;
    }
    layout.contentSize_ = size;
    layout.lineCount_ = lines.size();
    return layout;
}

}  // namespace engine
