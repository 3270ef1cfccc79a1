/*
 * Draws the shared video's state over the running scene and feeds it time. init() builds the
 * cover, text and button and schedules tick(), which advances the video by one second and lets
 * refresh() redraw from it. The overlay keeps no countdown of its own, so what it shows always
 * comes from StandInVideo. It leaves by the close button or together with its scene, and onExit()
 * settles a video that is still playing.
 */
#include "bridges/StandInVideoOverlay.h"

#include <string>

#include "bridges/StandInVideo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kTag = "StandInVideo";
constexpr const char* kTickKey = "standInVideoTick";
constexpr const char* kCountdownPrefix = "動画広告（デスクトップ版の代わり）\n残り ";
constexpr const char* kCountdownSuffix = " 秒";
constexpr const char* kWatchedText = "動画広告（デスクトップ版の代わり）\n視聴完了";
constexpr const char* kCloseTitle = "閉じる";
constexpr std::uint8_t kCoverOpacity = 220;
constexpr float kTextSize = 30.f;
constexpr float kCloseTitleSize = 34.f;
constexpr engine::Size kCloseSize{240.f, 90.f};
constexpr float kCloseBelowCentre = 200.f;
constexpr double kTickSeconds = 1.0;

}  // namespace

void StandInVideoOverlay::present() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene == nullptr) {
        engine::Log::warning(kTag, "no running scene to show the stand-in video on");
        return;
    }
    if (StandInVideoOverlay* overlay = create()) {
        // The depth orders the overlay among the scene's children, the global z against nodes that
        // are raised themselves, so both are set.
        overlay->setGlobalZOrder(kGlobalZ);
        scene->addChild(overlay, kDepth);
    }
}

StandInVideoOverlay* StandInVideoOverlay::create() {
    auto* overlay = new StandInVideoOverlay();
    if (!overlay->init()) {
        // init() failed before autorelease(), so the reference from new is given back by hand.
        overlay->release();
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool StandInVideoOverlay::init() {
    if (!Panel::init()) return false;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    setName(kName);
    setContentSize(visible);
    setBackgroundColor(engine::Color3B::kBlack);
    setBackgroundColorOpacity(kCoverOpacity);
    setTouchEnabled(true);
    // Keeps taps on the cover from reaching the game underneath.
    setSwallowTouches(true);

    const engine::Vec2 centre{visible.width / 2.f, visible.height / 2.f};
    countdown_ = engine::Text::create({}, {}, kTextSize);
    countdown_->setName("labelCountdown");
    countdown_->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    countdown_->setPosition(centre);
    addChild(countdown_);

    close_ = engine::Button::create();
    close_->setName("btnClose");
    close_->setTitleText(kCloseTitle);
    close_->setTitleFontSize(kCloseTitleSize);
    close_->setContentSize(kCloseSize);
    close_->setPosition({centre.x, centre.y - kCloseBelowCentre});
    close_->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
        // The other touch phases arrive here too; only a completed tap closes.
        if (type != engine::TouchEventType::Ended) return;
        StandInVideo::instance().close();
        removeFromParent();
    });
    addChild(close_);

    schedule(
        kTickKey, [this](float) { tick(); }, engine::seconds(kTickSeconds), kRepeatForever,
        engine::seconds(kTickSeconds));
    // Shows the full 5 seconds at once instead of an empty text until the first tick.
    refresh();
    return true;
}

// Each tick counts as exactly one second, whatever time really passed: five ticks take the
// countdown from 5 to 0. The timer then stops, and the refresh after it swaps the text and reveals
// the button.
void StandInVideoOverlay::tick() {
    StandInVideo::instance().advance(static_cast<float>(kTickSeconds));
    if (StandInVideo::instance().canClose()) unschedule(kTickKey);
    refresh();
}

void StandInVideoOverlay::refresh() {
    const StandInVideo& video = StandInVideo::instance();
    const bool watched = video.canClose();
    countdown_->setString(watched ? std::string(kWatchedText)
                                  : kCountdownPrefix + std::to_string(video.secondsLeft()) + kCountdownSuffix);
    close_->setVisible(watched);
}

void StandInVideoOverlay::onExit() {
    StandInVideo& video = StandInVideo::instance();
    if (video.isPlaying()) {
        engine::Log::info(kTag, "the scene went away during the stand-in video; it counts as watched");
        // Advancing by the whole length brings any remainder to 0, which runs the finished
        // handler; if the countdown had already ended, this does nothing. It must come before
        // close(), which ignores a video with time left.
        video.advance(static_cast<float>(StandInVideo::kCountdownSeconds));
        video.close();
    }
    Panel::onExit();
}
