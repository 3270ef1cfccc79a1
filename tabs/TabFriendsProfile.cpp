// The friends tab's profile popup (picture, name plate, profile text, ending stars, sharing, Duzave's
// second picture) and the scenario reset behind a rewarded video, with its completion popup that leads
// into her freshly reset talk.

#include "bridges/AdManager.h"
#include "bridges/AppShare.h"
#include "bridges/GoogleAnalytics.h"
#include "core/GameManager.h"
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
#include "engine/ui/Text.h"
#include "tabs/TabFriends.h"
#include "tabs/TabWidgets.h"

namespace {

constexpr const char* kTag = "TabFriends";
constexpr const char* kProfileLayout = "res/charaPop.csb";
constexpr const char* kResetCheckLayout = "res/popFriendResetCheck.csb";
constexpr const char* kResetDoneLayout = "res/resetScenarioCompPop.csb";
constexpr const char* kProfileListKey = "characterProfile";
constexpr const char* kDisplayNamesKey = "name";
// The profile list counts from 0, so this is its second entry.
constexpr std::size_t kProfileTextEntry = 1;

constexpr const char* kPictureFrame = "Character/chara_profile_%s.png";
// Differs from the normal picture only by the suffix after the name: for a name "abc" the two
// frames are chara_profile_abc.png and chara_profile_abcmad.png.
constexpr const char* kSecondPictureFrame = "Character/chara_profile_%smad.png";
constexpr const char* kNamePlateFrame = "title_%s.png";
constexpr const char* kSharePicture = "res/SNS/Twitter_%s.jpg";
constexpr const char* kWhitePicture = "res/white.png";

constexpr const char* kProfileFont = "fonts/myFont_b_20.fnt";
constexpr const char* kDoneFont = "fonts/myFont_b_30.fnt";
constexpr int kLabelFontSize = 30;
constexpr float kProfileHolderFontSize = 19.0f;
constexpr float kProfileBitmapSize = 18.0f;
constexpr float kProfileLineHeight = 32.0f;
constexpr float kDoneBitmapSize = 25.0f;
constexpr float kDoneLineHeight = 50.0f;
// Filled with the display name from the setting data, not with the internal name used in file
// names and keys.
constexpr const char* kDoneText = "%sの\nシナリオをリセットしました。";

// An ending cleared with more than this intimacy shows its star.
constexpr int kStarAbove = 79;
// Duzave's second picture opens once her bad ending is cleared with 80 or more (quest 12).
constexpr int kDuzave = 0;
constexpr int kSecondPictureQuest = 12;

// Ties a button's name in the profile layout to the AppShare target it opens; createProfilePopup
// wires one button for each row of the table below.
struct ShareButton {
    const char* name;
    int target;
};
constexpr ShareButton kShareButtons[] = {
    {"btnTwitter", AppShare::kTwitter},
    {"btnFacebook", AppShare::kFacebook},
    {"btnLine", AppShare::kLine},
};

constexpr std::uint8_t kDimOpacity = 120;
constexpr float kPressedScale = 1.2f;
constexpr float kNormalScale = 1.0f;
constexpr auto kPressTime = engine::seconds(0.1);
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr auto kRoomFadeTime = engine::seconds(0.3);

constexpr const char* kNoVideoTitle = "広告を再生できませんでした。";
constexpr const char* kNoVideoLine = "通信状況をご確認の上、\n時間をおいてお試しください";
constexpr const char* kAnalyticsCategory = "広告";
constexpr const char* kResetAction = "動画広告_キャラクターリセット";
constexpr const char* kShownLabel = "ダイアログ表示";
constexpr const char* kClosedLabel = "閉じた";
constexpr const char* kWatchedLabel = "視聴した";
constexpr int kAnalyticsValue = 0;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

void track(const char* label) {
    ext::GoogleAnalytics::trackEvent(kAnalyticsCategory, kResetAction, label, kAnalyticsValue);
}

// One of our frame or file names with the heroine's name in it.
std::string withName(const char* format, const std::string& name) { return engine::formatText(format, name, 1); }

}  // namespace

// The id indexes friendCells without a range check, so it must be a valid heroine id. A row
// without a profile button is left alone.
void TabFriends::attachProfileTouch(int characterId) {
    engine::Button* button = friendCells[static_cast<std::size_t>(characterId)].profileButton;
    if (!button) return;
    // The list is looked up once, when the touch is attached, and the handler keeps its own copy;
    // each later opening of the popup shows that copy.
    const engine::DataList profile =
        GameManager::getInstance()->settingMap.get(kProfileListKey).get(getCharacterName(characterId)).asList();
    // The button grows to 1.2 while pressed and returns to 1.0 in 0.1 s on either ending. Only a
    // release on it opens the popup; a cancelled touch just shrinks it back.
    button->addTouchEventListener([this, button, characterId, profile](engine::Ref*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::Began:
                button->runAction(engine::ScaleTo::create(kPressTime, kPressedScale));
                break;
            case engine::TouchEventType::Canceled:
                button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
                button->setVisible(true);
                break;
            case engine::TouchEventType::Ended:
                Sounds::playSE(kDecideSound);
                createProfilePopup(characterId, profile);
                button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
                break;
            case engine::TouchEventType::Moved:
                break;
        }
    });
}

// Fills the popup from the setting data, the stored endings and the heroine's name, and adds it
// above a dimmed layer of its own. The two are separate children of the tab, so whatever closes
// the profile has to remove both.
void TabFriends::createProfilePopup(int characterId, const engine::DataList& profile) {
    const std::string name = getCharacterName(characterId);
    engine::Node* popup = engine::LayoutLoader::load(kProfileLayout);
    if (!popup) return;
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    engine::Node* panel = TabWidgets::partOf<engine::Node>(popup, kPanelName, kProfileLayout);
    // Only the height is centred; x stays as the layout has it. With a visible height of 1136 the
    // panel goes to y = 568.
    if (panel) panel->setPosition(panel->getPosition().x, visible.height / 2.0f);

    if (auto* heading = TabWidgets::partOf<engine::Text>(panel, "Text_1", kProfileLayout)) heading->setString("");
    if (auto* holder = TabWidgets::partOf<engine::Text>(panel, "Text_2", kProfileLayout)) {
        holder->setString("");
        holder->setFontSize(kProfileHolderFontSize);
        const engine::DataValue& text = profile.at(kProfileTextEntry);
        // Bad data is only logged: the popup still opens, with its picture, stars and buttons, and
        // an empty text.
        if (!text.isString()) {
            engine::Log::warning(kTag, "setting data \"%s\"/\"%s\" has no profile text; shown empty", kProfileListKey,
                                 name.c_str());
        }
        engine::Label* label = createWithFont(text.asString(), kProfileFont, kLabelFontSize);
        label->setBMFontSize(kProfileBitmapSize);
        label->setLineHeight(kProfileLineHeight);
        // Anchored at its top left corner, so a longer profile grows downwards instead of moving
        // its first line.
        label->setAnchorPoint(kAnchorTopLeft);
        holder->addChild(label);
    }

    // The second argument picks the ending, true for the good one and false for the bad one. The
    // comparison is strict: 79 leaves the star as the layout has it, 80 shows it.
    if (getHeartNumToClear(characterId, true) > kStarAbove)
        if (auto* star = TabWidgets::partOf<engine::Node>(panel, "starGood", kProfileLayout)) star->setVisible(true);
    if (getHeartNumToClear(characterId, false) > kStarAbove)
        if (auto* star = TabWidgets::partOf<engine::Node>(panel, "starBad", kProfileLayout)) star->setVisible(true);

    const std::string shareText = getSnsShareTextList().get(name).asString();
    const std::string sharePicture = withName(kSharePicture, name);
    for (const ShareButton& share : kShareButtons) {
        // The handler runs long after this method has returned, so it holds copies of the table
        // row, the text and the picture path.
        TabWidgets::addScaleBackTouch(
            TabWidgets::partOf<engine::Widget>(panel, share.name, kProfileLayout),
            [share, shareText, sharePicture] { AppShare::showShareDialog(shareText, share.target, sharePicture); });
    }

    auto* picture = TabWidgets::partOf<engine::Sprite>(panel, "Sprite_2", kProfileLayout);
    setSpriteFrame(withName(kPictureFrame, name), picture);
    setSpriteFrame(withName(kNamePlateFrame, name),
                   TabWidgets::partOf<engine::Sprite>(panel, "Sprite_3", kProfileLayout));
    if (auto* toggle = TabWidgets::partOf<engine::Widget>(panel, "btnCharaChange", kProfileLayout)) {
        // The id is tested first, so the quest is looked up only for Duzave; the other heroines'
        // popups keep the toggle hidden.
        toggle->setVisible(characterId == kDuzave && QuestCheck(kSecondPictureQuest));
        TabWidgets::addScaleBackTouch(toggle, [this, picture, name] {
            // The flag is flipped before the frame is chosen, so the first tap, from true to
            // false, shows the second picture and the next tap brings the normal one back.
            profileNormalPicture = !profileNormalPicture;
            setSpriteFrame(withName(profileNormalPicture ? kPictureFrame : kSecondPictureFrame, name), picture);
        });
    }

    if (auto* reset = TabWidgets::partOf<engine::Widget>(panel, "Button_2", kProfileLayout)) {
        reset->setVisible(true);
        // The question opens at depth 141, above the profile at 113, which stays open beneath it.
        TabWidgets::addScaleBackTouch(reset, [this, characterId] {
            Sounds::playSE(kDecideSound);
            createScenarioResetCheck(characterId);
        });
    }

    // One white picture serves all three button states, so pressing the layer does not change its
    // look. It gets no listener here: a tap beside the popup does not close it.
    engine::Button* dim =
        engine::Button::create(engine::Picture::file(kWhitePicture), engine::Picture::file(kWhitePicture),
                               engine::Picture::file(kWhitePicture));
    const engine::Size white = dim->getContentSize();
    // Stretches the picture over the whole window: a 10 by 10 picture in a 640 by 1136 window is
    // scaled by 64 and 113.6. A picture without a size is left unscaled, which avoids a division
    // by zero.
    if (white.width > 0.0f && white.height > 0.0f) {
        dim->setScaleX(visible.width / white.width);
        dim->setScaleY(visible.height / white.height);
    }
    dim->setAnchorPoint(kAnchorBottomLeft);
    dim->setOpacity(kDimOpacity);
    dim->setColor(engine::Color3B::kBlack);
    addChild(dim, kProfileDimDepth, kProfileDimTag);
    addChild(popup, kProfileDepth, kProfileTag);

    auto* close = TabWidgets::partOf<engine::Widget>(panel, "Button_1", kProfileLayout);
    addTintTouch(close, [this, popup, dim, close] {
        Sounds::playSE(kCloseSound);
        // The flag belongs to the tab, not to the popup, while each new popup starts with the
        // normal picture. Without setting it back, the first tap after closing on the second
        // picture would seem to do nothing.
        profileNormalPicture = true;
        popup->removeFromParent();
        dim->removeFromParent();
        close->setColor(engine::Color3B::kWhite);
    });
}

// Asks before the reset and, on yes, carries it out. The heroine's data is touched only in the yes
// handler, and only after a video was found to be available.
void TabFriends::createScenarioResetCheck(int characterId) {
    engine::Node* check = engine::LayoutLoader::load(kResetCheckLayout);
    if (!check) return;
    if (engine::Node* panel = TabWidgets::partOf<engine::Node>(check, kPanelName, kResetCheckLayout))
        panel->setPosition(panel->getPosition().x, engine::Director::instance().getVisibleSize().height / 2.0f);
    addChild(check, kResetCheckDepth, kResetCheckTag);
    track(kShownLabel);

    addScaleTouch(TabWidgets::partOf<engine::Widget>(check, "btnNo", kResetCheckLayout), [check] {
        Sounds::playSE(kCloseSound);
        track(kClosedLabel);
        check->removeFromParent();
    });
    addScaleTouch(TabWidgets::partOf<engine::Widget>(check, "btnYes", kResetCheckLayout), [this, check, characterId] {
        // Leaves before any data is changed: without a video the scenario stays as it was and the
        // player sees only the message.
        if (!Ads::AdManager::canShowVideo()) {
            check->removeFromParent();
            createNormalPop(kNoVideoTitle, kNoVideoLine);
            return;
        }
        Sounds::stopBgm();
        Ads::AdManager::showVideo();
        // The reset follows directly on the start of the video and does not wait for its end, so
        // closing the video early does not keep the old scenario.
        resetLimeData(characterId);
        // Takes the waiting badge off her row now instead of leaving it until the next row update.
        setFriendCellBtn(characterId, false);
        resetEventSelectEvent(characterId);
        // Her row's hearts follow the reset's stored count.
        FriendCell& cell = friendCells[static_cast<std::size_t>(characterId)];
        // This has to come after resetLimeData, or the row would get the old count back. A missing
        // key counts as 0 hearts.
        cell.heartCount = store().getInt(kHeartRowPrefix + getCharacterName(characterId), 0);
        setHeartIconFriendcell(characterId);
        check->removeFromParent();
        createResetCompletePopup(characterId);
        // Recorded only on the path where a video was started, so a failed attempt leaves just the
        // shown event.
        track(kWatchedLabel);
    });
}

// Called once the reset is done, so if this popup does not load only the notice and the shortcut
// into her talk are lost, not the reset.
void TabFriends::createResetCompletePopup(int characterId) {
    engine::Node* done = engine::LayoutLoader::load(kResetDoneLayout);
    if (!done) return;
    const std::string name = getCharacterName(characterId);
    // The internal name is the key here: the setting data maps it to the name the player reads.
    const std::string displayName = GameManager::getInstance()->settingMap.get(kDisplayNamesKey).get(name).asString();
    if (auto* holder = TabWidgets::partOf<engine::Text>(done, "label1", kResetDoneLayout)) {
        holder->setString("");
        engine::Label* label = createWithFont(engine::formatText(kDoneText, displayName, 1), kDoneFont, kLabelFontSize);
        label->setBMFontSize(kDoneBitmapSize);
        label->setAlignment(engine::TextHAlignment::Center);
        label->setLineHeight(kDoneLineHeight);
        hangLabel(holder, label, false);
    }
    addChild(done, kResetDoneDepth, kResetDoneTag);
    auto* fake = TabWidgets::partOf<engine::Widget>(done, "btnFake", kResetDoneLayout);
    if (!fake) return;
    fake->addTouchEventListener([done, fake, characterId](engine::Ref*, engine::TouchEventType type) {
        // Only the release counts; press, move and cancel leave the popup open.
        if (type != engine::TouchEventType::Ended) return;
        Sounds::playSE(kDecideSound);
        done->removeFromParent();
        fake->setTouchEnabled(false);
        GameManager& manager = *GameManager::getInstance();
        // The scene factory is given just a scene id, so the heroine is handed over through the
        // manager and the store. Both are set, and flushed, before the room is created.
        manager.talkCharacterId = characterId;
        store().setInt(kNowTalkCharaKey, characterId);
        store().flush();
        manager.currentScene = kSceneLimeTalk;
        // The tab is replaced, with a 0.3 s fade, only if the room could be created.
        if (engine::Scene* room = SceneFactory::create(SceneId::LimeTalk))
            engine::Director::instance().replaceScene(engine::Transition::fade(kRoomFadeTime, room));
    });
}
