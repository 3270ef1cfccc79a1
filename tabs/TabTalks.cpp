/*
 * Builds a scrolling list of chat rows, one for each unlocked heroine with logged lines, and opens
 * a heroine's room when her row is released. The rows come from several sources: the order from
 * LimeOrder, the display names from GameManager's settingMap, and the unlock flag, last message
 * and unread count from the settings store under keys ending in her name. A timer polls a flag in
 * the same store and, when it is set, throws the whole list away and builds it anew; rows are not
 * updated one by one. Building the list also overwrites GameManager's limeLogMap.
 */
#include "tabs/TabTalks.h"

#include <set>

#include "core/GameManager.h"
#include "core/LimeOrder.h"
#include "core/SceneFactory.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/base/Utf8.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tabs/ListTitleRow.h"
#include "tabs/TabList.h"
#include "tabs/TalksCell.h"

namespace {

constexpr const char* kTag = "TabTalks";
constexpr const char* kBackLayout = "res/Back.csb";
constexpr const char* kLimeTalkSheet = "res/image_plists/limeTalk.plist";
constexpr const char* kQuestSheet = "res/image_plists/quest.plist";

// This prefix and the next two are completed with the name from getCharacterName, not with the
// display name.
constexpr const char* kUnlockPrefix = "characterUnlock_";
constexpr const char* kUnreadPrefix = "talkUnreadNum";
constexpr const char* kLastMessagePrefix = "talkLastMessage";
constexpr const char* kNewMessageKey = "limeIsNewMessage";
constexpr const char* kNowTalkCharaKey = "nowTalkCharaId";
constexpr const char* kDisplayNamesKey = "name";
constexpr const char* kLinesKey = "saveLimeLog";

// The list reaches 300 points further than it shows, under the footer.
constexpr float kInnerExtraHeight = 300.0f;

// One row.
constexpr engine::Size kCellSize{640.0f, 140.0f};
// The "%s" takes the character name, so each row can be found by its heroine.
constexpr const char* kCellName = "talk%s";
constexpr const char* kRowButtonName = "rowButton";
// A plain white picture stretched over the row, so that the button's colour tints the whole row
// when pressed.
constexpr const char* kWhitePicture = "res/white.png";
constexpr std::uint8_t kRowOpacity = 175;
constexpr const char* kSeparatorFrame = "bar_talk.png";
constexpr float kSeparatorY = 1.0f;
// Anchored at its right end, the separator is placed at the cell's right edge and reaches
// leftwards.
constexpr engine::Vec2 kSeparatorAnchor{1.0f, 0.5f};
// With more heroines unlocked than this, the promotion row follows the last one, so she has a separator.
constexpr int kPromotionAfterUnlocked = 3;
constexpr const char* kIconFrame = "CharaIcon/icon_%s.png";
constexpr float kIconMargin = 10.0f;
constexpr float kIconY = 70.0f;
constexpr const char* kFont = "fonts/myFont_b_30.fnt";
constexpr float kNameSize = 36.0f;
constexpr engine::Vec2 kNamePosition{136.0f, 100.0f};
constexpr float kMessageSize = 18.0f;
constexpr float kMessageLineHeight = 45.0f;
// With the preview width of 420 the text ends at x = 137 + 420 = 557 at the latest, just before
// the badge centred at 580.
constexpr engine::Vec2 kMessagePosition{137.0f, 65.0f};
// The preview puts the player's name in for at most this many "%s".
constexpr int kPreviewNames = 3;
// From the preview's left edge to the unread badge.
constexpr float kPreviewWidth = 420.0f;
constexpr const char* kPreviewCut = "…";
constexpr const char* kBadgeFrame = "batch_talk.png";
constexpr engine::Vec2 kBadgePosition{580.0f, 70.0f};
constexpr float kUnreadFontSize = 30.0f;

// The cross-promotion row stands after the fourth heroine's row.
constexpr int kPromotionAfterRows = 4;
constexpr auto kRoomSlideTime = engine::seconds(0.3);

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// The preview's label is one line high (a line of 45 in a row label of 55). A line the story broke in
// two reads on as one, and a line too long for the row ends in "…" before the badge.
std::string unbroken(std::string text) {
    // The break is dropped with nothing put in its place: "ab", a break and "cd" give "abcd".
    std::erase(text, '\n');
    return text;
}

// Sets the whole text first, then drops one character at a time until the label, "…" included,
// fits. It counts UTF-8 characters, not bytes, so a Japanese character is never split. A text of
// 30 characters that is too wide is next tried as 29 plus "…". An empty text skips the loop. The
// label needs its font size beforehand, because its measured width decides.
void fitPreview(engine::Label* label, const std::string& text) {
    label->setString(text);
    std::size_t characters = engine::utf8::length(text);
    while (characters > 0 && label->getContentSize().width > kPreviewWidth) {
        --characters;
        label->setString(std::string(engine::utf8::prefix(text, characters)) + kPreviewCut);
    }
}

// A heroine without a stored flag counts as locked.
bool isUnlocked(const std::string& name) { return store().getBool(kUnlockPrefix + name, false); }

// The character id goes to GameManager and to the store before the room is created, so it is in
// place while the scene is being built. If the factory returns no scene, the tab stays on screen
// with the id already recorded.
void openRoomOf(int characterId) {
    GameManager::getInstance()->talkCharacterId = characterId;
    store().setInt(kNowTalkCharaKey, characterId);
    store().flush();
    if (engine::Scene* room = SceneFactory::create(SceneId::LimeTalk)) {
        engine::Director::instance().replaceScene(engine::Transition::slideInFromRight(kRoomSlideTime, room));
    }
}

// Press greys the row and lights its text; cancel gives both back; release opens her room.
void attachRowTouch(TalksCell* cell, int characterId) {
    // Both pointers are read from the cell now, so rowButton and lastMessageLabel must be filled
    // in before this is called.
    engine::Button* button = cell->rowButton;
    engine::Label* message = cell->lastMessageLabel;
    button->addTouchEventListener([button, message, characterId](engine::Ref*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::Began:
                button->setColor(Common::kPressedTint);
                message->setColor(engine::Color3B::kWhite);
                break;
            case engine::TouchEventType::Canceled:
                button->setColor(engine::Color3B::kWhite);
                // The pressed tint is also the message's resting colour, the one
                // loadTalkMemberCell gives it; the two must stay the same or a cancelled press
                // would leave the text changed.
                message->setColor(Common::kPressedTint);
                break;
            case engine::TouchEventType::Ended:
                openRoomOf(characterId);
                break;
            // The pressed look holds while the finger moves, until the touch ends or is cancelled.
            case engine::TouchEventType::Moved:
                break;
        }
    });
}

}  // namespace

engine::Scene* TabTalks::createScene() { return sceneWith(create()); }

TabTalks* TabTalks::create() { return adopt(new TabTalks()); }

// The bars are built before the list, whose height and top edge depend on headerNode.
bool TabTalks::init() {
    preloadSpriteCache();
    if (engine::Node* back = engine::LayoutLoader::load(kBackLayout)) addChild(back);
    buildTabBars(kSceneTalks);
    currentCharaId = GameManager::kNoCharacter;
    addTalkMember();
    // Starts after the first list is built. A flag still set from before the tab opened is not
    // cleared by init, so the first poll builds the list once more.
    schedule(
        kNewMessagePollTimer, [this](float dt) { pollNewMessage(dt); }, engine::seconds(kNewMessagePollSeconds),
        kRepeatForever, engine::seconds(kNewMessagePollDelay));
    return true;
}

void TabTalks::preloadSpriteCache() {
    loadSheetOnce(kLimeTalkSheet);
    loadSheetOnce(kQuestSheet);
}

void TabTalks::addTalkMember() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    listViewHeight = visible.height - headerHeight;
    // Only the header is subtracted here, so the list runs down behind the footer; the extra inner
    // height lets the last rows be scrolled clear of it.
    listView = TabList::make({visible.width, listViewHeight}, kAnchorTopLeft, {0.0f, visible.height - headerHeight});
    listView->setInnerContainerSize({visible.width, listViewHeight + kInnerExtraHeight});
    addChild(listView, kListDepth, kListTag);
    listView->pushBackCustomItem(ListTitleRow::create());

    const std::vector<int> order = LimeOrder::loadWorking().order();
    // The number of display names bounds the places read in the order, and locked heroines use up
    // places too: with 6 names and an order of 8, the last two are not looked at.
    const std::size_t limit = GameManager::getInstance()->settingMap.get(kDisplayNamesKey).asMap().size();
    std::set<int> listed;
    int shown = 0;
    for (std::size_t k = 0; k < limit && k < order.size(); ++k) {
        const int id = order[k];
        const std::string name = getCharacterName(id);
        if (!isUnlocked(name)) continue;
        // A damaged order may name a heroine twice; her room is listed once.
        if (!listed.insert(id).second) {
            engine::Log::warning(kTag, "\"%s\" names %s twice; listed once", LimeOrder::kFileName, name.c_str());
            continue;
        }
        // Counted before her log is looked at, so an unlocked heroine without lines takes a place
        // but gets no row.
        ++shown;
        GameManager& manager = *GameManager::getInstance();
        // The log is loaded into shared state, one heroine after another; once the list stands,
        // limeLogMap holds the log of the last one visited.
        manager.limeLogMap = getLimeLog(name);
        if (manager.limeLogMap.get(kLinesKey).asList().empty()) continue;
        const std::string displayName = manager.settingMap.get(kDisplayNamesKey).get(name).asString();
        // Her place among the unlocked heroines, not in the whole order: a locked heroine before her
        // would otherwise cost the row above the promotion row its separator.
        loadTalkMemberCell(displayName, id, shown - 1);
        // Tested right after a row has gone in, so the promotion comes directly below the fourth
        // heroine's row and does not appear with fewer than four unlocked.
        if (shown == kPromotionAfterRows) {
            if (engine::Widget* promotion = getOrvelAdTimeLineCell(kPromotionAfterRows))
                listView->pushBackCustomItem(promotion);
        }
    }
}

// Children are added from back to front: the button first, so that the icon, texts and badge are
// drawn over it. The cell's fields are filled along the way for attachRowTouch.
void TabTalks::loadTalkMemberCell(const std::string& displayName, int characterId, int position) {
    TalksCell* cell = TalksCell::create();
    if (!cell) return;
    const std::string name = getCharacterName(characterId);
    cell->setName(engine::formatText(kCellName, name, 1));
    cell->setContentSize(kCellSize);
    cell->setAnchorPoint(kAnchorTopLeft);

    engine::Button* button =
        engine::Button::create(engine::Picture::file(kWhitePicture), engine::Picture::file(kWhitePicture),
                               engine::Picture::file(kWhitePicture));
    const engine::Size white = button->getContentSize();
    // Stretches the picture to the row: one of 10 by 10 gets the scales 64 and 14. A picture
    // without size is left unscaled, which avoids dividing by zero.
    if (white.width > 0.0f && white.height > 0.0f) {
        button->setScaleX(kCellSize.width / white.width);
        button->setScaleY(kCellSize.height / white.height);
    }
    button->setAnchorPoint(kAnchorBottomLeft);
    button->setOpacity(kRowOpacity);
    button->setName(kRowButtonName);
    cell->addChild(button);
    cell->rowButton = button;

    const int unlocked = getUnlockCharacterNum();
    // With 2 unlocked, position 0 has a separator and position 1 has none; with 5, position 4 has
    // one as well.
    if (position + 1 < unlocked || unlocked > kPromotionAfterUnlocked) {
        placeSprite(cell, kSeparatorFrame, kSeparatorAnchor, {kCellSize.width, kSeparatorY});
    }

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(engine::formatText(kIconFrame, name, 1));
    icon->setAnchorPoint(kAnchorCentre);
    // Keeps the icon's left edge at the margin whatever its width: 100 wide puts the centre at 60
    // and the edge at 10.
    icon->setPosition(icon->getContentSize().width / 2.0f + kIconMargin, kIconY);
    cell->addChild(icon);
    cell->talkerIcon = icon;

    engine::Label* nameLabel = engine::Label::createWithBMFont(kFont, displayName, engine::TextHAlignment::Left);
    nameLabel->setBMFontSize(kNameSize);
    nameLabel->setAnchorPoint(kAnchorLeftMiddle);
    nameLabel->setPosition(kNamePosition);
    nameLabel->setColor(engine::Color3B::kBlack);
    cell->addChild(nameLabel);
    cell->talkerNameLabel = nameLabel;

    // The player's name goes in before the text is fitted, because its length counts towards the
    // width.
    const std::string preview =
        unbroken(engine::formatText(store().getString(kLastMessagePrefix + name), playerName, kPreviewNames));
    engine::Label* message = engine::Label::createWithBMFont(kFont, "", engine::TextHAlignment::Left);
    message->setBMFontSize(kMessageSize);
    message->setLineHeight(kMessageLineHeight);
    message->setMaxLineWidth(engine::Director::instance().getVisibleSize().width);
    fitPreview(message, preview);
    message->setAnchorPoint(kAnchorTopLeft);
    message->setPosition(kMessagePosition);
    message->setColor(kPressedTint);
    cell->addChild(message);
    cell->lastMessageLabel = message;

    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kBadgeFrame);
    badge->setAnchorPoint(kAnchorCentre);
    badge->setPosition(kBadgePosition);
    cell->addChild(badge);
    cell->unreadBadge = badge;
    engine::Text* unreadText = engine::Text::create({}, {}, kUnreadFontSize);
    unreadText->setAnchorPoint(kAnchorCentre);
    unreadText->setPosition(kBadgePosition);
    cell->addChild(unreadText);
    cell->unreadText = unreadText;
    // With nothing unread the badge is hidden and the number stays empty, so no "0" is shown.
    const int unread = store().getInt(kUnreadPrefix + name);
    badge->setVisible(unread >= 1);
    if (unread >= 1) unreadText->setString(std::to_string(unread));

    listView->pushBackCustomItem(cell);
    attachRowTouch(cell, characterId);
}

// Returns at once while the flag is unset, so an idle poll costs one read of the store.
void TabTalks::pollNewMessage(float) {
    if (!store().getBool(kNewMessageKey, false)) return;
    if (listView) {
        listView->removeAllItems();
        listView->removeFromParent();
        listView = nullptr;
    }
    addTalkMember();
    // Cleared after the rebuild, or the next poll would build the list again.
    store().setBool(kNewMessageKey, false);
    store().flush();
}
