#pragma once
// UTF-8 helpers. The typewriters and the name check step through text by the lead byte alone:
// below 0x80 one byte, 0x80..0xDF two, 0xE0..0xEF three, 0xF0 and above four.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Length of the character that starts with this byte, by the lead-byte rule above.
[[nodiscard]] std::size_t leadLength(unsigned char leadByte);
// True when the text is well-formed UTF-8 (no stray continuation, no truncated or overlong sequence,
// no surrogate, nothing above U+10FFFF).
[[nodiscard]] bool isValid(std::string_view text);
// Number of characters by the lead-byte rule; a truncated last character counts as one.
[[nodiscard]] std::size_t length(std::string_view text);
// Decodes well-formed text to code points; returns false (and leaves out the rest) on malformed input.
[[nodiscard]] bool decode(std::string_view text, std::u32string& out);
[[nodiscard]] std::u16string toUtf16(std::string_view text);
[[nodiscard]] std::string fromCodePoint(char32_t codePoint);
// The first `count` characters, by the lead-byte rule, never cutting a character.
[[nodiscard]] std::string_view prefix(std::string_view text, std::size_t count);

}  // namespace engine::utf8
