// Common's start-up section: the name rule of the name entry and of the my-page name change.

#include <string>
#include <string_view>

#include "core/Common.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {

constexpr const char* kLogTag = "Common";
constexpr std::size_t kMinNameLength = 1;
constexpr std::size_t kMaxNameLength = 10;

// The characters a name may use: hiragana and katakana with their voiced and small forms, then
// ワ, ヰ, ウ, エ, ヲ once more, ヴ, the long-vowel mark, the hyphen-minus and the wave dash.
constexpr std::u32string_view kAllowedCharacters =
    U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげござじずぜぞ"
    U"だぢづでどばびぶべぼぱぴぷぺぽゃゅょっぁぃぅぇぉアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミ"
    U"ムメモヤユヨラリルレロワヲンャュョッァィゥェォガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポワヰウエヲヴー-"
    U"〜";

}  // namespace

bool Common::checkInKanji(const std::string& name) {
    std::u32string characters;
    // A lone lead byte or a stray continuation byte would otherwise be looked up as a fragment.
    if (!engine::utf8::decode(name, characters)) {
        engine::Log::warning(kLogTag, "checkInKanji: the name is not valid UTF-8 (%zu bytes)", name.size());
        return false;
    }
    for (const char32_t character : characters) {
        if (kAllowedCharacters.find(character) == std::u32string_view::npos) {
            return false;
        }
    }
    return characters.size() >= kMinNameLength && characters.size() <= kMaxNameLength;
}
