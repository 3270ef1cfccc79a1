#pragma once
// How the items, quests and my-page tabs draw their texts: a style (font, sizes, colour, anchor, line
// height, alignment) per kind of text, and the one way a label takes the place of a layout's text
// node. The labels are autoreleased; the node they hang on owns them.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

struct TabLabelStyle {
    const char* font;
    int size;
    // 0: the size the label was made at.
    float bitmapFontSize;
    engine::Color3B colour;
    engine::Vec2 anchor;
    // 0: the font's own.
    float lineHeight = 0.0f;
    engine::TextHAlignment alignment = engine::TextHAlignment::Left;
};

class TabLabel {
public:
    static constexpr const char* kBoldFont = "fonts/myFont_b_30.fnt";
    static constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";
    // The brown of prices and counts.
    static constexpr engine::Color3B kPriceColour{123, 99, 99};

    // A label of the style, not added anywhere.
    static engine::Label* make(const std::string& text, const TabLabelStyle& style);
    // Empties a layout text node (when it is one) and hangs a label of the style on it at (0, 0); the
    // label stays unattached without a holder.
    static engine::Label* replace(engine::Node* holder, const std::string& text, const TabLabelStyle& style);
};
