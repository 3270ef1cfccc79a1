/*
 * Reads UTF-8 in two ways that can differ on malformed text. The strict way goes through
 * decodeOne, which checks a sequence against kRules and returns 0 on failure: decode stops there,
 * while toUtf16 puts in a replacement character and goes on. The lenient way, leadLength, looks at
 * the lead byte alone and serves length and prefix. In the other direction, fromCodePoint picks
 * the byte count from the same table.
 */
#include "engine/base/Utf8.h"

#include <algorithm>

namespace engine::utf8 {
namespace {

constexpr unsigned char kTwoByteLead = 0x80;
constexpr unsigned char kThreeByteLead = 0xE0;
constexpr unsigned char kFourByteLead = 0xF0;

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationPayload = 0x3F;

constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogatePayload = 0x3FF;

// Strict decoding rules per sequence length: the lead-byte range, the bits it carries and the
// smallest code point that may use this length (anything smaller is overlong).
struct SequenceRule {
    unsigned char leadFirst;
    unsigned char leadLast;
    char32_t leadPayload;
    char32_t minimum;
};
// Row order matters: the index plus one is the sequence length, and fromCodePoint relies on the
// minimums rising. Bytes 0x80 to 0xC1, and 0xF5 and above, match no row, so they cannot start a
// character.
constexpr SequenceRule kRules[] = {
    {0x00, 0x7F, 0x7F, 0x0},
    {0xC2, 0xDF, 0x1F, 0x80},
    {0xE0, 0xEF, 0x0F, 0x800},
    {0xF0, 0xF4, 0x07, 0x10000},
};

bool isContinuation(unsigned char byte) { return (byte & kContinuationMask) == kContinuationTag; }

// Decodes one strictly well-formed character at `pos`; returns its byte length, or 0 when malformed.
std::size_t decodeOne(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    for (std::size_t index = 0; index < std::size(kRules); ++index) {
        const SequenceRule& rule = kRules[index];
        if (lead < rule.leadFirst || lead > rule.leadLast) continue;
        const std::size_t length = index + 1;
        if (pos + length > text.size()) return 0;
        char32_t value = lead & rule.leadPayload;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[pos + k]);
            if (!isContinuation(byte)) return 0;
            value = (value << kContinuationBits) | (byte & kContinuationPayload);
        }
        // Bytes that pass the range and continuation tests can still give a bad value: E0 80 80
        // gives 0, below 0x800, and F4 90 80 80 gives 0x110000.
        if (value < rule.minimum || value > kMaxCodePoint) return 0;
        if (value >= kSurrogateFirst && value <= kSurrogateLast) return 0;
        codePoint = value;
        return length;
    }
    return 0;
}

}  // namespace

std::size_t leadLength(unsigned char leadByte) {
    if (leadByte < kTwoByteLead) return 1;
    if (leadByte < kThreeByteLead) return 2;
    if (leadByte < kFourByteLead) return 3;
    return 4;
}

bool isValid(std::string_view text) {
    std::u32string ignored;
    return decode(text, ignored);
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += leadLength(static_cast<unsigned char>(text[pos]))) ++count;
    return count;
}

// Appends to out without clearing it; on failure the characters before the bad sequence stay
// there.
bool decode(std::string_view text, std::u32string& out) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        const std::size_t step = decodeOne(text, pos, codePoint);
        if (step == 0) return false;
        out.push_back(codePoint);
        pos += step;
    }
    return true;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = kReplacement;
        const std::size_t step = decodeOne(text, pos, codePoint);
        // On failure decodeOne leaves codePoint at kReplacement, and one byte is skipped so that
        // the loop moves on: a cut-off E2 82 gives two replacement characters.
        pos += step == 0 ? 1 : step;
        if (codePoint < kFirstSupplementary) {
            out.push_back(static_cast<char16_t>(codePoint));
            continue;
        }
        // U+1F600 has offset 0xF600: its upper bits, 0x3D, give 0xD83D, and its low ten bits,
        // 0x200, give 0xDE00.
        const char32_t offset = codePoint - kFirstSupplementary;
        out.push_back(static_cast<char16_t>(kSurrogateFirst + (offset >> kSurrogateBits)));
        out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (offset & kSurrogatePayload)));
    }
    return out;
}

std::string fromCodePoint(char32_t codePoint) {
    if (codePoint > kMaxCodePoint || (codePoint >= kSurrogateFirst && codePoint <= kSurrogateLast)) {
        codePoint = kReplacement;
    }
    // U+20AC reaches the minimums 0x80 and 0x800 but not 0x10000, so length is 3; the loop below
    // then fills from the back, AC and 82, leaving 2 for the lead byte E2.
    std::size_t length = 1;
    while (length < std::size(kRules) && codePoint >= kRules[length].minimum) ++length;
    std::string out(length, '\0');
    for (std::size_t k = length - 1; k > 0; --k) {
        out[k] = static_cast<char>(kContinuationTag | (codePoint & kContinuationPayload));
        codePoint >>= kContinuationBits;
    }
    // The lead byte of an n-byte sequence starts with n one-bits (none for ASCII).
    constexpr unsigned char kLeadTags[] = {0x00, 0xC0, 0xE0, 0xF0};
    out[0] = static_cast<char>(kLeadTags[length - 1] | codePoint);
    return out;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        pos += leadLength(static_cast<unsigned char>(text[pos]));
    }
    // A cut-off last character can carry pos past the end; the whole text is returned then.
    return text.substr(0, std::min(pos, text.size()));
}

}  // namespace engine::utf8
