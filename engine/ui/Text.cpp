/*
 * Forwards each property to a child label and then copies the label's size to the widget, so that
 * layout code can read the new size straight away. init() must run before any other method, since
 * it creates the label they all use.
 */
#include "engine/ui/Text.h"

#include "engine/render/Label.h"

namespace engine {

Text* Text::create(std::string_view text, std::string_view fontFile, float fontSize) {
    auto* widget = new Text();
    widget->autorelease();
    widget->init();
    widget->label_->setFontFile(fontFile);
    widget->label_->setFontSize(fontSize);
    // The text is set last, so the size taken by setString() already reflects the font and its
    // size.
    widget->setString(text);
    return widget;
}

bool Text::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    label_ = Label::createWithTTF("", "", kDefaultFontSize);
    addChild(label_);
    return true;
}

void Text::fitLabel() { Widget::setContentSize(label_->getContentSize()); }

void Text::setString(std::string_view text) {
    label_->setString(text);
    fitLabel();
}

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fitLabel();
}

float Text::getFontSize() const { return label_->getFontSize(); }

void Text::setFontName(std::string_view fontFile) {
    label_->setFontFile(fontFile);
    fitLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment align) {
    label_->setHorizontalAlignment(align);
    fitLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment align) {
    label_->setVerticalAlignment(align);
    fitLabel();
}

void Text::setTextAreaSize(Size size) {
    label_->setDimensions(size);
    // The area's width also becomes the line limit.
    label_->setMaxLineWidth(size.width);
    fitLabel();
}

// No refit follows, as a colour leaves the size unchanged.
void Text::setTextColor(Color4B color) { label_->setTextColor(color); }

}  // namespace engine
