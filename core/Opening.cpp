/*
 * Plays the prologue as a chain of taps: updateText takes a tap, OpeningAnimation advances by
 * prologueState, and the state leads from picture pages through the flashback and a typed last
 * line to the white-out and the next scene. tapEnabled is the lock the steps share: updateText
 * clears it, and the page fade, the typing or the white-out sets it again when it has finished.
 * init makes the first updateText call itself, after setOpeningScene, because that call already
 * animates pageSprite.
 */
#include "core/Opening.h"

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/SceneFactory.h"
#include "core/Sounds.h"
#include "core/WakeApp.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kTag = "Opening";

constexpr const char* kBackgroundSheet = "res/image_plists/bg-2.plist";
constexpr const char* kStillSheetPrefix = "res/image_plists/still_DuzaveOP-";
constexpr const char* kSheetSuffix = ".plist";
constexpr int kStillSheetCount = 3;
constexpr const char* kBackgroundFrame = "bg_darkeffect.jpg";
constexpr const char* kWhitePicture = "res/white.png";

constexpr const char* kMarkerLayout = "res/triangle.csb";
constexpr const char* kMarkerAnimation = "loopAnim";
// The marker sits inside the page's bar, in its lower right corner, clear of the centred text.
constexpr float kMarkerInset = 32.0f;
constexpr float kMarkerY = 25.0f;

constexpr const char* kFlashbackLayout = "res/Opening.csb";
constexpr const char* kFlashbackNode = "nodeFlushBack";
constexpr std::array<const char*, 3> kStillNames = {"stillDuzave", "stillMayu", "stillMisaki"};
constexpr const char* kMessageBarNode = "nodeMessageObjParent";
constexpr const char* kMessagePath = "nodeMessageObjParent/messageText";
constexpr const char* kSlideAnimation = "slide";
constexpr const char* kFadeInAnimation = "fadeIn";
constexpr const char* kWhiteOutAnimation = "whiteOut";
constexpr const char* kTapToStartAnimation = "tapToStart";

constexpr const char* kEffectLayout = "res/OpeningEffect.csb";
constexpr const char* kEffectAnimation = "anim";
constexpr const char* kEffectFadeOutAnimation = "fadeOut";

constexpr const char* kGreyVertexShader = "shaders/glayscale.vsh";
constexpr const char* kGreyFragmentShader = "shaders/glayscale.fsh";
// The stills start fully grey (see the shader).
constexpr float kGreyRate = 0.0f;

constexpr const char* kLineFont = "fonts/myFont_b_30.fnt";
constexpr int kLineFontSize = 30;
constexpr int kLineDepth = 1000;

// Keeps the pages in front of the flashback layout, which joins the layer later and without a
// depth of its own.
constexpr int kPageDepth = 1001;
constexpr float kPageRaise = 100.0f;
constexpr auto kPageFadeTime = engine::seconds(0.6);
constexpr auto kPageHoldTime = engine::seconds(0.6);
constexpr auto kMarkerDelay = engine::seconds(0.2);
// pageIndex at which the fourth picture opens the flashback.
constexpr int kFlashbackPageIndex = 3;

constexpr auto kLeaveFadeTime = engine::seconds(0.4);

std::string pageFrameName(int pictureNumber) {
    return Opening::kPageFramePrefix + std::to_string(pictureNumber) + Opening::kPageFrameSuffix;
}

engine::Size visibleSize() { return engine::Director::instance().getVisibleSize(); }

void replaceWithFade(engine::Scene* next) {
    if (next) engine::Director::instance().replaceScene(engine::Transition::fade(kLeaveFadeTime, next));
}

}  // namespace

engine::Scene* Opening::createScene() { return sceneWith(create()); }

Opening* Opening::create() { return adopt(new Opening()); }

bool Opening::init() {
    if (!engine::Layer::init()) return false;
    setOpeningScene();
    updateText(0.1f);
    return true;
}

void Opening::setOpeningScene() {
    loadSheetOnce(kBackgroundSheet);
    for (int sheet = 0; sheet < kStillSheetCount; ++sheet) {
        loadSheetOnce(kStillSheetPrefix + std::to_string(sheet) + kSheetSuffix);
    }
    Sounds::playBgm(kMusicId, true);
    // The prologue's music plays at the player's level like every other music.
    setBgmVolume();

    const engine::Size visible = visibleSize();
    backgroundSprite = placeSprite(this, kBackgroundFrame, kAnchorTopCentre, {visible.width / 2, visible.height});

    // An invisible button over the whole screen takes the taps.
    const auto white = engine::Picture::file(kWhitePicture);
    engine::Button* tapArea = engine::Button::create(white, white, white);
    tapArea->setName("tapArea");
    // The scale is the window's size itself, so even a picture one unit wide and high covers the
    // window.
    tapArea->setScaleX(visible.width);
    tapArea->setScaleY(visible.height);
    tapArea->setAnchorPoint(kAnchorTopCentre);
    tapArea->setPosition(visible.width / 2, visible.height);
    tapArea->setOpacity(0);
    tapArea->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
        // Reacts to the end of a touch only, so one tap advances one step. The 0.1f has no effect,
        // as updateText ignores its argument.
        if (type == engine::TouchEventType::Ended) updateText(0.1f);
    });
    addChild(tapArea);

    // Starts without a picture and fully transparent; the first run of updateText's sequence sets
    // picture 1 or whichever pageIndex leads to, then fades it in.
    pageSprite = engine::Sprite::create();
    pageSprite->setName("pageSprite");
    pageSprite->setAnchorPoint(kAnchorCentre);
    pageSprite->setPosition(visible.width / 2, visible.height / 2 + kPageRaise);
    pageSprite->setOpacity(0);
    addChild(pageSprite, kPageDepth);
}

void Opening::updateText(float) {
    // A tap during a fade, the typing or the white-out ends here, so no step can start while
    // another is running.
    if (!tapEnabled) return;
    tapEnabled = false;
    // From the last line on there is no page to fade, so the step runs at once.
    if (prologueState >= kStateLastLine) {
        OpeningAnimation();
        return;
    }
    if (nextMarker) {
        nextMarker->removeFromParent();
        // Cleared along with the removal, so that the next tap does not touch a node that may be
        // freed.
        nextMarker = nullptr;
    }
    // OpeningAnimation sits between the two fades so that the picture changes while it is
    // invisible. The whole run takes 0.6 + 0.6 + 0.6 + 0.2 = 2 seconds before the next tap counts.
    pageSprite->runAction(engine::Sequence::create({
        engine::FadeOut::create(kPageFadeTime),
        engine::Wait::create(kPageHoldTime),
        engine::Call::create([this] { OpeningAnimation(); }),
        engine::FadeIn::create(kPageFadeTime),
        engine::Wait::create(kMarkerDelay),
        engine::Call::create([this] {
            // OpeningAnimation may have started the last line in the middle of this sequence. Taps
            // then stay locked here, and autoText unlocks them when the line is complete.
            if (prologueState < kStateLastLine) {
                tapEnabled = true;
                addNextMarker();
            }
        }),
    }));
}

void Opening::OpeningAnimation() {
    switch (prologueState) {
        case kStatePages:
            ++pageIndex;
            // Picture numbers start at 1 and pageIndex at 0: pageIndex 3 shows picture 4 and also
            // opens the flashback.
            showPage(pageIndex + 1);
            if (pageIndex == kFlashbackPageIndex) {
                // The state changes before the layout is loaded, so the pages go on through the
                // flashback case even if openFlashback returns early.
                prologueState = kStateFlashback;
                openFlashback();
            }
            break;
        case kStateFlashback:
            ++pageIndex;
            // Picture kPageCount is shown at pageIndex kPageCount - 1; the tap after it raises
            // pageIndex to kPageCount and starts the last line.
            if (pageIndex < kPageCount) {
                showPage(pageIndex + 1);
            } else {
                startLastLine();
            }
            break;
        case kStateLastLine:
            whiteOut();
            break;
        // Reached after whiteOut has set kStateFinalTap. Nothing sets tapEnabled again after this,
        // so further taps during the fade cannot replace the scene twice.
        default:
            leave();
            break;
    }
}

// Shows one more character per tick. For "Hi", counting from typePos 0, the ticks show "", "H" and
// "Hi"; the next finds typePos 3 past length 2, unlocks the tap and stops the timer.
void Opening::autoText(float) {
    const std::size_t length = lastLine.size();
    if (typePos > length) {
        tapEnabled = true;
        unschedule(kTypewriterTimer);
        return;
    }
    // At the end the terminating zero counts as a one-byte step, so one more tick shows the whole line.
    const auto lead = typePos < length ? static_cast<unsigned char>(lastLine[typePos]) : 0;
    if (lineLabel) lineLabel->setString(std::string_view(lastLine).substr(0, typePos));
    // Steps by the byte length of the whole UTF-8 character, so the text shown never ends inside
    // one: a three-byte character moves typePos by 3.
    typePos += static_cast<unsigned>(engine::utf8::leadLength(lead));
}

void Opening::showPage(int pictureNumber) { setSpriteFrame(pageFrameName(pictureNumber), pageSprite); }

void Opening::addNextMarker() {
    nextMarker = engine::LayoutLoader::load(kMarkerLayout);
    if (!nextMarker) return;
    // Measured in the page's own coordinates, from the picture now shown: a page 600 wide puts the
    // marker at x 568. The page must have its picture before this runs.
    nextMarker->setPosition(pageSprite->getContentSize().width - kMarkerInset, kMarkerY);
    pageSprite->addChild(nextMarker);
    if (engine::Timeline* loop = engine::Timeline::create(kMarkerLayout)) {
        loop->runOn(nextMarker);
        loop->play(kMarkerAnimation, true);
    }
}

void Opening::openFlashback() {
    flashbackLayout = engine::LayoutLoader::load(kFlashbackLayout);
    if (!flashbackLayout) {
        engine::Log::error(kTag, "no flashback layout; the pages go on without it");
        return;
    }
    addChild(flashbackLayout);
    // Over the stills the pages move down into the layout's message bar, off the heroines' faces.
    if (engine::Node* bar = flashbackLayout->findNode(kMessageBarNode)) pageSprite->setPosition(bar->getPosition());
    flashbackTimeline = engine::Timeline::create(kFlashbackLayout);
    if (flashbackTimeline) flashbackTimeline->runOn(flashbackLayout);
    engine::Node* flushBack = flashbackLayout->findNode(kFlashbackNode);

    effectLayout = engine::LayoutLoader::load(kEffectLayout);
    // effectTimeline is created only once the effect hangs in the flashback, so whiteOut skips the
    // effect's fade out when either part is absent.
    if (effectLayout && flushBack) {
        flushBack->addChild(effectLayout);
        effectTimeline = engine::Timeline::create(kEffectLayout);
        if (effectTimeline) {
            effectTimeline->runOn(effectLayout);
            effectTimeline->play(kEffectAnimation, true);
        }
    }

    // One program for the three stills; the backend binds position, colour and texture coordinate to
    // its standard attribute slots when it links the program.
    engine::ShaderProgram* grey = engine::ShaderProgram::create(kGreyVertexShader, kGreyFragmentShader);
    if (grey && flushBack) {
        for (const char* name : kStillNames) {
            // A still that is absent or not a sprite is skipped; the others still turn grey.
            if (auto* still = dynamic_cast<engine::Sprite*>(flushBack->getChildByName(name))) {
                still->setShaderProgram(grey);
            }
        }
        // The stills share the program, so setting the rate once covers them all.
        grey->setUniformFloat(kGreyRateUniform, kGreyRate);
    }
    if (flashbackTimeline) flashbackTimeline->play(kSlideAnimation, false);
}

// Called from the middle of updateText's sequence, whose fade in is still to come. Setting the
// state here keeps that sequence from unlocking taps, and hiding pageSprite below keeps its fade
// in from showing a page.
void Opening::startLastLine() {
    lastLine = kLastLine;
    prologueState = kStateLastLine;
    if (flashbackTimeline) {
        // Registered before play, so the end of the fade in cannot be missed. Typing waits for
        // that end and then for its own delay.
        flashbackTimeline->setAnimationEndCallback(kFadeInAnimation, [this] {
            schedule(
                kTypewriterTimer, [this](float dt) { autoText(dt); }, engine::seconds(kTypewriterSeconds),
                kRepeatForever, engine::seconds(kTypewriterDelaySeconds));
        });
        flashbackTimeline->play(kFadeInAnimation, false);
    }
    pageSprite->setVisible(false);

    lineLabel = createWithFont("", kLineFont, kLineFontSize);
    lineLabel->setName("lineLabel");
    lineLabel->setAnchorPoint(kAnchorTopLeft);
    lineLabel->setPosition(0.0f, 0.0f);
    lineLabel->setAlignment(engine::TextHAlignment::Left);
    lineLabel->setColor(engine::Color3B::kWhite);
    engine::Node* messageText = flashbackLayout ? flashbackLayout->findNode(kMessagePath) : nullptr;
    if (messageText) {
        messageText->addChild(lineLabel, kLineDepth);
    } else {
        addChild(lineLabel, kLineDepth);
    }
    showPage(kPageCount);
}

void Opening::whiteOut() {
    if (lineLabel) lineLabel->setString(lastLine);
    showPage(kPageCount);
    // The state moves on at once, but tapEnabled stays false until the white-out ends, so the tap
    // that leaves cannot come early.
    prologueState = kStateFinalTap;
    if (effectTimeline) {
        effectTimeline->setAnimationEndCallback(kEffectFadeOutAnimation, [this] {
            if (effectLayout) effectLayout->removeFromParent();
            // Both pointers are dropped with the removed layout, since the timeline has nothing
            // left to run on.
            effectLayout = nullptr;
            effectTimeline = nullptr;
        });
        effectTimeline->play(kEffectFadeOutAnimation, true);
    }
    if (flashbackTimeline) {
        // Only the end of the white-out unlocks the tap; the tap-to-start animation then loops
        // until the player leaves.
        flashbackTimeline->setAnimationEndCallback(kWhiteOutAnimation, [this] {
            tapEnabled = true;
            flashbackTimeline->play(kTapToStartAnimation, true);
        });
        flashbackTimeline->play(kWhiteOutAnimation, false);
    } else {
        // Without a timeline no end callback would come, so the tap is unlocked right away.
        tapEnabled = true;
    }
}

void Opening::leave() {
    Sounds::stopBgm();
    GameManager& manager = *GameManager::getInstance();
    // Until the first launch is complete the prologue leads to WakeApp, after purging the engine's
    // caches; later it returns to Mypage. In both cases currentScene is written before the next
    // scene is created, so code running during the creation already reads the new number.
    if (!LaunchData::firstLaunchComplete()) {
        engine::Director::instance().purgeCachedData();
        manager.currentScene = kSceneLoader;
        replaceWithFade(WakeApp::createScene());
    } else {
        manager.currentScene = kSceneMypage;
        replaceWithFade(SceneFactory::create(SceneId::Mypage));
    }
}
