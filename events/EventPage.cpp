// The page button: a tap completes the line being typed or takes the next step; holding it
// fast-forwards (one step every 0.2 s from 0.7 s after the press); a tap on the completed last line
// ends the script: the heroine's LIME state moves on, the save point is cleared, and the scene goes
// back to the talk room, or, in the final episode, hands over to the ending screen.

#include <cmath>
#include <string>

#include "bridges/GoogleAnalytics.h"
#include "core/GameManager.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "events/EventKeys.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";
constexpr const char* kAnalyticsCategory = "ユーザ情報";
constexpr const char* kAnalyticsAction = "プレイ状況";
constexpr int kNoEpisode = -1;
constexpr int kFirstPart = 0;
constexpr int kSecondPart = 1;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

void EventScene::onPageTouch(engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::Began:
            schedule(
                kSkipCounterTimer, [this](float dt) { skipCounter(dt); }, engine::seconds(kSkipCounterSeconds),
                kRepeatForever, engine::seconds(kSkipCounterSeconds));
            break;
        case engine::TouchEventType::Ended:
            skipCount = 0;
            unschedule(kSkipCounterTimer);
            if (effectBusy == 0 && !leaving && !endingShown) {
                const auto length = static_cast<unsigned>(lineText.size());
                if (typedBytes <= length) {
                    if (messageLabel) messageLabel->setString(lineText);
                    typedBytes = length;
                    if (glyphImage) glyphImage->setVisible(true);
                } else if (talkPos < (lineCount = static_cast<int>(currentScript().size()))) {
                    // Judged against the script as it is now: an ending variant may have changed.
                    startTypewriter({});
                    if (glyphImage) glyphImage->setVisible(false);
                    setText();
                } else {
                    finishScript();
                }
            }
            break;
        case engine::TouchEventType::Canceled:
            skipCount = 0;
            unschedule(kSkipCounterTimer);
            break;
        case engine::TouchEventType::Moved:
            break;
    }
    if (reselectButton) {
        reselectButton->removeFromParent();
        reselectButton = nullptr;
    }
}

void EventScene::skipCounter(float) {
    ++skipCount;
    if (skipCount > 0 && !isScheduled(kSkipTimer)) {
        schedule(
            kSkipTimer, [this](float dt) { skip(dt); }, engine::seconds(kSkipSeconds), kRepeatForever,
            engine::seconds(kSkipSeconds));
    }
}

void EventScene::skip(float) {
    if (skipCount < 1) {
        unschedule(kSkipTimer);
        skipMode = false;
        return;
    }
    skipMode = true;
    setText();
}

int EventScene::wholeIntimacy() const {
    const float intimacy = getIntimacy(currentCharaName);
    return std::isfinite(intimacy) ? static_cast<int>(intimacy) : 0;
}

void EventScene::finishScript() {
    const std::string& name = currentCharaName;
    const int lock = store().getInt(eventKey::heroineKey(eventKey::kEpisodeLock, name), kNoEpisode);
    const int episode = playedEpisode();
    const int due = store().getInt(eventKey::heroineKey(eventKey::kDuePart, name), 0);
    const int played = playedPart();
    GameManager& manager = *GameManager::getInstance();
    manager.limeLogMap = getLimeLog(name);
    engine::DataList lines = manager.limeLogMap.get(LimeLog::kLinesKey).asList();
    const int index = store().getInt(eventKey::heroineKey(eventKey::kResultPos, name), 0);
    engine::Log::debug(kTag, "%sの%d話の%dをクリアしたよ", name.c_str(), episode, played);

    // The event's line in the LIME log becomes cleared (2).
    auto markCleared = [&] {
        if (!isOwnEventLine(lines, index)) return;
        lines[static_cast<std::size_t>(index)].map()[talkEntryKey::kEventPlayMode] = kEventCleared;
        manager.limeLogMap.set(LimeLog::kLinesKey, lines);
        writeLimeLog();
    };
    if (episode >= kFinalEpisode) {
        store().setInt(eventKey::heroineKey(eventKey::kDuePart, name), kEndingPart);
        store().setInt(eventKey::heroineKey(eventKey::kEpisodeLock, name), kNoEpisode);
    } else if (due == played && lock == episode) {
        if (due == kFirstPart) {
            store().setInt(eventKey::heroineKey(eventKey::kDuePart, name), kSecondPart);
        } else if (due == kSecondPart) {
            store().setInt(eventKey::heroineKey(eventKey::kDuePart, name), kFirstPart);
            store().setInt(eventKey::heroineKey(eventKey::kLimePhase, name), phaseNextLine);
            store().setInt(eventKey::heroineKey(eventKey::kEpisodeLock, name), kNoEpisode);
        }
        store().flush();
    }
    // Whatever the counter says: a first part played after the talk has posted its second part still
    // clears its own line, which is what the second part's lock waits for.
    markCleared();

    if (episode < kFinalEpisode) {
        resetEventSaveData(currentCharaId, episode, played);
        leaveToLimeTalk();
        return;
    }
    store().setBool(eventKey::heroineKey(eventKey::kFirstClear, name), true);
    const bool judge = store().getBool(eventKey::heroineKey(eventKey::kFinalJudge, name), false);
    endingShown = true;
    createEnding();
    const int intimacy = wholeIntimacy();
    const int phase = store().getInt(eventKey::heroineKey(eventKey::kLimePhase, name), phaseNextLine);
    if (phase != phaseTalkEnd && due == kEndingPart) {
        store().setInt(eventKey::heroineKey(eventKey::kLimePhase, name), phaseTalkEnd);
        ext::GoogleAnalytics::trackEvent(kAnalyticsCategory, kAnalyticsAction,
                                         getAnalyticsString(judge, intimacy).c_str(), 0);
    }
    if (getHeartNumToClear(currentCharaId, judge) < intimacy) setHeartNumToClear(currentCharaId, judge);
    store().flush();
    resetEventSaveData(currentCharaId, episode, played);
}
