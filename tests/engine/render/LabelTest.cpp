/*
 * Builds labels from bitmap fonts, vector fonts and a character atlas, and checks their sizes,
 * line breaks, glyph positions and chosen font face. The sizes follow from fixed metrics, so they
 * can be worked out by hand, and the .ttf names used here need no file in the folder. The fixture
 * writes a descriptor and a digit picture before each test, and the labels read them when they are
 * created or given a font file.
 */
#include <gtest/gtest.h>

#include "ResourceFolder.h"
#include "engine/io/PropertyList.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FixedFontMetrics.h"
#include "engine/render/Label.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

// Must equal the "size" written into the descriptor in SetUp, since the first case expects a line
// height built from it.
constexpr float kNative = 30.f;

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("res/fonts/body.fnt",
                     plist::toXml({{"face", "fonts/body.ttf"}, {"size", 30}, {"weight", "bold"}}));
        folder.writePng("res/digits.png", 40, 10);  // cells "0".."3"
    }
    testfixtures::ResourceFolder folder;
};

// Fixed metrics: ASCII is half the size wide, other characters the full size, lines 1.25 sizes apart.
TEST_F(LabelTest, BitmapFontSizeSetsTheGlyphSizeAndScaleMultipliesIt) {
    struct Case {
        const char* text;
        float size;  // 0: the font's native size
        Size expected;
    } cases[] = {
        {"abc", 0.f, {45.f, kNative * FixedFontMetrics::kLineSpacing}},
        {"abc", 20.f, {30.f, 25.f}},
        {"あい", 0.f, {60.f, 37.5f}},
        {"ab\ncdef", 20.f, {40.f, 50.f}},
        {"", 20.f, {0.f, 0.f}},
    };
    for (const auto& c : cases) {
        Label* label = Label::createWithBMFont("res/fonts/body.fnt", c.text);
        // A size of 0 leaves the setter uncalled, which is what tests the descriptor's own size.
        if (c.size > 0.f) label->setBMFontSize(c.size);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text << " at " << c.size;
        label->setScale(2.f);
        EXPECT_EQ(label->getContentSize(), c.expected) << "scale leaves the content size alone";
        EXPECT_FLOAT_EQ(label->getBoundingBox().size.width, c.expected.width * 2.f);
    }
}

TEST_F(LabelTest, ContentSizeIsRightStraightAfterSetString) {
    Label* label = Label::createWithTTF("a", "fonts/body.ttf", 20.f);
    EXPECT_EQ(label->getContentSize(), Size(10.f, 25.f));
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), Size(40.f, 25.f));
    EXPECT_EQ(label->getString(), "abcd");
}

TEST_F(LabelTest, WrapsAtTheMaximumLineWidthAndHonoursFixedDimensions) {
    Label* label = Label::createWithTTF("ab cd", "f.ttf", 20.f);
    // "ab cd" would take 5 * 10 = 50, more than 30, so it breaks at the space. The resulting width
    // is 20, not 30: the space at the break does not count.
    label->setMaxLineWidth(30.f);
    EXPECT_EQ(label->getStringNumLines(), 2u);
    EXPECT_EQ(label->getContentSize(), Size(20.f, 50.f));
    label->setString("あいうえ");  // no spaces: breaks before the overflowing character
    // Each character is 20 wide and two would need 40, so every line holds one.
    EXPECT_EQ(label->getStringNumLines(), 4u);
    // Fixed dimensions replace the measured size, although the four lines are 4 * 25 = 100 high
    // and exceed the 80 given.
    label->setDimensions(Size(100.f, 80.f));
    EXPECT_EQ(label->getContentSize(), Size(100.f, 80.f));
    label->setLineHeight(30.f);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 30.f);
}

TEST_F(LabelTest, AlignmentPlacesLinesInsideTheDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 firstGlyph;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0.f, 75.f}},
        {TextHAlignment::Center, TextVAlignment::Center, {40.f, 37.5f}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {80.f, 0.f}},
    };
    // The text block is 20 x 25 in a box of 100 x 100, with y counted upwards from the bottom. Top
    // therefore gives 100 - 25 = 75, the centre gives (100 - 20) / 2 = 40 and (100 - 25) / 2 =
    // 37.5, and right gives 100 - 20 = 80.
    for (const auto& c : cases) {
        Label* label = Label::createWithTTF("ab", "f.ttf", 20.f, Size(100.f, 100.f), c.h, c.v);
        ASSERT_EQ(label->getGlyphCount(), 2u);
        EXPECT_EQ(label->getTextLayout().getGlyphs()[0].origin, c.firstGlyph);
    }
}

// A result popup's "OK" is a button title in a bitmap font: it draws with the descriptor's font and
// weight, never with the descriptor file itself as a font (which falls back to another).
TEST_F(LabelTest, VectorLabelNamedABitmapFontDrawsWithTheDescriptorsFontAndWeight) {
    const FontFace descriptors{"fonts/body.ttf", FontWeight::Bold};
    EXPECT_EQ(Label::createWithTTF("OK", "res/fonts/body.fnt", 20.f)->getFontFace(), descriptors);
    // Starts without a font file, so the descriptor has to be resolved by the setter as well as by
    // the create call above.
    Label* label = Label::createWithTTF("OK", "", 20.f);
    label->setFontFile("res/fonts/body.fnt");
    EXPECT_EQ(label->getFontFace(), descriptors);
    label->setFontFile("fonts/plain.ttf");
    // The bold weight came from the descriptor and must not stick once a plain font file is named.
    EXPECT_EQ(label->getFontFace(), (FontFace{"fonts/plain.ttf", FontWeight::Regular}));
}

TEST_F(LabelTest, AtlasLabelSkipsCharactersWithoutAGlyph) {
    Label* label = Label::createWithCharMap("res/digits.png", 10.f, 10.f, U'0');
    label->setString("0129/3");  // '9' is past the last cell, '/' before the first
    // Drawn are 0, 1, 2 and 3. The skipped characters take no room, so the width is 4 * 10 = 40.
    EXPECT_EQ(label->getGlyphCount(), 4u);
    EXPECT_EQ(label->getContentSize(), Size(40.f, 10.f));
    label->setString("99");  // nothing to draw, but still one line high
    EXPECT_EQ(label->getContentSize(), Size(0.f, 10.f));
}

TEST_F(LabelTest, MissingBitmapFontLogsAndFallsBack) {
    testing::LogRecorder log;
    Label* label = Label::createWithBMFont("res/fonts/none.fnt", "ab");
    EXPECT_TRUE(log.contains("res/fonts/none.fnt", LogLevel::Error));
    EXPECT_FLOAT_EQ(label->getBMFontSize(), BitmapFont::kFallbackNativeSize);
    // Two ASCII characters at half the size each: a width of 30 means the fallback size is really
    // used for layout.
    EXPECT_EQ(label->getContentSize().width, 30.f);
}

}  // namespace
}  // namespace engine
