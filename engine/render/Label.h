#pragma once
// Text as a node, in three kinds:
// - bitmap-font labels read a ".fnt" descriptor (BitmapFont). The bitmap-font size sets the glyph size
//   as if the font were made at that size (default: the font's native size); the node's scale
//   multiplies it, as for any node.
// - vector-font labels take a font file and a size in points; named a ".fnt" descriptor, they draw
//   with its font and weight.
// - atlas labels take a glyph picture cut into cells of one glyph size, the character of the first
//   cell, and skip characters with no cell.
// Measurements come from FontMetrics (atlas labels: the cell size). Alignment, line height, maximum
// line width and fixed dimensions shape the layout; the content size is right as soon as any of them
// or the text changes.

#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    enum class Kind { BitmapFont, VectorFont, Atlas };

    static Label* createWithBMFont(std::string_view fntFile, std::string_view text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0.f);
    static Label* createWithTTF(std::string_view text, std::string_view fontFile, float size, Size dimensions = {},
                                TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // `glyphImage` is a picture file; `firstCharacter` is shown by its first cell.
    static Label* createWithCharMap(std::string_view glyphImage, float glyphWidth, float glyphHeight,
                                    char32_t firstCharacter);

    void setString(std::string_view text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    [[nodiscard]] Kind getKind() const { return kind_; }
    [[nodiscard]] std::string getDisplayedText() const override { return text_; }

    // Bitmap-font labels: the glyph size in points before the node's scale.
    void setBMFontSize(float size);
    [[nodiscard]] float getBMFontSize() const { return fontSize_; }
    // Vector-font labels.
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return fontSize_; }
    void setFontFile(std::string_view fontFile);
    [[nodiscard]] const FontFace& getFontFace() const { return face_; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Distance between baselines in the label's own points; 0 returns to the font's.
    void setLineHeight(float height);
    [[nodiscard]] float getLineHeight() const;
    // 0: no wrapping.
    void setMaxLineWidth(float width);
    [[nodiscard]] float getMaxLineWidth() const { return maxLineWidth_; }
    // Fixed dimensions; 0 in a direction follows the text.
    void setDimensions(Size dimensions);
    [[nodiscard]] Size getDimensions() const { return dimensions_; }
    // A colour for the glyphs on top of the node colour (vector-font labels' text colour).
    void setTextColor(Color4B color) { changeDrawn(textColor_, color); }
    [[nodiscard]] Color4B getTextColor() const { return textColor_; }

    [[nodiscard]] std::size_t getStringNumLines() const { return layout_.getLineCount(); }
    // Glyphs drawn (atlas labels skip characters without a cell).
    [[nodiscard]] std::size_t getGlyphCount() const { return layout_.getGlyphs().size(); }
    [[nodiscard]] const TextLayout& getTextLayout() const { return layout_; }
    // The glyph picture of an atlas label (null when missing).
    [[nodiscard]] Texture* getAtlasTexture() const { return atlas_.get(); }

    void draw(RenderContext& context, const Transform& worldTransform) override;

protected:
    explicit Label(Kind kind) : kind_(kind) {}

private:
    void relayout();
    [[nodiscard]] std::optional<float> advanceOf(char32_t character) const;
    [[nodiscard]] std::optional<Rect> atlasCell(char32_t character) const;

    Kind kind_;
    std::string text_;
    std::u32string characters_;
    FontFace face_;
    float fontSize_ = 0.f;
    float lineHeight_ = 0.f;
    float maxLineWidth_ = 0.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_;
    RefPtr<Texture> atlas_;
    Size glyphSize_;
    char32_t firstCharacter_ = 0;
    TextLayout layout_;
};

}  // namespace engine
