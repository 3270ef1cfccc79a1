// The friends tab's set-up, its heroine rows with their badges and hearts, and heart giving.

#include "tabs/TabFriends.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LimeTypes.h"
#include "core/SceneFactory.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tabs/ListTitleRow.h"
#include "tabs/TabList.h"
#include "tabs/TabTexts.h"
#include "tabs/TabWidgets.h"

namespace {

// Fills the friends list with the heroines' rows and turns a tap on a row into either a gift of a
// heart or a visit to her talk room. sceneSetting builds the bars before the list, because
// addFriends measures them, and then starts the timer. The settings store holds the lasting state;
// friendCells holds the row handles and a copy of each heart count. The timer calls
// updateFriendCell, which reads the flags again and swaps each unlocked row between its hearts and
// its message badge. giveHeart changes the count, draws it and writes it back.
constexpr const char* kTag = "TabFriends";
constexpr const char* kBackLayout = "res/Back.csb";
constexpr const char* kCellLayout = "res/friend_tab/friendCell_%s.csb";

// keyOf puts the heroine's name directly behind each prefix. Two of the four end in an underscore
// and two do not; that is part of the stored key, and evening them out would leave saved values
// unread.
constexpr const char* kUnlockPrefix = "characterUnlock_";
constexpr const char* kNotificationPrefix = "limeNotification";
constexpr const char* kMaxIntimacyPrefix = "characterMaxIntimacy_";
constexpr const char* kWaitPrefix = "limeReturnTime";

// The list sits 100 points above the footer.
constexpr float kListBottomMargin = 100.0f;

constexpr const char* kRowButtonName = "btn";
constexpr const char* kProfileButtonName = "profileBtn";
constexpr const char* kCharacterName = "character";
constexpr const char* kBadgeName = "limeOnImage";
constexpr const char* kHeartPanelName = "limeOffImage";
constexpr const char* kHeartIconName = "heart%d";
constexpr const char* kIntimacyHolderName = "nodeMaxIntimacy";
constexpr const char* kFilledHeartFrame = "icon_power02.png";
constexpr const char* kEmptyHeartFrame = "icon_nopower02.png";

constexpr const char* kIntimacyText = "%d%%";
constexpr const char* kIntimacyFont = "fonts/myFont_b_30.fnt";
constexpr int kIntimacyFontSize = 30;
constexpr float kIntimacyBitmapSize = 22.0f;

// The tutorial hand stands this far below Duzave's row.
constexpr float kTutorialGap = 10.0f;
constexpr int kDuzave = 0;

// A pressed row grows by 3 %; the row moves in 0.1 s.
constexpr float kPressedRowGrowth = 1.03f;
constexpr auto kRowPressTime = engine::seconds(0.1);
constexpr auto kRoomMoveTime = engine::seconds(0.3);
constexpr int kHeartSound = 26;
// What her reply wait becomes at the tenth heart: due at once.
constexpr int kWaitDueNow = -99;
// The LIME pass the tenth heart runs at once.
constexpr float kTenthHeartPassDt = 0.1f;

// The badge picture while a line waits, by her LIME phase; any other phase shows the first.
struct BadgeOfPhase {
    int phase;
    const char* frame;
};
constexpr const char* kMessageBadgeFrame = "text_messagenow.png";
// Phase 6 is never written today, but a stored 6 shows the event badge.
constexpr int kPhaseUnusedEvent = 6;
constexpr BadgeOfPhase kBadgeOfPhase[] = {
    {phaseWaitEvent, "text_messagenow_2.png"},
    {kPhaseUnusedEvent, "text_messagenow_2.png"},
    {phaseTalkEnd, "text_messagenow_3.png"},
};

// The phases in which the LIME engine posts something once her reply wait has run out; in any other
// the tenth heart would bring nothing.
constexpr int kPhasesHeartsCanBring[] = {phaseNextLine, phaseReplyDue};

// Why a tap gives no heart, by her LIME phase; the notice says what moves her talk on instead.
struct HeartRefusal {
    int phase;
    const char* reason;
};
constexpr const char* kNoHeartTitle = "ハートをあげられません";
constexpr const char* kEmptyGaugeReason = "ハートがありません。\n回復を待つか、ドリンコを使ってください";
constexpr const char* kOtherRefusal = "いまはトークが進みません";
constexpr HeartRefusal kHeartRefusals[] = {
    {phaseWaitChoice, "トークルームで\n返事をしてください"},
    {phaseWaitEvent, "トークルームで\nイベントを見てください"},
    {phaseTalkEnd, "トークはすべて終わりました"},
    {phaseEventText, "トークルームを開くと\nトークが進みます"},
    {phasePause, "トークルームを開くと\nトークが進みます"},
};

// Asked only after canHeartsBringLine has refused, so the two phases that accept hearts need no
// entry; a phase not listed gets the general text.
const char* refusalOf(int phase) {
    for (const HeartRefusal& refusal : kHeartRefusals) {
        if (refusal.phase == phase) return refusal.reason;
    }
    return kOtherRefusal;
}

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

std::string keyOf(const char* prefix, int characterId) { return prefix + Common::getCharacterName(characterId); }

bool isUnlocked(int characterId) { return store().getBool(keyOf(kUnlockPrefix, characterId), false); }

bool messageWaits(int characterId) { return store().getBool(keyOf(kNotificationPrefix, characterId), false); }

// She is recorded in GameManager and in the store before the room is created, so its set-up can
// already find her. If no room comes back, the tab stays on screen.
void openRoomOf(int characterId) {
    GameManager::getInstance()->talkCharacterId = characterId;
    store().setInt(TabFriends::kNowTalkCharaKey, characterId);
    store().flush();
    if (engine::Scene* room = SceneFactory::create(SceneId::LimeTalk)) {
        engine::Director::instance().replaceScene(engine::Transition::moveInFromRight(kRoomMoveTime, room));
    }
}

}  // namespace

engine::Scene* TabFriends::createScene() { return sceneWith(create()); }

TabFriends* TabFriends::create() { return adopt(new TabFriends()); }

bool TabFriends::init() {
    preloadSpriteCache();
    if (engine::Node* back = engine::LayoutLoader::load(kBackLayout)) addChild(back);
    sceneSetting();
    return true;
}

void TabFriends::preloadSpriteCache() { loadSheetOnce(kFriendSheet); }

void TabFriends::sceneSetting() {
    buildTabBars(kSceneFriends);
    if (headerNode) headerNode->setVisible(true);
    setUpHeartGauge();
    if (store().getInt(kHeartNumKey) < store().getInt(kHeartLimitKey)) {
        offerMovieBarByChance();
    } else {
        // A full gauge needs no countdown. giveHeart starts a fresh one only when the stored time
        // is below 1, so 40 seconds left over here would shorten the next wait.
        store().setInt(kRecoveryTimeKey, 0);
        store().flush();
    }
    setHeartIcon(store().getInt(kHeartNumKey));
    currentCharaId = GameManager::kNoCharacter;
    addFriends();
    showRecoveryTime();
    schedule(
        kFriendCellTimer, [this](float dt) { updateFriendCell(dt); }, engine::seconds(kFriendCellSeconds),
        kRepeatForever, engine::seconds(kFriendCellDelay));
    if (store().getInt(kHeartNumKey) < store().getInt(kHeartLimitKey)) scheduleHeartIconNum();
}

void TabFriends::addFriends() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    const float footerHeight = footerNode ? footerNode->getContentSize().height : 0.0f;
    // A missing bar counts as height 0. With 1136 points visible, a header of 100 and a footer of
    // 120, the list is 1136 - 100 - 120 - 100 = 816 high and starts at 220.
    listHeight = visible.height - headerHeight - footerHeight - kListBottomMargin;
    listView = TabList::make({visible.width, listHeight}, kAnchorBottomLeft, {0.0f, footerHeight + kListBottomMargin});
    listView->setBounceEnabled(false);
    addChild(listView, kListDepth, kListTag);
    profileNormalPicture = true;

    // Rows shrink on screens shorter than the design and grow on taller ones.
    const float rowScale = visible.height / engine::Director::kDefaultDesignSize.height;
    engine::Widget* title = ListTitleRow::create();
    listView->pushBackCustomItem(title);

    for (int i = 0; i < kHeroineCount; ++i) {
        const std::string name = getCharacterName(i);
        const std::string layout = engine::formatText(kCellLayout, name, 1);
        engine::Node* root = engine::LayoutLoader::load(layout);
        // Her FriendCell keeps its null handles, which is why the drawing methods test them before
        // use.
        if (!root) continue;
        const engine::Size rootSize = root->getContentSize();
        // The row panel takes its height from this size, while the button is scaled separately
        // below; both need the same factor to fit. At 1.2 times the design height a row of 150
        // becomes 180.
        root->setContentSize({rootSize.width * rowScale, rootSize.height * rowScale});
        engine::Panel* row = engine::Panel::create({visible.width, root->getContentSize().height});

        FriendCell& cell = friendCells[static_cast<std::size_t>(i)];
        cell.rowButton = TabWidgets::partOf<engine::Button>(root, kRowButtonName, layout);
        if (!cell.rowButton) continue;
        cell.rowButton->setScale(rowScale);
        cell.profileButton = TabWidgets::partOf<engine::Button>(cell.rowButton, kProfileButtonName, layout);
        cell.characterImage = TabWidgets::partOf<engine::Node>(cell.rowButton, kCharacterName, layout);
        cell.messageBadge = TabWidgets::partOf<engine::Sprite>(cell.rowButton, kBadgeName, layout);
        cell.heartPanel = TabWidgets::partOf<engine::Node>(cell.rowButton, kHeartPanelName, layout);

        // The button moves from the layout's tree into the list's row. removeFromParent could drop
        // its last reference, so keep holds one until addChild has taken its own.
        const engine::RefPtr<engine::Button> keep(cell.rowButton);
        cell.rowButton->removeFromParent();
        row->addChild(cell.rowButton);
        const bool unlocked = isUnlocked(i);
        cell.rowButton->setEnabled(unlocked);
        listView->pushBackCustomItem(row);

        // The hand is offered until the tenth heart stores kHeartTutorialKey as true. Its height
        // is counted down from the top: 1136 - 100 header - 50 title - 150 row - 10 gap = 826.
        if (i == kDuzave && !store().getBool(kHeartTutorialKey, false)) {
            createHeartTutorial({visible.width / 2.0f, visible.height - headerHeight - title->getContentSize().height -
                                                           root->getContentSize().height - kTutorialGap});
            // During the tutorial the profile button is hidden and the help button stays visible
            // but tinted; touch is switched off for both.
            if (cell.profileButton) {
                cell.profileButton->setTouchEnabled(false);
                cell.profileButton->setVisible(false);
            }
            if (helpButton) {
                helpButton->setTouchEnabled(false);
                helpButton->setColor(kPressedTint);
            }
        }

        // A locked row keeps its disabled button but gets no label and no listeners.
        // updateFriendCell passes it over too, since setFriendCellBtn would make the badge or the
        // heart panel visible again.
        if (!unlocked) {
            for (engine::Node* part : {static_cast<engine::Node*>(cell.profileButton), cell.characterImage,
                                       static_cast<engine::Node*>(cell.messageBadge), cell.heartPanel}) {
                if (part) part->setVisible(false);
            }
            continue;
        }
        engine::Label* intimacy =
            createWithFont(TabTexts::withNumber(kIntimacyText, store().getInt(keyOf(kMaxIntimacyPrefix, i))),
                           kIntimacyFont, kIntimacyFontSize);
        intimacy->setBMFontSize(kIntimacyBitmapSize);
        intimacy->setColor(engine::Color3B::kWhite);
        intimacy->setAnchorPoint(kAnchorCentre);
        if (engine::Node* holder = TabWidgets::partOf<engine::Node>(cell.rowButton, kIntimacyHolderName, layout))
            holder->addChild(intimacy);
        cell.heartCount = store().getInt(keyOf(kHeartRowPrefix, i), 0);
        setHeartIconFriendcell(i);
        attachRowTouch(i, rowScale);
        attachProfileTouch(i);
    }
    // Called directly so the badges are right at once; the timer's first run comes only after its
    // delay.
    updateFriendCell(0.0f);
}

// Redraws all ten hearts from the cell's count, which must be set before: with 3, hearts 1 to 3
// are filled and 4 to 10 empty. A count above ten fills them all.
void TabFriends::setHeartIconFriendcell(int characterId) {
    const FriendCell& cell = friendCells[static_cast<std::size_t>(characterId)];
    if (!cell.heartPanel) return;
    for (int j = 1; j <= kHeartsPerLine; ++j) {
        auto* icon =
            dynamic_cast<engine::Sprite*>(findByName(cell.heartPanel, TabTexts::withNumber(kHeartIconName, j)));
        if (icon) icon->setSpriteFrame(cell.heartCount < j ? kEmptyHeartFrame : kFilledHeartFrame);
    }
}

// The argument is ignored; the flags are read from the store on each run, so one set by other code
// shows at the next run.
void TabFriends::updateFriendCell(float) {
    for (int i = 0; i < kHeroineCount; ++i) {
        if (isUnlocked(i)) setFriendCellBtn(i, messageWaits(i));
    }
}

// The badge and the heart panel take turns: when both exist, exactly one is shown. The badge
// picture is chosen again on each call while a line waits, because her phase may have changed.
void TabFriends::setFriendCellBtn(int characterId, bool messageWaiting) {
    const FriendCell& cell = friendCells[static_cast<std::size_t>(characterId)];
    if (!cell.messageBadge) return;
    cell.messageBadge->setVisible(messageWaiting);
    if (cell.heartPanel) cell.heartPanel->setVisible(!messageWaiting);
    if (!messageWaiting) return;
    const int phase = getLimePhase(characterId);
    const char* frame = kMessageBadgeFrame;
    for (const BadgeOfPhase& badge : kBadgeOfPhase) {
        if (badge.phase == phase) frame = badge.frame;
    }
    cell.messageBadge->setSpriteFrame(frame);
}

bool TabFriends::canHeartsBringLine(int characterId) {
    return std::ranges::count(kPhasesHeartsCanBring, getLimePhase(characterId)) > 0;
}

// Both refusals come first and leave her count and the countdown untouched. Otherwise she gets one
// heart: 4 becomes 5 with a sound, while 9 reaches ten, brings her line at once and starts again
// from 0. A stored 12 also ends at 0; the surplus is not carried over.
void TabFriends::giveHeart(int characterId) {
    const int hearts = store().getInt(kHeartNumKey);
    if (hearts < 1) {
        createNormalPop(kNoHeartTitle, kEmptyGaugeReason);
    } else if (!canHeartsBringLine(characterId)) {
        // Ten hearts would buy nothing: her talk waits for the player or is over.
        engine::Log::info(kTag, "%s's talk cannot move on by hearts (phase %d); no heart given",
                          getCharacterName(characterId).c_str(), getLimePhase(characterId));
        createNormalPop(kNoHeartTitle, refusalOf(getLimePhase(characterId)));
    } else {
        FriendCell& cell = friendCells[static_cast<std::size_t>(characterId)];
        cell.heartCount += 1;
        // At least ten: a stored count above ten must bring her line too.
        if (cell.heartCount < kHeartsPerLine) {
            Sounds::playSE(kHeartSound);
            setHeartIconFriendcell(characterId);
        } else {
            store().setBool(kHeartTutorialKey, true);
            // The wait is stored before updateLime, so that pass finds her reply due; in the other
            // order it would still see the old wait.
            store().setInt(keyOf(kWaitPrefix, characterId), kWaitDueNow);
            store().flush();
            updateLime(kTenthHeartPassDt);
            setFriendCellBtn(characterId, true);
            cell.heartCount = 0;
            // Drawn now, so the panel shows her fresh count when it comes back after her line.
            setHeartIconFriendcell(characterId);
        }
        // The countdown starts only if none is running: with 40 seconds left, a second heart
        // leaves 40. Restarting it would put recovery off with each gift.
        if (store().getInt(kRecoveryTimeKey) < 1) {
            store().setInt(kRecoveryTimeKey, kHeartRecoverySeconds);
            showRecoveryTime();
            // The tenth heart sets the tutorial flag above, so this test already sees it in the
            // same call.
            if (heartGaugeButton && store().getBool(kHeartTutorialKey, false)) heartGaugeButton->setVisible(true);
        }
        store().setInt(keyOf(kHeartRowPrefix, characterId), cell.heartCount);
        setHeartIcon(hearts - 1);
    }
    scheduleHeartIconNum();
}

void TabFriends::attachRowTouch(int characterId, float rowScale) {
    engine::Button* row = friendCells[static_cast<std::size_t>(characterId)].rowButton;
    row->addTouchEventListener([this, row, characterId, rowScale](engine::Ref*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::Began:
                // The growth multiplies rowScale, which the button already carries: at 1.2 it goes
                // to 1.236. Ended and Canceled both return to rowScale, not to 1.
                row->runAction(engine::ScaleTo::create(kRowPressTime, rowScale * kPressedRowGrowth));
                break;
            case engine::TouchEventType::Ended:
                // The flag is read at release, so a line that arrived during the press opens the
                // room and costs no heart.
                if (messageWaits(characterId)) {
                    openRoomOf(characterId);
                } else {
                    giveHeart(characterId);
                }
                row->runAction(engine::ScaleTo::create(kRowPressTime, rowScale));
                break;
            case engine::TouchEventType::Canceled:
                row->runAction(engine::ScaleTo::create(kRowPressTime, rowScale));
                break;
            case engine::TouchEventType::Moved:
                break;
        }
    });
}
