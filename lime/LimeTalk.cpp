// The talk room's set-up, its intimacy gauge and its own line flow: one tick a second that counts the
// open heroine's reply wait down, shows the typing indicator and posts her next entry or her reply.

#include "lime/LimeTalk.h"

#include <string_view>

#include "core/GameManager.h"
#include "core/LimeEngine.h"
#include "core/LimeTypes.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

constexpr const char* kTag = "LimeTalk";

constexpr const char* kOpenRoomKey = "nowTalkCharaId";
constexpr const char* kTalkListKey = "limeTalkList";
constexpr const char* kLogLinesKey = "saveLimeLog";
// Saved state is stored under names made from these prefixes, some ending in an underscore and
// some not. Changing a spelling would cut existing saves off from that value.
constexpr const char* kPhasePrefix = "limeLimePhase_";
constexpr const char* kWaitPrefix = "limeReturnTime";
constexpr const char* kTalkPosPrefix = "talkPos_";
constexpr const char* kChoicePrefix = "talkSelectAnswerNumber_";
constexpr const char* kUnreadPrefix = "talkUnreadNum";
constexpr const char* kLastMessagePrefix = "talkLastMessage";
constexpr const char* kNotificationPrefix = "limeNotification";
constexpr const char* kHintDrawPrefix = "hintDraw_";
constexpr const char* kEpisodePrefix = "characterNowEpisodeNum_";
constexpr const char* kEpisodeLockPrefix = "talkEpisodeLock_";
constexpr const char* kEventPartPrefix = "eventPartNumber_";

constexpr const char* kRoomSheet = "res/image_plists/limeTalkRoom.plist";
constexpr const char* kHeroineSheet = "res/image_plists/limeTalk_%s.plist";
constexpr const char* kTalksSheet = "res/image_plists/limeTalk.plist";

constexpr const char* kBackLayout = "res/Back.csb";
constexpr const char* kBackSprite = "Sprite_1";
constexpr const char* kBackFrame = "bg_talk_%sbg.png";

constexpr const char* kTypingLayout = "res/writingEffect.csb";
constexpr const char* kTypingAnimation = "writting2";
constexpr engine::Size kTypingCellSize{200.0f, 70.0f};
constexpr engine::Vec2 kTypingCellPosition{0.0f, 150.0f};
constexpr engine::Vec2 kTypingLayoutPosition{80.0f, 0.0f};

constexpr const char* kEndingPreview = "エンディングクリア！";
constexpr const char* kEventPreview = "イベント発生！";
constexpr std::string_view kPictureMark = ".png";

// The talk list: between the header and the message bar, above the strip under the bar.
constexpr float kBelowBar = 100.0f;
constexpr float kListSpare = 300.0f;
constexpr int kListDepth = 5;
// Over the talk, under the message bar and the answers it raises.
constexpr int kBannerStandInDepth = 7;
constexpr int kListTag = 2000;
constexpr int kBackDepth = 0;

constexpr auto kMessageBarInterval = engine::seconds(0.1);
constexpr auto kTickInterval = engine::seconds(1.0);
constexpr auto kTickDelay = engine::seconds(0.1);

// The intimacy gauge beside the header.
constexpr int kGaugeDepth = 11;
constexpr int kGaugeTag = 2002;
// A divisor, not a distance: a bar 60 wide has its centre 40 from the window's right edge, which
// leaves a margin of 10. The height is treated in the same way.
constexpr float kGaugeInset = 1.5f;
// The friends tab shows the highest intimacy reached; the room's meter says it shows today's.
constexpr const char* kGaugeCaption = "いまの\n親愛度";
constexpr const char* kGaugeCaptionFont = "fonts/myFont_b_20.fnt";
constexpr int kGaugeCaptionSize = 20;
constexpr float kGaugeCaptionGap = 4.0f;
constexpr float kGaugeCoverDrop = 4.0f;
constexpr engine::Vec2 kGaugeCoverAnchor{0.5f, 0.47f};
constexpr engine::Vec2 kGaugeDigitAnchor{0.2f, 0.5f};
constexpr engine::Vec2 kGaugeNumberAnchor{0.5f, 0.4f};
constexpr float kGaugeNumberShift = 10.0f;
constexpr float kGaugeGlyphWidth = 20.0f;
constexpr float kGaugeGlyphHeight = 24.0f;
constexpr const char* kGaugeFrameFrame = "bg_meter03.png";
constexpr const char* kGaugeBarFrame = "bg_meter02_%s.png";
constexpr const char* kGaugeCoverFrame = "bg_meter01_%s.png";
constexpr const char* kGaugeTensFrame = "text_6.png";
constexpr const char* kGaugeOnesFrame = "text_5.png";
constexpr const char* kGaugePercentFrame = "text_lovegauge_percent_%s.png";
constexpr const char* kGaugeDigits = "res/text_lovegauge_%s.png";
// Only the height of the bar follows the percentage, and it grows upward from the bottom edge.
constexpr engine::Vec2 kGaugeFillUpward{0.0f, 1.0f};
constexpr engine::Vec2 kGaugeFromBottom{0.0f, 0.0f};

// Posting an episode title bar "2" unlocks another heroine in these rooms.
constexpr std::string_view kUnlockingTitle = "2";
struct TitleUnlock {
    int room;
    int unlocks;
};
constexpr TitleUnlock kTitleUnlocks[] = {{0, 3}, {1, 2}};

// Resource names hold the heroine's name once.
constexpr int kOneName = 1;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// All gauge sprites get the same depth and tag, so what overlaps what depends on the order in
// which they are added.
engine::Sprite* gaugeSprite(engine::Node* room, const std::string& frame, engine::Vec2 anchor, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    room->addChild(sprite, kGaugeDepth, kGaugeTag);
    return sprite;
}

// Phases in which the room's tick does nothing: waiting for the player (answer, event) and the two
// values no code writes, which only a damaged save holds.
constexpr int kUnwrittenPhaseFour = 4;
constexpr int kUnwrittenPhaseSix = 6;
constexpr int kQuietPhases[] = {phaseWaitChoice, phaseWaitEvent, kUnwrittenPhaseFour, kUnwrittenPhaseSix};

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Kinds of entry posted without a typing indicator before them.
constexpr int kUntypedTags[] = {talkEvent, talkEventText, talkStamp, talkTextNoTyping, talkPause};

// Judges the entry at the current position, which for a due reply is still the question. An entry
// without a message gets the indicator; updateLime itself rules out the end of the script.
bool wantsTypingIndicator(const DataMap& entry, int phase) {
    if (!entry.contains(talkEntryKey::kMessage)) return true;
    const std::string message = entry.get(talkEntryKey::kMessage).asString();
    const int tag = entry.get(talkEntryKey::kTalkTag).asInt();
    // An empty question brings no line of hers, so no dots come before it. The same entry can get
    // dots in phaseReplyDue, when her reply is what comes next.
    if (tag == talkQuestion && message.empty() && phase == phaseNextLine) return false;
    if (phase == phaseEventText || contains(message, kPictureMark)) return false;
    if (entry.get(talkEntryKey::kTalkerTag).asInt() == talkerTitleBar) return false;
    for (int untyped : kUntypedTags) {
        if (tag == untyped) return false;
    }
    return true;
}

}  // namespace

std::string LimeTalk::nameInto(const char* format, const std::string& name) {
    return engine::formatText(format, name, kOneName);
}

engine::Scene* LimeTalk::createScene() { return sceneWith(create()); }

LimeTalk* LimeTalk::create() { return adopt(new LimeTalk()); }

// The order matters: the heroine is settled first because sheet names, settings keys and the log
// depend on her, and the message bar is made before the list, which is placed above it. The timers
// start once the list exists.
bool LimeTalk::init() {
    if (!engine::Layer::init()) return false;
    currentChoices.clear();
    auto* manager = GameManager::getInstance();
    manager->currentScene = kSceneLimeTalk;
    currentCharaId = store().getInt(kOpenRoomKey, 0);
    currentCharaName = getCharacterName(currentCharaId);
    if (currentCharaName.empty()) {
        engine::Log::error(kTag, "no heroine %d to talk with; Duzave's room opens", currentCharaId);
        currentCharaId = 0;
        currentCharaName = getCharacterName(currentCharaId);
    }
    manager->talkCharacterId = currentCharaId;
    manager->limeLogMap = getLimeLog(currentCharaName);
    eventTypePos = 0;
    eventMessage.clear();
    preloadSpriteCache();
    buildBackground();
    createEventObject();
    createHeader();
    messageBarSetting();
    addBannerStandIn(kBannerStandInDepth);
    addTalk();
    store().setInt(key(kUnreadPrefix), 0);

    schedule(
        kMessageBarTimer, [this](float dt) { updateMessagebar(dt); }, kMessageBarInterval);
    scheduleHeartGaugeAnimation();
    schedule(
        kTickTimer, [this](float dt) { updateLime(dt); }, kTickInterval, kRepeatForever, kTickDelay);

    setHint(store().getBool(key(kHintDrawPrefix)));
    if (hintGlassesButton)
        hintGlassesButton->setColor(store().getBool(key(kHintDrawPrefix)) ? kPressedTint : engine::Color3B::kWhite);
    // The tick has no step that posts anything in phasePause. Entering the room therefore turns a
    // pause into phaseNextLine, with a full typing countdown before the entry appears.
    if (store().getInt(key(kPhasePrefix)) == phasePause) {
        typingCountdown = kTypingTicks;
        store().setInt(key(kPhasePrefix), phaseNextLine);
        store().flush();
    }
    buildIntimacyGauge();
    return true;
}

void LimeTalk::onEntered() {
    Common::onEntered();
    navigationLocked = false;
}

void LimeTalk::preloadSpriteCache() {
    Common::preloadSpriteCache();
    // A story event's sheet names its meter and marks as these do: after one, the room's come back.
    reloadSheet(named(kHeroineSheet));
    loadSheetOnce(kTalksSheet);
    reloadSheet(kRoomSheet);
}

// A missing layout or picture leaves the room without it and does not stop init.
void LimeTalk::buildBackground() {
    engine::Node* back = engine::LayoutLoader::load(kBackLayout);
    if (!back) return;
    addChild(back, kBackDepth);
    // The tabs share the layout and leave the heroine's picture hidden.
    auto* picture = dynamic_cast<engine::Sprite*>(findByName(back, kBackSprite));
    if (!picture) return;
    picture->setVisible(true);
    setSpriteFrame(named(kBackFrame), picture);
}

// Everything is placed around one point, the bar's centre, worked out from the bar sprite's own
// size. That sprite then goes into the progress timer instead of being added by itself.
void LimeTalk::buildIntimacyGauge() {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    engine::Sprite* barSprite = engine::Sprite::createWithSpriteFrameName(named(kGaugeBarFrame));
    const engine::Size bar = barSprite->getContentSize();
    const engine::Vec2 at{window.width - bar.width / kGaugeInset, window.height - bar.height / kGaugeInset};

    engine::Sprite* frame = gaugeSprite(this, kGaugeFrameFrame, kAnchorCentre, at);
    engine::Label* caption = createWithFont(kGaugeCaption, kGaugeCaptionFont, kGaugeCaptionSize);
    caption->setName(kGaugeCaptionName);
    caption->setAlignment(engine::TextHAlignment::Center);
    caption->setColor(engine::Color3B::kWhite);
    caption->setAnchorPoint(kAnchorRightMiddle);
    // The caption is anchored at its right edge, so longer text grows to the left, away from the
    // gauge. For a frame 80 wide it ends 44 left of the centre.
    caption->setPosition({at.x - frame->getContentSize().width / 2.0f - kGaugeCaptionGap, at.y});
    addChild(caption, kGaugeDepth, kGaugeTag);
    intimacyGauge = engine::ProgressTimer::create(barSprite);
    intimacyGauge->setType(engine::ProgressType::Bar);
    intimacyGauge->setBarChangeRate(kGaugeFillUpward);
    intimacyGauge->setMidpoint(kGaugeFromBottom);
    intimacyGauge->setPercentage(0.0f);
    intimacyGauge->setAnchorPoint(kAnchorCentre);
    intimacyGauge->setPosition(at);
    addChild(intimacyGauge, kGaugeDepth, kGaugeTag);
    gaugeSprite(this, named(kGaugeCoverFrame), kGaugeCoverAnchor, {at.x, at.y - kGaugeCoverDrop});
    engine::Sprite* tens = gaugeSprite(this, kGaugeTensFrame, kGaugeDigitAnchor, at);
    engine::Sprite* ones = gaugeSprite(this, kGaugeOnesFrame, kGaugeDigitAnchor, at);
    engine::Sprite* percent =
        gaugeSprite(this, named(kGaugePercentFrame), kAnchorLeftMiddle, {at.x + tens->getContentSize().width, at.y});
    // The glyph strip is cut into cells of 20 by 24 starting at '0', so '3' is the fourth cell.
    engine::Label* number =
        engine::Label::createWithCharMap(named(kGaugeDigits), kGaugeGlyphWidth, kGaugeGlyphHeight, U'0');
    number->setString("1");
    number->setAnchorPoint(kGaugeNumberAnchor);
    number->setPosition({at.x - kGaugeNumberShift, at.y});
    addChild(number, kGaugeDepth, kGaugeTag);
    intimacyGaugeSprites[kGaugeTensSprite] = tens;
    intimacyGaugeSprites[kGaugeOnesSprite] = ones;
    intimacyGaugeSprites[kGaugePercentSprite] = percent;
    intimacyGaugeSprites[kGaugeNumberLabel] = number;
}

// Takes the list's lower edge from the message bar's height, or 0 when there is no bar: a bar 90
// high puts the list at 190.
void LimeTalk::addTalk() {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    const float barHeight = messageBarPanel ? messageBarPanel->getContentSize().height : 0.0f;
    listViewHeight = closedListHeight();
    listView = engine::ListView::create({window.width, listViewHeight});
    listView->setScrollBarEnabled(false);
    listView->setBounceEnabled(true);
    listView->setBackgroundColor(kPressedTint);
    listView->setBackgroundColorOpacity(0);
    listView->setInnerContainerSize({window.width, listViewHeight + kListSpare});
    listView->setAnchorPoint(kAnchorBottomLeft);
    listView->setPosition({0.0f, barHeight + kBelowBar});
    addChild(listView, kListDepth, kListTag);
    // Cells first, then the jump: jumping before they exist would not land on the newest line.
    reloadTalkCell();
    listView->jumpToBottom();
}

const DataValue& LimeTalk::script() const {
    return GameManager::getInstance()->settingMap.get(kTalkListKey).get(currentCharaName);
}

// Gives a copy, or an empty map when there is no entry at the position, as at the script's end. A
// stored -1 becomes 4294967295 in the cast and so also falls past the end.
DataMap LimeTalk::getNowCell() const {
    const auto pos = static_cast<unsigned>(store().getInt(key(kTalkPosPrefix)));
    const DataValue& entry = script().at(pos);
    return entry.isMap() ? entry.asMap() : DataMap{};
}

// Looks one past the stored position without moving it. The addition is unsigned, so a stored -1
// wraps round to entry 0.
DataMap LimeTalk::getNextCell() const {
    const auto pos = static_cast<unsigned>(store().getInt(key(kTalkPosPrefix))) + 1U;
    const DataValue& entry = script().at(pos);
    return entry.isMap() ? entry.asMap() : DataMap{};
}

// The pointer is cleared with the node, so calling this when no offer is up does nothing.
// updateLime and showTypingIndicator both rely on that.
void LimeTalk::removeReselectOffer() {
    if (reselectButton) reselectButton->removeFromParent();
    reselectButton = nullptr;
}

// Puts the animated dots at the list's end as an ordinary cell. If the layout fails to load, the
// empty cell still fills typingCell, which stops updateLime from adding another on each tick.
void LimeTalk::showTypingIndicator() {
    auto* cell = engine::Panel::create();
    cell->setContentSize(kTypingCellSize);
    cell->setAnchorPoint(kAnchorTopLeft);
    cell->setPosition(kTypingCellPosition);
    if (engine::Node* dots = engine::LayoutLoader::load(kTypingLayout)) {
        dots->setPosition(kTypingLayoutPosition);
        cell->addChild(dots);
        if (engine::Timeline* timeline = engine::Timeline::create(kTypingLayout)) {
            timeline->runOn(dots);
            timeline->play(kTypingAnimation, true);
        }
    }
    typingCell = cell;
    listView->pushBackCustomItem(cell);
    listView->jumpToBottom();
    // Once the dots are up, the offer to choose again and any open popup for it are taken down.
    removeReselectOffer();
    if (reselectPopup) reselectPopup->removeFromParent();
    reselectPopup = nullptr;
}

// One tick takes one step: the reply wait is used up first, then the typing countdown, then an
// entry is posted. With a wait of 2 and a countdown of 3, ticks 1 and 2 count the wait, 3 to 5 the
// typing, and tick 6 posts.
void LimeTalk::updateLime(float) {
    const int phase = getLimePhase(currentCharaId);
    const int wait = store().getInt(key(kWaitPrefix));
    if (phase == phaseTalkEnd) {
        store().setString(key(kLastMessagePrefix), kEndingPreview);
        return;
    }
    // Checked before the wait, so the stored wait stands still while the room waits for the
    // player.
    for (int quiet : kQuietPhases) {
        if (phase == quiet) return;
    }
    // Saved on each tick, so the wait that remains outlives the room and is not started again from
    // the beginning.
    if (wait > 0) {
        store().setInt(key(kWaitPrefix), wait - 1);
        store().flush();
        return;
    }
    if (typingCountdown > 0) {
        // Past the end of the script nobody types: the indicator would blink for ever.
        const DataMap entry = getNowCell();
        const bool scriptLeft = !entry.empty() || phase != phaseNextLine;
        if (scriptLeft && wantsTypingIndicator(entry, phase) && !typingCell) showTypingIndicator();
        // Counts down whether or not dots are shown, so an untyped entry keeps the same pause
        // before it.
        --typingCountdown;
        return;
    }
    removeReselectOffer();
    // The dots go before the new line comes in, so it takes their place at the end. The pointer is
    // then cleared, which lets the next entry show dots again.
    if (typingCell) listView->removeItem(typingCell);
    typingCell = nullptr;
    listView->setContentSize({engine::Director::instance().getVisibleSize().width, closedListHeight()});
    typingCountdown = kTypingTicks;
    switch (phase) {
        case phaseNextLine:
            addNormalTalk();
            break;
        case phaseReplyDue:
            addAnswerTalk();
            break;
        case phaseEventText:
            setEventObjectMode(true);
            break;
        default:
            break;
    }
}

// Posts the entry at the stored position and settles the phase for the next tick. Here raw is the
// script's text as written, used for the preview and the title number, while text has the player's
// name put in and goes into the bubble.
void LimeTalk::addNormalTalk() {
    int pos = store().getInt(key(kTalkPosPrefix));
    const DataValue& list = script();
    // A negative position turns into a very large number here, so one test covers both ends.
    if (static_cast<unsigned>(pos) >= list.asList().size()) return;
    const DataMap entry = list.at(static_cast<std::size_t>(pos)).asMap();
    const std::string raw = entry.get(talkEntryKey::kMessage).asString();
    const std::string text = engine::formatText(raw, playerName);
    const int tag = entry.get(talkEntryKey::kTalkTag).asInt();
    const int talker = entry.get(talkEntryKey::kTalkerTag).asInt();
    if (tag == talkEventText) {
        // The phase first: an entry the overlay cannot play is passed over, which writes it again.
        store().setInt(key(kPhasePrefix), phaseEventText);
        store().flush();
        setEventObjectMode(true);
        return;
    }
    setEventObjectMode(false);
    if (talker == talkerTitleBar) {
        store().setInt(key(kEpisodePrefix), DataValue(raw).asInt());
        for (const TitleUnlock& unlock : kTitleUnlocks) {
            if (unlock.room == currentCharaId && raw == kUnlockingTitle) unlockCharacter(unlock.unlocks);
        }
    }
    // A question keeps the position on itself, since addAnswerTalk reads the replies from the same
    // entry and moves on afterwards.
    if (tag != talkQuestion) ++pos;
    // Recorded before the cell is made, because postEventLine passes on the index of the log's
    // last line, which has to be this entry.
    addTalkResult(entry, currentCharaId);
    if (tag == talkEvent) {
        postEventLine(entry, text, talker);
    } else {
        if (!raw.empty()) store().setString(key(kLastMessagePrefix), raw);
        insertLineMessage(currentCharaId, text, talker, tag, 0, -1, -1);
    }
    listView->jumpToBottom();
    store().setBool(key(kNotificationPrefix), true);
    // Stored before the switch: an event with part 0 calls this method again, which reads the
    // position from the store and would otherwise post the same entry without end.
    store().setInt(key(kTalkPosPrefix), pos);
    store().flush();

    switch (tag) {
        case talkQuestion:
            store().setBool(key(kHintDrawPrefix), false);
            store().setInt(key(kPhasePrefix), phaseWaitChoice);
            store().flush();
            break;
        case talkEvent:
            if (entry.contains(talkEntryKey::kEventPart)) {
                const int part = entry.get(talkEntryKey::kEventPart).asInt();
                // Part 0 leaves nothing to wait for: the next entry is posted in the same tick.
                // Any other part stops the ticks in phaseWaitEvent.
                if (part == 0) {
                    addNormalTalk();
                } else {
                    store().setInt(key(kPhasePrefix), phaseWaitEvent);
                }
                store().setInt(key(kEventPartPrefix), part);
            }
            store().setInt(key(kEpisodeLockPrefix), DataValue(text).asInt());
            store().flush();
            break;
        case talkPicture:
            store().setInt(key(kPhasePrefix), phaseNextLine);
            // The preview the background engine leaves for the same picture.
            store().setString(key(kLastMessagePrefix), *LimeEngine::previewOf(talkPicture, raw));
            break;
        default:
            postFollowUp(pos);
            break;
    }
    setLimeOrder(currentCharaId);
}

void LimeTalk::postEventLine(const DataMap& entry, const std::string& text, int talker) {
    store().setString(key(kLastMessagePrefix), kEventPreview);
    if (!entry.contains(talkEntryKey::kEventPlayMode)) return;
    const DataValue& part = entry.get(talkEntryKey::kEventPart);
    // The cell is tied to the log's last line by index: with 12 lines it gets 11. A missing part
    // is passed as -1, which keeps it apart from part 0.
    const auto lines = GameManager::getInstance()->limeLogMap.get(kLogLinesKey).asList().size();
    insertLineMessage(currentCharaId, text, talker, talkEvent, entry.get(talkEntryKey::kEventPlayMode).asInt(),
                      part.isNull() ? -1 : part.asInt(), static_cast<int>(lines) - 1);
}

// Posts at most one extra entry in the same tick, with no dots or countdown before it. If entry 6
// was just posted and entry 7 is a follow-up, the stored position goes from 7 to 8.
void LimeTalk::postFollowUp(int pos) {
    const DataValue& next = script().at(static_cast<std::size_t>(pos));
    if (!next.isMap() || next.get(talkEntryKey::kTalkTag).asInt() != talkFollowUp) return;
    store().setInt(key(kTalkPosPrefix), pos + 1);
    // The follow-up's text is shown like any line's (its bubble alone would be empty).
    insertLineMessage(currentCharaId, next.get(talkEntryKey::kMessage).asString(),
                      next.get(talkEntryKey::kTalkerTag).asInt(), talkFollowUp, 0, -1, -1);
    addTalkResult(next.asMap(), currentCharaId);
}

// The position is still on the question and the saved choice is the index of the reply. At
// position 4 with choice 1, the second reply is posted and the position becomes 5.
void LimeTalk::addAnswerTalk() {
    const int pos = store().getInt(key(kTalkPosPrefix));
    const int choice = store().getInt(key(kChoicePrefix));
    const DataValue& answers = script().at(static_cast<std::size_t>(pos)).get(talkEntryKey::kAnswerList);
    // A negative choice gives null and ends in the branch below instead of being cast to a huge
    // index.
    const DataValue& reply = choice >= 0 ? answers.at(static_cast<std::size_t>(choice)) : DataValue::null();
    if (!reply.isString()) {
        // Damaged data: the question waits again rather than the room posting nothing for ever.
        engine::Log::error(kTag, "%s has no reply %d at talk position %d; the question waits again",
                           currentCharaName.c_str(), choice, pos);
        store().setInt(key(kPhasePrefix), phaseWaitChoice);
        store().flush();
        return;
    }
    const std::string raw = reply.asString();
    const std::string text = engine::formatText(raw, playerName);
    store().setInt(key(kPhasePrefix), phaseNextLine);
    const int kind = getReplyTalkTag(text);
    setLimeOrder(currentCharaId);
    insertLineMessage(currentCharaId, text, talkerHeroine, kind, 0, -1, -1);
    // The bubble shows the text with the name filled in, while the log receives raw, the unfilled
    // form.
    addTalkReult(currentCharaId, raw, talkerHeroine, kind);
    listView->jumpToBottom();
    store().setInt(key(kTalkPosPrefix), pos + 1);
    if (kind == talkText) store().setString(key(kLastMessagePrefix), text);
    store().setBool(key(kNotificationPrefix), true);
    store().flush();
}
