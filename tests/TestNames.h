#pragma once
// Readable names for the cases of a parameterised suite. Without a name generator GoogleTest numbers
// the cases and CTest shows the bytes of the case object, which change from build to build; these
// helpers turn a case's own description into a name GoogleTest accepts (letters, digits and '_').

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

// Every other byte becomes '_': "a wait of -99" is "a_wait_of__99".
inline std::string sanitized(std::string_view text) {
    std::string name;
    for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// A number as a name piece, the sign spelt out: -3 is "Minus3".
inline std::string signedNumber(long long number) {
    return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}

// The name generator for case tables whose case has a `name` field.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return sanitized(info.param.name);
    }
};

}  // namespace testnames
