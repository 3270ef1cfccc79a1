/*
 * Collects screens as shrunken tiles and lays them out on one sheet in a grid of fixed columns.
 * Adding a screen shrinks it at once, so the full-size pixels are not kept. Writing sizes every
 * cell for the largest tile, copies the tiles in the order they were added, draws the captions
 * over the paper and makes the sheet opaque last. The tiles stay, so a sheet can be written again.
 */
#include "tools/screen-check/ContactSheet.h"

#include <algorithm>

#include "engine/app/FontLibrary.h"
#include "engine/app/Screenshot.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {

constexpr int kChannels = 4;
constexpr int kGap = 8;
constexpr int kCaptionPixels = 13;
constexpr int kCaptionHeight = 2 * kCaptionPixels + 6;
constexpr std::uint8_t kPaper = 235;
constexpr std::uint8_t kOpaque = 255;

}  // namespace

// Defined here with the destructor because the header only declares FontLibrary, and the
// unique_ptr needs the whole type to delete it.
ContactSheet::ContactSheet() = default;

ContactSheet::~ContactSheet() = default;

void ContactSheet::add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Whole division drops what does not fill a block: a screen 642 wide gives 160 columns and its
    // last two pixels are left out. The pixels must hold four bytes for each of width x height, as
    // the loops below do not check.
    Tile tile{name, width / kShrink, height / kShrink, {}};
    tile.rgba.resize(static_cast<std::size_t>(tile.width) * tile.height * kChannels);
    // Each small pixel is the mean of the block it stands for.
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            for (int c = 0; c < kChannels; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy) {
                    for (int dx = 0; dx < kShrink; ++dx) {
                        const std::size_t at =
                            (static_cast<std::size_t>(y * kShrink + dy) * width + (x * kShrink + dx)) * kChannels + c;
                        sum += rgba[at];
                    }
                }
                tile.rgba[(static_cast<std::size_t>(y) * tile.width + x) * kChannels + c] =
                    static_cast<std::uint8_t>(sum / (kShrink * kShrink));
            }
        }
    }
    tiles_.push_back(std::move(tile));
}

// Black text on the paper, wrapped onto a second line at the cell's width.
void ContactSheet::caption(std::vector<std::uint8_t>& sheet, int sheetWidth, int x, int y,
                           const std::string& text) const {
    if (!fonts_) return;
    const engine::FontFace face;
    // Undoes the sum in write and gives the widest tile's width: 160 wide tiles make cells of 168
    // and a sheet of 1344, and 1344 / 8 - 8 is 160 again.
    const int cellWidth = sheetWidth / kColumns - kGap;
    int penX = 0;
    int line = 0;
    std::u32string characters;
    (void)engine::utf8::decode(text, characters);
    for (const char32_t character : characters) {
        const float advance = fonts_->advance(face, kCaptionPixels, character);
        // Wraps once only, as kCaptionHeight has room for two lines.
        if (penX + advance > cellWidth && line == 0) {
            penX = 0;
            line = 1;
        }
        if (const auto glyph = fonts_->render(face, kCaptionPixels, character)) {
            const int baseline = y + (line + 1) * kCaptionPixels;
            for (int row = 0; row < glyph->height; ++row) {
                for (int column = 0; column < glyph->width; ++column) {
                    const int px = x + penX + glyph->left + column;
                    const int py = baseline - glyph->top + row;
                    // A glyph may reach past its cell. Without the sideways test its pixels would
                    // turn up on the neighbouring row; the test below keeps them inside the
                    // buffer.
                    if (px < 0 || px >= sheetWidth || py < 0) continue;
                    const std::size_t at = (static_cast<std::size_t>(py) * sheetWidth + px) * kChannels;
                    if (at + kChannels > sheet.size()) continue;
                    const int ink = glyph->coverage[static_cast<std::size_t>(row) * glyph->width + column];
                    // Darkens the paper by the glyph's coverage: 235 under an ink of 128 becomes
                    // 117, and full ink gives 0. The alpha byte is left alone.
                    for (int c = 0; c < kChannels - 1; ++c)
                        sheet[at + c] = static_cast<std::uint8_t>(sheet[at + c] * (kOpaque - ink) / kOpaque);
                }
            }
        }
        penX += static_cast<int>(advance);
    }
}

bool ContactSheet::write(const std::filesystem::path& file) const {
    if (tiles_.empty()) {
        engine::Log::error("ContactSheet", "no screen to put on %s", file.c_str());
        return false;
    }
    int cellWidth = 0, cellHeight = 0;
    for (const Tile& tile : tiles_) {
        cellWidth = std::max(cellWidth, tile.width + kGap);
        cellHeight = std::max(cellHeight, tile.height + kCaptionHeight + kGap);
    }
    // Rounds up, so that a part-filled last row counts: 9 tiles make 2 rows.
    const int rows = static_cast<int>((tiles_.size() + kColumns - 1) / kColumns);
    const int width = cellWidth * kColumns;
    const int height = cellHeight * rows;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * kChannels, kPaper);
    // Opened before the first caption, which draws nothing without it, and kept for later sheets.
    if (!fonts_) fonts_ = engine::FontLibrary::create();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& tile = tiles_[i];
        const int left = static_cast<int>(i % kColumns) * cellWidth + kGap / 2;
        const int top = static_cast<int>(i / kColumns) * cellHeight + kGap / 2;
        for (int y = 0; y < tile.height; ++y) {
            std::copy_n(tile.rgba.begin() + static_cast<std::ptrdiff_t>(y) * tile.width * kChannels,
                        tile.width * kChannels,
                        sheet.begin() + (static_cast<std::ptrdiff_t>(top + y) * width + left) * kChannels);
        }
        caption(sheet, width, left, top + tile.height, tile.name);
    }
    // The fill put the paper's value into the alpha bytes too, and the tiles brought their own, so
    // this has to follow the copying.
    for (std::size_t at = kChannels - 1; at < sheet.size(); at += kChannels) sheet[at] = kOpaque;
    return engine::Screenshot::writePng(file, width, height, sheet);
}
