// The message bar under the talk list: up to three answers for the question that waits, the toggle
// that slides the bar open and closed, the hint badges and the hint glasses, and the sending of an
// answer (intimacy, reply wait, the player's line, phase 2, the quest counters, the retry roll).

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/ItemCountText.h"
#include "core/LimeTypes.h"
#include "core/Sounds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "lime/LimePopupText.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataMap;
using engine::DataValue;
using limepopup::hangText;
using limepopup::kBodySize;
using limepopup::kTitleSize;

constexpr const char* kTag = "LimeTalk";

constexpr const char* kLayout = "res/lime_ui/MessageBar.csb";
constexpr const char* kBarNode = "Node_1";
constexpr const char* kPanel = "message_bar_1";
constexpr const char* kToggle = "Button_2";
constexpr const char* kHintButton = "hintBtn";
constexpr const char* kHelpButton = "helpBtn";
constexpr const char* kArrow = "Sprite_4";
constexpr const char* kKeyboard = "keyboard_form";
constexpr const char* kItemBadge = "imgBatch";
constexpr const char* kItemCount = "labelHintItemNum";
constexpr const char* kOpenAnimation = "in";
constexpr const char* kCloseAnimation = "out";
constexpr const char* kOpenArrow = "button_open.png";
constexpr const char* kCloseArrow = "button_close.png";
constexpr const char* kChoiceLabelName = "choiceLabel";
constexpr float kBarRaise = 145.0f;
constexpr int kBarDepth = 8;
constexpr int kBarTag = 1999;

// Prefixes go through key() before they reach the store; the keys without "Prefix" in their names
// are used as they stand, so the glasses count and the quest counters do not depend on which
// heroine's talk is open.
constexpr const char* kPhasePrefix = "limeLimePhase_";
constexpr const char* kTalkPosPrefix = "talkPos_";
constexpr const char* kEpisodePrefix = "characterNowEpisodeNum_";
constexpr const char* kWaitPrefix = "limeReturnTime";
constexpr const char* kChoicePrefix = "talkSelectAnswerNumber_";
constexpr const char* kHintDrawPrefix = "hintDraw_";
constexpr const char* kNotificationPrefix = "limeNotification";
constexpr const char* kSendCountPrefix = "limePlayerSendNum_";
constexpr const char* kHintItemKey = "itemHintNum";
constexpr const char* kQuestMessageKey = "questMessageNum";
constexpr const char* kQuestFirstTimeKey = "questFirstTime";
constexpr const char* kTalkListKey = "limeTalkList";
constexpr const char* kHeartKey = "heart";

constexpr const char* kChoiceFont = "fonts/myFont_b_30.fnt";
constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";
constexpr int kChoiceSize = 30;
constexpr float kChoiceBitmapSize = 24.0f;
constexpr float kChoiceTitleSize = 22.0f;

// Choice slots of a question of one or two answers; three answers shuffle the slots they find.
constexpr float kButtonTopY = 180.0f;
constexpr float kBadgeTopY = 215.0f;
// Slot k sits at top minus 110 * k, so the buttons stand at 180, 70 and -40 and their badges at
// 215, 105 and -5. Keep both tops on the same step, or a badge drifts away from its button.
constexpr float kSlotStep = 110.0f;
constexpr int kShuffledChoices = 3;
constexpr double kRandomRange = 2147483648.0;
// Each slot swaps with slot 0 or 1 (2 only when the quotient rounds to exactly 1).
constexpr float kShuffleSpan = 2.0f;

// Heart badges.
struct BadgeLook {
    const char* frame;
    const char* sign;
    // Anchors decide on which side of the badge's right edge a glyph falls, because buildBadge
    // places the sign exactly on that edge: x = 1.0 ends there, x = 0.0 starts there.
    engine::Vec2 signAnchor;
    const char* digits;  // null: no digits
    engine::Vec2 digitsAnchor;
};
constexpr BadgeLook kKeepBadge{"choices_keep.png", "choices_keep_text_0.png", {0.5f, 0.0f}, nullptr, {}};
constexpr BadgeLook kDownBadge{
    "choices_down.png", "choices_down_text_minus.png", {0.0f, 0.5f}, "res/choices_down_text_123.png", {0.0f, 0.5f}};
constexpr BadgeLook kUpBadge{
    "choices_up.png", "choices_up_text_plus.png", {1.0f, 0.5f}, "res/choices_up_text_123.png", {0.8f, 0.5f}};
constexpr float kBadgeSignHeightShare = 2.5f;
constexpr float kBadgeDigitsShift = 1.6f;
constexpr float kBadgeGlyphWidth = 19.0f;
constexpr float kBadgeGlyphHeight = 22.0f;

// The reply wait by heroine: base and random span for e = 1, e = 5 and any other e.
struct WaitRow {
    // Spans are used as divisors in replyWait, so none may be 0. A wait runs from base to base +
    // span - 1.
    int firstBase, firstSpan, fifthBase, fifthSpan, otherBase, otherSpan;
};
// The row index is currentCharaId, and replyWait takes its bounds check from the table's size, so
// a row appended here is picked up without another change. Reordering rows gives heroines each
// other's waits.
constexpr WaitRow kWaitTable[] = {
    {15, 10, 210, 30, 150, 30},
    {30, 10, 240, 30, 180, 30},
    {70, 30, 285, 30, 225, 30},
    {60, 30, 270, 30, 210, 30},
};
constexpr int kOtherBase = 60;
constexpr int kOtherSpan = 30;
constexpr int kFirstEpisodeColumn = 1;
constexpr int kFifthEpisodeColumn = 5;

// Answer sounds by heart.
constexpr int kOneHeartSound = 28;
constexpr int kTwoHeartSound = 29;
constexpr int kLoweringSound = 27;
constexpr int kHintSound = 20;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;

// The retry offer: 51 of 100 rolls, for answers of at most one heart.
constexpr int kRetryPercent = 100;
constexpr int kRetryCeiling = 50;
constexpr int kRetryMaxHeart = 1;

// The bar's toggle and the list beside it.
constexpr float kOpenBarThreshold = -224.0f;
constexpr engine::Size kOpenToggleSize{640.0f, 1190.0f};
constexpr engine::Size kClosedToggleSize{485.0f, 90.0f};
constexpr float kOpenListGap = 90.0f;
constexpr float kClosedPanelGap = 95.0f;
constexpr float kBelowBar = 100.0f;
constexpr auto kSlideTime = engine::seconds(0.25);
constexpr std::uint8_t kTogglePressedOpacity = 30;

// The hint-glasses popups.
constexpr const char* kUseLayout = "res/itemHintUsePop.csb";
constexpr const char* kDoneLayout = "res/itemHintCompPop.csb";
constexpr int kPopupDepth = 112;
constexpr int kPopupTag = 5506;
constexpr const char* kUseTitle = "使用確認";
constexpr const char* kUseText = "ヒントめがねを使うと\n選択肢の答えが表示されます。";
constexpr const char* kUsedText = "ヒントめがねを使用しました。";
constexpr const char* kNoItemText = "アイテムが不足しています！";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// Takes null, so callers can pass nodes the layout may not have without checking them first.
void setTint(engine::Node* node, bool grey) {
    if (node) node->setColor(grey ? Common::kPressedTint : engine::Color3B::kWhite);
}

}  // namespace

// Loads the layout, collects its nodes and wires the touches. The lookups are nested: the bar
// holds the node, the node holds the panel and the choices, and the panel holds the toggle,
// glasses and help buttons. If a name is absent or has another type the member stays null, which
// is why the other methods test these pointers. Without the layout nothing is added at all, and
// animationMessageBar returns at once on the null messageBar.
void LimeTalk::messageBarSetting() {
    messageBar = engine::LayoutLoader::load(kLayout);
    if (!messageBar) return;
    messageBarNode = findByName(messageBar, kBarNode);
    messageBarPanel = findByName(messageBarNode, kPanel);
    messageBarToggle = dynamic_cast<engine::Widget*>(findByName(messageBarPanel, kToggle));
    hintGlassesButton = dynamic_cast<engine::Button*>(findByName(messageBarPanel, kHintButton));
    helpButton = dynamic_cast<engine::Button*>(findByName(messageBarPanel, kHelpButton));
    messageBarArrow = dynamic_cast<engine::Sprite*>(findByName(messageBarPanel, kArrow));
    keyboardForm = dynamic_cast<engine::Sprite*>(findByName(messageBarPanel, kKeyboard));
    setHelpSprite();
    messageBar->setPosition({0.0f, messageBar->getPosition().y + kBarRaise});
    if (engine::Timeline* timeline = engine::Timeline::create(kLayout)) {
        timeline->runOn(messageBar);
        messageBarTimeline = timeline;
    }

    hintItemBadge = findByName(messageBarPanel, kItemBadge);
    hintItemLabel = dynamic_cast<engine::Text*>(findByName(hintItemBadge, kItemCount));
    showHintItemCount(store().getInt(kHintItemKey, 0));

    // Layout names count from 1 and slots from 0: slot 0 pairs Sprite_1 with btnSelect1. Button,
    // badge and currentChoices entry share one slot number throughout.
    for (int k = 0; k < kChoiceCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        choiceBadges[slot] =
            dynamic_cast<engine::Sprite*>(findByName(messageBarNode, "Sprite_" + std::to_string(k + 1)));
        choiceButtons[slot] =
            dynamic_cast<engine::Button*>(findByName(messageBarNode, "btnSelect" + std::to_string(k + 1)));
        if (engine::Button* button = choiceButtons[slot]) {
            button->setTouchEnabled(true);
            // k is captured by value because the loop variable is gone by the time the button is
            // touched. It names the slot, not the place on screen, so the shuffle in setQuestion
            // cannot send the wrong answer.
            button->addTouchEventListener([this, k](engine::Ref*, engine::TouchEventType type) {
                if (type == engine::TouchEventType::Ended) chooseAnswer(k);
            });
        }
    }
    // The stored flag brings a hint already paid for back after the talk is reopened. While
    // currentChoices is empty setHint hides every badge, and setQuestion reads the flag again once
    // there are answers to mark.
    const bool hinted = store().getBool(key(kHintDrawPrefix), false);
    setHint(hinted);
    setTint(hintGlassesButton, hinted);
    if (hintGlassesButton) hintGlassesButton->setTouchEnabled(!hinted);
    addChild(messageBar, kBarDepth, kBarTag);

    if (messageBarToggle) {
        messageBarToggle->setTouchEnabled(true);
        messageBarToggle->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            switch (type) {
                case engine::TouchEventType::Began:
                    messageBarToggle->setOpacity(kTogglePressedOpacity);
                    break;
                case engine::TouchEventType::Ended:
                    // At or below -224 the bar counts as closed and the touch opens it; above that
                    // it closes. A node at y = -300 gives true, one at y = 0 gives false.
                    animationMessageBar(messageBarNode->getPosition().y <= kOpenBarThreshold);
                    break;
                case engine::TouchEventType::Canceled:
                    messageBarToggle->setOpacity(0);
                    messageBarToggle->setVisible(true);
                    break;
                case engine::TouchEventType::Moved:
                    break;
            }
        });
    }
    if (hintGlassesButton) {
        hintGlassesButton->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Began) setTint(hintGlassesButton, true);
            if (type == engine::TouchEventType::Canceled) setTint(hintGlassesButton, false);
            if (type == engine::TouchEventType::Ended) openHintGlassesPopup();
        });
    }
}

// At zero or less the badge is hidden and its text is left alone; the label sits inside the badge,
// so the old number is not seen.
void LimeTalk::showHintItemCount(int n) {
    if (hintItemBadge) hintItemBadge->setVisible(n > 0);
    if (hintItemLabel && n > 0) hintItemLabel->setString(std::to_string(n));
}

// Brings the bar in line with the stored phase, so code elsewhere only has to write the phase:
// once it reads phaseWaitChoice, the next call shows the toggle and, through setMessageMode,
// builds the question.
void LimeTalk::updateMessagebar(float) {
    const bool waiting = store().getInt(key(kPhasePrefix), 0) == phaseWaitChoice;
    if (messageBarToggle) messageBarToggle->setVisible(waiting);
    setMessageMode(waiting);
    if (!hintGlassesButton) return;
    // Two switches guard the glasses: setEnabled follows the phase here, while setTouchEnabled
    // follows the hint flag. A hinted question therefore keeps them untouchable even while it
    // waits for an answer.
    hintGlassesButton->setEnabled(waiting);
    // Only the grey tint is applied here. Taking it off is left to setQuestion, which knows the
    // hint flag; clearing it on each call would make glasses already used for this question look
    // usable.
    if (!waiting) setTint(hintGlassesButton, true);
}

// Shows or hides the choices, and loads the question when the bar becomes usable with nothing
// loaded. The empty check keeps repeated calls from rebuilding the labels and shuffling the
// answers under the player's finger.
void LimeTalk::setMessageMode(bool usable) {
    for (std::size_t k = 0; k < choiceButtons.size(); ++k) {
        if (choiceButtons[k]) choiceButtons[k]->setVisible(usable && k < currentChoices.size());
    }
    if (messageBarToggle) messageBarToggle->setVisible(usable);
    setTint(messageBarArrow, !usable);
    setTint(keyboardForm, !usable);
    if (usable && currentChoices.empty()) setQuestion();
}

// Dresses a badge for one answer: 0 gets the keep frame without a number, -2 the down frame with a
// minus and "2", 1 the up frame with a plus and "1". It only adds children, so the caller must
// empty the badge first or signs pile up.
void LimeTalk::buildBadge(engine::Sprite* badge, int heart) {
    const BadgeLook& look = heart == 0 ? kKeepBadge : heart < 0 ? kDownBadge : kUpBadge;
    badge->setSpriteFrame(look.frame);
    // Measured after the frame is set, since sign and digits are placed relative to the frame now
    // shown.
    const engine::Size size = badge->getContentSize();
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName(look.sign);
    sign->setAnchorPoint(look.signAnchor);
    sign->setPosition({size.width, size.height / kBadgeSignHeightShare});
    badge->addChild(sign);
    if (!look.digits) return;
    // The glyph strip starts at '1' and has no zero, which suits this path because heart 0 has
    // already returned. The minus comes from the sign sprite, hence the absolute value below.
    engine::Label* digits = engine::Label::createWithCharMap(look.digits, kBadgeGlyphWidth, kBadgeGlyphHeight, U'1');
    digits->setString(std::to_string(std::abs(heart)));
    digits->setAnchorPoint(look.digitsAnchor);
    // The digits' own width pushes them right: one glyph of 19 points lands 19 / 1.6 = 11.875
    // points past the badge's edge, and a wider number moves further. The height divided by 2.5
    // keeps them level with the sign.
    digits->setPosition(
        {size.width + digits->getContentSize().width / kBadgeDigitsShift, size.height / kBadgeSignHeightShare});
    badge->addChild(digits);
}

// Fills the slots from the talk entry at the stored position and remembers the answers in
// currentChoices. An entry without a question list, or with an empty one, leaves everything as it
// was, so setMessageMode tries again on its next usable call.
void LimeTalk::setQuestion() {
    // A negative position is raised to 0 before the cast, which would otherwise turn it into a
    // huge index.
    const auto pos = static_cast<std::size_t>(std::max(0, store().getInt(key(kTalkPosPrefix))));
    const DataValue& entry = GameManager::getInstance()->settingMap.get(kTalkListKey).get(currentCharaName).at(pos);
    const DataValue& choices = entry.get(talkEntryKey::kQuestionList);
    if (!choices.isList() || choices.asList().empty()) return;
    currentChoices.clear();
    const std::size_t n = choices.asList().size();
    for (std::size_t k = 0; k < choiceButtons.size(); ++k) {
        engine::Button* button = choiceButtons[k];
        engine::Sprite* badge = choiceBadges[k];
        if (!button || !badge) continue;
        // One or two answers get fixed places, which also undoes whatever an earlier shuffle left
        // behind.
        if (n < kShuffledChoices) {
            button->setPositionY(kButtonTopY - kSlotStep * static_cast<float>(k));
            badge->setPositionY(kBadgeTopY - kSlotStep * static_cast<float>(k));
        } else {
            // Scales the draw to 0..1 and then to a slot: x = 0.3 gives r = 0, x = 0.7 gives 1.4
            // and so r = 1. Only heights are swapped, so the set of places stays the same. From
            // 180, 70, -40 the draws 1, 0, 1 give 70, 180, -40, then 180, 70, -40, and finally
            // 180, -40, 70.
            const float x = static_cast<float>(engine::Rand48::current().nextInt()) / static_cast<float>(kRandomRange);
            const auto r = static_cast<std::size_t>(kShuffleSpan * x);
            engine::Button* other = choiceButtons[std::min(r, choiceButtons.size() - 1)];
            engine::Sprite* otherBadge = choiceBadges[std::min(r, choiceBadges.size() - 1)];
            const float buttonY = button->getPosition().y;
            button->setPositionY(other->getPosition().y);
            other->setPositionY(buttonY);
            // The badge trades places with the same slot as its button; a separate draw here would
            // set a hint beside another answer.
            const float badgeY = badge->getPosition().y;
            badge->setPositionY(otherBadge->getPosition().y);
            otherBadge->setPositionY(badgeY);
        }
        // Slots past the last answer are hidden but still had their turn at positioning above.
        if (k >= n) {
            button->setVisible(false);
        } else {
            // Clears what the previous question left in this slot: the badge's sign and digits,
            // and the label found by its name. Otherwise the new text would be drawn over the old.
            badge->removeAllChildren();
            if (engine::Node* old = button->getChildByName(kChoiceLabelName)) old->removeFromParent();
            button->setVisible(true);
            const DataValue& choice = choices.at(k);
            engine::Label* label =
                createWithFont(choice.get(talkEntryKey::kMessage).asString(), kChoiceFont, kChoiceSize);
            label->setBMFontSize(kChoiceBitmapSize);
            label->setAnchorPoint(kAnchorCentre);
            label->setName(kChoiceLabelName);
            const engine::Size size = button->getContentSize();
            label->setPosition({size.width / 2.0f, size.height / 2.0f});
            // The bitmap label is the visible text, so the button's own title is blanked to avoid
            // showing two.
            button->setTitleText("");
            button->setTitleFontSize(kChoiceTitleSize);
            button->addChild(label);
            // Pushed in slot order, so entry k belongs to button k wherever the shuffle put it;
            // chooseAnswer depends on that.
            currentChoices.push_back(choice);
            buildBadge(badge, choice.get(kHeartKey).asInt());
        }
        badge->setVisible(false);
    }
    // Reapplied after the rebuild because the loop hid all badges, and setHint can only count
    // answers once currentChoices is full.
    const bool hinted = store().getBool(key(kHintDrawPrefix), false);
    setHint(hinted);
    if (hintGlassesButton) hintGlassesButton->setTouchEnabled(!hinted);
    setTint(hintGlassesButton, hinted);
}

// Slots without an answer stay hidden even when show is true, so calling this before a question is
// loaded does no harm but shows nothing.
void LimeTalk::setHint(bool show) {
    for (std::size_t k = 0; k < choiceBadges.size(); ++k) {
        if (choiceBadges[k]) choiceBadges[k]->setVisible(show && k < currentChoices.size());
    }
}

// Draws the wait before the heroine's reply. The first draw serves only ids outside the table,
// giving 60 to 89; heroines in the table use a second draw with their own row.
int LimeTalk::replyWait() const {
    auto& random = engine::Rand48::current();
    random.seed(engine::Clock::current().now());
    const auto r1 = static_cast<int>(random.nextInt());
    // One is added to the stored episode number, so a stored 0 selects the first column and a
    // stored 4 the fifth. With nothing stored e is 2, and row 0 then gives 150 to 179.
    const int e = store().getInt(key(kEpisodePrefix), 1) + 1;
    if (currentCharaId < 0 || currentCharaId >= static_cast<int>(std::size(kWaitTable))) {
        return kOtherBase + r1 % kOtherSpan;
    }
    const auto r = static_cast<int>(random.nextInt());
    const WaitRow& row = kWaitTable[currentCharaId];
    if (e == kFirstEpisodeColumn) return row.firstBase + r % row.firstSpan;
    if (e == kFifthEpisodeColumn) return row.fifthBase + r % row.fifthSpan;
    return row.otherBase + r % row.otherSpan;
}

// Runs a tapped answer through in a fixed order: lock the bar, move the intimacy, store the wait,
// send the line, then close the bar and perhaps offer a retry. An index outside currentChoices,
// such as a second tap after the list was emptied, is logged and dropped.
void LimeTalk::chooseAnswer(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= currentChoices.size()) {
        engine::Log::warning(kTag, "answer %d of %zu chosen; ignored", k, currentChoices.size());
        return;
    }
    // Hides the buttons before anything else, so this question cannot be answered twice.
    setMessageMode(false);
    const DataValue& choice = currentChoices.at(static_cast<std::size_t>(k));
    // Text and heart are copied out because sendAnswer empties currentChoices, after which the
    // choice reference must not be used.
    const std::string text = choice.get(talkEntryKey::kMessage).asString();
    const int heart = choice.get(kHeartKey).asInt();
    lastAnswerHeart = heart;
    lastAnswerText = text;
    const float before = getIntimacy(getCharacterName(currentCharaId));
    updateHeartGaugeNum(heart);
    // Measured around the update instead of taken from heart, so it holds what the gauge really
    // moved. undoLastAnswer subtracts exactly this amount.
    answerIntimacyChange = getIntimacy(getCharacterName(currentCharaId)) - before;
    // Stored before sendAnswer sets phaseReplyDue, so whoever sees that phase finds the new wait
    // and not the one of the previous answer.
    store().setInt(key(kWaitPrefix), replyWait());
    sendAnswer(currentCharaId, text, heart);
    setLimeOrder(currentCharaId);
    createPickSlide(heart);
    // Heart 0 and values above 2 play no sound.
    if (heart == 1) Sounds::playSE(kOneHeartSound);
    if (heart == 2) Sounds::playSE(kTwoHeartSound);
    if (heart < 0) Sounds::playSE(kLoweringSound);
    store().setInt(key(kChoicePrefix), k);
    store().flush();
    animationMessageBar(false);
    auto& random = engine::Rand48::current();
    random.seed(engine::Clock::current().now());
    // The remainder runs from 0 to 99 and 0 to 50 pass. The heart limit also lets in neutral and
    // lowering answers; two hearts or more never bring the button.
    if (random.nextInt() % kRetryPercent <= kRetryCeiling && heart <= kRetryMaxHeart) createReselectButton();
}

// Puts the player's line in the list and in the log, hands the talk over to the reply phase and
// resets what belonged to the answered question. The heart value is not used here; the intimacy
// has already been moved by chooseAnswer.
void LimeTalk::sendAnswer(int chara, const std::string& text, int) {
    insertLineMessage(chara, text, talkerPlayer, talkText, 0, -1, -1);
    addTalkReult(chara, text, talkerPlayer, talkText);
    listView->jumpToBottom();
    typingCountdown = kTypingTicks;
    store().setInt(key(kPhasePrefix), phaseReplyDue);
    store().setInt(kQuestMessageKey, store().getInt(kQuestMessageKey) + 1);
    store().setInt(key(kSendCountPrefix), store().getInt(key(kSendCountPrefix)) + 1);
    store().setBool(kQuestFirstTimeKey, true);
    store().setBool(key(kNotificationPrefix), false);
    // A hint covers one question only: dropping the flag makes the next question start with hidden
    // badges and touchable glasses.
    store().setBool(key(kHintDrawPrefix), false);
    setHint(false);
    setTint(hintGlassesButton, true);
    store().flush();
    // Emptying the list is what makes setMessageMode load a question the next time the phase waits
    // for a choice. If it stayed full, the old answers would come back.
    currentChoices.clear();
}

// The list's resting height above a closed bar. A missing panel or header counts as 0, which gives
// a taller list instead of a crash.
float LimeTalk::closedListHeight() const {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    const float barHeight = messageBarPanel ? messageBarPanel->getContentSize().height : 0.0f;
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    return window.height - barHeight - headerHeight - kBelowBar;
}

// Plays the bar's timeline and moves the list along with it. The two directions size the list at
// different moments: opening resizes it after the slide, closing both before and after.
void LimeTalk::animationMessageBar(bool open) {
    if (!messageBar || !listView) return;
    const engine::Size window = engine::Director::instance().getVisibleSize();
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    if (open) {
        if (messageBarTimeline) messageBarTimeline->play(kOpenAnimation, false);
        // The toggle's touch area grows to 640 by 1190 while the bar is open and shrinks back to
        // 485 by 90 when it closes.
        if (messageBarToggle) messageBarToggle->setContentSize(kOpenToggleSize);
        const float b = messageBar->getContentSize().height;
        listView->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kSlideTime, {0.0f, b + kOpenListGap}),
             engine::Call::create([this, window, b, headerHeight] {
                 listView->setContentSize({window.width, window.height - b - headerHeight - kBelowBar});
                 listView->jumpToBottom();
                 setSpriteFrame(kCloseArrow, messageBarArrow);
             })}));
        setTint(helpButton, true);
        if (helpButton) {
            helpButton->setTouchEnabled(false);
            helpButton->setEnabled(false);
        }
        return;
    }
    const float panelHeight = messageBarPanel ? messageBarPanel->getContentSize().height : 0.0f;
    const float p = panelHeight + kClosedPanelGap;
    // Resized at once so the list already has nearly its final height while it slides down. With a
    // window of 1136, a panel of 400 and a header of 100 this gives 1136 - 495 - 100 = 541; the
    // callback then settles on closedListHeight, 536.
    listView->setContentSize({window.width, window.height - p - headerHeight});
    listView->jumpToBottom();
    if (messageBarToggle) messageBarToggle->setContentSize(kClosedToggleSize);
    listView->runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideTime, {0.0f, p}), engine::Call::create([this, p] {
                                      listView->setContentSize({listView->getContentSize().width, closedListHeight()});
                                      listView->jumpToBottom();
                                      listView->setPosition({0.0f, p});
                                      setSpriteFrame(kOpenArrow, messageBarArrow);
                                  })}));
    if (messageBarTimeline) messageBarTimeline->play(kCloseAnimation, false);
    setTint(helpButton, false);
    if (helpButton) {
        helpButton->setTouchEnabled(true);
        helpButton->setEnabled(true);
    }
}

// Asks before spending a pair of hint glasses. If the layout cannot be loaded only the sound is
// heard and nothing is spent.
void LimeTalk::openHintGlassesPopup() {
    Sounds::playSE(kHintSound);
    engine::Node* popup = engine::LayoutLoader::load(kUseLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kBarNode);
    const int n = store().getInt(kHintItemKey, 0);
    hangText(panel, "labelTitle", kUseTitle, kThickFont, kTitleSize, engine::Color3B::kWhite);
    hangText(panel, "label", kUseText, kChoiceFont, kBodySize, engine::Color3B::kBlack);
    hangText(panel, "labelUseHintNum", itemCountText(n), kChoiceFont, kBodySize, engine::Color3B::kBlack);
    if (hintGlassesButton) {
        // Gives the button its normal look back after the press, but keeps it untouchable if this
        // question already has its hint.
        hintGlassesButton->setTouchEnabled(!store().getBool(key(kHintDrawPrefix), false));
        setTint(hintGlassesButton, false);
    }
    addScaleTouch(limepopup::widgetIn(panel, "btnUse"), [this, popup] {
        // Read again: the count may have changed since the popup opened.
        const int n = store().getInt(kHintItemKey, 0);
        if (n <= 0) {
            Sounds::playSE(kCloseSound);
            popup->removeFromParent();
            createNormalPop(kNoItemText, "");
            return;
        }
        Sounds::playSE(kDecideSound);
        // The count is lowered here and the hint flag set further down, with one flush after both,
        // so the spent item and the hint it bought are saved together. With n = 1 the count
        // becomes 0 and the badge on the bar disappears.
        store().setInt(kHintItemKey, n - 1);
        showHintItemCount(n - 1);
        // The confirmation is optional: if its layout does not load, the glasses are still spent
        // and the badges still shown.
        if (engine::Node* done = engine::LayoutLoader::load(kDoneLayout)) {
            engine::Node* donePanel = findByName(done, kBarNode);
            hangText(donePanel, "labelHaveItemNum", itemCountText(n - 1), kChoiceFont, kBodySize,
                     engine::Color3B::kBlack);
            hangText(donePanel, "labelBuyItemName", kUsedText, kChoiceFont, kBodySize, engine::Color3B::kBlack);
            addScaleTouch(limepopup::widgetIn(donePanel, "btnOk"), [done] {
                Sounds::playSE(kDecideSound);
                done->removeFromParent();
            });
            addChild(done, kPopupDepth, kPopupTag);
        }
        store().setBool(key(kHintDrawPrefix), true);
        store().flush();
        if (hintGlassesButton) hintGlassesButton->setTouchEnabled(false);
        setTint(hintGlassesButton, true);
        // Shows the badges on the answers now loaded; the stored flag brings them back if the
        // question is rebuilt before it is answered.
        setHint(true);
        popup->removeFromParent();
    });
    addScaleTouch(limepopup::widgetIn(panel, "btnNo"), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kPopupDepth, kPopupTag);
}
