// FreeType text with the desktop's Japanese font (Debian's fonts-noto-cjk, which scripts/setup
// installs): measurements, the fallback for a missing font file, and packing into the glyph atlas.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "engine/app/FontLibrary.h"
#include "engine/app/GlyphAtlas.h"
#include "engine/app/SystemFontLocator.h"
#include "tests/engine/base/LogCapture.h"

namespace engine {
namespace {

constexpr float kSize = 20.f;

class FontLibraryTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can use fonts_
    // without checking it.
    void SetUp() override {
        fonts_ = FontLibrary::create();
        ASSERT_NE(fonts_, nullptr) << "no Japanese font: install fonts-noto-cjk";
    }
    std::unique_ptr<FontLibrary> fonts_;
};

TEST_F(FontLibraryTest, TheSystemFontHasEveryWeightAndCoversJapanese) {
    const auto regular = SystemFontLocator::find(FontWeight::Regular);
    const auto bold = SystemFontLocator::find(FontWeight::Bold);
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular->path, bold->path) << "bold should be a face of its own, not the regular one";
    for (const char32_t character : {U'あ', U'ア', U'漢', U'。'}) {
        // Japanese characters are about as wide as the font size: at 20, an advance from 18 to 22
        // passes. The rendering check then shows that there are pixels to draw.
        EXPECT_NEAR(fonts_->advance({}, kSize, character), kSize, kSize * 0.1f) << static_cast<int>(character);
        EXPECT_TRUE(fonts_->render({}, static_cast<int>(kSize), character).has_value());
    }
}

TEST_F(FontLibraryTest, MeasuresInProportionToTheSize) {
    const FontFace face;
    const float narrow = fonts_->advance(face, kSize, U'i');
    EXPECT_GT(narrow, 0.f);
    EXPECT_LT(narrow, fonts_->advance(face, kSize, U'W'));
    // Advances scale linearly with the size, so 40 gives twice the width of 20.
    EXPECT_FLOAT_EQ(fonts_->advance(face, 2 * kSize, U'W'), 2 * fonts_->advance(face, kSize, U'W'));
    EXPECT_GT(fonts_->lineHeight(face, kSize), kSize);
    EXPECT_GT(fonts_->ascender(face, kSize), 0.f);
    // The line height also has to hold what hangs below the baseline, so it exceeds the ascender.
    EXPECT_LT(fonts_->ascender(face, kSize), fonts_->lineHeight(face, kSize));
    EXPECT_FALSE(fonts_->render(face, static_cast<int>(kSize), U' ').has_value()) << "a blank has no pixels";
}

TEST_F(FontLibraryTest, AMissingFontFileFallsBackToTheSystemFontOnce) {
    const FontFace missing{"fonts/None.ttf", FontWeight::Bold};
    const FontFace systemBold{"", FontWeight::Bold};
    // The system font is found (and logged) once per process; find it before listening.
    ASSERT_GT(fonts_->lineHeight(systemBold, kSize), kSize) << "the system bold font should measure a whole line";
    test::LogCapture log;
    // Equal measurements show that the missing file is replaced by the system font of the same
    // weight. The missing face is used twice, yet only one line is logged.
    EXPECT_FLOAT_EQ(fonts_->advance(missing, kSize, U'字'), fonts_->advance(systemBold, kSize, U'字'));
    EXPECT_FLOAT_EQ(fonts_->lineHeight(missing, kSize), fonts_->lineHeight(systemBold, kSize));
    EXPECT_EQ(log.lines().size(), 1u) << log.dump();
    EXPECT_TRUE(log.has(LogLevel::Info, {"fonts/None.ttf", "system font"}));
}

TEST_F(FontLibraryTest, TheAtlasPacksGlyphsWithoutOverlapAndRemembersThem) {
    GlyphAtlas atlas(*fonts_);
    // Page, x and y of each glyph's corner. Inserting a place that is already taken reports false.
    std::set<std::tuple<int, int, int>> corners;
    const FontFace face;
    // The characters must all differ, because a repeated one would return its earlier place and
    // count as an overlap.
    const std::u32string text = U"あいうえお漢字ABC";
    for (const char32_t c : text) {
        const auto glyph = atlas.glyph(face, static_cast<int>(kSize), c);
        ASSERT_TRUE(glyph);
        EXPECT_GT(glyph->width, 0);
        EXPECT_LE(glyph->x + glyph->width, GlyphAtlas::kPageSize);
        EXPECT_TRUE(corners.emplace(glyph->page, glyph->x, glyph->y).second) << "two glyphs share a place";
    }
    // The loop has already packed this character, so both calls look it up and must agree on its
    // place.
    const auto again = atlas.glyph(face, static_cast<int>(kSize), U'あ');
    const auto first = atlas.glyph(face, static_cast<int>(kSize), U'あ');
    ASSERT_TRUE(again && first);
    EXPECT_EQ(std::tie(again->x, again->y), std::tie(first->x, first->y));
    // Ten glyphs of this size fit on one page, and the check guards the front() call below.
    ASSERT_EQ(atlas.pages().size(), 1u);
    const auto& page = atlas.pages().front();
    EXPECT_FALSE(page.pending.empty()) << "new glyphs wait for their upload";
}

TEST_F(FontLibraryTest, AFullAtlasStartsOverAtTheNextFrame) {
    GlyphAtlas atlas(*fonts_);
    constexpr int kHugePixels = 300;  // about a dozen glyphs fill a page
    const FontFace face;
    unsigned generation = 0;
    // Walks up through the kanji so that every call needs new room, until six pages are in use.
    // The generation kept is the one the first page has before the reset.
    for (char32_t c = U'一'; atlas.pages().size() < 6; ++c) {
        ASSERT_TRUE(atlas.glyph(face, kHugePixels, c));
        generation = atlas.pages().front().generation;
    }
    // The pages are dropped here and not while glyphs are being added, so places handed out
    // earlier in a frame stay valid until it ends.
    atlas.beginFrame();
    EXPECT_EQ(atlas.pages().size(), 1u);
    // The page index is 0 again, so the generation is what tells the emptied page from the old
    // one.
    EXPECT_NE(atlas.pages().front().generation, generation);
    const auto glyph = atlas.glyph(face, kHugePixels, U'一');
    ASSERT_TRUE(glyph);
    // The glyph lands in the very first corner, which shows that the page was empty.
    EXPECT_EQ(std::tie(glyph->page, glyph->x, glyph->y), std::make_tuple(0, 0, 0));
}

}  // namespace
}  // namespace engine
