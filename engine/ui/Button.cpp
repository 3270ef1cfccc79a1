/*
 * Keeps up to three pictures and shows one of them through a single child sprite. Loading a
 * picture or a change of highlight or enabled state ends in showCurrentPicture, which picks the
 * picture, derives the button's size from the normal one and recentres the children. The title
 * label is made on the first call that sets one of its properties.
 */
#include "engine/ui/Button.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
constexpr float kHalf = 0.5f;
}  // namespace

Button* Button::create(const Picture& normal, const Picture& pressed, const Picture& disabled) {
    auto* button = new Button();
    button->autorelease();
    // init has to come before loadTextures, because showCurrentPicture uses the sprite without a
    // null check.
    button->init();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled, bool fromFrames) {
    auto picture = [fromFrames](std::string_view name) {
        // An empty name gives an empty picture, which showCurrentPicture treats as missing.
        if (name.empty()) return Picture{};
        return fromFrames ? Picture::frame(std::string(name)) : Picture::file(std::string(name));
    };
    return create(picture(normal), picture(pressed), picture(disabled));
}

bool Button::init() {
    setTouchEnabled(true);
    setAnchorPoint(Vec2(kHalf, kHalf));
    picture_ = Sprite::create();
    picture_->setAnchorPoint(Vec2(kHalf, kHalf));
    addChild(picture_, -1);
    return true;
}

void Button::loadTextureNormal(const Picture& picture) {
    normal_ = picture;
    showCurrentPicture();
}

void Button::loadTexturePressed(const Picture& picture) {
    pressed_ = picture;
    showCurrentPicture();
}

void Button::loadTextureDisabled(const Picture& picture) {
    disabled_ = picture;
    showCurrentPicture();
}

void Button::loadTextures(const Picture& normal, const Picture& pressed, const Picture& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    showCurrentPicture();
}

void Button::showCurrentPicture() {
    const Picture* shown = &normal_;
    // A disabled button without a disabled picture shows the normal one, even while highlighted.
    if (!isEnabled() && !disabled_.empty())
        shown = &disabled_;
    else if (isEnabled() && isHighlighted() && !pressed_.empty())
        shown = &pressed_;
    if (!shown->empty()) {
        picture_->setVisible(true);
        picture_->setPicture(*shown);
    } else {
        picture_->setVisible(false);
    }
    if (!sizeFixed_ && !normal_.empty()) {
        // The normal picture gives the size, also while another one is shown.
        SpriteFrame* normalFrame = shown == &normal_ ? picture_->getSpriteFrame() : normal_.resolve();
        // The base method is called by name because the override would set sizeFixed_, and later
        // pictures could then no longer resize the button.
        Widget::setContentSize(normalFrame ? normalFrame->getSize() : picture_->getContentSize());
    }
    centreChildren();
}

void Button::setContentSize(Size size) {
    sizeFixed_ = true;
    Widget::setContentSize(size);
    centreChildren();
}

void Button::centreChildren() {
    const Size size = getContentSize();
    const Vec2 centre(size.width * kHalf, size.height * kHalf);
    if (picture_) {
        // The sprite is stretched to the button, so a pressed picture of another size still fills
        // it. For a 200 by 80 button the centre is (100, 40).
        picture_->setContentSize(size);
        picture_->setPosition(centre);
    }
    if (title_) title_->setPosition(centre);
}

void Button::ensureTitle() {
    if (title_) return;
    title_ = Label::createWithTTF("", titleFont_, titleSize_, {}, TextHAlignment::Center, TextVAlignment::Center);
    title_->setAnchorPoint(Vec2(kHalf, kHalf));
    addChild(title_);
    centreChildren();
}

void Button::setTitleText(std::string_view text) {
    ensureTitle();
    title_->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
    // Stored first so that a label made by ensureTitle starts with this size; the call below
    // serves a label that already exists.
    titleSize_ = size;
    ensureTitle();
    title_->setFontSize(size);
}

void Button::setTitleFontName(std::string_view fontFile) {
    titleFont_ = fontFile;
    ensureTitle();
    title_->setFontFile(fontFile);
}

void Button::setTitleColor(Color3B color) {
    ensureTitle();
    title_->setColor(color);
}

void Button::onHighlightChanged() { showCurrentPicture(); }

void Button::onEnabledChanged() { showCurrentPicture(); }

}  // namespace engine
