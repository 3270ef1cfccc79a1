// The popups every scene shares: the notice, the new-message banner with its tap, and the story
// event's interruption question that the banner's tap asks first.

#include <array>
#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LimePushPop.h"
#include "core/Loading.h"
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

namespace {

constexpr const char* kTag = "Common";
constexpr float kPressedScale = 1.2f;
constexpr float kNormalScale = 1.0f;
constexpr auto kPressTime = engine::seconds(0.1);
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr const char* kPanelName = "Node_1";
constexpr const char* kNowTalkCharaKey = "nowTalkCharaId";
constexpr const char* kBoldFont = "fonts/myFont_b_30.fnt";
constexpr const char* kSmallFont = "fonts/myFont_b_20.fnt";

constexpr const char* kNoticeLayout = "res/noticePop.csb";
// Popups stack among the scene's children by this depth: the reselect button at 111, the
// interruption question and the video offer at 112, this notice at 114 and the banner at 999. A
// notice opened from a question therefore lies over it.
constexpr int kNoticeDepth = 114;
constexpr int kNoticeTag = 5508;

constexpr int kBannerDepth = 999;
// The popups' layouts raise their roots to global z 1; a new message's banner slides in over them.
constexpr int kBannerGlobalZ = 2;
constexpr int kBannerTag = 9999;
constexpr const char* kBannerIconFrame = "CharaIcon/icon_%s.png";
constexpr auto kBannerSlideTime = engine::seconds(0.3);

constexpr const char* kInterruptionLayout = "res/eventStopCheckPop.csb";
constexpr int kInterruptionDepth = 112;
constexpr int kInterruptionTag = 5506;
constexpr const char* kInterruptionQuestion = "イベント\n「%s」\n中断してもよろしいですか？";
constexpr const char* kInterruptionHint = "再開はトークルームより行うことができます";
constexpr auto kInterruptionFadeTime = engine::seconds(0.3);
constexpr const char* kEpisodeTitlesKey = "episodeTitleList";
constexpr const char* kEpisodeKey = "talkNowEpisodeNum_";
constexpr const char* kFinalJudgeKey = "finalJudge";
constexpr std::size_t kTitleElement = 1;
// The episode's entry in the title list: episodes 1 to 3 have a title bar before each event entry.
constexpr std::array<int, 5> kTitleIndexOfEpisode = {0, 1, 3, 5, 6};
// Must stay equal to the table's value for episode 4, because eventTitle recognises the final
// episode by its index and not by its number.
constexpr int kFinalTitleIndex = 6;
constexpr std::size_t kGoodEnding = 0;
constexpr std::size_t kBadEnding = 1;

constexpr Common::PopupText kNoticeTitleStyle{kBoldFont, 41, 22.0f};
constexpr Common::PopupText kNoticeMessageStyle{kBoldFont, 32, 17.6f, engine::Color3B::kBlack, 40.0f};
constexpr Common::PopupText kQuestionStyle{kBoldFont, 48, 18.0f, engine::Color3B::kBlack, 45.0f};
// The hint keeps the holder's own text from the layout.
constexpr Common::PopupText kHintStyle{kSmallFont, 30, 20.0f, engine::Color3B::kBlack, 35.0f, false};

// Looks a part up below the panel and logs when it is absent; a null panel counts as absent too.
// The text and touch helpers accept the null that comes back, so a layout lacking one part still
// opens, only without that text or that button's action.
engine::Node* panelChild(engine::Node* panel, const char* name, const char* layout) {
    engine::Node* node = panel ? Common::findByName(panel, name) : nullptr;
    if (!node) engine::Log::warning(kTag, "%s has no \"%s/%s\"", layout, kPanelName, name);
    return node;
}

// The title of the heroine's event being played, from the setting data's episode titles.
std::string eventTitle(const std::string& name) {
    auto& store = engine::SettingsStore::instance();
    const engine::DataValue& titles = GameManager::getInstance()->settingMap.get(kEpisodeTitlesKey).get(name);
    const int episode = store.getInt(kEpisodeKey + name);
    const bool known = episode > 0 && episode < static_cast<int>(kTitleIndexOfEpisode.size());
    // Episode 2 gives index 3 and episode 4 gives 6, the final entry. A number outside the table
    // is used unchanged, so a negative one finds no entry below.
    const int index = known ? kTitleIndexOfEpisode[static_cast<std::size_t>(episode)] : episode;
    const engine::DataValue* entry = nullptr;
    // The final entry is a pair of entries, good at 0 and bad at 1, so one more step is needed
    // before the title. A judgement that was never stored counts as bad.
    if (index == kFinalTitleIndex) {
        const bool good = store.getBool(kFinalJudgeKey + name, false);
        entry = &titles.at(static_cast<std::size_t>(kFinalTitleIndex)).at(good ? kGoodEnding : kBadEnding);
    } else if (index >= 0) {
        entry = &titles.at(static_cast<std::size_t>(index));
    }
    // A negative index leaves the entry null; standing the null value in for it lets the one type
    // check below cover both an absent entry and a title that is not a string.
    const engine::DataValue& title = entry ? entry->at(kTitleElement) : engine::DataValue::null();
    // The caller formats whatever comes back into the question, so without a title the popup still
    // opens, with nothing between the brackets.
    if (!title.isString()) {
        engine::Log::warning(kTag, "%s of %s has no title for episode %d", kEpisodeTitlesKey, name.c_str(), episode);
        return {};
    }
    return title.asString();
}

// Opening the talk room of a heroine: the one she is, and the scene it will be.
void openTalkOf(int id) {
    // Records the target in the manager and in the settings, but changes no scene: the caller
    // creates and replaces it afterwards. Both callers run this first, so that the next scene is
    // built with the new id and scene number already in place.
    auto* manager = GameManager::getInstance();
    manager->talkCharacterId = id;
    auto& store = engine::SettingsStore::instance();
    store.setInt(kNowTalkCharaKey, id);
    // Flushed at once so that the stored id does not wait for a later save while the scene
    // changes.
    store.flush();
    manager->currentScene = Common::kSceneLimeTalk;
}

}  // namespace

// Searches depth first, starting with the root itself, and the first match wins. With a duplicate
// name, one deep inside an earlier child is found before one directly under the root but later in
// order. A null root gives null, so lookups can be chained.
engine::Node* Common::findByName(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren()) {
        if (engine::Node* found = findByName(child.get(), name)) return found;
    }
    return nullptr;
}

void Common::logMissingPart(std::string_view name, std::string_view layout) {
    // A string_view need not end in a null character, so each is passed as a length and a pointer.
    // The layout is printed first, the reverse of the parameter order.
    engine::Log::warning(kTag, "%.*s has no usable \"%.*s\"", static_cast<int>(layout.size()), layout.data(),
                         static_cast<int>(name.size()), name.data());
}

// Grows the button to 1.2 while it is pressed and calls onRelease only when the touch ends on it;
// a cancelled touch just shrinks it back. A null button is ignored, so the result of a failed
// lookup or cast can be passed in directly.
void Common::addScaleTouch(engine::Widget* button, std::function<void()> onRelease) {
    if (!button) return;
    button->addTouchEventListener(
        [button, onRelease = std::move(onRelease)](engine::Ref*, engine::TouchEventType type) {
            switch (type) {
                case engine::TouchEventType::Began:
                    button->runAction(engine::ScaleTo::create(kPressTime, kPressedScale));
                    break;
                case engine::TouchEventType::Canceled:
                    button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
                    break;
                case engine::TouchEventType::Ended:
                    // Back first: the release may close the popup that holds the button.
                    button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
                    onRelease();
                    break;
                case engine::TouchEventType::Moved:
                    break;
            }
        });
}

// The colour counterpart of addScaleTouch. Only a cancelled touch turns the button white again;
// after a completed one the tint stays as it is and onRelease decides what happens next.
void Common::addTintTouch(engine::Widget* button, std::function<void()> onRelease) {
    if (!button) return;
    button->addTouchEventListener(
        [button, onRelease = std::move(onRelease)](engine::Ref*, engine::TouchEventType type) {
            switch (type) {
                case engine::TouchEventType::Began:
                    button->setColor(kPressedTint);
                    break;
                case engine::TouchEventType::Canceled:
                    button->setColor(engine::Color3B::kWhite);
                    break;
                case engine::TouchEventType::Ended:
                    onRelease();
                    break;
                case engine::TouchEventType::Moved:
                    break;
            }
        });
}

// The label becomes a child of the holder and so takes its place from the layout. Without a holder
// it is only given its anchor and is attached to nothing.
void Common::hangLabel(engine::Node* holder, engine::Label* label, bool clearHolder) {
    label->setAnchorPoint(kAnchorCentre);
    if (!holder) return;
    auto* text = dynamic_cast<engine::Text*>(holder);
    // The holder's own string is blanked so that it does not show behind the label; a holder that
    // is not a Text has no string to clear.
    if (text && clearHolder) text->setString("");
    holder->addChild(label);
}

// Fills the popup before adding it to this scene. If the layout cannot be loaded, no notice opens
// and isNormalPopOpen stays as it was.
void Common::createNormalPop(const std::string& title, const std::string& message) {
    engine::Node* popup = engine::LayoutLoader::load(kNoticeLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanelName);
    Common::hangPopupText(panelChild(panel, "label", kNoticeLayout), title, kNoticeTitleStyle);
    Common::hangPopupText(panelChild(panel, "label2", kNoticeLayout), message, kNoticeMessageStyle);
    addScaleTouch(dynamic_cast<engine::Widget*>(panelChild(panel, "btnOk", kNoticeLayout)), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kNoticeDepth, kNoticeTag);
}

// The tag given in createNormalPop is the only record of an open notice, so removing the popup is
// enough to make this false; there is no flag to keep in step.
bool Common::isNormalPopOpen() const { return getChildByTag(kNoticeTag) != nullptr; }

void Common::createPushPop(int id) {
    const std::string name = getCharacterName(id);
    LimePushPop* banner = LimePushPop::create();
    if (!banner) return;
    banner->setGlobalZOrder(kBannerGlobalZ);
    addChild(banner, kBannerDepth, kBannerTag);
    if (banner->bannerIcon) banner->bannerIcon->setSpriteFrame(engine::formatText(kBannerIconFrame, name));
    // Starts at the full visible height, which puts the banner's origin on the top edge of the
    // screen.
    banner->setPosition(0.0f, engine::Director::instance().getVisibleSize().height);
    engine::Button* button = banner->bannerButton;
    // A banner without its button is still shown, but a tap on it does nothing.
    if (!button) return;
    button->addTouchEventListener([this, banner, button, id](engine::Ref*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::Began:
                button->setColor(kPressedTint);
                // Raised for as long as the finger is down; the ended and the cancelled touch must
                // both lower it again, or the banner would go on believing it is held.
                banner->setIsTouch(true);
                break;
            case engine::TouchEventType::Ended:
                // Only the story event itself asks first; its loading screen already says scene 9.
                if (GameManager::getInstance()->currentScene == kSceneEvent && !dynamic_cast<Loading*>(this)) {
                    // Nothing is recorded yet: the current scene and the talk character change
                    // only if the player confirms in the popup.
                    createInterruptionPop(id);
                } else {
                    openTalkOf(id);
                    if (engine::Scene* room = SceneFactory::create(SceneId::LimeTalk)) {
                        engine::Director::instance().replaceScene(
                            engine::Transition::slideInFromTop(kBannerSlideTime, room));
                    }
                }
                banner->setIsTouch(false);
                button->setColor(engine::Color3B::kWhite);
                break;
            case engine::TouchEventType::Canceled:
                button->setColor(engine::Color3B::kWhite);
                banner->setIsTouch(false);
                break;
            case engine::TouchEventType::Moved:
                break;
        }
    });
}

// Offers two ways out: btnRestart leaves the event for the talk room of the given id, btnCancel
// removes the popup and lets the event go on. The title shown belongs to currentCharaName, whose
// event is playing, while id is the character of the banner; the two can differ.
void Common::createInterruptionPop(int id) {
    engine::Node* popup = engine::LayoutLoader::load(kInterruptionLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanelName);
    Common::hangPopupText(panelChild(panel, "label1", kInterruptionLayout),
                          engine::formatText(kInterruptionQuestion, eventTitle(currentCharaName), 1), kQuestionStyle);
    Common::hangPopupText(panelChild(panel, "label3", kInterruptionLayout), kInterruptionHint, kHintStyle);

    addScaleTouch(dynamic_cast<engine::Widget*>(panelChild(panel, "btnRestart", kInterruptionLayout)), [this, id] {
        Sounds::playSE(kDecideSound);
        // Nothing in this callback lowers the flag again, as the scene that holds it is about to
        // be replaced.
        navigationLocked = true;
        // The story event keeps its own save points; nothing of it is written here. Its sounds stop
        // with it.
        openTalkOf(id);
        Sounds::stopAllSe();
        // Unlike the banner's direct slide into the room, this road goes through the loading
        // scene, with the current scene already set to the talk room when it is created.
        if (engine::Scene* loading = Loading::createScene()) {
            engine::Director::instance().replaceScene(engine::Transition::fade(kInterruptionFadeTime, loading));
        }
    });
    addScaleTouch(dynamic_cast<engine::Widget*>(panelChild(panel, "btnCancel", kInterruptionLayout)), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    addChild(popup, kInterruptionDepth, kInterruptionTag);
}
