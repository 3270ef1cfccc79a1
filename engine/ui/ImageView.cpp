/*
 * Shows one picture through a child sprite kept at the widget's size. The first explicit
 * setContentSize stops later pictures from changing that size.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Sprite.h"

namespace engine {

ImageView* ImageView::create(const Picture& picture) {
    auto* view = new ImageView();
    view->autorelease();
    view->init();
    view->loadTexture(picture);
    return view;
}

bool ImageView::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = Sprite::create();
    addChild(sprite_, -1);
    return true;
}

void ImageView::loadTexture(const Picture& picture) {
    picture_ = picture;
    sprite_->setVisible(!picture.empty());
    // An empty picture only hides the sprite; the widget keeps its last size.
    if (picture.empty()) return;
    sprite_->setPicture(picture);
    // Calls the base method because the override would mark the size as fixed.
    if (!sizeFixed_) Widget::setContentSize(sprite_->getContentSize());
    fitSprite();
}

void ImageView::setContentSize(Size size) {
    sizeFixed_ = true;
    Widget::setContentSize(size);
    fitSprite();
}

void ImageView::fitSprite() {
    if (!sprite_) return;
    sprite_->setContentSize(getContentSize());
}

}  // namespace engine
