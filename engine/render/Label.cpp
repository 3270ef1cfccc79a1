/*
 * Turns a string into positioned glyphs and draws each one as a textured quad. The factories fill
 * in the settings of their kind and then lay out; the setters that shape the text store their
 * value and call relayout, which rebuilds layout_ and the content size from the decoded
 * characters_. draw only reads that stored layout, so a new field that affects glyph positions has
 * to trigger relayout too. Bitmap and vector fonts share the FontMetrics path, while atlas labels
 * compute their cells here.
 */
#include "engine/render/Label.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";

// Scales each channel by the other colour, with 255 as one: 128 and 128 give 16384 / 255 = 64, and
// 255 leaves the other value unchanged. The products are formed in int, so they fit before the
// division.
Color4B multiply(Color4B a, Color4B b) {
    constexpr int kFull = 255;
    return {static_cast<std::uint8_t>(a.r * b.r / kFull), static_cast<std::uint8_t>(a.g * b.g / kFull),
            static_cast<std::uint8_t>(a.b * b.b / kFull), static_cast<std::uint8_t>(a.a * b.a / kFull)};
}

}  // namespace

Label* Label::createWithBMFont(std::string_view fntFile, std::string_view text, TextHAlignment hAlign,
                               float maxLineWidth) {
    auto* label = new Label(Kind::BitmapFont);
    label->autorelease();
    const BitmapFont& font = BitmapFont::load(fntFile);
    label->face_ = font.getFace();
    label->fontSize_ = font.getNativeSize();
    label->hAlign_ = hAlign;
    label->maxLineWidth_ = maxLineWidth;
    // Comes last because it lays the text out with the face, size, alignment and width set above.
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(std::string_view text, std::string_view fontFile, float size, Size dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label(Kind::VectorFont);
    label->autorelease();
    label->face_ = BitmapFont::faceFor(fontFile);
    label->fontSize_ = size;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->setString(text);
    return label;
}

Label* Label::createWithCharMap(std::string_view glyphImage, float glyphWidth, float glyphHeight,
                                char32_t firstCharacter) {
    auto* label = new Label(Kind::Atlas);
    label->autorelease();
    label->atlas_ = TextureCache::instance().texture(glyphImage);
    label->glyphSize_ = Size(glyphWidth, glyphHeight);
    label->firstCharacter_ = firstCharacter;
    // There is no text yet, but the layout and content size must already match the cell size just
    // set.
    label->relayout();
    return label;
}

// Decoding and layout run even for an unchanged text; only the redraw request is skipped. The
// comparison has to come before text_ is overwritten.
void Label::setString(std::string_view text) {
    // A clock that sets the same text every tick costs no frame.
    if (text != text_) redrawIfShown();
    text_ = text;
    characters_.clear();
    if (!utf8::decode(text_, characters_))
        Log::warning(kTag, "text \"%s\" is not valid UTF-8; shown up to the fault", text_.c_str());
    relayout();
}

void Label::setBMFontSize(float size) {
    fontSize_ = size;
    relayout();
    redrawIfShown();
}

void Label::setFontSize(float size) { setBMFontSize(size); }

void Label::setFontFile(std::string_view fontFile) {
    face_ = BitmapFont::faceFor(fontFile);
    relayout();
    redrawIfShown();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    relayout();
    redrawIfShown();
}

void Label::setLineHeight(float height) {
    lineHeight_ = height;
    relayout();
    redrawIfShown();
}

// A line height of 0 or less counts as unset and falls back to the cell height or the font's own
// value.
float Label::getLineHeight() const {
    if (lineHeight_ > 0.f) return lineHeight_;
    if (kind_ == Kind::Atlas) return glyphSize_.height;
    return FontMetrics::current().lineHeight(face_, fontSize_);
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    relayout();
    redrawIfShown();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
    redrawIfShown();
}

// Cells are numbered row by row from the top left. With 16 x 16 cells in a 160 x 32 picture
// starting at '0', 'A' has index 17 and there are 10 columns, so its cell is column 7, row 1, at
// (112, 16).
std::optional<Rect> Label::atlasCell(char32_t character) const {
    // The first test also keeps the subtraction below from wrapping round, as char32_t is
    // unsigned; the size tests keep the divisions from dividing by zero.
    if (character < firstCharacter_ || glyphSize_.width <= 0.f || glyphSize_.height <= 0.f) return std::nullopt;
    const auto index = static_cast<std::size_t>(character - firstCharacter_);
    if (!atlas_) return Rect(Vec2(), glyphSize_);  // no picture: every cell is the placeholder
    const auto columns = static_cast<std::size_t>(atlas_->getSize().width / glyphSize_.width);
    const auto rows = static_cast<std::size_t>(atlas_->getSize().height / glyphSize_.height);
    if (columns == 0 || index >= columns * rows) return std::nullopt;
    return Rect(static_cast<float>(index % columns) * glyphSize_.width,
                static_cast<float>(index / columns) * glyphSize_.height, glyphSize_.width, glyphSize_.height);
}

// An empty result tells the layout that the character has no glyph. Atlas cells all advance by the
// same width.
std::optional<float> Label::advanceOf(char32_t character) const {
    if (kind_ == Kind::Atlas) {
        if (!atlasCell(character)) return std::nullopt;
        return glyphSize_.width;
    }
    return FontMetrics::current().advance(face_, fontSize_, character);
}

// Must run after any change to the text, font or layout settings. The lambda is passed to
// TextLayout::make so that measuring follows this label's kind.
void Label::relayout() {
    TextLayoutOptions options;
    options.lineHeight = getLineHeight();
    options.maxLineWidth = maxLineWidth_;
    options.dimensions = dimensions_;
    options.hAlign = hAlign_;
    options.vAlign = vAlign_;
    layout_ = TextLayout::make(
        characters_, [this](char32_t c) { return advanceOf(c); }, options);
    setContentSize(layout_.getContentSize());
}

void Label::draw(RenderContext& context, const Transform& worldTransform) {
    if (layout_.getGlyphs().empty()) return;
    const Color4B color = multiply(QuadBuilder::displayedColor(*this), textColor_);
    const FontMetrics& metrics = FontMetrics::current();
    for (const auto& glyph : layout_.getGlyphs()) {
        if (kind_ == Kind::Atlas) {
            const Rect cell(glyph.origin, glyphSize_);
            const auto pixels = atlasCell(glyph.character);
            context.drawQuad(atlas_.get(),
                             QuadBuilder::make(worldTransform, cell, atlas_.get(), pixels.value_or(Rect()), color));
            continue;
        }
        const GlyphImage image = metrics.glyphImage(face_, fontSize_, glyph.character);
        // The image bounds are relative to the glyph's origin in the layout, so the two are added.
        const Rect box(glyph.origin + image.bounds.origin, image.bounds.size);
        context.drawQuad(image.texture, QuadBuilder::make(worldTransform, box, image.texture, image.pixels, color));
    }
}

}  // namespace engine
