/*
 * Runs the name entry around one rule: nameText holds the last accepted name, and the edit box
 * only proposes a new one. init builds the popup, the popup step stores the preset name and then
 * builds the edit box over the hidden text. When editing ends, the entry is judged; an accepted
 * one goes to nameText and the store together, and a refused one changes neither. confirmName
 * judges nameText again, marks the first launch as done and leaves for the friends tab.
 */
#include "core/WakeupInputName.h"

#include "core/GameManager.h"
#include "core/SceneFactory.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kTag = "WakeupInputName";
constexpr const char* kMainLayout = "res/MainScene.csb";
constexpr const char* kMyPageLayout = "res/MyPage.csb";
constexpr const char* kPopupLayout = "res/NameChangePop_tutorial.csb";
constexpr const char* kOkButtonName = "btnSet";
constexpr const char* kTitleHolderName = "Text_1";
constexpr const char* kNameTextName = "Text_5";
constexpr const char* kFieldBarName = "selectBar_message_1";

constexpr const char* kTitle = "名前入力";
constexpr const char* kTitleFont = "fonts/myFont_30_Thick.fnt";
constexpr int kTitleSize = 30;
constexpr float kTitleBitmapFontSize = 35.0f;

constexpr const char* kWhitePicture = "res/white.png";
constexpr std::uint8_t kCoverOpacity = 120;

constexpr const char* kFieldBackground = "background_name_ipn6p.png";
constexpr int kFieldMaxCharacters = 7;
constexpr const char* kFieldFont = "fonts/myFont_b_30.fnt";
constexpr float kFieldFontSize = 26.0f;
constexpr engine::Size kFieldSize{540.0f, 140.0f};

constexpr const char* kPlayerNameKey = "user_name";
constexpr const char* kFirstLaunchDoneKey = "tutorialWakeUp";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

engine::Scene* WakeupInputName::createScene() { return sceneWith(create()); }

WakeupInputName* WakeupInputName::create() { return adopt(new WakeupInputName()); }

WakeupInputName::~WakeupInputName() {
    // The box holds a pointer to this layer as its delegate, so it is cleared before the layer
    // goes, or a late callback would reach a destroyed object.
    if (editBox) editBox->setDelegate(nullptr);
}

bool WakeupInputName::init() {
    if (!engine::Layer::init()) return false;
    // The editor's scene and my page are read here once and not shown.
    if (engine::Node* mainScene = engine::LayoutLoader::load(kMainLayout)) {
        if (engine::Timeline* timeline = engine::Timeline::create(kMainLayout)) timeline->runOn(mainScene);
    }
    static_cast<void>(engine::LayoutLoader::load(kMyPageLayout));
    GameManager::getInstance()->currentScene = kSceneNameEntry;
    // init succeeds even when the popup can't be built; the layer then has no field and nameText
    // may be null, which is why the handlers test it.
    buildPopup();
    return true;
}

void WakeupInputName::buildPopup() {
    engine::Node* popup = engine::LayoutLoader::load(kPopupLayout);
    if (!popup) return;
    nameText = dynamic_cast<engine::Text*>(findByName(popup, kNameTextName));
    // The return here keeps buildEditBox from running without a name text, because that method
    // uses nameText unchecked.
    if (!nameText) {
        engine::Log::error(kTag, "%s has no text \"%s\"", kPopupLayout, kNameTextName);
        return;
    }

    if (auto* titleHolder = dynamic_cast<engine::Text*>(findByName(popup, kTitleHolderName))) {
        engine::Label* title = createWithFont(kTitle, kTitleFont, kTitleSize);
        title->setBMFontSize(kTitleBitmapFontSize);
        title->setColor(engine::Color3B::kWhite);
        title->setAnchorPoint(kAnchorCentre);
        // The title is a child of the holder, so half the holder's size is its centre in the
        // holder's own coordinates. The holder's own string is emptied afterwards so that the two
        // texts don't overlap.
        const engine::Size holder = titleHolder->getContentSize();
        title->setPosition(holder.width / 2, holder.height / 2);
        titleHolder->addChild(title);
        titleHolder->setString("");
    }

    // Every opening starts again from the preset name.
    store().setString(kPlayerNameKey, kDefaultName);
    nameText->setString(store().getString(kPlayerNameKey, kDefaultName));
    nameText->setVisible(false);

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const auto white = engine::Picture::file(kWhitePicture);
    engine::Button* cover = engine::Button::create(white, white, white);
    cover->setName("cover");
    // These are scale factors, not sizes: a picture one unit wide would grow to exactly the
    // visible width, and a larger one reaches past the edge.
    cover->setScaleX(visible.width);
    cover->setScaleY(visible.height);
    cover->setAnchorPoint(kAnchorBottomLeft);
    cover->setPosition(0.0f, 0.0f);
    cover->setOpacity(kCoverOpacity);
    cover->setColor(engine::Color3B::kBlack);
    // The depths 111, 112 and 113 stack the cover, the popup and the edit box in that order.
    addChild(cover, kCoverDepth, kCoverTag);
    addChild(popup, kPopupDepth, kPopupTag);

    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(popup, kOkButtonName)), [this] { confirmName(); });
    // The popup must already be in this layer's tree, since the field's place is worked out
    // through world coordinates, and those depend on the popup's parents.
    buildEditBox(popup);
}

void WakeupInputName::buildEditBox(engine::Node* popup) {
    engine::Node* bar = findByName(popup, kFieldBarName);
    // This size serves only to create the box; the content size is set to 540 by 140 further down,
    // whether or not the bar was found.
    const engine::Size barSize = bar ? bar->getContentSize() : kFieldSize;
    editBox = engine::EditBox::create(barSize, engine::Picture::frame(kFieldBackground));
    editBox->setName("nameEditBox");
    editBox->setAnchorPoint(kAnchorLeftMiddle);
    // The name text sits in the popup's tree; the field goes on the scene at the same place.
    editBox->setPosition(convertToNodeSpace(nameText->getParent()->convertToWorldSpace(nameText->getPosition())));
    editBox->setMaxLength(kFieldMaxCharacters);
    editBox->setFont(kFieldFont, kFieldFontSize);
    editBox->setFontColor(engine::Color3B::kBlack);
    editBox->setReturnType(engine::EditBoxReturnType::Done);
    editBox->setInputMode(engine::EditBoxInputMode::SingleLine);
    // The name is set as a placeholder, so the box itself has no text. Ending the editing without
    // typing therefore counts as an empty entry and is refused.
    editBox->setPlaceHolder(nameText->getString());
    editBox->setPlaceholderFont(kFieldFont, kFieldFontSize);
    // Grey, so the preset name reads as a suggestion and not as typed text.
    editBox->setPlaceholderFontColor(engine::EditBox::kDefaultPlaceholderColor);
    editBox->setContentSize(kFieldSize);
    editBox->setDelegate(this);
    addChild(editBox, kEditBoxDepth, kEditBoxTag);
}

const char* WakeupInputName::refusal(const std::string& name) {
    // The empty case comes first so that it gets its own message instead of the one about
    // characters that can't be used.
    if (name.empty()) return kEmptyNameTitle;
    if (!checkInKanji(name)) return kRefusedNameTitle;
    return nullptr;
}

// The start of editing, each change and the return key need no action, because an entry is judged
// once, when editing ends.
void WakeupInputName::editBoxEditingDidBegin(engine::EditBox*) {}

void WakeupInputName::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void WakeupInputName::editBoxReturn(engine::EditBox*) {}

void WakeupInputName::editBoxEditingDidEnd(engine::EditBox* box) {
    if (!nameText) return;
    const std::string entered = box->getText();
    // After "サトル" was accepted, a refused entry opens the notice, empties the box and shows "サトル"
    // in grey again; nameText and the stored name keep their values.
    if (const char* title = refusal(entered)) {
        createNormalPop(title, "");
        // The previous name comes back as the suggestion, not as text that new typing would extend.
        box->setText("");
        box->setPlaceHolder(nameText->getString());
        return;
    }
    // The text and the stored key must change together: confirmName reads the text, while the
    // stored key is what outlives this scene.
    nameText->setString(entered);
    store().setString(kPlayerNameKey, entered);
    store().flush();
}

void WakeupInputName::confirmName() {
    // A tap on OK while typing ends the editing first; a refusal it showed is read before anything goes on.
    if (isNormalPopOpen()) return;
    // A missing name text gives an empty name, so OK shows the empty-name notice and does not
    // complete the first launch.
    const std::string name = nameText ? nameText->getString() : std::string();
    if (const char* title = refusal(name)) {
        createNormalPop(title, "");
        return;
    }
    // The flag is flushed before the friends tab is built, so the completed first launch is
    // already saved when the fade starts.
    store().setBool(kFirstLaunchDoneKey, true);
    store().flush();
    if (engine::Scene* friends = SceneFactory::create(SceneId::Friends)) {
        engine::Director::instance().replaceScene(engine::Transition::fade(engine::seconds(kFadeSeconds), friends));
    }
}
