/*
 * Packs glyphs left to right on shelves, always into the last page. glyph() calls pack() only for
 * a key it has not seen, and pack() queues the coverage for upload. Going past the page limit only
 * sets a flag, which beginFrame() acts on, so positions stay valid within a frame.
 */
#include "engine/app/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kPadding = 1;  // keeps linear filtering from bleeding a neighbour in
constexpr std::size_t kMaxPages = 4;

}  // namespace

void GlyphAtlas::beginFrame() {
    if (!overflowed_) return;
    overflowed_ = false;
    glyphs_.clear();
    pages_.resize(1);
    pages_[0].pending.clear();
    // The first page object is kept, and the new generation tells its texture that the old pixels
    // are stale.
    pages_[0].generation = ++generation_;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::glyph(const FontFace& face, int pixelSize, char32_t character) {
    Key key{face.file, face.weight, pixelSize, character};
    if (auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;
    std::optional<Glyph> packed;
    if (const auto image = fonts_.render(face, pixelSize, character)) packed = pack(*image);
    // Empty results are stored too, so a blank or oversized glyph is not rendered again.
    glyphs_.emplace(std::move(key), packed);
    return packed;
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::pack(const GlyphBitmap& image) {
    const int width = image.width + kPadding;
    const int height = image.height + kPadding;
    if (width > kPageSize || height > kPageSize) return std::nullopt;
    if (pages_.empty()) pages_.emplace_back().generation = generation_;
    // With shelfX_ at 1000, a glyph 30 wide needs 31 and 1031 > 1024, so a new shelf starts below
    // the tallest glyph of this one.
    if (shelfX_ + width > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kPageSize) {
        // A glyph already drawn this frame keeps its page, so a full atlas grows until the frame ends.
        if (pages_.size() >= kMaxPages) overflowed_ = true;
        pages_.emplace_back().generation = generation_;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    Glyph glyph{
        static_cast<int>(pages_.size()) - 1, shelfX_, shelfY_, image.width, image.height, image.left, image.top};
    pages_.back().pending.push_back({glyph.x, glyph.y, image.width, image.height, image.coverage});
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return glyph;
}

}  // namespace engine
