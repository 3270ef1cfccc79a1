/*
 * Reads ".fnt" descriptors into BitmapFont values and keeps them in one map keyed by resource
 * name. load() looks there first and otherwise has read() check the data, logging whatever
 * problems it collected. A bad field doesn't end the reading: it keeps its default while the
 * others are still used.
 */
#include "engine/render/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kTag = "BitmapFont";
constexpr std::string_view kSuffix = ".fnt";

struct WeightName {
    std::string_view name;
    FontWeight weight;
};
constexpr WeightName kWeights[] = {{"regular", FontWeight::Regular}, {"bold", FontWeight::Bold}};

// The transparent comparator lets load() search by string_view without building a string.
std::map<std::string, BitmapFont, std::less<>>& cache() {
    static std::map<std::string, BitmapFont, std::less<>> fonts;
    return fonts;
}

}  // namespace

BitmapFont BitmapFont::read(const DataMap& data, std::string_view name, std::vector<std::string>& errors) {
    const std::string where = "\"" + std::string(name) + "\": ";
    BitmapFont font;
    const DataValue& face = data.get("face");
    if (face.isString())
        font.face_.file = face.asString();
    else if (!face.isNull())
        errors.push_back(where + "\"face\" must name a font file (or be empty for the system font)");
    const DataValue& size = data.get("size");
    if (size.isNumber() && size.asFloat() > 0)
        font.nativeSize_ = static_cast<float>(size.asFloat());
    else
        errors.push_back(where + "\"size\" must be a number above 0");
    const DataValue& weight = data.get("weight");
    // Leaving the weight out is no error and keeps the FontFace default, Regular; a name not in
    // kWeights is reported and keeps it too.
    if (!weight.isNull()) {
        bool known = false;
        for (const auto& entry : kWeights) {
            if (weight.asString() == entry.name) {
                font.face_.weight = entry.weight;
                known = true;
            }
        }
        if (!known) errors.push_back(where + "\"weight\" must be \"regular\" or \"bold\"");
    }
    return font;
}

const BitmapFont& BitmapFont::load(std::string_view name) {
    auto& fonts = cache();
    if (auto found = fonts.find(name); found != fonts.end()) return found->second;
    std::vector<std::string> errors;
    BitmapFont font;
    if (!FileSystem::instance().resourceExists(name))
        errors.push_back("bitmap font \"" + std::string(name) + "\" not found");
    else
        font = read(plist::readResource(name), name, errors);
    for (const auto& error : errors) Log::error(kTag, "%s", error.c_str());
    // Stored even after errors, so a damaged descriptor isn't read and logged at each use. Map
    // entries don't move when others are added, so returned references hold until clearCache().
    return fonts.emplace(std::string(name), font).first->second;
}

void BitmapFont::clearCache() { cache().clear(); }

FontFace BitmapFont::faceFor(std::string_view fontFile) {
    // The suffix match is case-sensitive. Only the face is passed on; the descriptor's native size
    // plays no part here.
    if (fontFile.ends_with(kSuffix)) return load(fontFile).getFace();
    return {std::string(fontFile), FontWeight::Regular};
}

}  // namespace engine
