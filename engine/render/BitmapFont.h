#pragma once
// A bitmap-font descriptor: the ".fnt" resource that bitmap-font labels name. It is our own property
// list, {"face": "fonts/Font.ttf", "size": 30, "weight": "bold"}: the font file the glyphs come from,
// the size the font was made at (a label's default glyph size) and its weight. A missing or empty
// face means the system font of that weight (FontLibrary finds it), so a descriptor need not ship a
// font file. Descriptors are read once and kept for the process; a missing or damaged one logs once
// and stands in with the fallback.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DataValue.h"
#include "engine/render/FontMetrics.h"

namespace engine {

class BitmapFont {
public:
    static constexpr float kFallbackNativeSize = 30.f;

    // The descriptor of a ".fnt" resource; never fails (see above).
    [[nodiscard]] static const BitmapFont& load(std::string_view name);
    // Checks a descriptor's data; problems (naming the file) go to `errors`. Shared with the checker.
    [[nodiscard]] static BitmapFont read(const DataMap& data, std::string_view name, std::vector<std::string>& errors);
    static void clearCache();
    // The face a vector-font label draws with when it is named `fontFile`: a ".fnt" descriptor's font
    // and weight (layouts name bitmap fonts for text widgets and button titles too), else the file.
    [[nodiscard]] static FontFace faceFor(std::string_view fontFile);

    [[nodiscard]] const FontFace& getFace() const { return face_; }
    [[nodiscard]] float getNativeSize() const { return nativeSize_; }

private:
    FontFace face_;
    float nativeSize_ = kFallbackNativeSize;
};

}  // namespace engine
