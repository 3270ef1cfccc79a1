// The screen effects a script line asks for: a fade through black or white on switchGuard (the next
// step of the script is taken while the screen is covered, and the page ignores taps meanwhile), the
// shake of the message window, and the slide of the layout node "Chara".

#include <array>
#include <cstdint>
#include <functional>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";

// One fade: the cover's colour, and whether the fade itself hides the page-end mark (the line
// interpreter hides it before a black fade).
struct FadeKind {
    engine::Color3B colour;
    bool hidesGlyph;
};
constexpr FadeKind kBlackFade{engine::Color3B::kBlack, false};
constexpr FadeKind kWhiteFade{engine::Color3B::kWhite, true};
constexpr std::uint8_t kCovered = 255;
constexpr std::uint8_t kUncovered = 0;

// The shake, shared by every event scene of the process: three jumps around the window's home, then
// back home.
constexpr engine::Vec2 kShakeHome{320.0f, 210.0f};
constexpr std::array<engine::Vec2, 3> kShakeOffsets = {engine::Vec2{-5.0f, 10.0f}, engine::Vec2{5.0f, -10.0f},
                                                       engine::Vec2{5.0f, 10.0f}};
constexpr float kShakeScale = 1.2f;
constexpr float kRestScale = 1.0f;
std::size_t shakeStep = 0;

// The slide of "Chara".
constexpr const char* kSlideNode = "Chara";
constexpr int kSlideIn = 1;
constexpr int kSlideOut = 2;
constexpr engine::Vec2 kSlideOutside{1140.0f, 200.0f};
constexpr engine::Vec2 kSlideInside{320.0f, 200.0f};
constexpr engine::Vec2 kSlideBend{480.0f, 500.0f};
constexpr auto kSlideTime = engine::seconds(0.4);

// Colours the cover and shows it, then fades it to `opacity` over one half of the fade.
void fadeCover(engine::Node* cover, const FadeKind& kind, std::uint8_t opacity, std::function<void()> done) {
    cover->stopAllActions();
    cover->setColor(kind.colour);
    cover->setVisible(true);
    cover->runAction(engine::Sequence::create({
        engine::FadeTo::create(engine::seconds(EventScene::kFadeHalfSeconds), opacity),
        engine::Call::create(std::move(done)),
    }));
}

void hideGlyphFor(EventScene& scene, const FadeKind& kind) {
    if (kind.hidesGlyph && scene.glyphImage) scene.glyphImage->setVisible(false);
}

// The second half: uncovers the screen; the page takes taps again at its end.
void fadeIn(EventScene& scene, const FadeKind& kind) {
    if (!scene.switchGuard) return;
    hideGlyphFor(scene, kind);
    engine::Node* cover = scene.switchGuard;
    fadeCover(cover, kind, kUncovered, [&scene, cover] {
        scene.effectBusy = 0;
        cover->setVisible(false);
    });
}

// The first half: covers the screen, then starts the second half and takes the script's next step
// while the screen is covered.
void fadeOut(EventScene& scene, const FadeKind& kind) {
    if (!scene.switchGuard) {
        engine::Log::warning(kTag, "no switchGuard; the fade is left out");
        return;
    }
    scene.effectBusy = 1;
    hideGlyphFor(scene, kind);
    scene.switchGuard->setOpacity(kUncovered);
    fadeCover(scene.switchGuard, kind, kCovered, [&scene, &kind] {
        fadeIn(scene, kind);
        scene.setText();
    });
}

}  // namespace

void EventScene::animationBlackFadeOut(float) { fadeOut(*this, kBlackFade); }

void EventScene::animationBlackFadeIn(float) { fadeIn(*this, kBlackFade); }

void EventScene::animationWhiteFadeOut(float) { fadeOut(*this, kWhiteFade); }

void EventScene::animationWhiteFadeIn(float) { fadeIn(*this, kWhiteFade); }

void EventScene::startShake() {
    // A second request while the shake runs changes nothing: the step counter carries on.
    schedule(
        kShakeTimer, [this](float dt) { animationShakeWindow(dt); }, engine::seconds(kShakeSeconds), kRepeatForever,
        engine::seconds(kShakeSeconds));
}

void EventScene::animationShakeWindow(float) {
    if (!messageObjParent) {
        unschedule(kShakeTimer);
        return;
    }
    if (shakeStep < kShakeOffsets.size()) {
        messageObjParent->setPosition(kShakeHome + kShakeOffsets[shakeStep]);
        messageObjParent->setScale(kShakeScale);
        ++shakeStep;
        return;
    }
    messageObjParent->setScale(kRestScale);
    messageObjParent->setPosition(kShakeHome);
    unschedule(kShakeTimer);
    shakeStep = 0;
}

void EventScene::setCharaAnimation(int animationTag) {
    engine::Node* chara = layoutRoot ? findByName(layoutRoot, kSlideNode) : nullptr;
    if (!chara) {
        engine::Log::warning(kTag, "%s has no \"%s\" to slide", kLayoutFile, kSlideNode);
        return;
    }
    chara->stopAllActions();
    if (animationTag == kSlideIn) {
        chara->setPosition(kSlideOutside);
        chara->runAction(engine::BezierTo::create(kSlideTime, {kSlideOutside, kSlideBend, kSlideInside}));
    } else if (animationTag == kSlideOut) {
        chara->setPosition(kSlideInside);
        chara->runAction(engine::BezierTo::create(kSlideTime, {kSlideInside, kSlideBend, kSlideOutside}));
    }
}
