/*
 * Fills numbers into short display texts by plain string replacement and formats a countdown, with
 * no state between calls.
 */
#include "tabs/TabTexts.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kNumberMark = "%d";
constexpr std::string_view kPercentMark = "%%";
constexpr int kSecondsPerMinute = 60;
// Room for two digit groups, the colon and the end mark with any number of minutes.
constexpr std::size_t kClockBufferSize = 32;

}  // namespace

// The number goes in before the percent signs are folded: "%d%%" with 50 gives "50%".
std::string TabTexts::withNumber(const std::string& text, int n) {
    std::string result = text;
    const auto number = result.find(kNumberMark);
    if (number != std::string::npos) result.replace(number, kNumberMark.size(), std::to_string(n));
    // Searching on from at + 1 keeps a fresh "%" from pairing with the next one.
    for (auto at = result.find(kPercentMark); at != std::string::npos; at = result.find(kPercentMark, at + 1))
        result.replace(at, kPercentMark.size(), "%");
    return result;
}

std::string TabTexts::minutesSeconds(int seconds) {
    // 125 gives "02:05", 6000 gives "100:00", -3 gives "00:00".
    const int shown = std::max(seconds, 0);
    char buffer[kClockBufferSize];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", shown / kSecondsPerMinute, shown % kSecondsPerMinute);
    return buffer;
}
