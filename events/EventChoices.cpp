// The choice panel of a question line: up to three answers on "Button_1".."Button_3" with their hint
// marks, slid in once the question is typed and out after the answer; the answer moves the intimacy
// (or sets the final decision), is recorded in the event log so the question stays answered, is
// shown and logged, and graded by a sound. The panel also carries the hint-glasses button.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/ItemCountText.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "core/Sounds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/EventKeys.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";
// Start of an episode's key in the event log: episode 3 is stored under "Part3".
constexpr const char* kPartKeyPrefix = "Part";

// Names given to the children added for a question, so that setQuestion can find and remove them
// before the next one.
constexpr const char* kChoiceLabelName = "choiceLabel";
constexpr const char* kSignName = "hintSign";
constexpr const char* kDigitsName = "hintDigits";
constexpr const char* kChoiceFont = "fonts/myFont_b_30.fnt";
constexpr int kChoiceFontSize = 30;
constexpr float kChoiceBitmapSize = 24.0f;
// Without a shuffle the buttons stand 110 points apart from y 35, their marks 40 points higher.
constexpr float kFirstButtonY = 35.0f;
constexpr float kFirstMarkY = 75.0f;
constexpr float kChoiceSpacing = 110.0f;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;

constexpr const char* kSlideInAnimation = "selectMessageIn";
constexpr const char* kSlideOutAnimation = "selectMessageOut";

// The hint mark of an answer by its hearts: mark frame, sign frame and digit atlas (none for 0).
struct HintLook {
    const char* mark;
    const char* sign;
    const char* digits;
};
constexpr HintLook kKeepLook{"choices_keep.png", "choices_keep_text_0.png", nullptr};
constexpr HintLook kDownLook{"choices_down.png", "choices_down_text_minus.png", "res/choices_down_text_123.png"};
constexpr HintLook kUpLook{"choices_up.png", "choices_up_text_plus.png", "res/choices_up_text_123.png"};
constexpr float kDigitWidth = 19.0f;
constexpr float kDigitHeight = 22.0f;
// The atlases start at "1" and hold the digits 1 to 9 (glyphs of "0" would lie before the picture).
constexpr char32_t kFirstDigit = U'1';
// A heart beyond this keeps its mark and sign but gets no digits: -9 is drawn with a 9, -10
// without a number.
constexpr int kLargestDrawnHeart = 9;
constexpr float kSignHeightDivisor = 2.5f;
constexpr float kDigitsWidthDivisor = 1.6f;
constexpr engine::Vec2 kKeepSignAnchor{0.5f, 0.0f};
constexpr engine::Vec2 kUpSignAnchor{1.0f, 0.5f};
constexpr engine::Vec2 kDigitsAnchor{0.8f, 0.5f};

// Grading sounds.
constexpr int kBestSound = 29;
constexpr int kUpSound = 28;
constexpr int kDownSound = 27;
// The reselect offer: r modulo 100 at most 50.
constexpr int kReselectRollRange = 100;
constexpr int kReselectRollMax = 50;

constexpr int kOpenSound = 20;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr const char* kPanelName = "Node_1";
constexpr auto kPressTime = engine::seconds(0.1);
constexpr float kNormalScale = 1.0f;

// The final decision's banner.
constexpr const char* kTurningPointLayout = "res/eventTurningPoint.csb";
constexpr const char* kTurningPointAnimation = "animation";
constexpr const char* kUpperBand = "nodeUpperBand";
constexpr const char* kLowerBand = "nodeLowerBand";
constexpr const char* kUpperBandFrame = "bar_event_2.png";
constexpr const char* kLowerBandFrame = "bar_event_1.png";
constexpr int kBandCopies = 25;
constexpr float kBandGap = 2.0f;
constexpr int kTurningPointDepth = 111;
constexpr int kTurningPointTag = 5505;

// The hint glasses' popups.
constexpr const char* kHintUseLayout = "res/itemHintUsePop.csb";
constexpr const char* kHintDoneLayout = "res/itemHintCompPop.csb";
constexpr int kHintUseDepth = 130;
constexpr int kHintUseTag = 8000;
constexpr int kHintDoneDepth = 131;
constexpr int kHintDoneTag = 8001;
constexpr const char* kHintTitle = "使用確認";
constexpr const char* kHintExplanation = "ヒントめがねを使うと\n選択肢の答えが表示されます。";
constexpr const char* kHintUsedText = "ヒントめがねを使用しました。";
constexpr const char* kNoItemsNotice = "アイテムが不足しています！";
constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";

constexpr Common::PopupText kTitleStyle{kThickFont, 30, 35.0f, engine::Color3B::kWhite};
constexpr Common::PopupText kTextStyle{kChoiceFont, 30, 22.0f};

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// The sign of the heart picks the look: 0 keeps, -2 goes down, 3 goes up. The reference points at
// a constant, so callers may hold it.
const HintLook& hintLookOf(int heart) {
    if (heart == 0) return kKeepLook;
    return heart < 0 ? kDownLook : kUpLook;
}

// Puts the sign and digits on the mark as its children, so they move and hide with it. The method
// adds without removing, so the caller must first take off what an earlier question left.
void drawHintMark(engine::Node* mark, int heart) {
    auto* sprite = dynamic_cast<engine::Sprite*>(mark);
    if (!sprite) return;
    const HintLook& look = hintLookOf(heart);
    // The frame is set before the size is read, because that size places both the sign and the
    // digits.
    sprite->setSpriteFrame(look.mark);
    const engine::Size size = sprite->getContentSize();
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName(look.sign);
    sign->setName(kSignName);
    sign->setPosition(size.width, size.height / kSignHeightDivisor);
    sprite->addChild(sign);
    if (!look.digits) {
        sign->setAnchorPoint(kKeepSignAnchor);
        // A heart of 0 has no digit atlas, so the sign alone is the whole hint.
        return;
    }
    sign->setAnchorPoint(heart < 0 ? Common::kAnchorLeftMiddle : kUpSignAnchor);
    const int amount = std::abs(heart);
    if (amount > kLargestDrawnHeart) {
        engine::Log::warning(kTag, "a heart of %d has no digits in %s; drawn without them", heart, look.digits);
        return;
    }
    engine::Label* digits = engine::Label::createWithCharMap(look.digits, kDigitWidth, kDigitHeight, kFirstDigit);
    digits->setName(kDigitsName);
    digits->setString(std::to_string(amount));
    digits->setAnchorPoint(heart < 0 ? Common::kAnchorLeftMiddle : kDigitsAnchor);
    // The string has to be set before the width is read. A digits label 19 wide stands 19 / 1.6,
    // about 11.9, beyond the mark's right edge.
    digits->setPosition(size.width + digits->getContentSize().width / kDigitsWidthDivisor,
                        size.height / kSignHeightDivisor);
    sprite->addChild(digits);
}

// The tint shows the player that the widget takes no touches; visibility is left alone. A null
// widget is accepted, since the layout may lack the button.
void setTouchable(engine::Widget* widget, bool touchable) {
    if (!widget) return;
    widget->setTouchEnabled(touchable);
    widget->setColor(touchable ? engine::Color3B::kWhite : Common::kPressedTint);
}

}  // namespace

// Binds the layout's nodes to the members that the rest of the panel code works with. A missing
// node brings a warning and stays null, so the methods below test the buttons, marks and guard
// before using them.
void EventScene::messageBarSetting() {
    selectNode = findByName(layoutRoot, "SelectNode");
    switchGuard = findByName(layoutRoot, "switchGuard");
    hintButton = dynamic_cast<engine::Button*>(findByName(selectNode, "btnHint"));
    if (!selectNode || !switchGuard || !hintButton) {
        engine::Log::warning(kTag, "%s lacks SelectNode, switchGuard or SelectNode/btnHint", kLayoutFile);
    }
    if (switchGuard) switchGuard->setVisible(false);
    logButton = dynamic_cast<engine::Button*>(findByName(layoutRoot, "LogBtn"));
    addTintTouch(logButton, [this] {
        toggleTalkLog();
        logButton->setColor(engine::Color3B::kWhite);
    });
    refreshHintItemCount();
    for (int i = 0; i < kChoiceCount; ++i) {
        const std::string number = std::to_string(i + 1);
        auto* button = dynamic_cast<engine::Button*>(findByName(selectNode, "Button_" + number));
        // The slot is filled even when the button is missing, so slot i keeps matching Button_(i +
        // 1) and its mark.
        choiceButtons[static_cast<std::size_t>(i)] = button;
        choiceHintSprites[static_cast<std::size_t>(i)] = findByName(selectNode, "Sprite_" + number);
        if (!button) {
            engine::Log::warning(kTag, "%s has no SelectNode/Button_%d", kLayoutFile, i + 1);
            continue;
        }
        button->setAnchorPoint(kAnchorCentre);
        // From here on the button is found as "btnLine1" and so on, no longer under its layout
        // name.
        button->setName("btnLine" + number);
        // The index is bound to the button, not to its place on screen. A shuffle only swaps
        // positions, so button i still gives answer i wherever it stands.
        button->addTouchEventListener([this, i](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) answerChoice(i);
        });
    }
    // The flag is kept in the settings, so glasses already used on the open question keep the hint
    // button off when the scene is built again.
    const bool drawn = store().getBool(eventKey::heroineKey(eventKey::kHintDrawn, currentCharaName), false);
    setTouchable(hintButton, !drawn);
    if (drawn) setHint(true);
    addTintTouch(hintButton, [this] { openHintGlassesPop(); });
}

// Runs at setup, for each new question and after a use, so the badge follows the stored count. At
// 0 the badge is hidden.
void EventScene::refreshHintItemCount() {
    engine::Node* badge = findByName(selectNode, "imgBatch");
    if (!badge) return;
    const int count = getItemNum(eventKey::kHintItems);
    badge->setVisible(count > 0);
    if (auto* label = dynamic_cast<engine::Text*>(findByName(badge, "labelHintItemNum"))) {
        label->setString(std::to_string(count));
    }
}

// Fills the panel for the line at talkPos: places the buttons, writes the answers and draws their
// marks. It also rebuilds offeredChoices and bestChoiceHeart, which answerChoice later relies on
// for the chosen answer and its grade. The slide-in itself is left to animationMessageBar.
void EventScene::setQuestion() {
    const engine::DataList& script = currentScript();
    const int reactions = store().getInt(eventKey::heroineKey(eventKey::kReactionCount, currentCharaName), 0);
    // Once the reaction count has reached the script's length, the panel and its lists stay as
    // they are.
    if (reactions >= static_cast<int>(script.size())) return;
    const engine::DataValue& question = script.at(static_cast<std::size_t>(talkPos));
    const engine::DataList& answers = question.get(lineKey::kQuestionList).asList();
    if (answers.empty()) {
        engine::Log::warning(kTag, "question %d of %s's script offers no answers", talkPos, currentCharaName.c_str());
    }
    const std::size_t n = answers.size();
    offeredChoices.clear();
    bestChoiceHeart = kNoBestHeart;
    refreshHintItemCount();
    const bool drawn = store().getBool(eventKey::heroineKey(eventKey::kHintDrawn, currentCharaName), false);
    setHint(drawn);
    if (!drawn) setTouchable(hintButton, true);

    for (std::size_t i = 0; i < choiceButtons.size(); ++i) {
        engine::Button* button = choiceButtons[i];
        engine::Node* mark = choiceHintSprites[i];
        if (!button || !mark) continue;
        // With one or two answers the places are set outright, which also undoes the shuffle of an
        // earlier question. Buttons stand at 35, -75 and -185, their marks at 75, -35 and -145.
        if (n < choiceButtons.size()) {
            button->setPositionY(kFirstButtonY - kChoiceSpacing * static_cast<float>(i));
            mark->setPositionY(kFirstMarkY - kChoiceSpacing * static_cast<float>(i));
        } else {
            // Each place is swapped with place 0 or 1, so the order keeps changing between questions.
            const auto j = static_cast<std::size_t>(2.0 * engine::Rand48::current().nextDouble());
            engine::Button* other = choiceButtons[j];
            engine::Node* otherMark = choiceHintSprites[j];
            if (other && otherMark) {
                // Button and mark swap with the same partner, so a mark stays beside its answer.
                // From 35, -75, -185, a swap of i = 2 with j = 0 puts button 2 at 35 and button 0
                // at -185. When j equals i nothing moves.
                const float y = button->getPosition().y;
                button->setPositionY(other->getPosition().y);
                other->setPositionY(y);
                const float markY = mark->getPosition().y;
                mark->setPositionY(otherMark->getPosition().y);
                otherMark->setPositionY(markY);
            }
        }
        // A button without an answer is switched off here, and animationMessageBar leaves it
        // hidden because its index lies past offeredChoices.
        if (i >= n) {
            button->setVisible(false);
            button->setTouchEnabled(false);
            button->setOpacity(kTransparent);
            continue;
        }
        const engine::DataValue& answer = answers.at(i);
        // Only what an earlier question added: a button's own picture and title are children too.
        for (const char* added : {kSignName, kDigitsName}) mark->removeChildByName(added);
        // Without this the text of the last question would stay under the new one.
        button->removeChildByName(kChoiceLabelName);
        engine::Label* label = createWithFont(answer.get(lineKey::kMessage).asString(), kChoiceFont, kChoiceFontSize);
        label->setName(kChoiceLabelName);
        label->setBMFontSize(kChoiceBitmapSize);
        label->setAnchorPoint(kAnchorCentre);
        label->setAlignment(engine::TextHAlignment::Center);
        label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        // A question with a final decision among its answers cannot be hinted. This runs after the
        // button was switched on above, so it has the last word.
        if (answer.asMap().contains(lineKey::kFinalJudge)) setTouchable(hintButton, false);
        button->setVisible(true);
        button->setTouchEnabled(true);
        button->setOpacity(kOpaque);
        // The answer is drawn by the child label, so the button's own title must be empty or both
        // texts would show.
        button->setTitleText("");
        button->addChild(label);
        offeredChoices.push_back(answer);
        // For hearts 3, -1 and 0 this ends at 3, the value answerChoice compares the chosen heart
        // with.
        bestChoiceHeart = std::max(bestChoiceHeart, answer.get(lineKey::kHeart).asInt());
        drawHintMark(mark, answer.get(lineKey::kHeart).asInt());
    }
}

// Slides the panel in or out. On the way out the buttons are hidden at once, and since a hidden
// widget takes no touch, no answer can be pressed while the panel is still moving.
void EventScene::animationMessageBar(bool show) {
    if (!panelTimeline) return;
    if (!show) {
        panelTimeline->play(kSlideOutAnimation, false);
        for (engine::Button* button : choiceButtons) {
            if (button) button->setVisible(false);
        }
        return;
    }
    // The slide-out hid the buttons, so those with an answer have to be shown again.
    for (std::size_t i = 0; i < choiceButtons.size(); ++i) {
        if (choiceButtons[i] && i < offeredChoices.size()) choiceButtons[i]->setVisible(true);
    }
    // When the banner runs, its end callback plays the slide-in; playing it here as well would
    // open the panel behind the banner.
    if (offeredChoices.at(0).asMap().contains(lineKey::kFinalJudge) && showTurningPoint()) return;
    panelTimeline->play(kSlideInAnimation, false);
}

// Returns true when the banner has taken over the slide-in, false when the caller must play it.
// Every needed part is checked before anything joins the scene, so a failure leaves no half-built
// banner behind.
bool EventScene::showTurningPoint() {
    engine::Node* banner = engine::LayoutLoader::load(kTurningPointLayout);
    engine::Node* panel = banner ? findByName(banner, kPanelName) : nullptr;
    engine::Node* upper = panel ? findByName(panel, kUpperBand) : nullptr;
    engine::Node* lower = panel ? findByName(panel, kLowerBand) : nullptr;
    engine::Timeline* timeline = banner ? engine::Timeline::create(kTurningPointLayout) : nullptr;
    if (!upper || !lower || !timeline) {
        engine::Log::warning(kTag, "%s lacks Node_1 with its two bands; the final choice opens without it",
                             kTurningPointLayout);
        return false;
    }
    // Copies of the band pictures side by side, the upper band running left, the lower one right.
    for (int j = 0; j < kBandCopies; ++j) {
        // Copy j is shifted by j widths: 40-wide pictures stand at 0, -40 down to -960 above and
        // at 0, 40 up to 960 below. The upper picture's size spaces both rows, so the lower one
        // must match it to join without gaps.
        engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(kUpperBandFrame);
        const engine::Size size = top->getContentSize();
        top->setPosition(-size.width * static_cast<float>(j), -size.height / 2 - kBandGap);
        upper->addChild(top);
        engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(kLowerBandFrame);
        bottom->setPosition(size.width * static_cast<float>(j), size.height / 2 + kBandGap);
        lower->addChild(bottom);
    }
    addChild(banner, kTurningPointDepth, kTurningPointTag);
    timeline->runOn(banner);
    // Set before play, so the end of the animation finds it. The banner removes itself last, after
    // the panel has started to move.
    timeline->setAnimationEndCallback(kTurningPointAnimation, [this, banner] {
        if (panelTimeline) panelTimeline->play(kSlideInAnimation, false);
        banner->removeFromParent();
    });
    timeline->play(kTurningPointAnimation, false);
    return true;
}

// Takes one answer from press to grading. The final decision, the answer index and the old
// intimacy are stored first, because sendAnswer reads the stored index and changes the rest of the
// state. It also sets textMode to reactionText, which is what turns away a second press at the
// test below.
void EventScene::answerChoice(int index) {
    // Two buttons released in one frame, or a button of a question already answered: one answer only.
    if (textMode != questionText || index < 0 || static_cast<std::size_t>(index) >= offeredChoices.size()) return;
    if (switchGuard) switchGuard->setVisible(false);
    // Taken by value, since sendAnswer empties offeredChoices before this method is done.
    const engine::DataValue answer = offeredChoices.at(static_cast<std::size_t>(index));
    const std::string text = answer.get(lineKey::kMessage).asString();
    const int heart = answer.get(lineKey::kHeart).asInt();
    if (answer.asMap().contains(lineKey::kFinalJudge)) {
        store().setBool(eventKey::heroineKey(eventKey::kFinalJudge, currentCharaName),
                        answer.get(lineKey::kFinalJudge).asBool());
    } else {
        createPickSlide(heart);
    }
    lastAnswerHeart = heart;
    // Read before sendAnswer passes the heart to updateHeartGaugeNum, so it keeps the value from
    // before this answer.
    intimacyBeforeAnswer = getIntimacy(currentCharaName);
    store().setInt(eventKey::heroineKey(eventKey::kSelectAnswer, currentCharaName), index);
    const int best = bestChoiceHeart;
    sendAnswer(currentCharaId, text, heart);

    engine::Rand48::current().seed(engine::Clock::current().now());
    const auto roll = engine::Rand48::current().nextInt() % kReselectRollRange;
    // Only an answer below the best can be offered again. With a best of 3 and a chosen 1, a roll
    // of 50 makes the button and 51 does not; choosing the 3 makes none whatever the roll.
    if (roll <= kReselectRollMax && heart < best) createReselectButton();
    addTalkLog(text, playerName);
    // The best is tested before the sign, so if the hearts are 0, -1 and -2, the 0 gets the best
    // sound. A 0 that is not the best plays nothing.
    if (heart == best) {
        Sounds::playSE(kBestSound);
    } else if (heart > 0) {
        Sounds::playSE(kUpSound);
    } else if (heart < 0) {
        Sounds::playSE(kDownSound);
    }
    store().flush();
    animationMessageBar(false);
    messageBarShown = false;
}

// Closes the question and turns the scene to the reaction. The answer index comes from the store,
// where answerChoice has just put it, and the name and text shown come from the script line rather
// than from the unnamed argument.
void EventScene::sendAnswer(int id, const std::string&, int heart) {
    store().setBool(eventKey::heroineKey(eventKey::kQuestionOpen, getCharacterName(id)), false);
    updateHeartGaugeNum(heart);
    const int chosen = store().getInt(eventKey::heroineKey(eventKey::kSelectAnswer, currentCharaName), 0);
    recordAnswer(chosen);

    const engine::DataValue question = currentLine();
    engine::DataValue answer = question.get(lineKey::kQuestionList).at(static_cast<std::size_t>(chosen));
    // A final decision may have switched the ending to a script without this question: the answer
    // shown is then the one that was offered.
    if (!answer.isMap()) answer = offeredChoices.at(static_cast<std::size_t>(chosen));
    // The count belongs to the question's text; lineText is replaced below, so typing must start
    // again from 0.
    typedBytes = 0;
    if (nameLabel) nameLabel->setString(engine::formatText(answer.get(lineKey::kName).asString(), playerName, 1));
    lineText = answer.get(lineKey::kMessage).asString();
    store().setBool(eventKey::heroineKey(eventKey::kIsAnswer, currentCharaName), true);
    // A hint lasts for one question: with the flag cleared, setQuestion switches the hint button
    // on again for the next.
    store().setBool(eventKey::heroineKey(eventKey::kHintDrawn, currentCharaName), false);
    store().flush();
    // Cleared only now, because the fallback above may still need the offered answer.
    offeredChoices.clear();
    textMode = reactionText;
}

// Writes the chosen index into the question's line in the event log and saves the log. A final
// episode may hold the question in several ending variants, and each match is marked. When none
// fits, the log is neither changed nor saved.
void EventScene::recordAnswer(int chosen) {
    const std::string partKey =
        kPartKeyPrefix +
        std::to_string(store().getInt(eventKey::heroineKey(eventKey::kAnswerEpisode, currentCharaName), 0));
    const auto places = answerAddresses(chosen);
    for (engine::DataValue* line : places) line->map()[lineKey::kQuestionPos] = chosen;
    if (places.empty()) {
        engine::Log::warning(kTag, "answer %d of line %d fits no script of %s %s; not recorded", chosen, talkPos,
                             currentCharaName.c_str(), partKey.c_str());
        return;
    }
    SaveFile::writeWorking(GameManager::getInstance()->eventLogMap, EventLog::fileNameFor(currentCharaName));
}

// Finds the log lines that hold this question, so that recordAnswer can write to them in place.
// The pointers lead into eventLogMap itself and must be used before that map is changed in shape.
std::vector<engine::DataValue*> EventScene::answerAddresses(int chosen) {
    const std::string partKey =
        kPartKeyPrefix +
        std::to_string(store().getInt(eventKey::heroineKey(eventKey::kAnswerEpisode, currentCharaName), 0));
    engine::DataValue& scripts = GameManager::getInstance()->eventLogMap[EventLog::kScriptsKey].map()[partKey];
    std::vector<engine::DataValue*> scriptsHere;
    if (playedEpisode() == kFinalEpisode) {
        for (const char* variant : kEndingVariants) {
            if (scripts.asMap().contains(variant)) scriptsHere.push_back(&scripts.map()[variant]);
        }
    } else if (static_cast<std::size_t>(std::max(playedPart(), 0)) < scripts.asList().size()) {
        // A negative part counts as 0, so a part of -1 uses the first script.
        scriptsHere.push_back(&scripts.list()[static_cast<std::size_t>(std::max(playedPart(), 0))]);
    }
    std::vector<engine::DataValue*> lines;
    for (engine::DataValue* script : scriptsHere) {
        // A script too short for talkPos is passed over, not extended.
        if (talkPos < 0 || static_cast<std::size_t>(talkPos) >= script->asList().size()) continue;
        engine::DataValue& line = script->list()[static_cast<std::size_t>(talkPos)];
        const bool question = line.get(lineKey::kTalkTag).asInt() == talkQuestion;
        const auto answers = line.get(lineKey::kQuestionList).asList().size();
        // The line must be a question that offers the chosen index: index 2 on a question with two
        // answers is not taken.
        if (question && chosen >= 0 && static_cast<std::size_t>(chosen) < answers) lines.push_back(&line);
    }
    return lines;
}

// A mark needs an offered answer at its index: with two answers, showing reveals marks 0 and 1 and
// keeps mark 2 hidden.
void EventScene::setHint(bool show) {
    for (std::size_t i = 0; i < choiceHintSprites.size(); ++i) {
        if (choiceHintSprites[i]) choiceHintSprites[i]->setVisible(show && i < offeredChoices.size());
    }
}

// Asks before a pair of glasses is used. The item count is read once, on opening, and serves both
// the text shown and the later deduction in useHintGlasses.
void EventScene::openHintGlassesPop() {
    Sounds::playSE(kOpenSound);
    const int count = getItemNum(eventKey::kHintItems);
    engine::Node* popup = engine::LayoutLoader::load(kHintUseLayout);
    engine::Node* panel = popup ? findByName(popup, kPanelName) : nullptr;
    if (!panel) {
        engine::Log::warning(kTag, "%s has no Node_1; no hint glasses offered", kHintUseLayout);
        // This early way out must clear the button's press tint too, as the end of the method
        // does.
        if (hintButton) hintButton->setColor(engine::Color3B::kWhite);
        return;
    }
    hangPopupText(findByName(panel, "labelTitle"), kHintTitle, kTitleStyle);
    hangPopupText(findByName(panel, "label"), kHintExplanation, kTextStyle);
    hangPopupText(findByName(panel, "labelUseHintNum"), itemCountText(count), kTextStyle);
    auto* use = dynamic_cast<engine::Widget*>(findByName(panel, "btnUse"));
    auto* no = dynamic_cast<engine::Widget*>(findByName(panel, "btnNo"));
    // With the hint already drawn for this heroine the use button is dead, so no second item is
    // spent on the same question.
    if (use) use->setTouchEnabled(!store().getBool(eventKey::heroineKey(eventKey::kHintDrawn, currentCharaName)));
    addScaleTouch(use, [this, popup, use, count] {
        use->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
        useHintGlasses(popup, count);
    });
    addScaleTouch(no, [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kHintUseDepth, kHintUseTag);
    if (hintButton) hintButton->setColor(engine::Color3B::kWhite);
}

// Spends one item and reveals the marks, or closes the popup with a notice when the count is below
// 1, leaving the stored count alone.
void EventScene::useHintGlasses(engine::Node* popup, int count) {
    if (count < 1) {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
        createNormalPop(kNoItemsNotice, "");
        return;
    }
    Sounds::playSE(kDecideSound);
    // Worked out from the count passed in, not read again: 3 becomes 2. The caller must therefore
    // hand over the current number.
    store().setInt(eventKey::kHintItems, count - 1);
    store().flush();
    refreshHintItemCount();
    // The confirmation is optional: if its layout does not load, the hint is still drawn below.
    if (engine::Node* done = engine::LayoutLoader::load(kHintDoneLayout)) {
        engine::Node* panel = findByName(done, kPanelName);
        hangPopupText(findByName(panel, "labelHaveItemNum"), itemCountText(count - 1), kTextStyle);
        hangPopupText(findByName(panel, "labelBuyItemName"), kHintUsedText, kTextStyle);
        addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnOk")), [done] {
            Sounds::playSE(kDecideSound);
            done->removeFromParent();
        });
        addChild(done, kHintDoneDepth, kHintDoneTag);
    }
    popup->removeFromParent();
    // Stored as well as shown, so the use is remembered until sendAnswer clears the flag.
    store().setBool(eventKey::heroineKey(eventKey::kHintDrawn, currentCharaName), true);
    store().flush();
    setTouchable(hintButton, false);
    setHint(true);
}
