// The quests tab: taking the shipped list, the rows, the claim and the quest-clear popup.

#include "tabs/TabQuests.h"

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/SaveList.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tabs/TabLabel.h"
#include "tabs/TabList.h"
#include "tabs/TabTouch.h"

namespace {

// Log tag of this tab; entries from both the quest rows and the claim steps carry it.
constexpr const char* kTag = "TabQuests";
constexpr const char* kQuestSheet = "res/image_plists/quest.plist";
constexpr const char* kBackLayout = "res/Back.csb";
constexpr const char* kCellLayout = "res/QuestCell.csb";
constexpr const char* kClearPopLayout = "res/questClearPop.csb";
// Set by takeShippedQuests after its save. While it is unset, init takes the shipped list again,
// claimed flags included, even if the working list has entries.
constexpr const char* kTutorialDoneKey = "tutorialQuestTab";
constexpr const char* kTitleFrame = "list_title.png";
constexpr const char* kListTitle = "クエスト一覧";
constexpr const char* kClearFrame = "icon_quest_clear.png";
constexpr const char* kSeparatorName = "bar_talk_1";
constexpr const char* kClaimButtonName = "Button_1";
constexpr const char* kRefusalTitle = "受け取れませんでした。";
constexpr const char* kRefusalLine = "(クエストを確認してください。)";

constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr int kBackDepth = 0;
constexpr int kListDepth = 5;
constexpr int kListTag = 2000;
constexpr float kListHeightTrim = 100.0f;
constexpr float kTitleFontSize = 19.0f;
constexpr engine::Vec2 kTitleTextPosition{24.0f, 1.0f};
constexpr float kCountOffsetX = 20.0f;
constexpr int kClearPopDepth = 112;
constexpr int kClearPopTag = 5506;
constexpr engine::Color3B kUnmetColour{128, 128, 128};

constexpr TabLabelStyle kQuestTextStyle{TabLabel::kBoldFont,       22,   0.0f, engine::Color3B::kBlack,
                                        Common::kAnchorLeftMiddle, 40.0f};
constexpr TabLabelStyle kCountStyle{TabLabel::kThickFont, 32, 0.0f, TabLabel::kPriceColour, Common::kAnchorCentre};
constexpr TabLabelStyle kPopTitleStyle{TabLabel::kThickFont, 30, 35.0f, engine::Color3B::kWhite, Common::kAnchorCentre};
constexpr TabLabelStyle kPopRewardStyle{TabLabel::kBoldFont, 36, 22.0f, engine::Color3B::kBlack, Common::kAnchorCentre};
constexpr TabLabelStyle kPopLineStyle{TabLabel::kBoldFont, 30, 22.0f, engine::Color3B::kBlack, Common::kAnchorCentre};

// The pictures and texts of a reward, by loginItemType.
struct Reward {
    const char* buttonIcon;
    const char* popupIcon;
    // Holds one "%d", which withCount fills with the quest's reward count.
    const char* popupText;
};
// Indexed directly by the reward type, so the order of the entries must follow the type numbers;
// moving one would pair stored quests with another reward's pictures and text.
constexpr std::array<Reward, 3> kRewards = {{
    {"icon_quest_diamond.png", "icon_diamond.png", "ダイヤ %dコ"},
    {"icon_quest_drink2.png", "icon_stamina.png", "スタミナドリンコ %dコ"},
    {"icon_quest_drink.png", "icon_drink.png", "エナジードリンコ %dコ"},
}};

// Null for a type that isLoginItemType refuses, which keeps the index inside the table. The table
// needs an entry for each type that check accepts.
const Reward* rewardOf(int rewardType) {
    if (!Common::isLoginItemType(rewardType)) return nullptr;
    return &kRewards[static_cast<std::size_t>(rewardType)];
}

// Replaces the first "%d" and returns a text without one unchanged: "ダイヤ %dコ" with 5 becomes "ダイヤ
// 5コ".
std::string withCount(const char* text, int count) {
    std::string out = text;
    const std::size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(count));
    return out;
}

GameManager& manager() { return *GameManager::getInstance(); }

// Claimed flag, text, reward type and count.
constexpr std::size_t kQuestEntrySize = 4;
// The order of the tests matters: the entry must be known to be a list before its size is read,
// and long enough before an element is. The types of the text, reward and count elements are not
// tested here.
bool isQuestEntry(const engine::DataValue& entry) {
    return entry.isList() && entry.asList().size() >= kQuestEntrySize && entry.at(TabQuests::kClaimedElement).isBool();
}

// Refers into the shared saveListMap, so the result must not be held across an assignment to that
// map, as takeShippedQuests and writeClaim make.
const engine::DataList& workingQuests() { return manager().saveListMap.get(SaveList::kQuestListKey).asList(); }

// A save list on disk that exists but reads as nothing is damaged; writing over it would lose its
// clear records.
bool saveListUnreadable() {
    auto path = engine::FileSystem::instance().writableFile(SaveList::kFileName);
    // A file that does not exist yet is not damaged: the result is then false, so that the first
    // save can create it.
    return path && engine::FileSystem::instance().fileExists(*path) && Common::getSaveList().empty();
}

// The list takes widgets while the layouts and the title band are plain nodes, so each is wrapped.
// The wrapper is given the content's size explicitly, since the list stacks its rows by that size.
engine::Widget* rowContainer(engine::Node* content, engine::Size size) {
    engine::Widget* row = engine::Widget::create();
    row->setAnchorPoint(Common::kAnchorTopLeft);
    row->setContentSize(size);
    row->addChild(content);
    return row;
}

}  // namespace

engine::Scene* TabQuests::createScene() { return sceneWith(create()); }

TabQuests* TabQuests::create() { return adopt(new TabQuests()); }

// The order counts: the sprite sheet comes before the rows that name its frames, the shipped
// quests before addQuest reads the working list, and the tab bars before addQuest subtracts their
// heights.
bool TabQuests::init() {
    preloadSpriteCache();
    if (engine::Node* back = engine::LayoutLoader::load(kBackLayout)) addChild(back, kBackDepth);
    if (workingQuests().empty() || !settingsStore->getBool(kTutorialDoneKey, false)) takeShippedQuests();
    buildTabBars(kSceneQuests);
    addQuest();
    return true;
}

void TabQuests::preloadSpriteCache() { loadSheetOnce(kQuestSheet); }

// Works on a SaveList built from the working map and swaps in the shipped quest list, so the
// shipped claimed flags take the place of the working ones.
void TabQuests::takeShippedQuests() {
    const SaveList shipped = SaveList::loadResource();
    SaveList working = SaveList::fromMap(manager().saveListMap);
    working.setQuestList(shipped.data().get(SaveList::kQuestListKey).asList());
    auto& store = engine::SettingsStore::instance();
    if (saveListUnreadable()) {
        engine::Log::error(kTag, "%s cannot be read; the quests are kept in memory and the file is left alone",
                           SaveList::kFileName);
        // The tutorial flag is not set on this path, so the next opening of the tab tries the
        // shipped list again.
        manager().saveListMap = working.data();
        return;
    }
    working.save();
    manager().saveListMap = getSaveList();
    store.setBool(kTutorialDoneKey, true);
    store.flush();
}

// The flag is set in a copy of the working map, and the shared map is replaced only after saveNow
// reports success. Every earlier return therefore leaves the shared map as it was.
bool TabQuests::writeClaim(int id) {
    if (saveListUnreadable()) {
        engine::Log::error(kTag, "%s cannot be read; the claim is not written over it", SaveList::kFileName);
        return false;
    }
    engine::DataMap claimed = manager().saveListMap;
    engine::DataList& quests = claimed[SaveList::kQuestListKey].list();
    // The id is the entry's index in the list: with 3 quests, 0 to 2 pass and 3 is refused. An
    // entry that is not a list has no flag to set.
    if (id < 0 || static_cast<std::size_t>(id) >= quests.size() || !quests[static_cast<std::size_t>(id)].isList()) {
        return false;
    }
    engine::DataList& entry = quests[static_cast<std::size_t>(id)].list();
    if (entry.size() <= kClaimedElement) return false;
    entry[kClaimedElement] = true;
    if (!SaveList::fromMap(claimed).saveNow()) return false;
    manager().saveListMap = std::move(claimed);
    return true;
}

// Builds a new list view each time and stores it in listView without removing an earlier one;
// reloadQuest does that first.
void TabQuests::addQuest() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    const float footerHeight = footerNode ? footerNode->getContentSize().height : 0.0f;
    // The list hangs from the header's lower edge, so the trim comes off its bottom end: with a
    // visible height of 1136, a header of 100 and a footer of 120, it is 816 high.
    listViewHeight = visible.height - headerHeight - footerHeight - kListHeightTrim;
    listView = TabList::make({visible.width, listViewHeight}, kAnchorTopLeft, {0.0f, visible.height - headerHeight});
    addChild(listView, kListDepth, kListTag);

    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    band->setAnchorPoint(kAnchorBottomLeft);
    engine::Text* title = engine::Text::create(kListTitle, {}, kTitleFontSize);
    title->setTextColor({0, 0, 0, 255});
    title->setAnchorPoint(kAnchorBottomLeft);
    title->setPosition(kTitleTextPosition);
    band->addChild(title);
    listView->pushBackCustomItem(rowContainer(band, band->getContentSize()));

    const engine::DataList quests = workingQuests();
    // The index serves as the quest's id down to writeClaim, so a cell that fails to load is
    // skipped without renumbering the quests after it.
    for (std::size_t id = 0; id < quests.size(); ++id) {
        engine::Node* cell = engine::LayoutLoader::load(kCellLayout);
        if (!cell) continue;
        const engine::DataValue& entry = quests.at(id);
        // Shown under every row but the last: with 3 quests, ids 0 and 1 keep it and id 2 loses
        // it.
        if (engine::Node* separator = findByName(cell, kSeparatorName)) separator->setVisible(id + 1 < quests.size());
        TabLabel::replace(findByName(cell, "Text_1"), entry.at(kTextElement).asString(), kQuestTextStyle);
        auto* button = dynamic_cast<engine::Button*>(findByName(cell, kClaimButtonName));
        if (!isQuestEntry(entry)) {
            engine::Log::warning(kTag, "%s: \"QuestList\" entry %zu is not a quest; shown without a reward",
                                 SaveList::kFileName, id);
            if (button) button->setVisible(false);
        } else if (entry.at(kClaimedElement).asBool()) {
            markClaimed(cell, button);
        } else {
            setButton(cell, static_cast<int>(id), entry.at(kRewardTypeElement).asInt(),
                      entry.at(kRewardCountElement).asInt());
        }
        listView->pushBackCustomItem(rowContainer(cell, cell->getContentSize()));
    }
}

// The old list leaves the tree before addQuest adds its successor under the same tag; without that
// the two would lie on top of each other.
void TabQuests::reloadQuest() {
    if (!listView) return;
    listView->removeAllItems();
    listView->removeFromParent();
    listView = nullptr;
    addQuest();
}

// Serves both a row built as claimed and one claimed just now. The button is hidden, not removed:
// during a claim its own touch listener is still running and afterwards starts a scale action on
// it.
void TabQuests::markClaimed(engine::Node* cell, engine::Button* button) {
    if (!button) return;
    button->setVisible(false);
    placeSprite(cell, kClearFrame, button->getAnchorPoint(), button->getPosition());
}

void TabQuests::setButton(engine::Node* cell, int id, int rewardType, int count) {
    auto* button = dynamic_cast<engine::Button*>(findByName(cell, kClaimButtonName));
    if (!button) return;
    // The listener keeps plain pointers to the tab, the button and the cell. The button sits
    // inside the cell, and the cell inside the tab's tree.
    TabTouch::addPressScale(button, TabTouch::kPressedScale, [this, button, cell, id, rewardType, count] {
        claim(button, cell, id, rewardType, count);
    });
    // With an unknown type the icon stays as the layout has it, and claim refuses the tap.
    if (const Reward* reward = rewardOf(rewardType)) {
        if (auto* icon = dynamic_cast<engine::Sprite*>(findByName(button, "Sprite_1"))) {
            icon->setSpriteFrame(reward->buttonIcon);
            icon->setVisible(true);
        }
    }
    engine::Label* label = TabLabel::make(std::to_string(count), kCountStyle);
    const engine::Size size = button->getContentSize();
    label->setPosition(size.width / 2.0f + kCountOffsetX, size.height / 2.0f);
    button->addChild(label);
    button->setTouchEnabled(true);
    // Grey is only a hint, judged when the row is built. The button still takes touches, and claim
    // asks QuestCheck again, so a tap on an unmet quest brings up the refusal.
    button->setColor(QuestCheck(id) ? engine::Color3B::kWhite : kUnmetColour);
}

void TabQuests::claim(engine::Button* button, engine::Node* cell, int id, int rewardType, int count) {
    // An unknown reward cannot be granted, so the quest stays open rather than claimed for nothing.
    if (!QuestCheck(id) || !rewardOf(rewardType)) {
        // Two causes share this refusal; asking again singles out the met quest with an unknown
        // reward, which is worth a log entry.
        if (QuestCheck(id)) engine::Log::warning(kTag, "quest %d has a reward of unknown type %d", id, rewardType);
        createNormalPop(kRefusalTitle, kRefusalLine);
        Sounds::playSE(kCloseSound);
        return;
    }
    // The reward and the claim live in two files: the reward is on disk before the claim is, so that
    // no stop in between can leave a claimed quest without its reward (at worst it stays open).
    setItemNum(rewardType, count);
    // If the sync fails, writeClaim is not tried, so no claim reaches the disk ahead of its
    // reward.
    if (!settingsStore->sync() || !writeClaim(id)) {
        // The same amount with its sign turned takes the reward back: 5 granted, then -5. The
        // second sync carries the withdrawal to disk, and the row keeps its button for another
        // try.
        setItemNum(rewardType, -count);
        settingsStore->sync();
        engine::Log::info(kTag, "no");
        createNormalPop(kRefusalTitle, "");
        Sounds::playSE(kCloseSound);
        return;
    }
    createQuestClearPop(rewardType, count);
    engine::Log::info(kTag, "ok");
    markClaimed(cell, button);
    Sounds::playSE(kDecideSound);
}

// Display only: the reward and the claim are already stored, so a missing layout costs the player
// the message and nothing else.
void TabQuests::createQuestClearPop(int rewardType, int count) {
    const Reward* reward = rewardOf(rewardType);
    engine::Node* popup = engine::LayoutLoader::load(kClearPopLayout);
    if (!popup || !reward) return;
    engine::Node* panel = findByName(popup, "Node_1");
    TabLabel::replace(findByName(panel, "labelTitle"), "クエストクリア！", kPopTitleStyle);
    TabLabel::replace(findByName(panel, "label1"), withCount(reward->popupText, count), kPopRewardStyle);
    TabLabel::replace(findByName(panel, "label2"), "を受け取りました。", kPopLineStyle);
    setSpriteFrame(reward->popupIcon, dynamic_cast<engine::Sprite*>(findByName(panel, "imgIcon")));
    // The popup removes itself here, so nothing may use it after that call.
    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnOk")), [popup] {
        Sounds::playSE(kDecideSound);
        popup->removeFromParent();
    });
    addChild(popup, kClearPopDepth, kClearPopTag);
}
