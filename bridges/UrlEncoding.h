#pragma once
// Percent-encoding of a text put into a URL (query values, mailto parts): everything except the
// unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX of its UTF-8 bytes.

#include <string>
#include <string_view>

class UrlEncoding {
public:
    // `keep`: further characters left as they are (e.g. "@" in a mail address).
    [[nodiscard]] static std::string encode(std::string_view text, std::string_view keep = {});
};
