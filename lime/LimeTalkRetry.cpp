// The second chance after a weak answer: the floating reselect button, its rewarded-video popup that
// takes the answer back (log line, cell, intimacy, previews, the question waiting again), and the
// "ダブルチャンス！" popup whose video shows the hint badges. Rewards are granted as the video starts.

#include <algorithm>
#include <string>

#include "core/LimeTypes.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "lime/LimeTalk.h"

namespace {

constexpr const char* kTag = "LimeTalk";

constexpr const char* kButtonFrame = "button_talk_movie.png";
constexpr int kDecideSound = 22;

constexpr Common::VideoOffer kReselectOffer{
    "res/reselectCheckPop.csb", "選択肢をもう一度...",
    "広告動画を視聴すると、\n選択肢を選び直すことができます。\n\n動画を再生しますか？", 70.0f,
    "動画広告_やり直し(LIME)"};
constexpr Common::VideoOffer kHintOffer{"res/hintMovieCheckPop.csb", "ダブルチャンス！",
                                        "もう一度動画を見ることで\n選択肢のヒントが表示されます。", 50.0f,
                                        "動画広告_ヒント(LIME)"};
constexpr const char* kHintShownTitle = "ヒントを表示しました！";
constexpr const char* kHintShownText = "ご視聴ありがとうございました！";

constexpr const char* kPhasePrefix = "limeLimePhase_";
constexpr const char* kLastMessagePrefix = "talkLastMessage";
constexpr const char* kLastBeforePrefix = "talkLastBeforeMessage";
constexpr const char* kNotificationPrefix = "limeNotification";
constexpr const char* kHintDrawPrefix = "hintDraw_";
// Joined with the character's name directly, unlike the prefixes above that go through key().
constexpr const char* kIntimacyPrefix = "characterIntimacyGauge";
constexpr const char* kLogLinesKey = "saveLimeLog";
constexpr auto kGaugeBackInterval = engine::seconds(1.0);

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

void LimeTalk::createReselectButton() {
    reselectButton = slideInReselectButton(kButtonFrame, [this] {
        // Checked at the tap, not when the button appears: undoLastAnswer clears the cell, so a
        // later tap finds nothing to take back and opens no popup.
        if (lastAnswerCell) openReselectPopup();
    });
}

// Replaces a popup still open, so at most one is tracked. The reward undoes the answer first and
// only then offers the hint, because the hint is meant for the question that waits again. The last
// callback forgets the pointer so it is not removed a second time.
void LimeTalk::openReselectPopup() {
    Sounds::playSE(kDecideSound);
    if (reselectPopup) reselectPopup->removeFromParent();
    reselectPopup = nullptr;
    engine::Node* popup = openVideoOffer(
        kReselectOffer,
        [this] {
            undoLastAnswer();
            createHintMoviePop();
        },
        [this] { reselectPopup = nullptr; });
    reselectPopup = popup;
}

// Reverses what chooseAnswer and sendAnswer did to the talk. Writing phaseWaitChoice is enough to
// bring the question back: sendAnswer emptied currentChoices, so the next updateMessagebar loads
// it afresh.
void LimeTalk::undoLastAnswer() {
    store().setInt(key(kPhasePrefix), phaseWaitChoice);
    if (lastAnswerCell && listView) listView->removeItem(lastAnswerCell);
    lastAnswerCell = nullptr;
    // Only the change the answer really made is taken back: a change clamped at 0 or 100 gives no
    // free points and loses none.
    const std::string intimacyKey = kIntimacyPrefix + getCharacterName(currentCharaId);
    // With intimacy 99 and an answer worth 2, the gauge stopped at 100 and the stored change is 1,
    // so this returns to 99; subtracting 2 would leave 98.
    const double restored = store().getFloat(intimacyKey) - answerIntimacyChange;
    store().setFloat(intimacyKey, std::clamp(restored, double{kIntimacyMin}, double{kIntimacyMax}));
    // Zeroed so that running this again would not subtract the same change twice.
    answerIntimacyChange = 0.0f;
    store().flush();
    schedule(
        kHeartGaugeAnimationTimer, [this](float dt) { updateHeartGaugeAnimation(dt); }, kGaugeBackInterval);
    // The list is held by value because newest refers into it and must stay valid through the
    // checks below.
    const engine::DataList lines = getLimeLog(currentCharaName).get(kLogLinesKey).asList();
    const engine::DataValue& newest = lines.empty() ? engine::DataValue::null() : lines.at(lines.size() - 1);
    // Talker and text must both match before the line is deleted. If a reply has been logged
    // since, the newest line is hers and removing it would lose the wrong message.
    if (newest.get(talkEntryKey::kTalkerTag).asInt() == talkerPlayer &&
        newest.get(talkEntryKey::kMessage).asString() == lastAnswerText) {
        removeLastTalkResult(currentCharaId);
    } else {
        engine::Log::warning(kTag, "%s's newest log line is not the answer taken back; the log stays",
                             currentCharaName.c_str());
    }
    removeReselectOffer();
    // Steps the preview back to the message before the answer. The copy has to come before the
    // clearing, or both would end up empty.
    store().setString(key(kLastMessagePrefix), store().getString(key(kLastBeforePrefix)));
    store().setString(key(kLastBeforePrefix), "");
    // The opposite of sendAnswer, which cleared this mark: the heroine is waiting for an answer
    // again.
    store().setBool(key(kNotificationPrefix), true);
    store().flush();
    scheduleHeartGaugeAnimation();
}

void LimeTalk::createHintMoviePop() {
    openVideoOffer(kHintOffer, [this] {
        if (hintGlassesButton) {
            hintGlassesButton->setTouchEnabled(false);
            hintGlassesButton->setColor(kPressedTint);
        }
        // The flag matters more than the setHint call below: if the question has not been rebuilt
        // yet, currentChoices is empty and no badge appears, but setQuestion reads the flag and
        // shows them then.
        store().setBool(key(kHintDrawPrefix), true);
        store().flush();
        setHint(true);
        createNormalPop(kHintShownTitle, kHintShownText);
    });
}
