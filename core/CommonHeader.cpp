// The screen furniture the scenes share: the header bar with its title and return button, the help
// overlay paging through a scene's group of "res/help.csb", and the home tabs' footer with its badges.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/SceneFactory.h"
#include "core/SceneNavigation.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Loads the shared bars and the help overlay from layout files and wires them according to tables
// keyed by scene number. GameManager's currentScene is the state that ties them together: it
// selects the header row and the help group, so it must be set before a header is built or help is
// opened. buildTabBars does this for the home tabs, then adds both bars and disables the tab
// already open. A footer tap stores the new scene number and replaces the scene. Layout parts are
// looked up by name, and most missing ones are skipped.
constexpr const char* kTag = "Common";
constexpr int kBarDepth = 10;
// Header and footer share this tag, so use headerNode and footerNode to tell them apart.
constexpr int kBarTag = 2001;
// Above kBarDepth, so the overlay is drawn over both bars.
constexpr int kHelpDepth = 130;
constexpr int kHelpTag = 8000;
constexpr int kTabSound = 20;
constexpr float kDesignHeight = 1136.0f;
// The footer's lower edge sits this far above the screen's bottom, over the banner ad's strip.
constexpr float kFooterBottomGap = 100.0f;
constexpr auto kQuestBadgeInterval = engine::seconds(0.5);
constexpr auto kQuestBadgeDelay = engine::seconds(0.1);
// Only fills the parameter of the first direct call; setQuestClearNum ignores its value.
constexpr float kFirstQuestBadgeDt = 0.1f;

constexpr const char* kHeaderLayout = "res/Header.csb";
constexpr const char* kFooterLayout = "res/Footer.csb";
constexpr const char* kHelpLayout = "res/help.csb";
constexpr const char* kHelpName = "btnHint";
constexpr const char* kReturnName = "btnReturn";
constexpr const char* kReturnPictureName = "imgReturn";
constexpr const char* kTitleName = "Sprite_5";
constexpr const char* kTalkBadgeName = "talkBatch";
constexpr const char* kQuestBadgeName = "questBatch";
constexpr const char* kBadgeTextName = "Text_1";
constexpr const char* kHelpCloseName = "Button_1";
constexpr const char* kPageButtonName = "btn";
constexpr const char* kPagePrefix = "Node_";
constexpr const char* kQuestListKey = "QuestList";
constexpr const char* kNowTalkCharaKey = "nowTalkCharaId";

// AsLayout leaves the button as the layout file has it. Disabled switches off its touch without
// hiding it, and the two others show it and attach a destination.
enum class ReturnButton { AsLayout, Disabled, ToTalks, ToMypage };

struct HeaderKind {
    int scene;
    const char* title;  // null: no title picture; "%s" takes currentCharaName
    ReturnButton returnButton;
    bool help;
};

// A scene without a row gets no header, only a warning in the log. Scene numbers must be unique
// here, since createHeader keeps the last match.
constexpr std::array<HeaderKind, 7> kHeaders = {{
    {Common::kSceneFriends, nullptr, ReturnButton::AsLayout, true},
    {Common::kSceneTalks, "title_talk.png", ReturnButton::AsLayout, false},
    {Common::kSceneItems, "title_item.png", ReturnButton::AsLayout, false},
    {Common::kSceneQuests, "title_quest.png", ReturnButton::AsLayout, true},
    {Common::kSceneMypage, "title_mypage.png", ReturnButton::Disabled, false},
    {Common::kSceneLimeTalk, "header_title_%s.png", ReturnButton::ToTalks, false},
    {Common::kSceneGallery, "title_gallery.png", ReturnButton::ToMypage, false},
}};

struct FooterTab {
    const char* button;
    int scene;
    SceneId next;
};

// The position in this table is also the index into footerTabButtons, which buildTabBars relies
// on.
constexpr std::array<FooterTab, Common::kFooterTabCount> kFooterTabs = {{
    {"btn_Friends", Common::kSceneFriends, SceneId::Friends},
    {"btn_Talks", Common::kSceneTalks, SceneId::Talks},
    {"btn_Items", Common::kSceneItems, SceneId::Items},
    {"btn_Quests", Common::kSceneQuests, SceneId::Quests},
    {"btn_Mypage", Common::kSceneMypage, SceneId::Mypage},
}};

// Pages count from 1, so the first is "Node_1".
std::string pageName(int page) { return kPagePrefix + std::to_string(page); }

// A help page group: the texts (page number, text name) moved down on short screens.
struct MovedText {
    int page;
    const char* text;
};

// On a screen 960 high the shift is 1136 - 960 = 176, so a text at y 400 moves to 224. Screens of
// 1136 or more are left alone, and a null node is accepted because getHelpNode passes on whatever
// its lookup found.
void moveDownOnShortScreen(engine::Node* node, std::initializer_list<MovedText> texts) {
    if (!node) return;
    const float height = engine::Director::instance().getVisibleSize().height;
    if (height >= kDesignHeight) return;
    const auto shift = static_cast<float>(static_cast<int>(kDesignHeight - height));
    for (const MovedText& moved : texts) {
        engine::Node* page = node->getChildByName(pageName(moved.page));
        // Searched inside the page, not the whole overlay, because help groups reuse names:
        // "text_help_event_1" belongs to both the talk room and the event scene.
        engine::Node* text = page ? Common::findByName(page, moved.text) : nullptr;
        if (!text) {
            engine::Log::warning(kTag, "%s: page %d has no \"%s\"", kHelpLayout, moved.page, moved.text);
            continue;
        }
        // The move is relative to the current position, so it may run only once for each loaded
        // overlay; a second run would shift the text again.
        text->setPositionY(text->getPosition().y - shift);
    }
}

void positionSetting_FriendTab(engine::Node* node) {
    moveDownOnShortScreen(node, {{1, "text_help_friend_1_16"},
                                 {1, "text_help_friend_2_17"},
                                 {2, "text_help_friend_4"},
                                 {2, "text_help_friend_3"}});
}

void positionSetting_QuestTab(engine::Node* node) { moveDownOnShortScreen(node, {{1, "text_help_quest"}}); }

void positionSetting_LimeTalk(engine::Node* node) {
    moveDownOnShortScreen(node, {{1, "text_help_event_1"}, {2, "text_help_talk_1"}});
}

void positionSetting_EventScene(engine::Node* node) {
    moveDownOnShortScreen(node, {{1, "text_help_event_1"}, {2, "text_help_event_3"}});
}

// Links a scene to its node in the help layout and to the function that adjusts that group's
// texts. The function is called without a null check, so each row needs one.
struct HelpGroup {
    int scene;
    const char* group;
    void (*positionSetting)(engine::Node*);
};

constexpr std::array<HelpGroup, 4> kHelpGroups = {{
    {Common::kSceneFriends, "nodeFriendTab", positionSetting_FriendTab},
    {Common::kSceneQuests, "nodeQuestTab", positionSetting_QuestTab},
    {Common::kSceneLimeTalk, "nodeLimeTalk", positionSetting_LimeTalk},
    {Common::kSceneEvent, "nodeEventScene", positionSetting_EventScene},
}};

// Turns the overlay's pages on each release; the tap on the last page (or on the close button of an
// overlay without pages) removes it. Each overlay counts its own pages.
void addPageHandler(engine::Widget* button, engine::Node* overlay, engine::Node* pages) {
    // Shared, because the widget may call a copy of the handler.
    auto page = std::make_shared<int>(1);
    button->addTouchEventListener([overlay, pages, page](engine::Ref*, engine::TouchEventType type) {
        // Other touch phases are ignored, so one tap turns one page.
        if (type != engine::TouchEventType::Ended) return;
        if (!pages) {
            overlay->removeFromParent();
            return;
        }
        // With two pages, the first tap hides "Node_1" and shows "Node_2"; the second finds no
        // "Node_3" and closes the overlay. Page numbers must therefore run without gaps, or the
        // help ends early.
        engine::Node* shown = pages->getChildByName(pageName(*page));
        engine::Node* next = pages->getChildByName(pageName(*page + 1));
        ++*page;
        if (!next) {
            // The button lives inside the overlay, so removing it can destroy the button and this
            // handler. Return at once and use nothing captured after this call.
            overlay->removeFromParent();
            return;
        }
        if (shown) shown->setVisible(false);
        next->setVisible(true);
    });
}

void setBadge(engine::Node* badge, engine::Text* text, int count) {
    // At 0 the badge is hidden and its old text stays, to be replaced when the count next rises
    // above 0.
    badge->setVisible(count != 0);
    if (count != 0 && text) text->setString(std::to_string(count));
}

}  // namespace

void Common::createHeader() {
    const int scene = GameManager::getInstance()->currentScene;
    const HeaderKind* kind = nullptr;
    for (const HeaderKind& candidate : kHeaders) {
        if (candidate.scene == scene) kind = &candidate;
    }
    if (!kind) {
        engine::Log::warning(kTag, "scene %d has no header", scene);
        return;
    }
    headerNode = engine::LayoutLoader::load(kHeaderLayout);
    if (!headerNode) return;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The anchor is the bar's top centre, so this position puts it flush with the upper edge on
    // screens of different heights.
    headerNode->setAnchorPoint(kAnchorTopCentre);
    headerNode->setPosition(visible.width / 2.0f, visible.height);

    helpButton = dynamic_cast<engine::Button*>(findByName(headerNode, kHelpName));
    auto* returnButton = dynamic_cast<engine::Button*>(findByName(headerNode, kReturnName));
    auto* returnPicture = dynamic_cast<engine::Widget*>(findByName(headerNode, kReturnPictureName));
    headerTitleSprite = dynamic_cast<engine::Sprite*>(findByName(headerNode, kTitleName));
    // Must come before setHelpSprite, which takes a hidden button to mean that the scene has no
    // help.
    if (helpButton) helpButton->setVisible(kind->help);

    // Button and picture are handled as a pair; if either is missing, the layout's own state stays
    // and no destination is attached.
    if (returnButton && returnPicture) {
        switch (kind->returnButton) {
            case ReturnButton::AsLayout:
                break;
            case ReturnButton::Disabled:
                returnButton->setEnabled(false);
                returnPicture->setEnabled(false);
                break;
            case ReturnButton::ToTalks:
                returnButton->setVisible(true);
                returnPicture->setVisible(true);
                returnButton->addClickEventListener([](engine::Ref*) { SceneNavigation::backToTalks(true); });
                break;
            case ReturnButton::ToMypage:
                returnButton->setVisible(true);
                returnPicture->setVisible(true);
                returnButton->addClickEventListener([](engine::Ref*) {
                    // Clears the chosen character before the scene change begins, so Mypage does
                    // not start with the gallery's choice still set.
                    GameManager::getInstance()->talkCharacterId = GameManager::kNoCharacter;
                    engine::Director::instance().purgeCachedData();
                    SceneNavigation::backToMypage();
                });
                break;
        }
    }
    if (headerTitleSprite) {
        headerTitleSprite->setVisible(kind->title != nullptr);
        // For "Misaki" the talk room's pattern becomes "header_title_Misaki.png", so
        // currentCharaName must be set before the header is built. Titles without "%s" come out
        // unchanged.
        if (kind->title) headerTitleSprite->setSpriteFrame(engine::formatText(kind->title, currentCharaName));
    }
    addChild(headerNode, kBarDepth, kBarTag);
    // The talk room wires its own help button later.
    if (scene != kSceneLimeTalk) setHelpSprite();
}

void Common::setHelpSprite() {
    if (!helpButton || !helpButton->isVisible()) return;
    // A local copy, so the handler keeps the button it was attached to even if helpButton is later
    // pointed elsewhere.
    engine::Button* button = helpButton;
    addTintTouch(button, [this, button] {
        Sounds::playSE(kTabSound);
        if (engine::Node* overlay = engine::LayoutLoader::load(kHelpLayout)) {
            auto* close = dynamic_cast<engine::Widget*>(findByName(overlay, kHelpCloseName));
            addChild(overlay, kHelpDepth, kHelpTag);
            engine::Node* pages = getHelpNode(overlay);
            auto* pageButton = pages ? dynamic_cast<engine::Widget*>(findByName(pages, kPageButtonName)) : nullptr;
            // Paging needs both the scene's group and its page button. The group is then shown and
            // the close button hidden, so the last page's tap ends the help. Otherwise the close
            // button takes over, and passing null pages makes its first tap remove the overlay.
            if (pages && pageButton) {
                pages->setVisible(true);
                if (close) close->setVisible(false);
                addPageHandler(pageButton, overlay, pages);
            } else if (close) {
                close->setVisible(true);
                close->setTouchEnabled(true);
                addPageHandler(close, overlay, nullptr);
            }
        }
        // Runs even if the layout failed to load, so the button does not keep a tint from the
        // touch.
        button->setColor(engine::Color3B::kWhite);
    });
}

// Finds the current scene's help group and also moves its texts for short screens, so call it once
// per overlay. It returns null for a scene without a group or a layout without that node, and
// setHelpSprite then falls back to the close button.
engine::Node* Common::getHelpNode(engine::Node* overlay) {
    const int scene = GameManager::getInstance()->currentScene;
    for (const HelpGroup& group : kHelpGroups) {
        if (group.scene != scene) continue;
        engine::Node* node = findByName(overlay, group.group);
        group.positionSetting(node);
        return node;
    }
    return nullptr;
}

void Common::createFooter() {
    footerNode = engine::LayoutLoader::load(kFooterLayout);
    if (!footerNode) return;
    footerNode->setAnchorPoint(kAnchorTopCentre);
    talkBadge = findByName(footerNode, kTalkBadgeName);
    // Looked up inside its own badge, since both badges name their text "Text_1" and a search from
    // the footer could return the wrong one.
    talkBadgeText = talkBadge ? dynamic_cast<engine::Text*>(findByName(talkBadge, kBadgeTextName)) : nullptr;
    questBadge = findByName(footerNode, kQuestBadgeName);
    questBadgeText = questBadge ? dynamic_cast<engine::Text*>(findByName(questBadge, kBadgeTextName)) : nullptr;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The anchor is at the top, so the footer's own height is added: a footer 140 high is placed
    // at y 240 and its lower edge lies at 100.
    footerNode->setPosition(visible.width / 2.0f, footerNode->getContentSize().height + kFooterBottomGap);
    addChild(footerNode, kBarDepth, kBarTag);
    addBannerStandIn(kBarDepth);

    for (std::size_t i = 0; i < kFooterTabs.size(); ++i) {
        const FooterTab& tab = kFooterTabs[i];
        auto* button = dynamic_cast<engine::Button*>(findByName(footerNode, tab.button));
        // Stored even when null, so the array stays in step with the table; users of it must check
        // the entry.
        footerTabButtons[i] = button;
        if (!button) {
            engine::Log::warning(kTag, "%s has no button \"%s\"", kFooterLayout, tab.button);
            continue;
        }
        // Capturing tab by reference is fine because it refers to an entry of kFooterTabs, which
        // lives as long as the program.
        button->addClickEventListener([button, &tab](engine::Ref*) {
            // Set before the next scene is created, so code that reads currentScene during its
            // construction sees the new tab.
            GameManager::getInstance()->currentScene = tab.scene;
            // Once only: a second tap before the change would open the tab twice.
            button->setEnabled(false);
            if (engine::Scene* next = SceneFactory::create(tab.next)) engine::Director::instance().replaceScene(next);
            Sounds::playSE(kTabSound);
        });
    }
    // Both badges are filled at once so they do not first appear with the layout's placeholder
    // state. Only the quest badge is then refreshed by the timer; the unread badge changes when
    // setUnreadNum is called.
    setUnreadNum();
    setQuestClearNum(kFirstQuestBadgeDt);
    schedule(
        kQuestBadgeTimer, [this](float dt) { setQuestClearNum(dt); }, kQuestBadgeInterval, kRepeatForever,
        kQuestBadgeDelay);
}

void Common::setUnreadNum() {
    if (!talkBadge) return;
    setBadge(talkBadge, talkBadgeText, getUnreadNum());
}

// The list position is the quest id, and the first value of each entry tells whether its reward
// was claimed. With five quests, two claimed and one of the others passing QuestCheck, the badge
// shows 1. Claimed quests skip QuestCheck, which matters because this runs twice a second.
void Common::setQuestClearNum(float) {
    if (!questBadge) return;
    const engine::DataList& quests = GameManager::getInstance()->saveListMap.get(kQuestListKey).asList();
    int claimable = 0;
    for (std::size_t id = 0; id < quests.size(); ++id) {
        const bool claimed = quests.at(id).at(0).asBool();
        if (!claimed && QuestCheck(static_cast<int>(id))) ++claimable;
    }
    setBadge(questBadge, questBadgeText, claimable);
}

void Common::buildTabBars(int sceneNumber) {
    GameManager::getInstance()->currentScene = sceneNumber;
    createHeader();
    createFooter();
    for (std::size_t i = 0; i < kFooterTabs.size(); ++i) {
        // Has to follow createFooter, which fills footerTabButtons. Disabling the open tab keeps a
        // tap on it from replacing the scene with a new copy of itself.
        if (kFooterTabs[i].scene == sceneNumber && footerTabButtons[i]) footerTabButtons[i]->setEnabled(false);
    }
}
