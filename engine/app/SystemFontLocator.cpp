/*
 * Asks fontconfig for the nearest match to a preferred family with a generic fallback, and accepts
 * it only after testing its character set. The first find for a weight runs the query and stores
 * the outcome, a failure included; later calls read the stored answer, so a font installed while
 * the program runs is not noticed for that weight.
 */
#include "engine/app/SystemFontLocator.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "SystemFontLocator";
constexpr const char* kPreferredFamily = "Noto Sans CJK JP";
constexpr const char* kGenericFamily = "sans-serif";
constexpr const char* kLanguage = "ja";
// A font that has these has the syllabaries and the common kanji: あ ア 漢 字.
constexpr FcChar32 kProbeCharacters[] = {0x3042, 0x30A2, 0x6F22, 0x5B57};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

int fontconfigWeight(FontWeight weight) { return weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR; }

// One missing probe rejects the font, as does a pattern without a character set. The set still
// belongs to the pattern, so it is not destroyed here.
bool coversJapanese(FcPattern* font) {
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    for (const FcChar32 probe : kProbeCharacters) {
        if (!FcCharSetHasChar(characters, probe)) return false;
    }
    return true;
}

std::optional<FontFile> query(FontWeight weight) {
    if (!FcInit()) {
        Log::error(kTag, "fontconfig failed to start");
        return std::nullopt;
    }
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kPreferredFamily));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kGenericFamily));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(kLanguage));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, fontconfigWeight(weight));
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    // A match may be neither requested family, hence the coverage test. The file string belongs to
    // the match and is copied into the result below.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !coversJapanese(match.get())) {
        Log::error(kTag, "no Japanese font found (install fonts-noto-cjk)");
        return std::nullopt;
    }
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FontFile found{reinterpret_cast<const char*>(file), index};
    Log::info(kTag, "text font: %s (face %d)", found.path.c_str(), found.faceIndex);
    return found;
}

}  // namespace

std::optional<FontFile> SystemFontLocator::find(FontWeight weight) {
    static std::map<FontWeight, std::optional<FontFile>> answers;
    auto known = answers.find(weight);
    if (known == answers.end()) known = answers.emplace(weight, query(weight)).first;
    return known->second;
}

}  // namespace engine
