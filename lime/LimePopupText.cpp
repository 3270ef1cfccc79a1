#include "lime/LimePopupText.h"

#include "core/Common.h"
#include "engine/ui/Widget.h"

namespace limepopup {

namespace {

// Labels are made at the font's base size and then given their bitmap-font size.
constexpr int kLabelBaseSize = 30;

}  // namespace

void hangText(engine::Node* panel, const char* name, const std::string& text, const char* font, int size,
              engine::Color3B colour, float lineHeight) {
    Common::hangPopupText(Common::findByName(panel, name), text,
                          Common::PopupText{font, kLabelBaseSize, static_cast<float>(size), colour, lineHeight});
}

engine::Widget* widgetIn(engine::Node* panel, const char* name) {
    return dynamic_cast<engine::Widget*>(Common::findByName(panel, name));
}

}  // namespace limepopup
