// The in-talk event overlay: the lines of an entry's "eventInLimeList" one after another over the talk
// list, a character picture at the top, a text typed out one UTF-8 character per tick and a send
// button that completes the text or goes on. After the last line the talk goes on at once.

#include <string>

#include "core/GameManager.h"
#include "core/LimeTypes.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "lime/LimeTalk.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

constexpr const char* kTag = "LimeTalk";

constexpr const char* kLayout = "res/limeTalk_Chara.csb";
constexpr const char* kPanel = "Node_1";
constexpr const char* kChara = "Chara";
constexpr const char* kFrame = "frame";
constexpr const char* kMessageHolder = "messageText";
constexpr const char* kSendButton = "textSendBtn";
constexpr const char* kFadeAnimation = "fadeStart";
constexpr const char* kFont = "fonts/myFont_b_30.fnt";
constexpr int kFontSize = 28;
constexpr float kLineHeight = 42.0f;
constexpr int kOverlayDepth = 9;
constexpr int kOverlayTag = 2000;
constexpr const char* kCharaPicture = "character/%s_02.png";

// The index of the line being shown within the current event. It returns to 0 whenever the overlay
// is switched off.
constexpr const char* kLinePosPrefix = "limeEventInPos_";
constexpr const char* kTalkPosPrefix = "talkPos_";
constexpr const char* kPhasePrefix = "limeLimePhase_";
constexpr const char* kTalkListKey = "limeTalkList";
constexpr const char* kVisibleKey = "charaVisible";
constexpr const char* kCharaKey = "charaNumber";

constexpr auto kTypeInterval = engine::seconds(0.1);
// The first character waits a full second after the overlay opens; from then on there are ten
// ticks a second.
constexpr auto kTypeDelay = engine::seconds(1.0);
constexpr float kImmediateTick = 0.1f;

// UTF-8 lead bytes: the length of the character a byte starts.
constexpr unsigned char kTwoByteLead = 0x80;
// Upper bounds, tested in rising order: a byte below 0x80 stands alone, one below 0xE0 starts two
// bytes, one below 0xF0 three, and the rest four.
constexpr unsigned char kThreeByteLead = 0xE0;
constexpr unsigned char kFourByteLead = 0xF0;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// Needs a position where a character starts, because a byte from the middle of one would be read
// as a two-byte lead. "あ" begins with 0xE3 and gives 3. At or past the end it gives 1, and
// autoText relies on that to step beyond the text and so mark it finished.
unsigned stepAt(const std::string& text, unsigned pos) {
    const auto byte = pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0U;
    if (byte < kTwoByteLead) return 1;
    if (byte < kThreeByteLead) return 2;
    if (byte < kFourByteLead) return 3;
    return 4;
}

}  // namespace

// Returns a reference into the loaded settings, chosen by the stored talk position. Once that
// position moves on, the next call yields another entry's lines.
const DataValue& LimeTalk::eventTextLines() const {
    const auto talkPos = static_cast<std::size_t>(store().getInt(key(kTalkPosPrefix), 0));
    return GameManager::getInstance()
        ->settingMap.get(kTalkListKey)
        .get(currentCharaName)
        .at(talkPos)
        .get(talkEntryKey::kEventInLimeList);
}

// Builds the overlay once and leaves it hidden; setEventObjectMode shows it later. Nodes missing
// from the layout leave null members, which the later methods test before use.
void LimeTalk::createEventObject() {
    eventOverlay = engine::LayoutLoader::load(kLayout);
    if (!eventOverlay) return;
    eventPanel = findByName(eventOverlay, kPanel);
    eventCharaSprite = dynamic_cast<engine::Sprite*>(findByName(eventPanel, kChara));
    engine::Node* holder = findByName(eventPanel, kMessageHolder);
    eventSendButton = dynamic_cast<engine::Button*>(findByName(eventPanel, kSendButton));
    store().setInt(key(kLinePosPrefix), 0);
    const engine::Size window = engine::Director::instance().getVisibleSize();
    if (eventCharaSprite) {
        // The bust stands on the text frame, its cut lower edge behind it and its head below the header;
        // hung from the window's top it lost the head under the header and ended in mid-air.
        engine::Node* frame = findByName(eventPanel, kFrame);
        eventCharaSprite->setAnchorPoint(frame ? kAnchorBottomCentre : kAnchorTopCentre);
        eventCharaSprite->setPosition({window.width / 2.0f, frame ? frame->getPosition().y : window.height});
    }
    eventMessageLabel = createWithFont("", kFont, kFontSize);
    eventMessageLabel->setAnchorPoint(kAnchorTopLeft);
    eventMessageLabel->setLineHeight(kLineHeight);
    if (holder) holder->addChild(eventMessageLabel);
    if (eventSendButton) {
        eventSendButton->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) onEventSendTapped();
        });
    }
    // Kept in a member so that setEventObjectMode can replay the fade each time the overlay opens.
    if (engine::Timeline* timeline = engine::Timeline::create(kLayout)) {
        timeline->runOn(eventOverlay);
        eventOverlayTimeline = timeline;
    }
    addChild(eventOverlay, kOverlayDepth, kOverlayTag);
    // Has to come after the label is made, because switching off also writes to the label.
    setEventObjectMode(false);
}

// Switches the overlay on or off. Repeating "on" while it is active neither restarts the typing
// nor reloads the line; it merely sets touch and visibility again. Switching off stops the typing
// timer and returns to the first line.
void LimeTalk::setEventObjectMode(bool on) {
    if (!eventPanel) return;
    if (!on) {
        eventOverlayActive = false;
        store().setInt(key(kLinePosPrefix), 0);
        eventMessageLabel->setString("");
        unschedule(kAutoTextTimer);
    } else if (!eventOverlayActive) {
        const DataValue& lines = eventTextLines();
        if (!lines.isList() || lines.asList().empty()) {
            // Nothing to play: the entry is passed over rather than holding her talk for ever.
            engine::Log::error(kTag, "%s's in-talk event at talk position %d has no lines; passed over",
                               currentCharaName.c_str(), store().getInt(key(kTalkPosPrefix), 0));
            // The same step onward that onEventSendTapped takes after the last line: next-line
            // phase and talk position plus one.
            store().setInt(key(kPhasePrefix), phaseNextLine);
            store().setInt(key(kTalkPosPrefix), store().getInt(key(kTalkPosPrefix), 0) + 1);
            store().flush();
            // Turns the request into "off", so the common lines at the end hide the panel and
            // disable the button.
            on = false;
        } else {
            int pos = store().getInt(key(kLinePosPrefix), 0);
            // A stored position may not fit the list: 5 with only 3 lines goes back to 0, and so
            // does a negative one.
            if (pos < 0 || static_cast<std::size_t>(pos) >= lines.asList().size()) {
                engine::Log::warning(kTag, "in-talk event line %d of %zu; it starts again", pos, lines.asList().size());
                pos = 0;
                store().setInt(key(kLinePosPrefix), pos);
            }
            setEventData(lines.at(static_cast<std::size_t>(pos)).asMap());
            schedule(
                kAutoTextTimer, [this](float dt) { autoText(dt); }, kTypeInterval, kRepeatForever, kTypeDelay);
            if (eventOverlayTimeline) eventOverlayTimeline->play(kFadeAnimation, false);
            eventOverlayActive = true;
        }
    }
    if (eventSendButton) eventSendButton->setTouchEnabled(on);
    eventPanel->setVisible(on);
}

// Applies just the keys the line has. A line without a picture, visibility or message keeps what
// the line before it set, so the data need not repeat them.
void LimeTalk::setEventData(const DataMap& line) {
    if (line.contains(kVisibleKey) && eventCharaSprite) eventCharaSprite->setVisible(line.get(kVisibleKey).asBool());
    if (line.contains(talkEntryKey::kMessage)) eventMessage = line.get(talkEntryKey::kMessage).asString();
    if (line.contains(kCharaKey)) setCharaSprite(getCharacterId(line.get(kCharaKey).asString()));
}

void LimeTalk::setCharaSprite(int id) {
    // An unknown character id is ignored and the previous picture stays.
    if (id < 0 || id >= kHeroineCount || !eventCharaSprite) return;
    eventCharaSprite->setPicture(engine::Picture::file(nameInto(kCharaPicture, getCharacterName(id))));
}

// Shows the text up to eventTypePos, then moves on by one whole character, so a multi-byte one is
// not cut. For "あA" (4 bytes) the position goes 0, 3, 4, 5: the third tick shows everything, and
// 5, being past the length, means finished. Later ticks return at once.
void LimeTalk::autoText(float) {
    const auto len = static_cast<unsigned>(eventMessage.size());
    if (eventTypePos > len) return;
    eventMessageLabel->setString(eventMessage.substr(0, eventTypePos));
    eventTypePos += stepAt(eventMessage, eventTypePos);
}

// The button has two roles, told apart by eventTypePos: during typing it completes the text, and
// afterwards it goes to the next line or ends the event.
void LimeTalk::onEventSendTapped() {
    const DataValue& lines = eventTextLines();
    const std::size_t count = lines.isList() ? lines.asList().size() : 0;
    const int pos = store().getInt(key(kLinePosPrefix), 0);
    const auto len = static_cast<unsigned>(eventMessage.size());
    const bool finished = eventTypePos > len;
    if (!finished) {
        eventMessageLabel->setString(eventMessage);
        // Set to the length and not past it, so the text does not yet count as finished. The next
        // autoText tick moves it one further, and a tap goes on from then.
        eventTypePos = len;
        return;
    }
    // Must return to 0 before a new message is set, or autoText would start in the middle of it or
    // take it for finished.
    eventTypePos = 0;
    // With 3 lines, positions 0 and 1 lead to the next line and position 2 falls through to the
    // end, as does an event without lines.
    if (pos >= 0 && static_cast<std::size_t>(pos) + 1 < count) {
        setEventData(lines.at(static_cast<std::size_t>(pos) + 1).asMap());
        store().setInt(key(kLinePosPrefix), pos + 1);
        store().flush();
        return;
    }
    store().setInt(key(kPhasePrefix), phaseNextLine);
    store().flush();
    store().setInt(key(kTalkPosPrefix), store().getInt(key(kTalkPosPrefix), 0) + 1);
    store().flush();
    // Runs after the talk position has moved and sets the line position back to 0, so the next
    // in-talk event begins with its first line.
    setEventObjectMode(false);
    updateLime(kImmediateTick);
}
