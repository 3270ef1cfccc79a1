// The popups' styled texts, and what the talk room and the story event share of an answer's second
// chance: the sliding reselect button and the rewarded-video offer they each make twice (the reselect and
// the hint "ダブルチャンス！"): one popup, one road.

#include <string>

#include "bridges/AdManager.h"
#include "bridges/GoogleAnalytics.h"
#include "core/Common.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kTag = "Common";
constexpr const char* kPanelName = "Node_1";
constexpr float kButtonBelowTop = 200.0f;
constexpr int kButtonDepth = 111;
constexpr int kButtonTag = 5505;
constexpr auto kSlideTime = engine::seconds(0.25);
constexpr auto kPressTime = engine::seconds(0.1);
constexpr float kNormalScale = 1.0f;
constexpr int kOfferDepth = 112;
// The interruption question carries the same tag, so a lookup by it matches either popup.
constexpr int kOfferTag = 5506;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;

constexpr const char* kAdCategory = "広告";
constexpr const char* kShownLabel = "ダイアログ表示";
constexpr const char* kWatchedLabel = "視聴した";
constexpr const char* kClosedLabel = "閉じた";
constexpr const char* kNoVideoLog = "できなかったよ";

constexpr Common::PopupText kOfferTitle{"fonts/myFont_30_Thick.fnt", 30, 35.0f, engine::Color3B::kWhite};
constexpr Common::PopupText kOfferMessage{"fonts/myFont_b_30.fnt", 30, 22.0f};

void track(const char* action, const char* label) { ext::GoogleAnalytics::trackEvent(kAdCategory, action, label, 0); }

}  // namespace

// Builds the label from the style and leaves the placing to hangLabel, which also tolerates a null
// holder.
void Common::hangPopupText(engine::Node* holder, const std::string& text, const PopupText& style) {
    engine::Label* label = createWithFont(text, style.font, style.size);
    label->setBMFontSize(style.bitmapFontSize);
    label->setColor(style.colour);
    label->setAlignment(engine::TextHAlignment::Center);
    // A line height of zero means that the style asks for none, and the label keeps its own.
    if (style.lineHeight > 0.0f) label->setLineHeight(style.lineHeight);
    hangLabel(holder, label, style.clearsHolder);
}

engine::Button* Common::slideInReselectButton(const char* frame, std::function<void()> onRelease) {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    engine::Button* button = engine::Button::create(frame, frame, frame, true);
    button->setName("reselectButton");
    button->setAnchorPoint(kAnchorLeftMiddle);
    // The anchor is the left edge, so minus the width hides the button just outside the screen:
    // one 120 wide starts at x -120 and slides to 0, staying 200 below the top.
    button->setPosition({-button->getContentSize().width, window.height - kButtonBelowTop});
    button->setTouchEnabled(true);
    addChild(button, kButtonDepth, kButtonTag);
    button->runAction(engine::MoveTo::create(kSlideTime, {0.0f, window.height - kButtonBelowTop}));
    addScaleTouch(button, [button, onRelease = std::move(onRelease)] {
        // The callback must leave the button alive, because it is used again right after.
        onRelease();
        button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
    });
    return button;
}

// Returns null when the layout or its panel is missing; then nothing is added and neither callback
// ever runs. Otherwise onStarted runs only if a video could be shown and must not be empty, while
// onGone runs after either answer and may be.
engine::Node* Common::openVideoOffer(const VideoOffer& offer, std::function<void()> onStarted,
                                     std::function<void()> onGone) {
    engine::Node* popup = engine::LayoutLoader::load(offer.layout);
    engine::Node* panel = popup ? findByName(popup, kPanelName) : nullptr;
    if (!panel) {
        engine::Log::warning(kTag, "%s has no %s; the video is not offered", offer.layout, kPanelName);
        return nullptr;
    }
    hangPopupText(findByName(panel, "labelTitle"), offer.title, kOfferTitle);
    // The shared style is constant, so a copy takes the line height that differs between offers.
    PopupText message = kOfferMessage;
    message.lineHeight = offer.messageLineHeight;
    hangPopupText(findByName(panel, "text"), offer.message, message);
    addChild(popup, kOfferDepth, kOfferTag);
    track(offer.analyticsAction, kShownLabel);

    // The button callbacks outlive the offer reference, so they keep only this pointer; the text
    // behind it must last until the player answers.
    const char* action = offer.analyticsAction;
    // Copied into both button callbacks. The popup is removed first, so onGone finds the scene
    // without it.
    auto close = [popup, onGone] {
        popup->removeFromParent();
        if (onGone) onGone();
    };
    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnYes")), [this, action, onStarted, close] {
        // Availability is asked at the tap, not when the offer opens. Without a video the notice
        // opens above the offer, which then closes beneath it, and neither onStarted nor the
        // watched event follows.
        if (!Ads::AdManager::canShowVideo()) {
            Sounds::playSE(kCloseSound);
            createNormalPop(kNoVideoTitle, kNoVideoMessage);
            engine::Log::info(kTag, "%s", kNoVideoLog);
        } else {
            Sounds::playSE(kDecideSound);
            // The music stops before the video begins; nothing here starts it again.
            Sounds::stopBgm();
            Ads::AdManager::showVideo();
            // Runs right after the video is requested, while the popup is still in the scene;
            // onGone follows once it has closed.
            onStarted();
            track(action, kWatchedLabel);
        }
        close();
    });
    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnNo")), [action, close] {
        Sounds::playSE(kCloseSound);
        close();
        track(action, kClosedLabel);
    });
    return popup;
}
