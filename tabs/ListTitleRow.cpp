/*
 * Builds a panel the size of the title picture and lays the picture and then the count text on it,
 * both anchored at the bottom left.
 */
#include "tabs/ListTitleRow.h"

#include "core/Common.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tabs/TabTexts.h"

namespace {

constexpr const char* kTitlePicture = "list_title.png";
constexpr const char* kCountText = "友だち(%d人)";
constexpr float kCountFontSize = 19.0f;
constexpr engine::Vec2 kCountPosition{24.0f, 1.0f};

}  // namespace

engine::Widget* ListTitleRow::create() {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kTitlePicture);
    picture->setAnchorPoint(Common::kAnchorBottomLeft);
    engine::Panel* row = engine::Panel::create(picture->getContentSize());
    row->setAnchorPoint(Common::kAnchorTopLeft);
    row->addChild(picture);

    // The number is read once here, so a heroine unlocked later is counted only when the row is
    // built again.
    engine::Text* text =
        engine::Text::create(TabTexts::withNumber(kCountText, Common::getUnlockCharacterNum()), {}, kCountFontSize);
    text->setColor(engine::Color3B::kBlack);
    text->setAnchorPoint(Common::kAnchorBottomLeft);
    text->setPosition(kCountPosition);
    row->addChild(text);
    return row;
}
