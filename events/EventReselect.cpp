// The second chance after an answer below the best: the reselect button slides in; its video takes the
// answer back (the intimacy as it was before it, the answer cleared in every script that recorded it)
// and opens the question again; right after, a second video ("ダブルチャンス！") shows the hints.
// Rewards are granted as a video is asked to start.

#include <string>

#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/SaveFile.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "events/EventKeys.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";
constexpr const char* kButtonFrame = "button_talk_movie_2.png";
constexpr int kDecideSound = 22;
constexpr auto kGaugeBackInterval = engine::seconds(1.0);
constexpr const char* kReselectLogLine = "選び直し！";
constexpr const char* kHintShownTitle = "ヒントを表示しました！";
constexpr const char* kHintShownMessage = "ご視聴ありがとうございました！";

constexpr Common::VideoOffer kReselectOffer{
    "res/reselectCheckPop.csb", "選択肢をもう一度...",
    "広告動画を視聴すると、\n選択肢を選び直すことができます。\n動画を再生しますか？", 45.0f,
    "動画広告_やり直し(イベント)"};
constexpr Common::VideoOffer kHintOffer{"res/hintMovieCheckPop.csb", "ダブルチャンス！",
                                        "もう一度動画を見ることで\n選択肢のヒントが表示されます。", 50.0f,
                                        "動画広告_ヒント(イベント)"};

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

void EventScene::createReselectButton() {
    if (reselectButton) reselectButton->removeFromParent();
    reselectButton = slideInReselectButton(kButtonFrame, [this] {
        Sounds::playSE(kDecideSound);
        openVideoOffer(kReselectOffer, [this] { reselectAnswer(); });
    });
}

void EventScene::reselectAnswer() {
    if (!clearRecordedAnswer()) return;
    textMode = normalText;
    restoreIntimacyBeforeAnswer();
    addTalkLog(kReselectLogLine, "");
    startTypewriter({});
    if (glyphImage) glyphImage->setVisible(false);
    setText();
    if (reselectButton) {
        reselectButton->removeFromParent();
        reselectButton = nullptr;
    }
    createHintMoviePop();
}

bool EventScene::clearRecordedAnswer() {
    engine::DataMap& log = GameManager::getInstance()->eventLogMap;
    const engine::DataMap before = log;
    const int chosen = store().getInt(eventKey::heroineKey(eventKey::kSelectAnswer, currentCharaName), kUnanswered);
    const auto places = answerAddresses(chosen);
    if (places.empty()) {
        engine::Log::warning(kTag, "no answer of line %d of %s's script to take back", talkPos,
                             currentCharaName.c_str());
        return false;
    }
    for (engine::DataValue* line : places) line->map()[lineKey::kQuestionPos] = kUnanswered;
    if (!SaveFile::writeWorkingNow(log, EventLog::fileNameFor(currentCharaName))) {
        // The log in memory must not say what the file does not: the answer stays as it was.
        log = before;
        engine::Log::error(kTag, "%s's event log could not be written; the answer stays", currentCharaName.c_str());
        return false;
    }
    return true;
}

void EventScene::restoreIntimacyBeforeAnswer() {
    // Only the change the answer really made is undone: at the clamps no points are given or lost.
    store().setFloat(eventKey::heroineKey(eventKey::kIntimacy, currentCharaName), intimacyBeforeAnswer);
    store().flush();
    if (!intimacyGauge) return;
    schedule(kHeartGaugeAnimationTimer, [this](float dt) { updateHeartGaugeAnimation(dt); }, kGaugeBackInterval,
             kRepeatForever, {});
}

void EventScene::createHintMoviePop() {
    openVideoOffer(kHintOffer, [this] {
        if (hintButton) {
            hintButton->setTouchEnabled(false);
            hintButton->setColor(kPressedTint);
        }
        store().setBool(eventKey::heroineKey(eventKey::kHintDrawn, currentCharaName), true);
        store().flush();
        setHint(true);
        createNormalPop(kHintShownTitle, kHintShownMessage);
    });
}
