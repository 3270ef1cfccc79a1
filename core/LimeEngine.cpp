#include "core/LimeEngine.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "bridges/GoogleAnalytics.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LimeTypes.h"
#include "engine/base/DataValue.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;
using engine::Log;
using engine::SettingsStore;

constexpr const char* kTag = "LimeEngine";

// Per-heroine keys, prefix + name.
constexpr std::string_view kUnlockPrefix = "characterUnlock_";
constexpr std::string_view kPhasePrefix = "limeLimePhase_";
constexpr std::string_view kWaitPrefix = "limeReturnTime";
constexpr std::string_view kTalkPosPrefix = "talkPos_";
constexpr std::string_view kUnreadPrefix = "talkUnreadNum";
constexpr std::string_view kLastMessagePrefix = "talkLastMessage";
constexpr std::string_view kNotificationPrefix = "limeNotification";
constexpr std::string_view kEpisodePrefix = "characterNowEpisodeNum_";
constexpr std::string_view kEpisodeLockPrefix = "talkEpisodeLock_";
constexpr std::string_view kDuePartPrefix = "eventPartNumber_";
constexpr std::string_view kChoicePrefix = "talkSelectAnswerNumber_";

// Global keys.
constexpr const char* kOpenRoomKey = "nowTalkCharaId";
constexpr const char* kHeartTutorialKey = "tutorialHowToUseHeart";
constexpr const char* kNewMessageKey = "limeIsNewMessage";

constexpr const char* kTalkListKey = "limeTalkList";

// Scene numbers (GameManager::currentScene) the pass looks at.
constexpr int kTalksTabScene = 4;
constexpr int kTalkRoomScene = 8;
constexpr int kStoryEventScene = 9;

constexpr int kDuzave = 0;
constexpr int kMisaki = 1;
constexpr int kItsuki = 2;
constexpr int kMayu = 3;

// Previews of the talks list.
constexpr const char* kPicturePreview = "画像が送信されました。";
constexpr const char* kEventPreview = "イベント発生！";
constexpr const char* kStampPreview = "スタンプが送信されました。";
// Any text naming a picture file; its preview has no final "。".
constexpr std::string_view kStampFileMark = ".png";
constexpr const char* kStampFilePreview = "スタンプが送信されました";
constexpr const char* kEndingPreview = "エンディングクリア！";

struct TagPreview {
    talkTag tag;
    const char* preview;
};
constexpr TagPreview kTagPreviews[] = {
    {talkPicture, kPicturePreview},
    {talkEvent, kEventPreview},
    {talkStamp, kStampPreview},
};

// Posting a heroine's episode title bar "2" unlocks another heroine.
constexpr std::string_view kUnlockingTitle = "2";
struct TitleUnlock {
    int heroine;
    int unlocks;
};
constexpr TitleUnlock kTitleUnlocks[] = {{kDuzave, kMayu}, {kMisaki, kItsuki}};

// The unlock's analytics event; the label names the heroine in kana.
constexpr const char* kAnalyticsCategory = "ユーザ情報";
constexpr const char* kAnalyticsAction = "プレイ状況";
constexpr const char* kUnlockLabel = "キャラクター解放：%s";
constexpr int kUnlockValue = 0;
constexpr int kLabelNames = 1;
struct KanaName {
    int heroine;
    const char* kana;
};
constexpr KanaName kKanaNames[] = {{kMisaki, "みさき"}, {kItsuki, "いつき"}, {kMayu, "まゆ"}};

// What a pass does with a heroine in each phase. A phase that no rule names (a damaged store) ends her
// turn untouched.
enum class WhenDue { nothing, postLine, postReply };
struct PhaseRule {
    limePhase phase;
    const char* standingPreview;  // written at every pass in this phase
    bool countsDown;              // the reply wait runs down in this phase
    WhenDue whenDue;              // what follows once the wait has run out
};
constexpr PhaseRule kPhaseRules[] = {
    {phaseNextLine, nullptr, true, WhenDue::postLine},       {phaseWaitChoice, nullptr, false, WhenDue::nothing},
    {phaseReplyDue, nullptr, true, WhenDue::postReply},      {phaseWaitEvent, nullptr, false, WhenDue::nothing},
    {phaseTalkEnd, kEndingPreview, false, WhenDue::nothing}, {phaseEventText, nullptr, true, WhenDue::nothing},
    {phasePause, nullptr, false, WhenDue::nothing},
};

// The outcome of one posting step.
enum class Step {
    posted,       // an entry was posted and logged
    handled,      // an in-chat event text was reached: announced, nothing logged
    scriptEnded,  // her script is exhausted; she is now in phaseTalkEnd
    stopped,      // her data lacks what the step needs (logged, nothing changed): her turn ends
};

struct Heroine {
    int id;
    std::string name;

    [[nodiscard]] std::string key(std::string_view prefix) const { return std::string(prefix) + name; }
};

SettingsStore& store() { return SettingsStore::instance(); }

void setPhase(const Heroine& heroine, limePhase phase) { store().setInt(heroine.key(kPhasePrefix), phase); }

const PhaseRule* ruleOf(int phase) {
    for (const PhaseRule& rule : kPhaseRules) {
        if (rule.phase == phase) return &rule;
    }
    return nullptr;
}

bool mentionsStampFile(std::string_view text) { return text.find(kStampFileMark) != std::string_view::npos; }

// The decimal number at the start of a text, as atoi reads it (0 when there is none).
int leadingNumber(const std::string& text) { return DataValue(text).asInt(); }

// Her whole talk script, or null (logged) when the setting data holds none for her.
const DataList* scriptOf(const Heroine& heroine) {
    const DataValue& script = GameManager::getInstance()->settingMap.get(kTalkListKey).get(heroine.name);
    if (!script.isList()) {
        Log::error(kTag, "setting data has no talk script \"%s\"/\"%s\"; %s's turn ends", kTalkListKey,
                   heroine.name.c_str(), heroine.name.c_str());
        return nullptr;
    }
    return &script.asList();
}

// Her talk position, or nothing (logged) when the stored value cannot be one.
std::optional<std::size_t> talkPosition(const Heroine& heroine) {
    const std::string key = heroine.key(kTalkPosPrefix);
    const DataValue& stored = store().values().get(key);
    if (stored.isNull()) return 0;
    if (!stored.isInt() || stored.asInt64() < 0) {
        Log::error(kTag, "\"%s\" holds %s, no talk position; %s's turn ends", key.c_str(),
                   stored.isInt() ? stored.asString().c_str() : engine::dataTypeName(stored.type()),
                   heroine.name.c_str());
        return std::nullopt;
    }
    return static_cast<std::size_t>(stored.asInt64());
}

// The script entry at pos, or null (logged) when it lacks a key every entry has.
const DataMap* entryAt(const DataList& script, std::size_t pos, const Heroine& heroine) {
    const DataValue& entry = script.at(pos);
    const DataMap& map = entry.asMap();
    for (const char* key : {talkEntryKey::kMessage, talkEntryKey::kTalkTag, talkEntryKey::kTalkerTag}) {
        if (!map.contains(key)) {
            Log::error(kTag, "talk script \"%s\"/\"%s\"/%zu has no \"%s\"; %s's turn ends", kTalkListKey,
                       heroine.name.c_str(), pos, key, heroine.name.c_str());
            return nullptr;
        }
    }
    return &map;
}

void enterEpisode(const Heroine& heroine, const std::string& title) {
    store().setInt(heroine.key(kEpisodePrefix), leadingNumber(title));
    if (title != kUnlockingTitle) return;
    for (const TitleUnlock& rule : kTitleUnlocks) {
        if (rule.heroine == heroine.id) LimeEngine::unlockCharacter(rule.unlocks);
    }
}

// After a posted line, the entry right behind it may belong to it: a follow-up goes out with it, a
// pause marker makes her wait for her talk room.
void lookAhead(const Heroine& heroine, const DataList& script, std::size_t next) {
    if (next >= script.size()) return;
    const DataMap& following = script.at(next).asMap();
    const int followingTag = following.get(talkEntryKey::kTalkTag).asInt();
    if (followingTag == talkFollowUp) {
        store().setInt(heroine.key(kTalkPosPrefix), static_cast<int>(next + 1));
        Common::addTalkResult(following, heroine.id);
    } else if (followingTag == talkPause) {
        setPhase(heroine, phasePause);
        store().setBool(heroine.key(kNotificationPrefix), true);
    }
}

// Logs a script entry and applies what its kind means (every kind but talkEventText).
void postLine(const Heroine& heroine, const DataList& script, std::size_t pos, const DataMap& entry,
              std::string_view playerName) {
    SettingsStore& settings = store();
    const int unread = settings.getInt(heroine.key(kUnreadPrefix));
    const std::string raw = entry.get(talkEntryKey::kMessage).asString();
    const int tag = entry.get(talkEntryKey::kTalkTag).asInt();
    const int talker = entry.get(talkEntryKey::kTalkerTag).asInt();
    // A question keeps the position until its reply is posted.
    const std::size_t next = tag == talkQuestion ? pos : pos + 1;

    if (const auto preview = LimeEngine::previewOf(tag, raw))
        settings.setString(heroine.key(kLastMessagePrefix), *preview);
    Common::addTalkResult(entry, heroine.id);
    if (!raw.empty() && talker != talkerTitleBar) {
        settings.setInt(heroine.key(kUnreadPrefix), unread + 1);
    } else if (talker == talkerTitleBar) {
        enterEpisode(heroine, raw);
    }
    settings.setBool(heroine.key(kNotificationPrefix), true);
    settings.setInt(heroine.key(kTalkPosPrefix), static_cast<int>(next));
    settings.flush();

    if (tag == talkQuestion) {
        setPhase(heroine, phaseWaitChoice);
        settings.flush();
    } else if (tag == talkEvent) {
        if (entry.contains(talkEntryKey::kEventPart)) {
            const int part = entry.get(talkEntryKey::kEventPart).asInt();
            if (part != 0) setPhase(heroine, phaseWaitEvent);
            // Recorded as the talk room records it, so that an ending posted while her talk room was
            // closed still ends her story when its event has been played.
            settings.setInt(heroine.key(kDuePartPrefix), part);
        }
        settings.setInt(heroine.key(kEpisodeLockPrefix), leadingNumber(engine::formatText(raw, playerName)));
        settings.flush();
    } else if (tag == talkPicture) {
        setPhase(heroine, phaseNextLine);
    } else {
        lookAhead(heroine, script, next);
    }
}

Step postEntry(const Heroine& heroine, std::string_view playerName) {
    SettingsStore& settings = store();
    const std::optional<std::size_t> pos = talkPosition(heroine);
    const DataList* script = scriptOf(heroine);
    if (!pos || !script) return Step::stopped;
    if (*pos >= script->size()) {
        setPhase(heroine, phaseTalkEnd);
        settings.flush();
        return Step::scriptEnded;
    }
    const DataMap* entry = entryAt(*script, *pos, heroine);
    if (!entry) return Step::stopped;

    // An in-chat event text is played by her talk room: nothing is logged and the position stays.
    const bool eventText = entry->get(talkEntryKey::kTalkTag).asInt() == talkEventText;
    if (eventText) {
        setPhase(heroine, phaseEventText);
        settings.flush();
    } else {
        postLine(heroine, *script, *pos, *entry, playerName);
    }
    settings.setBool(kNewMessageKey, true);
    settings.flush();
    Common::setLimeOrder(heroine.id);
    return eventText ? Step::handled : Step::posted;
}

// The reply to the chosen answer of the question at her talk position, or nothing (logged).
std::optional<std::string> chosenReply(const Heroine& heroine, std::size_t pos, const DataList& script) {
    const std::string choiceKey = heroine.key(kChoicePrefix);
    const int choice = store().getInt(choiceKey);
    const DataValue& answers = script.at(pos).get(talkEntryKey::kAnswerList);
    if (pos >= script.size() || !answers.isList() || choice < 0 ||
        static_cast<std::size_t>(choice) >= answers.asList().size()) {
        Log::error(kTag, "talk script \"%s\"/\"%s\" has no reply %d (\"%s\") at %zu; %s's turn ends", kTalkListKey,
                   heroine.name.c_str(), choice, choiceKey.c_str(), pos, heroine.name.c_str());
        return std::nullopt;
    }
    return answers.at(static_cast<std::size_t>(choice)).asString();
}

Step postReply(const Heroine& heroine, std::string_view playerName) {
    SettingsStore& settings = store();
    const int unread = settings.getInt(heroine.key(kUnreadPrefix));
    const std::optional<std::size_t> pos = talkPosition(heroine);
    const DataList* script = scriptOf(heroine);
    if (!pos || !script) return Step::stopped;
    const std::optional<std::string> raw = chosenReply(heroine, *pos, *script);
    if (!raw) return Step::stopped;
    const int kind = Common::getReplyTalkTag(engine::formatText(*raw, playerName));

    setPhase(heroine, phaseNextLine);
    settings.setInt(heroine.key(kUnreadPrefix), unread + 1);
    settings.setString(heroine.key(kLastMessagePrefix), kind == talkStamp ? std::string(kStampFilePreview) : *raw);
    settings.setBool(kNewMessageKey, true);
    settings.flush();
    Common::setLimeOrder(heroine.id);
    Common::addTalkReult(heroine.id, *raw, talkerHeroine, kind);
    settings.setInt(heroine.key(kTalkPosPrefix), static_cast<int>(*pos + 1));
    settings.setBool(heroine.key(kNotificationPrefix), true);
    settings.flush();
    return Step::posted;
}

struct Turn {
    bool posted = false;    // the last posting step posted (or handled) an entry
    bool wroteLog = false;  // her log was written, so GameManager::limeLogMap holds it now
};

// One heroine's turn of a pass. Every step either ends the turn or moves her talk on (position or
// phase), so the turn ends at the latest with her script.
Turn runTurn(const Heroine& heroine, int openRoom, std::string_view playerName) {
    SettingsStore& settings = store();
    Turn turn;
    for (;;) {
        const bool roomOpen = GameManager::getInstance()->currentScene == kTalkRoomScene && openRoom == heroine.id;
        if (roomOpen || !settings.getBool(kHeartTutorialKey)) return turn;
        const int phase = Common::getLimePhase(heroine.id);
        const int wait = settings.getInt(heroine.key(kWaitPrefix));

        const PhaseRule* rule = ruleOf(phase);
        if (!rule) {
            Log::warning(kTag, "\"%s\" holds %d, no phase of the talk; %s's turn ends",
                         heroine.key(kPhasePrefix).c_str(), phase, heroine.name.c_str());
            return turn;
        }
        if (rule->standingPreview) settings.setString(heroine.key(kLastMessagePrefix), rule->standingPreview);
        if (!rule->countsDown) return turn;
        if (wait > 0) {
            settings.setInt(heroine.key(kWaitPrefix), wait - 1);
            settings.flush();
            return turn;
        }

        switch (rule->whenDue) {
            case WhenDue::nothing:
                return turn;
            case WhenDue::postLine: {
                const Step step = postEntry(heroine, playerName);
                if (step == Step::stopped) return turn;
                turn.posted = step == Step::posted || step == Step::handled;
                turn.wroteLog = turn.wroteLog || step == Step::posted;
                break;
            }
            case WhenDue::postReply:
                if (postReply(heroine, playerName) == Step::stopped) return turn;
                turn.posted = true;
                turn.wroteLog = true;
                break;
        }
    }
}

void announce(const Heroine& heroine, const Turn& turn, LimeEngine::Listener& listener) {
    GameManager& game = *GameManager::getInstance();
    if (game.currentScene != kTalksTabScene) {
        listener.showNewMessageBanner(heroine.id);
        // The banner's scene shows her log. The log writers leave it in limeLogMap, so her file is
        // read again (a whole parse of it) only when her turn wrote nothing.
        if (!turn.wroteLog) game.limeLogMap = Common::getLimeLog(heroine.name);
    }
    if (game.currentScene != kStoryEventScene) listener.playSound(LimeEngine::kNewLineSound);
}

const char* kanaOf(int characterId) {
    for (const KanaName& entry : kKanaNames) {
        if (entry.heroine == characterId) return entry.kana;
    }
    return "";
}

Heroine heroineOf(int characterId) { return Heroine{characterId, Common::getCharacterName(characterId)}; }

}  // namespace

std::optional<std::string> LimeEngine::previewOf(int talkTag, const std::string& text) {
    if (mentionsStampFile(text)) return kStampFilePreview;
    for (const TagPreview& fixed : kTagPreviews) {
        if (fixed.tag == talkTag) return fixed.preview;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

LimeEngine::LimeEngine(std::string playerName) : playerName_(std::move(playerName)) {}

void LimeEngine::runPass(Listener& listener) const {
    SettingsStore& settings = store();
    for (int id = 0; id < Common::kHeroineCount; ++id) {
        const int openRoom = settings.getInt(kOpenRoomKey);
        const Heroine heroine = heroineOf(id);
        if (!settings.getBool(heroine.key(kUnlockPrefix))) continue;
        const Turn turn = runTurn(heroine, openRoom, playerName_);
        if (turn.posted) announce(heroine, turn, listener);
        listener.refreshUnreadBadge();
    }
}

bool LimeEngine::addNormalTalk(int characterId) const {
    const Step step = postEntry(heroineOf(characterId), playerName_);
    return step == Step::posted || step == Step::handled;
}

bool LimeEngine::addAnswerTalk(int characterId) const {
    return postReply(heroineOf(characterId), playerName_) == Step::posted;
}

void LimeEngine::unlockCharacter(int characterId) {
    const std::string key = heroineOf(characterId).key(kUnlockPrefix);
    if (store().getBool(key)) return;
    store().setBool(key, true);
    const std::string label = engine::formatText(kUnlockLabel, kanaOf(characterId), kLabelNames);
    ext::GoogleAnalytics::trackEvent(kAnalyticsCategory, kAnalyticsAction, label.c_str(), kUnlockValue);
}
