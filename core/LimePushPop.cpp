/*
 * Runs a banner on a one-second timer: init loads the layout, starts the ticks and the slide in,
 * and updatePushPopAnimation counts ticks until it starts the slide out, whose last step removes
 * the banner.
 */
#include "core/LimePushPop.h"

#include "core/Common.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kButtonName = "Button_1";
constexpr const char* kIconName = "imgCharaIcon";
constexpr int kRootDepth = 20000;
constexpr auto kTickInterval = engine::seconds(1.0);
constexpr auto kSlideTime = engine::seconds(LimePushPop::kSlideSeconds);

}  // namespace

LimePushPop* LimePushPop::create() {
    auto* banner = new LimePushPop();
    if (!banner->init()) {
        banner->release();
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

bool LimePushPop::init() {
    if (!engine::Panel::init()) return false;
    bannerRoot = engine::LayoutLoader::load(kLayout);
    if (!bannerRoot) return true;
    bannerButton = dynamic_cast<engine::Button*>(Common::findByName(bannerRoot, kButtonName));
    // The icon is looked up inside the button, so without a button both pointers stay null.
    if (bannerButton) bannerIcon = dynamic_cast<engine::Sprite*>(Common::findByName(bannerButton, kIconName));
    addChild(bannerRoot, kRootDepth);
    setContentSize(bannerRoot->getContentSize());
    schedule(
        kTickTimer, [this](float dt) { updatePushPopAnimation(dt); }, kTickInterval, kRepeatForever, kTickInterval);
    bannerRoot->runAction(engine::MoveTo::create(kSlideTime, {0.0f, -bannerRoot->getContentSize().height}));
    return true;
}

void LimePushPop::updatePushPopAnimation(float) {
    if (!bannerRoot || isTouch) return;
    ++bannerTicks;
    // Ticks 1 to 3 return here and the fourth goes on. The first tick comes one second after init,
    // so an untouched banner starts to leave after four.
    if (bannerTicks <= kStayTicks) return;
    // Stop counting: the slide out ends the banner.
    unschedule(kTickTimer);
    // The removal is the sequence's last step; done earlier, it would cut the slide short.
    bannerRoot->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideTime, {0.0f, bannerRoot->getContentSize().height}),
                                  engine::Call::create([this] { removeFromParent(); })}));
}

void LimePushPop::setIsTouch(bool touched) { isTouch = touched; }

void LimePushPop::setCharacterId(int id) { charaId = id; }
