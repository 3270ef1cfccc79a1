/*
 * Copies permitted bytes and writes every other byte as a percent sign with two upper-case hex
 * digits, so one multi-byte character becomes several escapes.
 */
#include "bridges/UrlEncoding.h"

#include <cctype>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned kHighNibbleShift = 4;
constexpr unsigned kLowNibbleMask = 0x0F;

bool isUnreserved(unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~'; }

}  // namespace

std::string UrlEncoding::encode(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed; a negative value would break isalnum() and the digit lookup.
        const auto byte = static_cast<unsigned char>(ch);
        if (isUnreserved(byte) || keep.find(ch) != std::string_view::npos) {
            out.push_back(ch);
            continue;
        }
        out.push_back('%');
        // A space, 0x20, gives digits 2 and 0: "%20".
        out.push_back(kHexDigits[byte >> kHighNibbleShift]);
        out.push_back(kHexDigits[byte & kLowNibbleMask]);
    }
    return out;
}
