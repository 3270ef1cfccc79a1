/*
 * Loads two sheets and starts a repeating timer whose callback does all the work: createBullet
 * fires one bullet, turns the angle for the next, then moves every bullet in the list. The sheets
 * come first because each bullet takes its frame by name.
 */
#include "tabs/Shooting.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "tabs/Bullet.h"

namespace {

constexpr const char* kPublicSheet = "res/image_plists/public.plist";
// The bullet's picture lives with the developer screens' pictures.
constexpr const char* kBulletSheet = "res/image_plists/gallery.plist";
constexpr const char* kBulletFrame = "batch.png";
constexpr const char* kShotTimer = "createBullet";
constexpr auto kShotInterval = engine::seconds(0.02);
constexpr auto kFirstShot = engine::seconds(0.1);

}  // namespace

engine::Scene* Shooting::createScene() { return sceneWith(create()); }

Shooting* Shooting::create() { return adopt(new Shooting()); }

bool Shooting::init() {
    preloadSpriteCache();
    createFooter();
    schedule(
        kShotTimer, [this](float dt) { createBullet(dt); }, kShotInterval, kRepeatForever, kFirstShot);
    return true;
}

void Shooting::preloadSpriteCache() {
    loadSheetOnce(kPublicSheet);
    loadSheetOnce(kBulletSheet);
}

void Shooting::createBullet(float dt) {
    if (Bullet* bullet = Bullet::create()) {
        bullet->setPos(kMuzzle);
        bullet->sprite->setSpriteFrame(kBulletFrame);
        bullet->angle = shotAngle;
        addChild(bullet);
        bullets.emplace_back(bullet);
    }
    // Eleven degrees do not divide 360: 33 shots turn 363, so each round starts 3 degrees further
    // on.
    shotAngle += kTurnPerShot;

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The size gets the margin twice, as it counts from the shifted corner: a width of 640 spans
    // -64 to 704.
    const engine::Rect screen{-kOffScreenMargin, -kOffScreenMargin, visible.width + 2 * kOffScreenMargin,
                              visible.height + 2 * kOffScreenMargin};
    // The test also moves the bullet, so it relies on running once for each. The list's reference
    // keeps a bullet alive through removeFromParent.
    std::erase_if(bullets, [&](const engine::RefPtr<Bullet>& bullet) {
        bullet->updatePos(dt);
        if (screen.contains(bullet->pos)) return false;
        bullet->removeFromParent();
        return true;
    });
}
