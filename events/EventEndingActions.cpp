// The ending screen's buttons: the clear bonus (a rewarded video for items, at most once per screen),
// the scenario reset with its question and completion popups, the way back to the talk with the review
// request until the player accepted it once, and the share of the ending with its picture.

#include <array>
#include <string>

#include "bridges/AdManager.h"
#include "bridges/AppShare.h"
#include "bridges/GoogleAnalytics.h"
#include "bridges/OpenUrl.h"
#include "core/GameManager.h"
#include "core/Loading.h"
#include "core/Sounds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "events/EventScene.h"

namespace {

// Wires the ending's buttons to popups that are loaded afresh on each press and removed by their
// own buttons. Two flags steer the flow: clearBonusTaken, which lasts as long as the scene, and
// the stored "isPushReview", which outlives it and decides whether the return button leaves at
// once or asks first. Each way back to the talk goes through leaveToLimeTalk. Handlers capture raw
// node pointers, so a popup is removed only when its handler has no more use for it.
constexpr const char* kTag = "EventScene";
constexpr auto kPressTime = engine::seconds(0.1);
constexpr float kNormalScale = 1.0f;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;

constexpr const char* kBonusLayout = "res/ClearBonusPop.csb";
// One above the review popup's depth; both hang directly on the scene, so the bonus popup draws
// over the review popup.
constexpr int kBonusDepth = 113;
constexpr int kBonusTag = 5507;
constexpr const char* kResetLayout = "res/resetScenarioPop.csb";
constexpr const char* kResetDoneLayout = "res/resetScenarioCompPop.csb";
constexpr const char* kReviewLayout = "res/endingReviewPop.csb";
constexpr int kReviewDepth = 112;
constexpr int kReviewTag = 5506;
constexpr std::array<const char*, 2> kReviewFaces = {"image_Boss.png", "image_Lilian.png"};

constexpr const char* kThickFont = "fonts/myFont_30_Thick.fnt";
constexpr const char* kBodyFont = "fonts/myFont_b_30.fnt";
constexpr Common::PopupText kBonusTitleStyle{kThickFont, 30, 35.0f, engine::Color3B::kWhite};
constexpr Common::PopupText kBonusQuestionStyle{kBodyFont, 30, 25.0f};
constexpr Common::PopupText kBonusResultStyle{kBodyFont, 30, 25.0f, engine::Color3B::kBlack, 45.0f};
constexpr Common::PopupText kResetDoneStyle{kBodyFont, 30, 25.0f, engine::Color3B::kBlack, 50.0f};
constexpr const char* kBonusTitle = "クリア特別ボーナス";
constexpr const char* kBonusQuestion = "動画を見ると上記のアイテムが\nプレゼントされます。\n \n動画を見ますか？";
constexpr const char* kBonusResult =
    "クリア特別ボーナスを受け取りました！\n\n引き続き、ミヴァネ\n(ハルミナ。)\nをお楽しみ下さい。";
constexpr const char* kResetDoneText = "%sの\nシナリオをリセットしました。";

// The clear bonus, added to the plain item counters.
struct BonusItem {
    // Store key of the counter, also passed to getItemNum to read the present count.
    const char* key;
    int count;
};
constexpr std::array<BonusItem, 3> kClearBonus = {
    {{"itemEnergyDrinkNum", 2}, {"itemEventDrinkNum", 1}, {"itemHintNum", 1}}};

constexpr const char* kAdCategory = "広告";
constexpr const char* kBonusAction = "動画広告_イベントクリアプレゼント";
constexpr const char* kShownLabel = "ダイアログ表示";
constexpr const char* kWatchedLabel = "視聴した";
constexpr const char* kClosedLabel = "閉じた";

// Set only by the review popup's "btnOk". Declining leaves it unset, so the question returns at
// the next ending.
constexpr const char* kReviewedKey = "isPushReview";
constexpr const char* kDisplayNamesKey = "name";
constexpr const char* kAppKey = "app";
constexpr const char* kPackageKey = "PACKAGE_NAME";
// The %s takes the heroine's name; the same picture serves all three share buttons.
constexpr const char* kSharePicture = "res/SNS/Twitter_%s.jpg";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
GameManager& manager() { return *GameManager::getInstance(); }

void trackBonus(const char* label) { ext::GoogleAnalytics::trackEvent(kAdCategory, kBonusAction, label, 0); }

template <class T = engine::Widget>
T* popupPart(engine::Node* popup, const char* name, const char* layout) {
    return Common::layoutPart<T>(popup, name, layout);
}

// Eases a pressed button back to normal size in 0.1 s. Handlers that keep the ending on screen
// need it so that the button does not stay scaled. Null is accepted.
void scaleBack(engine::Node* button) {
    if (button) button->runAction(engine::ScaleTo::create(kPressTime, kNormalScale));
}

}  // namespace

// Called by createEnding once clearBonusButton is set, because the pointer is handed to
// addScaleTouch at this moment. The other buttons are looked up by name under the ending's parent
// node.
void EventScene::attachEndingActions(engine::Node* parent) {
    // Null when the name is missing or the node is not a widget.
    auto part = [parent](const char* name) { return dynamic_cast<engine::Widget*>(findByName(parent, name)); };
    addScaleTouch(clearBonusButton, [this] {
        openClearBonusPop();
        scaleBack(clearBonusButton);
    });
    engine::Widget* restart = part("btnRestart");
    addScaleTouch(restart, [this, restart] {
        openResetScenarioPop();
        scaleBack(restart);
    });
    engine::Widget* back = part("btnReturnToTalk");
    addScaleTouch(back, [this, back] {
        Sounds::playSE(kDecideSound);
        // currentScene follows the scene only when it really leaves (leaveToLimeTalk), not while the
        // review request keeps the ending on screen.
        if (!store().getBool(kReviewedKey, false)) {
            createCheckReviewPop();
        } else {
            leaveToLimeTalk();
        }
        scaleBack(back);
    });
    for (int sns : {AppShare::kTwitter, AppShare::kFacebook, AppShare::kLine}) {
        static constexpr std::array<const char*, 3> kShareButtons = {"btnTwitter", "btnFacebook", "btnLine"};
        // The share constant is the index into kShareButtons, so the three constants have to be 0,
        // 1 and 2 in the order of the names. The same value goes on to AppShare.
        engine::Widget* share = part(kShareButtons[static_cast<std::size_t>(sns)]);
        addScaleTouch(share, [this, share, sns] {
            shareEnding(sns);
            scaleBack(share);
        });
    }
}

// The layout holds two pages, the question "Node_1" and the result "Node_2", and shows one at a
// time. "btnYes" switches from the first to the second, "btnNo" closes from the first, "btnOk"
// from the second.
void EventScene::openClearBonusPop() {
    engine::Node* popup = engine::LayoutLoader::load(kBonusLayout);
    auto* question = popupPart<engine::Node>(popup, "Node_1", kBonusLayout);
    auto* result = popupPart<engine::Node>(popup, "Node_2", kBonusLayout);
    // Both pages are required before anything is tracked or added, so a layout lacking either one
    // opens nothing.
    if (!question || !result) return;
    hangPopupText(findByName(question, "Text_1"), kBonusTitle, kBonusTitleStyle);
    hangPopupText(findByName(question, "node1"), kBonusQuestion, kBonusQuestionStyle);
    hangPopupText(findByName(result, "label"), kBonusResult, kBonusResultStyle);
    trackBonus(kShownLabel);
    result->setVisible(false);
    question->setVisible(true);

    auto* yes = popupPart(question, "btnYes", kBonusLayout);
    auto* no = popupPart(question, "btnNo", kBonusLayout);
    addScaleTouch(yes, [this, question, result, yes, no] {
        scaleBack(yes);
        // Tested before the taken flag is set: with no video ready the player gets a message, the
        // popup stays on its question, and a later press can still earn the bonus.
        if (!Ads::AdManager::canShowVideo()) {
            createNormalPop(kNoVideoTitle, kNoVideoMessage);
            return;
        }
        // One grant per ending screen: the button and the popup's own buttons go in the same step.
        if (clearBonusTaken) return;
        // Set before the video and the grant, so a repeated press ends at the check above and
        // cannot add the items twice.
        clearBonusTaken = true;
        if (clearBonusButton) {
            clearBonusButton->setVisible(false);
            clearBonusButton->setEnabled(false);
        }
        Sounds::stopBgm();
        Ads::AdManager::showVideo();
        question->setVisible(false);
        // With the question's buttons off, "btnOk" is the remaining way to close the popup.
        if (yes) yes->setEnabled(false);
        if (no) no->setEnabled(false);
        result->setVisible(true);
        grantClearBonus();
        trackBonus(kWatchedLabel);
    });
    addScaleTouch(no, [popup] {
        trackBonus(kClosedLabel);
        popup->removeFromParent();
    });
    auto* ok = popupPart(result, "btnOk", kBonusLayout);
    addScaleTouch(ok, [this, popup] {
        if (clearBonusButton) {
            clearBonusButton->setVisible(false);
            clearBonusButton->setEnabled(false);
        }
        popup->removeFromParent();
    });
    // The popup joins the scene last, with its texts, pages and handlers already in place.
    addChild(popup, kBonusDepth, kBonusTag);
}

// Adds to what the player has instead of overwriting it: with 3 energy drinks the counter becomes
// 5. One flush after the loop writes the three counters together.
void EventScene::grantClearBonus() {
    for (const BonusItem& item : kClearBonus) store().setInt(item.key, getItemNum(item.key) + item.count);
    store().flush();
}

void EventScene::openResetScenarioPop() {
    engine::Node* popup = engine::LayoutLoader::load(kResetLayout);
    if (!popup) return;
    // One above the ending, or above its usual depth if there is no ending root. The value is
    // captured, so the completion popup takes the same depth as the question it replaces.
    const int depth = endingRoot ? endingRoot->getLocalZOrder() + 1 : kEndingDepth + 1;
    auto* cancel = popupPart(popup, "btnCancel", kResetLayout);
    // Cancelling removes the popup only; no data has changed up to this point.
    addTintTouch(cancel, [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
    });
    auto* reset = popupPart(popup, "btnReset", kResetLayout);
    addScaleTouch(reset, [this, popup, reset, depth] {
        scaleBack(reset);
        engine::Node* done = engine::LayoutLoader::load(kResetDoneLayout);
        const std::string displayName = manager().settingMap.get(kDisplayNamesKey).get(currentCharaName).asString();
        hangPopupText(popupPart<engine::Node>(done, "label1", kResetDoneLayout),
                      engine::formatText(kResetDoneText, displayName, 1), kResetDoneStyle);
        auto* fake = popupPart(done, "btnFake", kResetDoneLayout);
        if (fake) {
            fake->addTouchEventListener([this, done](engine::Ref*, engine::TouchEventType type) {
                // The listener also receives the other touch phases; acting on Ended alone makes
                // one tap close the popup and leave once.
                if (type != engine::TouchEventType::Ended) return;
                Sounds::playSE(kDecideSound);
                done->removeFromParent();
                leaveToLimeTalk();
            });
        }
        // The reset is done when the completion popup appears, not when it is confirmed; "btnFake"
        // there merely closes it and returns to the talk.
        resetLimeData(currentCharaId);
        resetEventSelectEvent(currentCharaId);
        if (done) addChild(done, depth);
        // Last, because this handler belongs to a button inside the popup.
        popup->removeFromParent();
    });
    addChild(popup, depth);
}

// Shown in place of leaving while the review flag is unset. Accepting stores the flag, opens the
// store page and closes the popup with the ending still on screen; declining goes back to the
// talk.
void EventScene::createCheckReviewPop() {
    engine::Node* popup = engine::LayoutLoader::load(kReviewLayout);
    if (!popup) return;
    engine::Rand48::current().seed(engine::Clock::current().now());
    // The remainder by the array's size is 0 or 1, so a third picture can be added by extending
    // kReviewFaces alone.
    const auto face = static_cast<std::size_t>(engine::Rand48::current().nextInt() % kReviewFaces.size());
    if (auto* picture = popupPart<engine::Sprite>(popup, "imgChara", kReviewLayout)) {
        setSpriteFrame(kReviewFaces[face], picture);
    }
    addChild(popup, kReviewDepth, kReviewTag);
    auto* ok = popupPart(popup, "btnOk", kReviewLayout);
    addScaleTouch(ok, [popup] {
        store().setBool(kReviewedKey, true);
        // Flushed before the store page opens, so the answer is written before the player is sent
        // out of the app.
        store().flush();
        const engine::DataValue& package = manager().settingMap.get(kAppKey).get(kPackageKey);
        if (!package.isString()) engine::Log::warning(kTag, "the setting data has no %s/%s", kAppKey, kPackageKey);
        OpenUrl::show(getStoreAddress(package.asString()));
        popup->removeFromParent();
    });
    auto* ng = popupPart(popup, "btnNg", kReviewLayout);
    addScaleTouch(ng, [this] {
        // The way out stops every effect first, then the close sound plays over the fade.
        leaveToLimeTalk();
        Sounds::playSE(kCloseSound);
    });
}

void EventScene::shareEnding(int sns) {
    // Kept in a local because the text below is a reference into this map and has to live until
    // the dialog call.
    const engine::DataMap texts = getSnsShareTextList();
    const engine::DataValue& text = texts.get(currentCharaName);
    if (!text.isString()) engine::Log::warning(kTag, "no share text for %s; shared empty", currentCharaName.c_str());
    AppShare::showShareDialog(text.asString(), sns, engine::formatText(kSharePicture, currentCharaName, 1));
}
