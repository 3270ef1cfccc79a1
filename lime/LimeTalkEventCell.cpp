// The event cell of an event line: the picture button of one part of a story event with its state
// text, "new" badge and effect, the lock of a second part not yet open, the cost badge of a second
// part, its one-time pop-in, the music fade before some endings, and the LIME event tutorial that the
// first event cell ever built opens.

#include <string_view>

#include "core/LimeTypes.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataValue;

constexpr const char* kTag = "LimeTalk";

// Completed as name + "_" + episode text. goEventScene builds the same key from its own copy of
// this prefix, so a change here must be made in lime/LimeTalkEventEntry.cpp too, or opened second
// parts would show as closed.
constexpr const char* kUnlockPrefix = "characterEventOpen_";
// Followed by the picture's file name, so the pop-in is remembered per picture and not per log
// line.
constexpr const char* kAnimationPrefix = "limeIsAnimation_";
constexpr const char* kEventPartPrefix = "eventPartNumber_";
constexpr const char* kFinalJudgePrefix = "finalJudge";
constexpr const char* kIntimacyPrefix = "characterIntimacyGauge";
// Shared with createLimeTutorialPop, which sets the same key when the tutorial opens. Both files
// must spell it alike.
constexpr const char* kTutorialKey = "tutorialEventScene";
constexpr const char* kLastMessagePrefix = "talkLastMessage";
constexpr const char* kLogLinesKey = "saveLimeLog";
constexpr const char* kEventPreview = "イベント発生！";

constexpr const char* kCellLayout = "res/limeEventCell.csb";
constexpr const char* kCellButton = "Button_1";
constexpr const char* kStateHolder = "Text_1";
constexpr const char* kNewBadge = "batch_new_2";
constexpr const char* kEffectHolder = "Node_1";
constexpr const char* kStaminaBadge = "imgUseItemNum";
constexpr const char* kLockMark = "imgLock";
constexpr const char* kEffectLayout = "res/lime_newEventEffect.csb";
constexpr const char* kEffectAnimation = "newEffect";
constexpr const char* kReferenceFrame = "button_talk_Yuenchi.png";
constexpr const char* kBackdropFrame = "bg_talk_1.png";
constexpr const char* kCostFrame = "text_usestamina_1.png";
constexpr const char* kFreeFrame = "text_usestamina_nasi.png";
// Button pictures: "button_<name>_event<episode>_<part + 1>.png" and "button_<name>_end<J>_<G>.png".
constexpr const char* kButtonPrefix = "button_";
constexpr const char* kPartInfix = "_event";
constexpr const char* kEndingInfix = "_end";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kFirstChoice = "1";
constexpr const char* kSecondChoice = "2";
constexpr const char* kStateFont = "fonts/myFont_30_Thick.fnt";
constexpr int kStateSize = 20;

constexpr float kReferenceY = 80.0f;
constexpr float kBackdropY = 15.0f;
// The two lifts are divisors of the button's height, so the larger number raises the button less.
// A button 90 high goes up by 20 as a first part and by about 41 otherwise.
constexpr float kFirstPartLift = 4.5f;
constexpr float kOtherLift = 2.2f;
constexpr float kEndingBackdropScaleY = 0.5f;
constexpr float kHeightShare = 0.8f;
// Compared with the gauge after its fraction is cut off: 79.9 counts as 79 and stays below the
// grade, while 80.0 reaches it.
constexpr float kGoodGradeIntimacy = 80.0f;
constexpr float kPopScale = 1.5f;
constexpr auto kPopTime = engine::seconds(0.3);
constexpr auto kSettleTime = engine::seconds(0.2);
constexpr std::uint8_t kOpaque = 255;
// The character id whose ending cell starts no music fade and keeps the ordinary state colour.
constexpr int kItsuki = 2;
constexpr auto kFadeInterval = engine::seconds(0.2);
constexpr auto kFadeDelay = engine::seconds(0.1);

// Part numbers count from 0 here and in the log, but from 1 in the picture names, which is why the
// picture name adds 1.
constexpr int kFirstPart = 0;
constexpr int kSecondPart = 1;
constexpr int kEndingPart = 2;
// Must stay equal to the mode of the last row in kPlayStates. The lock test and firstPartCleared
// both compare against it.
constexpr int kCleared = 2;

// One row per play mode of an event line: the text and colour shown on the button, and whether the
// "new" badge is left as the layout has it. A new mode needs a row here, otherwise it is drawn as
// kUnknownState.
struct PlayState {
    int mode;
    const char* text;
    engine::Color3B colour;
    bool keepsNewBadge;
};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr PlayState kPlayStates[] = {
    {0, "未プレイ", kRed, true},
    {1, "プレイ中", {255, 127, 0}, false},
    {2, "クリア済み", {49, 174, 226}, false},
};
constexpr PlayState kUnknownState{-1, "", kRed, true};

// Searches the table by mode instead of indexing it, so a negative or unexpected mode falls
// through to kUnknownState: red, with the badge kept. The returned reference points to a constant
// of this file and stays valid.
const PlayState& stateOf(int mode) {
    for (const PlayState& state : kPlayStates) {
        if (state.mode == mode) return state;
    }
    return kUnknownState;
}

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

// Fills the given cell and returns the height it reports for the line. The episode text serves
// three ends: it is part of the picture name, it ends the unlock key, and firstPartCleared matches
// it against the log. The order of steps matters: the picture fixes the button's height, the
// height fixes the lift, and the lock must be settled before the "new" effect is decided.
float LimeTalk::buildEventCell(engine::Node* cell, const std::string& text, int eventPart, int eventPlayMode,
                               int logIndex) {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    // This sprite is not added to any node. It lends its height to the returned value and its
    // position to the button, so the reported height does not depend on which picture the button
    // gets.
    engine::Sprite* reference = engine::Sprite::createWithSpriteFrameName(kReferenceFrame);
    reference->setAnchorPoint(kAnchorBottomCentre);
    reference->setPosition({window.width / 2.0f, kReferenceY});
    const float referenceHeight = reference->getContentSize().height;

    engine::Node* layout = engine::LayoutLoader::load(kCellLayout);
    auto* button = dynamic_cast<engine::Button*>(findByName(layout, kCellButton));
    // Without the button the cell stays empty but still reports the usual height, so the early
    // exit gives the same value as the normal one.
    if (!button) {
        engine::Log::error(kTag, "%s has no %s; the event line shows no button", kCellLayout, kCellButton);
        return kHeightShare * referenceHeight;
    }
    engine::Node* stateHolder = findByName(button, kStateHolder);
    engine::Node* newBadge = findByName(button, kNewBadge);
    engine::Node* effectHolder = findByName(button, kEffectHolder);
    engine::Node* staminaBadge = findByName(button, kStaminaBadge);
    engine::Node* lockMark = findByName(button, kLockMark);

    button->setAnchorPoint(kAnchorCentre);
    button->setPosition(reference->getPosition());
    // The button's picture comes first: the lift below depends on its height.
    std::string picture;
    if (eventPart == kFirstPart || eventPart == kSecondPart) {
        // For a character named "x", episode "3" and the second part this gives
        // "button_x_event3_2.png".
        picture =
            kButtonPrefix + currentCharaName + kPartInfix + text + "_" + std::to_string(eventPart + 1) + kPictureSuffix;
    } else if (eventPart == kEndingPart) {
        // The first number of an ending picture comes from the final judgement, the second from
        // the intimacy gauge. A good judgement with intimacy 79 gives "_end1_1", the same with 80
        // gives "_end1_2", and a bad one with 80 gives "_end2_2".
        const bool good = store().getBool(kFinalJudgePrefix + currentCharaName, false);
        const auto intimacy =
            static_cast<float>(static_cast<int>(store().getFloat(kIntimacyPrefix + currentCharaName)));
        picture = kButtonPrefix + currentCharaName + kEndingInfix + (good ? kFirstChoice : kSecondChoice) + "_" +
                  (intimacy < kGoodGradeIntimacy ? kFirstChoice : kSecondChoice) + kPictureSuffix;
    }
    // A part outside the three known ones leaves the name empty, and the button keeps the textures
    // of its layout.
    if (!picture.empty()) {
        button->loadTextures(engine::Picture::frame(picture), engine::Picture::frame(picture),
                             engine::Picture::frame(picture));
    }
    // Read after loadTextures, because the lifts below are meant for the height of the new
    // picture.
    const float buttonHeight = button->getContentSize().height;
    if (eventPart == kFirstPart) {
        engine::Sprite* backdrop = engine::Sprite::createWithSpriteFrameName(kBackdropFrame);
        // Centred on its place: from the sprite's corner the band reached past the window's right edge.
        backdrop->setAnchorPoint(kAnchorCentre);
        backdrop->setPosition({window.width / 2.0f, kBackdropY});
        cell->addChild(backdrop);
        button->setPositionY(button->getPosition().y + buttonHeight / kFirstPartLift);
    } else if (eventPart == kEndingPart) {
        engine::Sprite* backdrop = engine::Sprite::createWithSpriteFrameName(kBackdropFrame);
        backdrop->setAnchorPoint(kAnchorCentre);
        backdrop->setScaleX(1.0f);
        backdrop->setScaleY(kEndingBackdropScaleY);
        // Uses the button's position before it is raised and adds the same lift, so the band and
        // the button end up on the same centre. Moving the button first would place the band one
        // lift too high.
        backdrop->setPosition({button->getPosition().x, button->getPosition().y + buttonHeight / kOtherLift});
        cell->addChild(backdrop);
        button->setPositionY(button->getPosition().y + buttonHeight / kOtherLift);
    } else {
        button->setPositionY(button->getPosition().y + buttonHeight / kOtherLift);
    }

    // The same key travels through the tap callback to the unlock popup, which sets it, and
    // decides here whether the badge shows the cost or the free picture.
    const std::string unlockKey = kUnlockPrefix + currentCharaName + "_" + text;
    if (staminaBadge) {
        staminaBadge->setVisible(eventPart == kSecondPart);
        if (eventPart == kSecondPart) {
            setSpriteFrame(store().getBool(unlockKey, false) ? kFreeFrame : kCostFrame,
                           dynamic_cast<engine::Sprite*>(staminaBadge));
        }
    }
    // The button moves from the loaded layout to the cell. The extra reference keeps it alive
    // between the two parents, where nothing else need hold it, and is given back once the cell
    // owns it.
    button->retain();
    button->removeFromParent();
    cell->addChild(button);
    button->release();

    // Endings take their picture from judgement and intimacy, so an ending whose result changes
    // has a new key and pops in again.
    const std::string popKey = kAnimationPrefix + picture;
    if (store().getBool(popKey, false)) {
        button->setOpacity(kOpaque);
        button->setScale(1.0f);
    } else {
        button->setTouchEnabled(false);
        // Grows to 1.5 times its size in 0.3 seconds, then settles to full opacity and normal size
        // within 0.2 seconds.
        button->runAction(
            engine::Sequence::create({engine::ScaleTo::create(kPopTime, kPopScale), engine::Call::create([button] {
                                          button->runAction(engine::FadeTo::create(kSettleTime, kOpaque));
                                          button->runAction(engine::ScaleTo::create(kSettleTime, 1.0f));
                                          button->setTouchEnabled(true);
                                      })}));
        // Stored as the animation starts, not when it ends, so a cell rebuilt in the meantime
        // appears at its final size at once.
        store().setBool(popKey, true);
    }

    // A second part waits for its first: the talk's part counter, and (so that a rebuild cannot lift
    // the lock) the first part's own line in the log.
    const bool locked = eventPart == kSecondPart && eventPlayMode != kCleared &&
                        (store().getInt(kEventPartPrefix + currentCharaName) == 0 || !firstPartCleared(text));
    // With the part counter at 1 and the first part's line still at mode 1, the second part is
    // locked; once that line reaches 2 it opens. A counter of 0 locks it whatever the log says,
    // and a second part that is itself cleared is not locked by either.
    if (locked) {
        button->setEnabled(false);
        button->setTouchEnabled(false);
        button->setColor(kPressedTint);
        for (engine::Node* hidden : {stateHolder, staminaBadge, newBadge}) {
            if (hidden) hidden->setVisible(false);
        }
        if (lockMark) lockMark->setVisible(true);
    }
    const PlayState& state = stateOf(eventPlayMode);
    engine::Color3B colour = state.colour;
    // Mode 0 and unknown modes leave the badge alone. The badge is not turned on here, so one
    // hidden by the lock stays hidden.
    if (!state.keepsNewBadge && newBadge) newBadge->setVisible(false);
    // Asks the lock mark itself, so this must follow the block that shows it. A locked part gets
    // no effect although its mode may still be 0.
    if (eventPlayMode == 0 && !(lockMark && lockMark->isVisible()) && effectHolder) {
        if (engine::Node* effect = engine::LayoutLoader::load(kEffectLayout)) {
            effectHolder->addChild(effect);
            if (engine::Timeline* timeline = engine::Timeline::create(kEffectLayout)) {
                timeline->runOn(effect);
                timeline->play(kEffectAnimation, true);
            }
        }
    }
    // Building the cell is enough to start the fade; no tap is needed. fadeOutBgm runs every 0.2
    // seconds after a first wait of 0.1.
    if (eventPart == kEndingPart && currentCharaId != kItsuki &&
        !store().getBool(kFinalJudgePrefix + currentCharaName, false)) {
        colour = engine::Color3B::kWhite;
        schedule(
            kFadeOutBgmTimer, [this](float dt) { fadeOutBgm(dt); }, kFadeInterval, kRepeatForever, kFadeDelay);
    }
    // The text is drawn by a label hung under the layout's text node, which thereby supplies its
    // position while the label brings its own bitmap font and colour.
    if (auto* holder = dynamic_cast<engine::Text*>(stateHolder)) {
        holder->setString("");
        engine::Label* label = createWithFont(state.text, kStateFont, kStateSize);
        label->setColor(colour);
        holder->addChild(label);
    }
    // The callback is stored on the button and holds plain pointers to it and to the badge, which
    // was found beneath it.
    addEventCellTouch(button, [this, button, unlockKey, eventPart, staminaBadge, logIndex, text] {
        onEventCellTapped(button, unlockKey, eventPart, staminaBadge, logIndex, text);
    });
    // The stored flag makes this a single event across all cells: those built later find it set
    // and skip the tutorial.
    if (!store().getBool(kTutorialKey, false)) {
        createLimeTutorialPop();
        store().setBool(kTutorialKey, true);
    }
    // While the log is being reloaded, old lines are built again. Writing the preview then would
    // replace the text of a newer message.
    if (!reloadingLog) store().setString(kLastMessagePrefix + currentCharaName, kEventPreview);
    return kHeightShare * referenceHeight;
}

// Takes the episode as text and compares it as text, so the caller must pass it exactly as the log
// line holds it. The first matching line from the start of the log decides.
bool LimeTalk::firstPartCleared(const std::string& episodeText) const {
    // Kept in a local because the loop below walks a list inside it. Chained straight into the
    // loop, the map could be gone before the first line is read.
    const engine::DataMap log = getLimeLog(currentCharaName);
    for (const DataValue& line : log.get(kLogLinesKey).asList()) {
        // The part must be a number before it is compared, so a line without one cannot pass for
        // part 0.
        const bool firstPart = line.get(talkEntryKey::kTalkTag).asInt() == talkEvent &&
                               line.get(talkEntryKey::kEventPart).isNumber() &&
                               line.get(talkEntryKey::kEventPart).asInt() == kFirstPart &&
                               line.get(talkEntryKey::kMessage).asString() == episodeText;
        // Stops at the first match: mode 2 opens the second part, while modes 0 and 1 leave it
        // waiting.
        if (firstPart) return line.get(talkEntryKey::kEventPlayMode).asInt() == kCleared;
    }
    // No first part in the log: nothing to wait for.
    return true;
}
