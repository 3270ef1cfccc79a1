/*
 * Builds the labels of the tabs: make turns a style into a label, and replace hangs such a label
 * on a layout node, whose own text is blanked so that the two never overlap.
 */
#include "tabs/TabLabel.h"

#include "core/Common.h"
#include "engine/render/Label.h"
#include "engine/ui/Text.h"

engine::Label* TabLabel::make(const std::string& text, const TabLabelStyle& style) {
    engine::Label* label = Common::createWithFont(text, style.font, style.size);
    if (style.bitmapFontSize > 0.0f) label->setBMFontSize(style.bitmapFontSize);
    label->setColor(style.colour);
    label->setAnchorPoint(style.anchor);
    label->setAlignment(style.alignment);
    if (style.lineHeight > 0.0f) label->setLineHeight(style.lineHeight);
    return label;
}

engine::Label* TabLabel::replace(engine::Node* holder, const std::string& text, const TabLabelStyle& style) {
    engine::Label* label = make(text, style);
    // The cast also gives null for a null holder, so only addChild needs its own check.
    if (auto* textNode = dynamic_cast<engine::Text*>(holder)) textNode->setString("");
    if (holder) holder->addChild(label);
    return label;
}
