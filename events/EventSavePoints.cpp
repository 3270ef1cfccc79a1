// Save points: every counted line writes where the event stands (line, text mode, last text) under
// keys of heroine, episode and part; an event opened again replays its script silently up to there.

#include <string>

#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";
constexpr const char* kPointPrefix = "eventSavePoint_";
constexpr const char* kPhasePrefix = "eventSavePhase_";
constexpr const char* kTextPrefix = "eventSaveLastMessage_";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

std::string EventScene::saveKey(const char* prefix) const {
    return prefix + currentCharaName + "_" + std::to_string(playedEpisode()) + "_" + std::to_string(playedPart());
}

void EventScene::setSavePoint() {
    store().setInt(saveKey(kPointPrefix), talkPos);
    store().flush();
}

void EventScene::setSavePhaseNumber() {
    store().setInt(saveKey(kPhasePrefix), savePhase);
    store().flush();
}

void EventScene::setSaveLastMessage() {
    store().setString(saveKey(kTextPrefix), lastMessage);
    store().flush();
}

int EventScene::getSavePoint() const { return store().getInt(saveKey(kPointPrefix), kNoSavePoint); }

int EventScene::getSavePhaseNumber() const { return store().getInt(saveKey(kPhasePrefix), kNoSavePoint); }

std::string EventScene::getSaveLastMessage() const { return store().getString(saveKey(kTextPrefix)); }

void EventScene::catchUpToSavePoint(int point, const std::string& savedText) {
    resumeMode = true;
    skipMode = true;
    setText();
    skipCount = 1;
    // The catch-up always ends: at the saved text, past the saved line, at a question that waits for
    // an answer (a reopened one), at the end of the script, or at a step that changes nothing (the
    // saved text may never come back, for instance after a change of the player's name).
    while (lastMessage != savedText && talkPos <= point && textMode != questionText) {
        const int posBefore = talkPos;
        const int modeBefore = textMode;
        setText();
        if (talkPos == posBefore && textMode == modeBefore) {
            engine::Log::warning(kTag, "%s's save point %d cannot be reached; the event goes on from line %d",
                                 currentCharaName.c_str(), point, talkPos);
            break;
        }
    }
    skipMode = false;
    resumeMode = false;
    skipCount = 0;
    if (resumeBgmId != 0) {
        Sounds::playBgm(resumeBgmId, true);
        setBgmVolume();
    }
}
