#pragma once
// A text widget over a vector-font label: font file, size, alignment and, when given a size, a fixed
// text area that the text wraps in. Its content size is the label's, right after every change.

#include <string>
#include <string_view>

#include "engine/render/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 20.f;

    static Text* create(std::string_view text = {}, std::string_view fontFile = {}, float fontSize = kDefaultFontSize);

    void setString(std::string_view text);
    [[nodiscard]] const std::string& getString() const;
    [[nodiscard]] std::string getDisplayedText() const override { return getString(); }
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const;
    void setFontName(std::string_view fontFile);
    void setTextHorizontalAlignment(TextHAlignment align);
    void setTextVerticalAlignment(TextVAlignment align);
    // A fixed text area; Size() goes back to the text's own size.
    void setTextAreaSize(Size size);
    void setTextColor(Color4B color);
    [[nodiscard]] Label* getLabel() const { return label_; }

protected:
    Text() = default;
    bool init() override;

private:
    void fitLabel();

    Label* label_ = nullptr;
};

}  // namespace engine
