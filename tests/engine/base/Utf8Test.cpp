/*
 * Checks the UTF-8 helpers at two levels of strictness. Validation and decoding reject malformed
 * bytes, while length and prefix just step from lead byte to lead byte and accept damaged text.
 * Conversion to UTF-16 and encoding a code point do not fail either: they put U+FFFD in place of
 * what they cannot represent.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

// The byte's range alone decides, with steps at 0x80, 0xE0 and 0xF0. Bytes that cannot start a
// character get a length too: the continuation byte 0x80 counts as 2.
TEST(Utf8Test, LeadLengthByLeadByteAlone) {
    const std::pair<unsigned char, std::size_t> cases[] = {
        {0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 2}, {0xBF, 2}, {0xC2, 2}, {0xDF, 2},
        {0xE0, 3}, {0xE3, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xFF, 4},
    };
    for (const auto& [byte, length] : cases) EXPECT_EQ(utf8::leadLength(byte), length) << int(byte);
}

TEST(Utf8Test, Validation) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"日本語のテキスト", true},
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\x80", false},              // stray continuation
        {"a\xE3\x81", false},         // truncated
        {"\xC0\xAF", false},          // overlong '/'
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xF0\x80\x80\xAF", false},  // overlong, four bytes
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE3\x81\x41", false},      // bad continuation
        {"\xFF", false},
    };
    for (const auto& [text, valid] : cases) {
        // PrintToString escapes bytes that would garble the failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(utf8::isValid(text), valid);
        std::u32string decoded;
        // decode must reach the same verdict as isValid for each text.
        EXPECT_EQ(utf8::decode(text, decoded), valid);
    }
}

TEST(Utf8Test, LengthAndPrefixStepByLeadByte) {
    struct Case {
        std::string_view text;
        std::size_t length;
        std::size_t count;
        std::string_view prefix;
    };
    const Case cases[] = {
        {"abc", 3, 2, "ab"},
        {"日本語", 3, 2, "日本"},
        {"aあ😀b", 4, 3, "aあ😀"},
        {"abc", 3, 5, "abc"},
        {"日本", 2, 0, ""},
        {"a\xE3\x81", 2, 2, "a\xE3\x81"},  // a truncated last character counts as one and is
                                           // kept whole
        {"\xE3", 1, 1, "\xE3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // For "a\xE3\x81" the lead byte 0xE3 announces three bytes but two are left, so the step
        // has to end with the text.
        EXPECT_EQ(utf8::length(c.text), c.length);
        EXPECT_EQ(utf8::prefix(c.text, c.count), c.prefix);
    }
}

TEST(Utf8Test, DecodeGivesCodePoints) {
    std::u32string out;
    ASSERT_TRUE(utf8::decode("aé日😀", out));
    EXPECT_EQ(out, U"a\u00E9\u65E5\U0001F600");
    out.clear();
    EXPECT_FALSE(utf8::decode("ab\x80z", out));
    // Decoding stops at the bad byte and keeps what came before it; the z is not reached.
    EXPECT_EQ(out, U"ab");
}

TEST(Utf8Test, ToUtf16UsesSurrogatesAndReplacesBadBytes) {
    // U+1F600 lies beyond 16 bits and becomes the pair D83D DE00.
    EXPECT_EQ(utf8::toUtf16("aあ😀"), u"a\u3042\U0001F600");
    // The literal is split because b is a hex digit and would otherwise join the \x80 escape.
    EXPECT_EQ(utf8::toUtf16("a\x80"
                            "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf8::toUtf16(""), u"");
}

TEST(Utf8Test, FromCodePointEncodesAndRoundTrips) {
    const std::pair<char32_t, std::string_view> cases[] = {
        {U'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x3042, "\xE3\x81\x82"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD800, "\xEF\xBF\xBD"},    // a surrogate becomes U+FFFD
        {0x110000, "\xEF\xBF\xBD"},  // so does anything beyond Unicode
    };
    // The cast prints a number; C++20 deletes narrow stream output of char32_t.
    for (const auto& [codePoint, bytes] : cases)
        EXPECT_EQ(utf8::fromCodePoint(codePoint), bytes) << static_cast<std::uint32_t>(codePoint);

    // The edges of each encoded length: 0x7F is the last one-byte value, 0x80, 0x800 and 0x10000
    // are the first of two, three and four bytes. 0xD7FF and 0xE000 enclose the surrogates, and 0
    // must come back as one character, not as an empty string.
    for (char32_t codePoint : {0x0u, 0x7Fu, 0x80u, 0x800u, 0xD7FFu, 0xE000u, 0x10000u, 0x10FFFFu}) {
        std::u32string decoded;
        ASSERT_TRUE(utf8::decode(utf8::fromCodePoint(codePoint), decoded)) << static_cast<std::uint32_t>(codePoint);
        EXPECT_EQ(decoded, std::u32string(1, codePoint));
    }
}

}  // namespace
}  // namespace engine
