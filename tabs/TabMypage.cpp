// My page: set-up, the notice switch, the music and effect levels and the name change.

#include "tabs/TabMypage.h"

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/Sounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "tabs/TabLabel.h"
#include "tabs/TabTouch.h"

namespace {

constexpr const char* kMypageSheet = "res/image_plists/mypage.plist";
constexpr const char* kLayout = "res/MyPage.csb";
constexpr const char* kNamePopLayout = "res/NameChangePop.csb";
constexpr const char* kWhitePicture = "res/white.png";
constexpr const char* kLevelSample = "res/sounds/se/button70.mp3";
constexpr const char* kNameKey = "user_name";
constexpr const char* kNoticeKey = "noticeOn";
constexpr const char* kBgmLevelKey = "mypageBgmVolume";
constexpr const char* kSeLevelKey = "mypageSeVolume";
constexpr const char* kBgmOnKey = "bgm_on";
constexpr const char* kNoticeOnIcon = "icon_lime_on.png";
constexpr const char* kNoticeOffIcon = "icon_lime_off.png";
// Indexed by the stored level, 0 to 3: level 0 shows icon_music_00.png and level 1
// icon_music_02.png, since the names skip 01. Raising kHighestLevel needs another entry here.
constexpr std::array<const char*, 4> kLevelIcons = {"icon_music_00.png", "icon_music_02.png", "icon_music_03.png",
                                                    "icon_music_04.png"};
constexpr const char* kNameTitle = "名前変更";
constexpr const char* kRefusedName = "使用できない文字が含まれています。";
constexpr const char* kFieldBackground = "background_name_ipn6p.png";
constexpr const char* kFieldFont = "fonts/myFont_b_30.fnt";
constexpr float kFieldFontSize = 26.0f;
constexpr engine::Size kFieldSize{540.0f, 140.0f};

constexpr int kOpenSound = 20;
constexpr int kCloseSound = 21;
constexpr int kHomeMusic = 1;
constexpr std::uint8_t kDimOpacity = 120;
// The name change puts three siblings on the scene: the dim at 112, the popup above it at 113 and
// the edit box on top at 114. The box is not a child of the popup, so its own depth keeps it in
// front.
constexpr int kDimDepth = 112;
constexpr int kDimTag = 5506;
constexpr int kNamePopDepth = 113;
constexpr int kNamePopTag = 5507;
constexpr int kFieldDepth = 114;
constexpr int kFieldTag = 5508;
constexpr float kSamplePitch = 1.0f;
constexpr float kSamplePan = 0.0f;
constexpr float kSampleGain = 1.0f;

constexpr TabLabelStyle kNameStyle{TabLabel::kBoldFont, 30, 0.0f, engine::Color3B::kBlack, Common::kAnchorLeftMiddle};
constexpr TabLabelStyle kPopTitleStyle{
    TabLabel::kThickFont,          30, 35.0f, engine::Color3B::kWhite, Common::kAnchorCentre, 0.0f,
    engine::TextHAlignment::Center};

engine::Sprite* iconOf(engine::Node* button) {
    return dynamic_cast<engine::Sprite*>(Common::findByName(button, "icon"));
}

// Steps one level up and wraps at the top, so taps run 0, 1, 2, 3 and back to 0.
int nextLevel(int level) { return level >= TabMypage::kHighestLevel ? TabMypage::kLowestLevel : level + 1; }

}  // namespace

engine::Scene* TabMypage::createScene() { return sceneWith(create()); }

TabMypage* TabMypage::create() { return adopt(new TabMypage()); }

// createButtons comes last: it reads headerNode to place its panel and picks icons by frame name,
// so the sheet and the bars are dealt with before it.
bool TabMypage::init() {
    preloadSpriteCache();
    buildTabBars(kSceneMypage);
    createButtons();
    return true;
}

void TabMypage::preloadSpriteCache() { loadSheetOnce(kMypageSheet); }

void TabMypage::createButtons() {
    layout = engine::LayoutLoader::load(kLayout);
    // Without the layout init still succeeds: the scene opens with its bars, and the label, button
    // and icon pointers stay null.
    if (!layout) return;
    addChild(layout);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    // Puts the panel's origin at the lower edge of the header: a visible height of 1136 and a
    // header of 100 give y = 1036. Without a header it sits at the top edge.
    if (engine::Node* panel = findByName(layout, "Node_1")) panel->setPosition(0.0f, visible.height - headerHeight);

    nameLabel = TabLabel::replace(findByName(layout, "Text_1"), settingsStore->getString(kNameKey), kNameStyle);
    nameChangeButton = dynamic_cast<engine::Button*>(findByName(layout, "nameChangeButton_2"));
    // Wires nameChangeButton, so it has to follow the lookup above.
    setMessageBox();

    if (auto* notice = dynamic_cast<engine::Button*>(findByName(layout, "btnLimeNotice"))) {
        engine::Sprite* icon = iconOf(notice);
        // The switch counts as on until the player has stored a choice; the handler below reads
        // with the same default, so the first tap turns it off.
        setSpriteFrame(settingsStore->getBool(kNoticeKey, true) ? kNoticeOnIcon : kNoticeOffIcon, icon);
        addTintTouch(notice, [this, notice, icon] {
            Sounds::playSE(kOpenSound);
            // Read from the store at each tap, not captured, so the toggle starts from what is
            // stored now.
            const bool on = !settingsStore->getBool(kNoticeKey, true);
            setSpriteFrame(on ? kNoticeOnIcon : kNoticeOffIcon, icon);
            settingsStore->setBool(kNoticeKey, on);
            notice->setColor(engine::Color3B::kWhite);
            settingsStore->flush();
        });
    }

    bgmButton = dynamic_cast<engine::Button*>(findByName(layout, "btnBgm"));
    bgmIcon = iconOf(bgmButton);
    addTintTouch(bgmButton, [this] {
        // The new level goes to the store first, because changeBgmSetting takes no argument and
        // reads it back from there.
        settingsStore->setInt(kBgmLevelKey, nextLevel(storedLevel(kBgmLevelKey)));
        settingsStore->flush();
        changeBgmSetting();
        bgmButton->setColor(engine::Color3B::kWhite);
    });
    // Also run once at set-up, so the icon and the music match the stored level before the first
    // tap; opening the page therefore starts or stops the music.
    changeBgmSetting();

    seButton = dynamic_cast<engine::Button*>(findByName(layout, "btnSe"));
    seIcon = iconOf(seButton);
    addTintTouch(seButton, [this] {
        settingsStore->setInt(kSeLevelKey, nextLevel(storedLevel(kSeLevelKey)));
        settingsStore->flush();
        changeSeSetting();
        // Played after changeSeSetting has set the new effects volume, so the player hears the
        // level just chosen.
        engine::AudioEngine::instance().playEffect(kLevelSample, false, kSamplePitch, kSamplePan, kSampleGain);
        seButton->setColor(engine::Color3B::kWhite);
    });
    changeSeSetting();

    attachLinks(layout);
}

// A missing key reads as 3, passes the range check and is not written. A stored 7 is written back
// as 3. Either way the result is a valid index into kLevelIcons.
int TabMypage::storedLevel(const char* key) {
    const int level = settingsStore->getInt(key, kHighestLevel);
    if (level >= kLowestLevel && level <= kHighestLevel) return level;
    // Normalised before anything uses it, so that the icon, the stored value and the sound agree.
    settingsStore->setInt(key, kHighestLevel);
    settingsStore->flush();
    return kHighestLevel;
}

// Applies the stored level to everything that depends on it: the on/off flag, the playing music,
// the volume and the icon. The flag is derived from the level and is written before the music is
// stopped or started.
void TabMypage::changeBgmSetting() {
    const int level = storedLevel(kBgmLevelKey);
    if (level == kLowestLevel) {
        settingsStore->setBool(kBgmOnKey, false);
        Sounds::stopBgm();
    } else {
        settingsStore->setBool(kBgmOnKey, true);
        Sounds::playBgm(kHomeMusic, true);
    }
    setBgmVolume();
    setSpriteFrame(kLevelIcons[static_cast<std::size_t>(level)], bgmIcon);
    settingsStore->flush();
}

void TabMypage::changeSeSetting() {
    // Read before the volume is asked for, so a level out of range has already been corrected in
    // the store.
    const int level = storedLevel(kSeLevelKey);
    engine::AudioEngine::instance().setEffectsVolume(Sounds::getSeVolume());
    setSpriteFrame(kLevelIcons[static_cast<std::size_t>(level)], seIcon);
}

void TabMypage::setMessageBox() {
    TabTouch::addPressScale(nameChangeButton, TabTouch::kSmallPressedScale, [this] { openNameChange(); });
}

void TabMypage::openNameChange() {
    Sounds::playSE(kOpenSound);
    // Taken before any typing, because editBoxEditingDidEnd writes the typed text into nameLabel;
    // a refused name is undone with this copy.
    const std::string oldName = nameLabel ? nameLabel->getString() : settingsStore->getString(kNameKey);
    engine::Node* popup = engine::LayoutLoader::load(kNamePopLayout);
    if (!popup) return;
    TabLabel::replace(findByName(popup, "Text_1"), kNameTitle, kPopTitleStyle);

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Picture white = engine::Picture::file(kWhitePicture);
    engine::Button* dim = engine::Button::create(white, white, white);
    const engine::Size whiteSize = dim->getContentSize();
    // Stretches the small white picture over the window: a 2 by 2 picture on 640 by 1136 gets the
    // scales 320 and 568. An empty picture would mean a division by zero, so it stays unscaled.
    if (whiteSize.width > 0 && whiteSize.height > 0) {
        dim->setScaleX(visible.width / whiteSize.width);
        dim->setScaleY(visible.height / whiteSize.height);
    }
    dim->setAnchorPoint(kAnchorBottomLeft);
    dim->setPosition(0.0f, 0.0f);
    dim->setOpacity(kDimOpacity);
    dim->setColor(engine::Color3B::kBlack);

    engine::Node* bar = findByName(popup, "selectBar_message_1");
    // The bar's size serves only for the creation; setContentSize below fixes the field at
    // kFieldSize whatever the bar measures.
    engine::EditBox* box =
        engine::EditBox::create(bar ? bar->getContentSize() : kFieldSize, engine::Picture::frame(kFieldBackground));
    box->setName("nameEditBox");
    box->setContentSize(kFieldSize);
    box->setAnchorPoint(kAnchorLeftMiddle);
    if (engine::Node* place = findByName(popup, "nodeNameBox")) {
        // The box is added to the scene and not to the popup, so the marker's position inside the
        // popup has to be converted to world coordinates.
        box->setPosition(place->getParent()->convertToWorldSpace(place->getPosition()));
    }
    box->setMaxLength(kNameMaxLength);
    box->setFont(kFieldFont, kFieldFontSize);
    box->setFontColor(engine::Color3B::kBlack);
    box->setReturnType(engine::EditBoxReturnType::Done);
    box->setInputMode(engine::EditBoxInputMode::SingleLine);
    // The old name is a placeholder and not the text, so confirming without typing gives an empty
    // entry, which closeNameChange treats as no change.
    box->setPlaceHolder(oldName);
    box->setPlaceholderFont(kFieldFont, kFieldFontSize);
    box->setPlaceholderFontColor(engine::Color3B::kBlack);
    box->setDelegate(this);

    addChild(box, kFieldDepth, kFieldTag);
    addChild(dim, kDimDepth, kDimTag);
    addChild(popup, kNamePopDepth, kNamePopTag);
    // The handler outlives this call, so it holds oldName by value; the three node pointers stay
    // good until closeNameChange removes the nodes together.
    TabTouch::addPressScale(dynamic_cast<engine::Widget*>(findByName(popup, "btnSet")), TabTouch::kPressedScale,
                            [this, popup, dim, box, oldName] { closeNameChange(popup, dim, box, oldName); });
}

// Settles the entry and then takes down all three nodes in every case. Only a name that is not
// empty and passes checkInKanji reaches the store; an empty one brings back the stored name, a
// refused one the name from before the popup.
void TabMypage::closeNameChange(engine::Node* popup, engine::Node* dim, engine::EditBox* box,
                                const std::string& oldName) {
    // A copy, since the box's text may be overwritten below and the box itself is removed.
    const std::string entered = box->getText();
    if (entered.empty()) {
        Sounds::playSE(kOpenSound);
        if (nameLabel) nameLabel->setString(settingsStore->getString(kNameKey));
    } else if (checkInKanji(entered)) {
        Sounds::playSE(kOpenSound);
        if (nameLabel) nameLabel->setString(entered);
        settingsStore->setString(kNameKey, entered);
        settingsStore->flush();
    } else {
        Sounds::playSE(kCloseSound);
        createNormalPop(kRefusedName, "");
        // The end of editing may already have put the refused text into the label.
        if (nameLabel) nameLabel->setString(oldName);
        box->setText(oldName);
    }
    // Cleared before the removal, so that an end of editing set off by it cannot reach
    // editBoxEditingDidEnd and change the label again.
    box->setDelegate(nullptr);
    box->removeFromParent();
    dim->removeFromParent();
    // Last, because the popup holds the button whose handler is running; oldName may live in that
    // handler and is not used after this.
    popup->removeFromParent();
}

// Only a preview: the label changes here, while the store waits until closeNameChange has checked
// the name.
void TabMypage::editBoxEditingDidEnd(engine::EditBox* box) {
    if (!nameLabel) return;
    const std::string& entered = box->getText();
    // An empty field shows the stored name again rather than whatever was typed and deleted.
    nameLabel->setString(entered.empty() ? settingsStore->getString(kNameKey) : entered);
}
