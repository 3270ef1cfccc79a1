/*
 * Creates an autoreleased bullet, or null if init fails, and steps it 6.5 points along its angle
 * before bending it, so 1000 updatePos calls turn the path by one radian.
 */
#include "tabs/Bullet.h"

#include <cmath>

#include "engine/render/Sprite.h"

Bullet* Bullet::create() {
    auto* bullet = new Bullet();
    if (!bullet->init()) {
        bullet->release();
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

bool Bullet::init() {
    if (!Widget::init()) return false;
    sprite = engine::Sprite::create();
    addChild(sprite);
    return true;
}

void Bullet::setPos(engine::Vec2 point) {
    pos = point;
    setPosition(pos);
}

void Bullet::updatePos(float) {
    pos.x += std::cos(angle) * kSpeed;
    pos.y += std::sin(angle) * kSpeed;
    setPosition(pos);
    angle += kBend;
}
