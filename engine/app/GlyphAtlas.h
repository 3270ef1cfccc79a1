#pragma once
// Rendered glyphs packed into square RGBA pages (white, with the glyph's coverage as alpha), so text
// draws as textured quads in the same batches as sprites. The atlas keeps no page pixels: a glyph's
// coverage waits in its page until the GL backend uploads it, and the texture holds the only copy.
// When the pages fill up, the atlas starts over at the next frame.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/FontLibrary.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    // A glyph packed since its page's last upload: where it goes and its coverage, row by row.
    struct PendingGlyph {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
    };

    struct Page {
        std::vector<PendingGlyph> pending;
        unsigned generation = 0;  // changes when the page starts over, so the backend blanks it first
    };

    struct Glyph {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, y down
        int left = 0, top = 0;                    // placement from the pen, see GlyphBitmap
    };

    explicit GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}

    // Starts over when the pages overflowed during the last frame.
    void beginFrame();
    // The glyph at this pixel size, rendered and packed on first use; nothing for blanks.
    [[nodiscard]] std::optional<Glyph> glyph(const FontFace& face, int pixelSize, char32_t character);

    // A deque, so a page stays where it is while later pages are added.
    [[nodiscard]] std::deque<Page>& pages() { return pages_; }

private:
    using Key = std::tuple<std::string, FontWeight, int, char32_t>;

    std::optional<Glyph> pack(const GlyphBitmap& image);

    FontLibrary& fonts_;
    std::deque<Page> pages_;
    std::map<Key, std::optional<Glyph>> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned generation_ = 0;
    bool overflowed_ = false;
};

}  // namespace engine
