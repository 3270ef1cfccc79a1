#pragma once
// What the talk room's popups share: their texts are labels hung over the layout's text nodes (whose
// own text is cleared), their counts read "所持数：%dコ", and their buttons are found by name in the
// popup's panel. Free functions over nodes the caller's popup owns.

#include <string>

#include "engine/base/Color.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace limepopup {

// Fonts and sizes the popups use.
inline constexpr const char* kBodyFont = "fonts/myFont_b_30.fnt";
inline constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";
inline constexpr int kTitleSize = 35;
inline constexpr int kBodySize = 22;

// A centred label of `text` over the panel's node `name`, at bitmap-font size `size`; a line height of
// 0 keeps the font's own.
void hangText(engine::Node* panel, const char* name, const std::string& text, const char* font, int size,
              engine::Color3B colour, float lineHeight = 0.0f);
// The widget of that name in the panel, or null.
[[nodiscard]] engine::Widget* widgetIn(engine::Node* panel, const char* name);

}  // namespace limepopup
