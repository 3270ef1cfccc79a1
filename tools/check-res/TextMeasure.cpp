/*
 * Measures and checks display text without a font: estimated line width, line count, words split
 * by a line break, and "%" placeholders. The four functions are independent and keep no state
 * between calls. Width and word checks decode UTF-8 to code points first, while line counting and
 * the placeholder check scan bytes, since the ASCII characters they seek never occur inside a
 * multi-byte sequence.
 */
#include "TextMeasure.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/Utf8.h"

namespace {

// Width reserved for each "%s", in full-width characters.
constexpr double kNameWidth = 5;
constexpr char32_t kFirstFullWidth = 0x2E80;
constexpr char32_t kGeneralPunctuation = 0x2000;
constexpr char32_t kGeneralPunctuationEnd = 0x206F;
constexpr char32_t kHalfWidthKanaFirst = 0xFF61;
constexpr char32_t kHalfWidthKanaLast = 0xFF9F;
constexpr std::array<const char*, 4> kCounts = {"none", "one", "two", "three"};

constexpr char32_t kKanjiFirst = 0x4E00;
constexpr char32_t kKanjiLast = 0x9FFF;
constexpr char32_t kIterationMark = U'々';
constexpr char32_t kHiraganaFirst = 0x3041;
constexpr char32_t kHiraganaLast = 0x309F;
constexpr std::u32string_view kParticles = U"はがをにでともへやのかてた";

bool isKanji(char32_t code) { return (code >= kKanjiFirst && code <= kKanjiLast) || code == kIterationMark; }

// Particles are excluded because a break after one normally falls between words.
bool isOkurigana(char32_t code) {
    return code >= kHiraganaFirst && code <= kHiraganaLast && kParticles.find(code) == std::u32string_view::npos;
}

std::string encode(std::u32string_view codes) {
    std::string out;
    for (char32_t code : codes) out += engine::utf8::fromCodePoint(code);
    return out;
}

// General punctuation such as "…" (U+2026) lies below the full-width range but still counts as
// full width.
bool isHalfWidth(char32_t code) {
    const bool punctuation = code >= kGeneralPunctuation && code <= kGeneralPunctuationEnd;
    const bool halfKana = code >= kHalfWidthKanaFirst && code <= kHalfWidthKanaLast;
    return (code < kFirstFullWidth && !punctuation) || halfKana;
}

}  // namespace

namespace textmeasure {

// For "ab\n%sです" the lines measure 1 and 5 + 2 = 7, so the result is 7. A line that fails to
// decode contributes only its names.
double widestLine(const std::string& text) {
    double widest = 0;
    std::size_t start = 0;
    // With "<=", empty text and the empty line after a final newline are still visited; the last
    // pass sets start past the size and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        double width = 0;
        for (std::size_t name = line.find("%s"); name != std::string::npos; name = line.find("%s")) {
            line.erase(name, 2);
            width += kNameWidth;
        }
        std::u32string codes;
        if (engine::utf8::decode(line, codes)) {
            for (char32_t code : codes) width += isHalfWidth(code) ? 0.5 : 1.0;
        }
        widest = std::max(widest, width);
        start = end + 1;
    }
    return widest;
}

std::size_t lineCount(const std::string& text) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Returns the first split found, "食べ\n物" giving "食べ|物", or an empty string if there is none or
// decoding fails.
std::string brokenWord(const std::string& text) {
    std::u32string codes;
    if (!engine::utf8::decode(text, codes)) return "";
    for (std::size_t at = 2; at + 1 < codes.size(); ++at) {
        if (codes[at] == U'\n' && isKanji(codes[at - 2]) && isOkurigana(codes[at - 1]) && isKanji(codes[at + 1])) {
            return encode(std::u32string_view(codes).substr(at - 2, 2)) + "|" + encode(codes.substr(at + 1, 1));
        }
    }
    return "";
}

std::string formatProblem(const std::string& text, int maxNames) {
    int names = 0;
    // Stepping by two consumes the pair, so "%%s" is a literal percent followed by "s", not a
    // name.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2)) {
        // A "%" at the very end gets '\0' here and is reported.
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (next == 's') {
            ++names;
        } else if (next != '%') {
            return "a \"%\" that is neither \"%s\" nor \"%%\"";
        }
    }
    if (names <= maxNames) return "";
    const auto count = static_cast<std::size_t>(maxNames);
    return std::string("more than ") +
           (count < kCounts.size() ? std::string(kCounts[count]) : std::to_string(maxNames)) + " \"%s\"";
}

}  // namespace textmeasure
