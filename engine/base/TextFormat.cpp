/*
 * Copies the text in one left-to-right pass, looking one byte ahead at each percent sign; an
 * inserted name is not scanned again, so a "%s" inside it stays.
 */
#include "engine/base/TextFormat.h"

namespace engine {

std::string formatText(std::string_view text, std::string_view name, int maxNames) {
    constexpr char kPercent = '%';
    constexpr char kString = 's';
    std::string out;
    // Upper bound for the result; a negative maxNames counts as 0, since the cast would make it
    // huge.
    out.reserve(text.size() + name.size() * static_cast<std::size_t>(maxNames > 0 ? maxNames : 0));
    int namesUsed = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (text[pos] != kPercent) {
            out.push_back(text[pos]);
        } else if (next == kPercent) {
            out.push_back(kPercent);
            ++pos;
        } else if (next == kString && namesUsed < maxNames) {
            out.append(name);
            ++namesUsed;
            ++pos;
        } else {
            out.push_back(kPercent);
        }
    }
    return out;
}

}  // namespace engine
