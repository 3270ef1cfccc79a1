// Set-up, layout and life cycle of the story event: the heroine and her logs, the event's sprite
// sheets, the page widgets of "res/EventScene.csb", the first line (or the catch-up to a save point),
// the LIME log line marked as being played, the intimacy gauge, and the one way back to the talk room.

#include "events/EventScene.h"

#include <string>

#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/Loading.h"
#include "core/SaveFile.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "events/EventKeys.h"

namespace {

constexpr const char* kTag = "EventScene";
constexpr const char* kTextureListKey = "eventLoadTextureList";
// Joined directly with each name from the sheet list, so the final slash belongs to the path.
constexpr const char* kSheetFolder = "res/image_plists/";

constexpr const char* kGlyphAnimation = "gryph";
constexpr const char* kNameFont = "fonts/myFont_30_Thick.fnt";
constexpr const char* kMessageFont = "fonts/myFont_b_30.fnt";
constexpr int kLabelSize = 28;
constexpr float kMessageLineHeight = 42.0f;
// The stop button sits a quarter of its width from the left edge, near the top.
constexpr float kStopButtonInset = 4.0f;
constexpr float kStopButtonHeightRatio = 0.95f;
constexpr int kStopSound = 22;
constexpr float kNormalScale = 1.0f;
constexpr auto kPressTime = engine::seconds(0.1);

// The intimacy gauge in the corner.
constexpr const char* kOwnSheet = "res/image_plists/eventScene.plist";
constexpr const char* kGaugeFrame = "bg_meter03.png";
constexpr const char* kGaugeCover = "bg_meter01_%s.png";
constexpr const char* kGaugeBar = "bg_meter02_%s.png";
constexpr const char* kGaugeTens = "text_6.png";
constexpr const char* kGaugeOnes = "text_5.png";
constexpr const char* kGaugePercent = "text_lovegauge_percent_%s.png";
constexpr const char* kGaugeDigits = "res/text_lovegauge_%s.png";
constexpr float kGaugeDigitWidth = 20.0f;
constexpr float kGaugeDigitHeight = 24.0f;
// The digit picture begins at '0' and each cell is 20 by 24, so the starting text "1" shows the
// second cell.
constexpr char32_t kGaugeFirstDigit = U'0';
constexpr const char* kGaugeStartText = "1";
constexpr engine::Vec2 kGaugeCoverAnchor{0.5f, 0.47f};
constexpr engine::Vec2 kGaugeDigitSpriteAnchor{0.2f, 0.5f};
constexpr engine::Vec2 kGaugeNumberAnchor{0.5f, 0.4f};
constexpr float kGaugeInsetDivisor = 1.5f;
constexpr float kGaugeCoverDrop = 4.0f;
constexpr float kGaugeNumberShift = 10.0f;
constexpr int kGaugeDepth = 11;
constexpr int kGaugeTag = 2002;

constexpr const char* kLeaveTimer = "leaveToLimeTalk";
constexpr auto kLeaveFadeTime = engine::seconds(0.3);

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
GameManager& manager() { return *GameManager::getInstance(); }
engine::Size visibleSize() { return engine::Director::instance().getVisibleSize(); }

// A layout node the scene needs; a missing one is logged by name and the scene goes on without it.
template <class T = engine::Node>
T* lookUp(engine::Node* root, const char* name) {
    // The layout's file name goes along with the node's name, so that a log entry about a missing
    // node can tell which layout was searched.
    return Common::layoutPart<T>(root, name, EventScene::kLayoutFile);
}

void loadSheets(const engine::DataList& names) {
    for (const engine::DataValue& name : names) {
        // An entry that is not a string is passed over, and the rest of the list still loads.
        if (name.isString()) Common::loadSheetOnce(kSheetFolder + name.asString());
    }
}

}  // namespace

engine::Scene* EventScene::createScene() { return sceneWith(create()); }

EventScene* EventScene::create() { return adopt(new EventScene()); }

EventScene::~EventScene() = default;

// The steps build on each other: the heroine's name selects the logs, the logs must hold a
// playable script, the sheets come before the page, and the page comes before the first line. A
// false result means that the base layer failed. A missing script or page still gives true, with
// the way out already scheduled.
bool EventScene::init() {
    if (!engine::Layer::init()) return false;
    manager().currentScene = kSceneEvent;
    currentCharaId = store().getInt(eventKey::kNowTalkChara, 0);
    currentCharaName = getCharacterName(currentCharaId);
    if (currentCharaName.empty()) {
        engine::Log::warning(kTag, "\"%s\" %d names no character; Misaki's event plays", eventKey::kNowTalkChara,
                             currentCharaId);
        // Id and name are replaced together, because the settings keys, logs and sheets are chosen
        // by name while other calls take the id. The stored setting itself is left unchanged.
        currentCharaId = getCharacterId("");
        currentCharaName = getCharacterName(currentCharaId);
    }
    // Both logs are filled before the script check below, which looks for the event's scripts in
    // eventLogMap.
    manager().limeLogMap = getLimeLog(currentCharaName);
    manager().eventLogMap = getEventLog(currentCharaName);
    if (!restoreMissingScripts()) {
        // Nothing to play: back to the talk with the part as it was, so it can be played later.
        scheduleOnce(kLeaveTimer, [this](float) { leaveToLimeTalk(); }, {});
        // Returning true keeps the layer alive so that its timer can fire. The change of scene
        // waits for that timer because this scene is still being built here. No page, first line
        // or typewriter is set up on this path.
        return true;
    }
    // Sheets are loaded before anything is built from them: the gauge later creates its sprites by
    // frame name, which works only for frames that are already in the cache.
    preloadSpriteCache();
    // The talk room's sheets name their meter and marks as the event's does: the event's come back.
    reloadSheet(kOwnSheet);

    layoutRoot = engine::LayoutLoader::load(kLayoutFile);
    if (!layoutRoot) {
        // Without its page the event cannot be played: back to the talk room at once.
        engine::Log::error(kTag, "%s cannot be loaded; back to the talk room", kLayoutFile);
        scheduleOnce(kLeaveTimer, [this](float) { leaveToLimeTalk(); }, {});
        return true;
    }
    addChild(layoutRoot);
    // The page-end mark's loop and the choice panel's slides play on timelines of their own.
    layoutTimeline = engine::Timeline::create(kLayoutFile);
    // A timeline that cannot be created costs only its animation; the page itself still opens.
    if (layoutTimeline) layoutTimeline->runOn(layoutRoot);
    panelTimeline = engine::Timeline::create(kLayoutFile);
    if (panelTimeline) panelTimeline->runOn(layoutRoot);
    // Runs before the typewriter starts, since it creates the labels and brings the script to its
    // first line or save point.
    eventSceneSetting();
    startTypewriter(engine::seconds(kTypewriterDelaySeconds));
    return true;
}

// The list is found in steps: heroine, then the selected part key, then either an ending variant
// by name or a part by number. Without an entry for the part key the event goes on with a warning,
// and no sheets are loaded from the list.
void EventScene::preloadSpriteCache() {
    const std::string partKey = store().getString(eventKey::heroineKey(eventKey::kPartSelect, currentCharaName));
    const engine::DataValue& lists = manager().settingMap.get(kTextureListKey).get(currentCharaName).get(partKey);
    if (lists.isNull()) {
        engine::Log::warning(kTag, "%s has no sheets for %s %s", kTextureListKey, currentCharaName.c_str(),
                             partKey.c_str());
        return;
    }
    if (playedEpisode() == kFinalEpisode) {
        // The variant may change while the ending plays (a final decision, the intimacy): load them all.
        for (const char* variant : kEndingVariants) loadSheets(lists.get(variant).asList());
    } else {
        // Parts count from 0, so part 1 takes the second list. A negative stored part is raised to
        // 0 first, because -1 cast to size_t would become a huge index.
        loadSheets(lists.at(static_cast<std::size_t>(std::max(playedPart(), 0))).asList());
    }
}

// Read from the settings at each call rather than kept in a member, so the sheets, the log line
// and the gauge decision all go by the same stored value.
int EventScene::playedEpisode() const {
    return store().getInt(eventKey::heroineKey(eventKey::kEpisode, currentCharaName), kDefaultEpisode);
}

int EventScene::playedPart() const {
    return store().getInt(eventKey::heroineKey(eventKey::kPlayPart, currentCharaName), 0);
}

// Binds the members to the nodes of the loaded page and adds the two text labels. It needs
// layoutRoot, and it must run before a line is shown, because the name and message labels do not
// exist until then.
void EventScene::pageSetting() {
    const engine::Size visible = visibleSize();
    interruptionButton = lookUp<engine::Button>(layoutRoot, "InterruptionBtn");
    if (interruptionButton) {
        engine::Button* button = interruptionButton;
        addScaleTouch(button, [this, button] {
            Sounds::playSE(kStopSound);
            createInterruptionPop();
            button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
        });
        button->setAnchorPoint(kAnchorLeftMiddle);
        // With the left-middle anchor, x is the button's left edge: a button 100 wide starts at x
        // 25. On a screen 1000 high its middle lies at y 950.
        button->setPosition(button->getContentSize().width / kStopButtonInset, visible.height * kStopButtonHeightRatio);
    }
    helpButton = lookUp<engine::Button>(layoutRoot, "HelpBtn");
    setHelpSprite();

    backgroundImage = lookUp<engine::ImageView>(layoutRoot, "imgBackGround");
    charaNode = lookUp(layoutRoot, "nodeChara");
    stillImage = lookUp<engine::ImageView>(layoutRoot, "imgStill");
    messageObjParent = lookUp(layoutRoot, "nodeMessageObjParent");
    nameFrame = lookUp(messageObjParent, "nameFrame");
    messageFrame = lookUp(messageObjParent, "messageFrame");
    engine::Node* nameText = lookUp(messageObjParent, "nameText");
    engine::Node* messageText = lookUp(messageObjParent, "messageText");
    itemImageParent = lookUp(layoutRoot, "nodeItemImageParent");
    glyphImage = lookUp(layoutRoot, "imgGlyph");
    // The mark starts hidden while its loop is started just below; hiding it does not depend on
    // the timeline.
    if (glyphImage) glyphImage->setVisible(false);
    if (layoutTimeline) layoutTimeline->play(kGlyphAnimation, true);

    if (stillImage) {
        stillImage->setAnchorPoint(kAnchorTopLeft);
        // The y axis points up, so a top-left anchor at the visible height puts the still's upper
        // edge at the top of the screen.
        stillImage->setPosition(0.0f, visible.height);
    }
    // Both labels start empty. Each hangs under its layout node, or directly under the layer when
    // that node is missing, so the label pointers are usable either way.
    nameLabel = createWithFont("", kNameFont, kLabelSize);
    nameLabel->setName("nameLabel");
    nameLabel->setColor(engine::Color3B::kWhite);
    nameLabel->setAnchorPoint(kAnchorLeftMiddle);
    (nameText ? nameText : this)->addChild(nameLabel);
    messageLabel = createWithFont("", kMessageFont, kLabelSize);
    messageLabel->setName("messageLabel");
    messageLabel->setAnchorPoint(kAnchorTopLeft);
    messageLabel->setLineHeight(kMessageLineHeight);
    (messageText ? messageText : this)->addChild(messageLabel);

    if (auto* page = lookUp<engine::Widget>(layoutRoot, "textSendBtn")) {
        page->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) { onPageTouch(type); });
    }
}

// The order matters: the talk log exists before lines are played into it, and the page and choice
// panel are ready before the first line or the catch-up. The log line is marked and the gauge
// built after that.
void EventScene::eventSceneSetting() {
    lastAnswerHeart = 0;
    talkLogShown = false;
    createTalkLog();
    store().setInt(eventKey::heroineKey(eventKey::kTalkPos, currentCharaName), 0);
    store().setBool(eventKey::heroineKey(eventKey::kIsAnswer, currentCharaName), false);
    store().setInt(eventKey::heroineKey(eventKey::kReactionCount, currentCharaName), 0);
    const std::size_t lines = currentScript().size();
    pageSetting();
    messageBarSetting();
    talkPos = 0;
    lineCount = static_cast<int>(lines);

    // The marker for no save point is -1, so a stored 0 counts as a real save point and takes the
    // catch-up.
    const int point = getSavePoint();
    if (point == kNoSavePoint) {
        setText();
    } else {
        catchUpToSavePoint(point, getSaveLastMessage());
    }
    markEventPlaying();
    // The final episode has neither the gauge nor its animation. In the other episodes the gauge
    // is created first, empty, and its animation is scheduled afterwards.
    if (playedEpisode() != kFinalEpisode) {
        createIntimacyGauge();
        scheduleHeartGaugeAnimation();
    }
}

// Works on a copy of the log's lines: the position stored for this heroine picks one line, its
// play mode changes in the copy, and the list is put back into the map before saving. If the line
// is not this event's, nothing is written.
void EventScene::markEventPlaying() {
    const int index = store().getInt(eventKey::heroineKey(eventKey::kResultPos, currentCharaName), 0);
    engine::DataList lines = manager().limeLogMap.get(LimeLog::kLinesKey).asList();
    if (!isOwnEventLine(lines, index)) return;
    // The check above has confirmed both the index and the key, so these lookups neither run past
    // the list nor add a new key to the map.
    engine::DataValue& mode = lines[static_cast<std::size_t>(index)].map()[talkEntryKey::kEventPlayMode];
    // A cleared event stays at 2 when it is played again; marking it 1 would lose the record that
    // it was finished.
    if (mode.asInt() == kEventCleared) return;
    mode = kEventPlaying;
    manager().limeLogMap.set(LimeLog::kLinesKey, std::move(lines));
    writeLimeLog();
    manager().limeLogMap = getLimeLog(currentCharaName);
}

// Three tests in turn: the index lies inside the list, the line carries a play mode, and its tag,
// episode and part fit. With 5 lines, indexes 0 to 4 pass the first test and 5 is refused.
bool EventScene::isOwnEventLine(const engine::DataList& lines, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        engine::Log::warning(kTag, "%s%s %d is outside %s's LIME log of %zu lines; no line marked",
                             eventKey::kResultPos, currentCharaName.c_str(), index, currentCharaName.c_str(),
                             lines.size());
        return false;
    }
    const engine::DataValue& line = lines.at(static_cast<std::size_t>(index));
    // A line without a play mode is no event line; it is refused quietly, with no warning.
    if (!line.asMap().contains(talkEntryKey::kEventPlayMode)) return false;
    // A stale position (a reset talk, an older event) must not mark another event's line: the line
    // leads to this episode (its text is the episode number) and, when it says so, to this part.
    const int episode = playedEpisode();
    // The final episode is compared with the fixed ending part 2 instead of the stored part
    // number, because its scripts are chosen by variant.
    const int part = episode == kFinalEpisode ? kEndingPart : playedPart();
    const bool sameEpisode = line.get(talkEntryKey::kMessage).asInt() == episode;
    const engine::DataValue& linePart = line.get(talkEntryKey::kEventPart);
    // For episode 2, part 1, a line with text 2 and part 1 fits, as does one with no part at all;
    // a line with part 0 is refused.
    const bool samePart = linePart.isNull() || linePart.asInt() == part;
    if (line.get(talkEntryKey::kTalkTag).asInt() != talkEvent || !sameEpisode || !samePart) {
        engine::Log::warning(kTag, "line %d of %s's LIME log is not the event of episode %d part %d; not marked", index,
                             currentCharaName.c_str(), episode, part);
        return false;
    }
    return true;
}

void EventScene::writeLimeLog() const {
    // Logged by the save layer when it fails.
    SaveFile::writeWorking(manager().limeLogMap, LimeLog::fileNameFor(currentCharaName));
}

// Frame, bar and cover share one centre, and the digits, percent sign and number are placed
// relative to it. Moving that one point moves the whole gauge.
void EventScene::createIntimacyGauge() {
    const std::string& name = currentCharaName;
    const engine::Size visible = visibleSize();
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(kGaugeFrame);
    engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName(engine::formatText(kGaugeCover, name, 1));
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(engine::formatText(kGaugeBar, name, 1));
    intimacyGauge = engine::ProgressTimer::create(bar);
    intimacyGauge->setName("intimacyGauge");
    intimacyGauge->setType(engine::ProgressType::Bar);
    // A midpoint at the lower left and a change rate of (0, 1) keep the bar at full width and let
    // it fill from the bottom up. It begins at 0 per cent.
    intimacyGauge->setMidpoint({0.0f, 0.0f});
    intimacyGauge->setBarChangeRate({0.0f, 1.0f});
    intimacyGauge->setPercentage(0.0f);
    intimacyGauge->setAnchorPoint(kAnchorCentre);
    const engine::Size size = intimacyGauge->getContentSize();
    // Dividing by 1.5 leaves a margin of one sixth of the gauge's size. On a screen 640 wide, a
    // gauge 120 wide has its centre at 640 - 80 = 560 and its right edge at 620.
    const engine::Vec2 at{visible.width - size.width / kGaugeInsetDivisor,
                          visible.height - size.height / kGaugeInsetDivisor};
    intimacyGauge->setPosition(at);
    frame->setAnchorPoint(kAnchorCentre);
    frame->setPosition(at);
    cover->setAnchorPoint(kGaugeCoverAnchor);
    cover->setPosition(at.x, at.y - kGaugeCoverDrop);

    engine::Sprite* tens = engine::Sprite::createWithSpriteFrameName(kGaugeTens);
    engine::Sprite* ones = engine::Sprite::createWithSpriteFrameName(kGaugeOnes);
    // Both digit pictures stand on the gauge's centre; their anchor at a fifth of the width makes
    // them reach mostly to the right.
    for (engine::Sprite* digit : {tens, ones}) {
        digit->setAnchorPoint(kGaugeDigitSpriteAnchor);
        digit->setPosition(at);
    }
    engine::Sprite* percent = engine::Sprite::createWithSpriteFrameName(engine::formatText(kGaugePercent, name, 1));
    percent->setAnchorPoint(kAnchorLeftMiddle);
    // The percent sign's left edge lies one tens-picture width right of the centre, so it follows
    // the size of that picture.
    percent->setPosition(at.x + tens->getContentSize().width, at.y);
    engine::Label* number = engine::Label::createWithCharMap(engine::formatText(kGaugeDigits, name, 1),
                                                             kGaugeDigitWidth, kGaugeDigitHeight, kGaugeFirstDigit);
    number->setString(kGaugeStartText);
    number->setAnchorPoint(kGaugeNumberAnchor);
    number->setPosition(at.x - kGaugeNumberShift, at.y);
    intimacyGaugeSprites = {tens, ones, percent, number};
    for (engine::Node* part :
         std::initializer_list<engine::Node*>{frame, intimacyGauge, cover, tens, ones, percent, number}) {
        // All parts get the same depth and tag, so the order of the list decides the drawing:
        // frame at the back, number in front. The list's type is spelled out because the pointers
        // are of different classes.
        addChild(part, kGaugeDepth, kGaugeTag);
    }
}

// Used by the timers of init when the event cannot be played. The flag is set before anything
// else, so a further call during the fade returns at once.
void EventScene::leaveToLimeTalk() {
    if (leaving) return;
    leaving = true;
    // The scene number already names the talk room when the loading scene is created below.
    manager().currentScene = kSceneLimeTalk;
    Sounds::stopAllSe();
    if (engine::Scene* loading = Loading::createScene()) {
        engine::Director::instance().replaceScene(engine::Transition::fade(kLeaveFadeTime, loading));
    }
}
