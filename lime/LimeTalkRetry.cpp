// The second chance after a weak answer: the floating reselect button, its rewarded-video popup that
// takes the answer back (log line, cell, intimacy, previews, the question waiting again), and the
// "ダブルチャンス！" popup whose video shows the hint badges. Rewards are granted as the video starts.

#include <algorithm>
#include <string>

#include "bridges/AdManager.h"
#include "bridges/GoogleAnalytics.h"
#include "core/LimeTypes.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "lime/LimePopupText.h"
#include "lime/LimeTalk.h"

namespace {

using limepopup::hangText;
using limepopup::kBodyFont;
using limepopup::kBodySize;
using limepopup::kThickFont;
using limepopup::kTitleSize;
using limepopup::widgetIn;

constexpr const char* kTag = "LimeTalk";

constexpr const char* kButtonFrame = "button_talk_movie.png";
constexpr float kButtonBelowTop = 200.0f;
constexpr int kButtonDepth = 111;
constexpr int kButtonTag = 5505;
constexpr auto kSlideTime = engine::seconds(0.25);
constexpr auto kPressTime = engine::seconds(0.1);
constexpr int kPopupDepth = 112;
constexpr int kPopupTag = 5506;
constexpr const char* kPanel = "Node_1";
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;

constexpr const char* kReselectLayout = "res/reselectCheckPop.csb";
constexpr const char* kHintMovieLayout = "res/hintMovieCheckPop.csb";
constexpr float kReselectLineHeight = 70.0f;
constexpr float kHintLineHeight = 50.0f;
constexpr const char* kReselectTitle = "選択肢をもう一度...";
constexpr const char* kReselectText =
    "広告動画を視聴すると、\n選択肢を選び直すことができます。\n\n動画を再生しますか？";
constexpr const char* kHintTitle = "ダブルチャンス！";
constexpr const char* kHintText = "もう一度動画を見ることで\n選択肢のヒントが表示されます。";
constexpr const char* kNoVideoTitle = "広告を再生できませんでした。";
constexpr const char* kNoVideoText = "通信状況をご確認の上、\n時間をおいてお試しください";
constexpr const char* kHintShownTitle = "ヒントを表示しました！";
constexpr const char* kHintShownText = "ご視聴ありがとうございました！";

constexpr const char* kAdCategory = "広告";
constexpr const char* kReselectAction = "動画広告_やり直し(LIME)";
constexpr const char* kHintAction = "動画広告_ヒント(LIME)";
constexpr const char* kShownLabel = "ダイアログ表示";
constexpr const char* kWatchedLabel = "視聴した";
constexpr const char* kClosedLabel = "閉じた";

constexpr const char* kPhasePrefix = "limeLimePhase_";
constexpr const char* kLastMessagePrefix = "talkLastMessage";
constexpr const char* kLastBeforePrefix = "talkLastBeforeMessage";
constexpr const char* kNotificationPrefix = "limeNotification";
constexpr const char* kHintDrawPrefix = "hintDraw_";
constexpr const char* kIntimacyPrefix = "characterIntimacyGauge";
constexpr const char* kLogLinesKey = "saveLimeLog";
constexpr auto kGaugeBackInterval = engine::seconds(1.0);

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

void track(const char* action, const char* label) { ext::GoogleAnalytics::trackEvent(kAdCategory, action, label, 0); }

}  // namespace

void LimeTalk::createReselectButton() {
    const engine::Size window = engine::Director::instance().getVisibleSize();
    engine::Button* button = engine::Button::create(kButtonFrame, kButtonFrame, kButtonFrame, true);
    button->setName("reselectButton");
    button->setAnchorPoint(kAnchorLeftMiddle);
    button->setPosition({-button->getContentSize().width, window.height - kButtonBelowTop});
    button->setTouchEnabled(true);
    addChild(button, kButtonDepth, kButtonTag);
    button->runAction(engine::MoveTo::create(kSlideTime, {0.0f, window.height - kButtonBelowTop}));
    addScaleTouch(button, [this, button] {
        if (lastAnswerCell) openReselectPopup();
        button->runAction(engine::ScaleTo::create(kPressTime, 1.0f));
    });
    reselectButton = button;
}

void LimeTalk::openReselectPopup() {
    Sounds::playSE(kDecideSound);
    engine::Node* popup = engine::LayoutLoader::load(kReselectLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanel);
    hangText(panel, "labelTitle", kReselectTitle, kThickFont, kTitleSize, engine::Color3B::kWhite);
    hangText(panel, "text", kReselectText, kBodyFont, kBodySize, engine::Color3B::kBlack, kReselectLineHeight);
    if (reselectPopup) reselectPopup->removeFromParent();
    reselectPopup = popup;
    addChild(popup, kPopupDepth, kPopupTag);
    track(kReselectAction, kShownLabel);
    addScaleTouch(widgetIn(panel, "btnYes"), [this, popup] {
        if (!Ads::AdManager::canShowVideo()) {
            Sounds::playSE(kCloseSound);
            createNormalPop(kNoVideoTitle, kNoVideoText);
            engine::Log::info(kTag, "できなかったよ");
        } else {
            Sounds::playSE(kDecideSound);
            Sounds::stopBgm();
            Ads::AdManager::showVideo();
            undoLastAnswer();
            createHintMoviePop();
            track(kReselectAction, kWatchedLabel);
        }
        popup->removeFromParent();
        if (reselectPopup == popup) reselectPopup = nullptr;
    });
    addScaleTouch(widgetIn(panel, "btnNo"), [this, popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
        if (reselectPopup == popup) reselectPopup = nullptr;
        track(kReselectAction, kClosedLabel);
    });
}

void LimeTalk::undoLastAnswer() {
    store().setInt(key(kPhasePrefix), phaseWaitChoice);
    if (lastAnswerCell && listView) listView->removeItem(lastAnswerCell);
    lastAnswerCell = nullptr;
    // Only the change the answer really made is taken back: a change clamped at 0 or 100 gives no
    // free points and loses none.
    const std::string intimacyKey = kIntimacyPrefix + getCharacterName(currentCharaId);
    const double restored = store().getFloat(intimacyKey) - answerIntimacyChange;
    store().setFloat(intimacyKey, std::clamp(restored, double{kIntimacyMin}, double{kIntimacyMax}));
    answerIntimacyChange = 0.0f;
    store().flush();
    schedule(
        kHeartGaugeAnimationTimer, [this](float dt) { updateHeartGaugeAnimation(dt); }, kGaugeBackInterval);
    const engine::DataList lines = getLimeLog(currentCharaName).get(kLogLinesKey).asList();
    const engine::DataValue& newest = lines.empty() ? engine::DataValue::null() : lines.at(lines.size() - 1);
    if (newest.get(talkEntryKey::kTalkerTag).asInt() == talkerPlayer &&
        newest.get(talkEntryKey::kMessage).asString() == lastAnswerText) {
        removeLastTalkResult(currentCharaId);
    } else {
        engine::Log::warning(kTag, "%s's newest log line is not the answer taken back; the log stays",
                             currentCharaName.c_str());
    }
    removeReselectOffer();
    store().setString(key(kLastMessagePrefix), store().getString(key(kLastBeforePrefix)));
    store().setString(key(kLastBeforePrefix), "");
    store().setBool(key(kNotificationPrefix), true);
    store().flush();
    scheduleHeartGaugeAnimation();
}

void LimeTalk::createHintMoviePop() {
    engine::Node* popup = engine::LayoutLoader::load(kHintMovieLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanel);
    hangText(panel, "labelTitle", kHintTitle, kThickFont, kTitleSize, engine::Color3B::kWhite);
    hangText(panel, "text", kHintText, kBodyFont, kBodySize, engine::Color3B::kBlack, kHintLineHeight);
    addChild(popup, kPopupDepth, kPopupTag);
    addScaleTouch(widgetIn(panel, "btnYes"), [this, popup] {
        if (!Ads::AdManager::canShowVideo()) {
            Sounds::playSE(kCloseSound);
            createNormalPop(kNoVideoTitle, kNoVideoText);
            engine::Log::info(kTag, "できなかったよ");
        } else {
            Sounds::playSE(kDecideSound);
            Sounds::stopBgm();
            Ads::AdManager::showVideo();
            if (hintGlassesButton) {
                hintGlassesButton->setTouchEnabled(false);
                hintGlassesButton->setColor(kPressedTint);
            }
            store().setBool(key(kHintDrawPrefix), true);
            store().flush();
            setHint(true);
            createNormalPop(kHintShownTitle, kHintShownText);
            track(kHintAction, kWatchedLabel);
        }
        popup->removeFromParent();
    });
    addScaleTouch(widgetIn(panel, "btnNo"), [popup] {
        Sounds::playSE(kCloseSound);
        popup->removeFromParent();
        track(kHintAction, kClosedLabel);
    });
    track(kHintAction, kShownLabel);
}
