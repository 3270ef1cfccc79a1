// A player who takes every road through the shipped story, driven by a seed: from the first launch
// it picks at random among what a player can do at that moment (wait on the friends tab or with the
// app put away, give hearts, open a heroine's talk room, answer at once or after a while, play an
// event cell the room lets her play, now or later and out of order, quit an event halfway and come
// back, take a weak answer back, restart the app on the same data, reset a heroine's story), then
// plays on the shortest way, with the best answers, until every heroine has reached an ending. After
// every step it checks what must always hold: no heroine waits in a phase whose wait has passed, a
// part played to its end has cleared its line, no LIME or event log line is lost, intimacy stays
// within 0 to 100, items never go negative, and every ending played is recorded with its still. A
// broken rule fails with the seed and the road taken.
//
// The suite runs a few seeds; tools/play-story-roads runs many through MIVANE_STORY_SEEDS ("1-500").

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bridges/StandInVideo.h"
#include "core/AppDelegate.h"
#include "core/Common.h"
#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SaveList.h"
#include "engine/io/SettingsStore.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "events/EventScene.h"
#include "lime/LimeTalk.h"
#include "tabs/TabFriends.h"
#include "tests/core/SceneTestKit.h"

namespace {

using engine::DataList;
using engine::DataValue;

constexpr int kHeroines = Common::kHeroineCount;
constexpr const char* kPlayerName = "さとる";
constexpr int kCleared = 2;
constexpr int kEndingPart = 2;
constexpr int kHighEnding = 80;
constexpr int kSuiteSeeds = 4;
// Random steps before the player takes the shortest way; the shortest way's round limit.
constexpr int kRandomSteps = 70;
constexpr int kFinishRounds = 2500;
// Steps within one event, and how often the player quits one halfway (one in this many lines).
constexpr int kEventStepLimit = 600;
constexpr int kQuitOdds = 40;
constexpr double kChoicePanelSeconds = 2.0;
constexpr double kEndingSeconds = 6.0;
constexpr int kInChatTapLimit = 200;
// An absence is replayed for at most this long (the app's own catch-up limit).
constexpr int kLongestAbsence = static_cast<int>(AppDelegate::kMaxCatchUpSeconds);
// Items and counters that must never go below zero.
constexpr const char* kCounters[] = {"heartGaugeNum", "itemEventDrinkNum", "itemHintNum", "itemEnergyDrinkNum",
                                     "zivov-IAP-category_id-point"};
constexpr const char* kEndingPartKey = "Part4";
constexpr const char* kMemoryFolder = "/dev/shm";
// A LIME pass runs once a second on every scene: after an absence one must run before looking.
constexpr double kPassSeconds = 1.5;
constexpr double kRoomFirstTickSeconds = 0.5;
// The reselect offer slides in from the edge; a closed video's popup leaves.
constexpr double kReselectSlideSeconds = 0.3;
constexpr double kVideoCloseSeconds = 0.5;

struct EventCell {
    int logIndex;
    int episode;
    int part;
    int playMode;
    bool enabled;
};

// The seeds of this run: MIVANE_STORY_SEEDS ("FROM-TO") or the suite's few.
std::vector<unsigned> seeds() {
    std::vector<unsigned> out;
    unsigned from = 1;
    unsigned to = kSuiteSeeds;
    if (const char* range = std::getenv("MIVANE_STORY_SEEDS")) {
        std::istringstream in(range);
        char dash = 0;
        in >> from >> dash >> to;
    }
    for (unsigned seed = from; seed <= to; ++seed) out.push_back(seed);
    return out;
}

class StoryRoadsTest : public scenetest::SceneTest, public ::testing::WithParamInterface<unsigned> {
protected:
    StoryRoadsTest() : random_(GetParam()) {}
    ~StoryRoadsTest() override { StandInVideo::instance().abandon(); }

    // The player writes the save files thousands of times: where the machine has a folder in memory,
    // the game's data folder goes there, so the run waits for no disk.
    static void SetUpTestSuite() {
        if (std::filesystem::is_directory(kMemoryFolder)) setenv("TMPDIR", kMemoryFolder, 1);
    }

    static std::string name(int id) { return Common::getCharacterName(id); }
    static std::string key(const char* prefix, int id) { return prefix + name(id); }
    static int phase(int id) { return store().getInt(key("limeLimePhase_", id)); }
    static bool unlocked(int id) { return store().getBool(key("characterUnlock_", id)); }
    static bool finished(int id) { return phase(id) == phaseTalkEnd; }
    static int scriptLength(int id) {
        return static_cast<int>(manager().settingMap.get("limeTalkList").get(name(id)).asList().size());
    }
    static DataList limeLog(int id) { return Common::getLimeLog(name(id)).get(LimeLog::kLinesKey).asList(); }

    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    bool chance(int oneIn) { return roll(oneIn) == 0; }
    bool shown(const std::string& path) {
        const engine::Node* node = app().tryFindNode(path);
        return node && engine::testing::isShown(*node);
    }

    void note(const std::string& step) {
        road_ << step << "; ";
        if (std::getenv("MIVANE_STORY_TRACE")) std::cerr << "[road] " << step << "\n";
        checkInvariants(step);
    }
    void violation(const std::string& what) {
        ADD_FAILURE() << "seed " << GetParam() << ": " << what << "\n  road: " << road_.str();
        broken_ = true;
    }

    // ---- what the player does ---------------------------------------------------------------------

    void firstLaunch() {
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
        store().setString("user_name", kPlayerName);
        store().setBool("tutorialWakeUp", true);
        store().setBool("tutorialHowToUseHeart", true);
        store().setBool("tutorialEventScene", true);
        store().flush();
        toFriends();
    }
    void toFriends() {
        show<TabFriends>(Common::kSceneFriends);
        passedOnFriends_ = false;
    }
    // The app put away for a while: the catch-up replays the seconds away when it comes back.
    void putAway(int seconds) {
        AppDelegate delegate;
        delegate.onEnterBackground();
        app().clock().advance(engine::seconds(seconds));
        delegate.onEnterForeground();
        waitHere(kPassSeconds);
    }
    void waitHere(double seconds) {
        app().advance(engine::seconds(seconds));
        passedOnFriends_ = seconds >= kPassSeconds && dynamic_cast<TabFriends*>(runningLayer()) != nullptr;
    }
    // The app ended and started again on the same data folder.
    void restart() {
        store().sync();
        reopenStore();
        GameManager::getInstance()->settingMap = {};
        GameManager::getInstance()->limeLogMap = {};
        GameManager::getInstance()->eventLogMap = {};
        LaunchData::loadEveryLaunch();
        toFriends();
    }
    // What the profile popup's reset does once its video has been watched.
    void resetStory(int id) {
        Common::resetLimeData(id);
        Common::resetEventSelectEvent(id);
        toFriends();
        lineCounts_[id] = 0;
        seenEndings_[id].clear();
    }
    void giveHeart(int id) {
        auto* tab = dynamic_cast<TabFriends*>(runningLayer());
        if (!tab) toFriends();
        tab = dynamic_cast<TabFriends*>(runningLayer());
        if (tab && !store().getBool(key("limeNotification", id))) tab->giveHeart(id);
    }
    LimeTalk* openRoom(int id) {
        store().setInt("nowTalkCharaId", id);
        store().flush();
        GameManager::getInstance()->talkCharacterId = id;
        auto* talk = dynamic_cast<LimeTalk*>(show<LimeTalk>(Common::kSceneLimeTalk));
        passedOnFriends_ = false;
        // The message bar offers a waiting question after the room's first tick.
        waitHere(kRoomFirstTickSeconds);
        return talk;
    }
    LimeTalk* room() { return dynamic_cast<LimeTalk*>(runningLayer()); }
    // In her open room: an answer to the question that waits, the in-chat scene tapped through.
    void answerIn(LimeTalk& talk) {
        if (!talk.currentChoices.empty()) talk.chooseAnswer(pick(talk.currentChoices));
    }
    // An answer at random, or on the shortest way the one worth most (the final decision at random).
    int pick(const DataList& choices) {
        int chosen = roll(static_cast<int>(choices.size()));
        if (!shortestWay_) return chosen;
        for (std::size_t k = 0; k < choices.size(); ++k) {
            if (choices.at(k).asMap().contains("finalJudge")) return chosen;
            if (choices.at(k).get("heart").asInt() >
                choices.at(static_cast<std::size_t>(chosen)).get("heart").asInt()) {
                chosen = static_cast<int>(k);
            }
        }
        return chosen;
    }
    void playInChatScene(int id) {
        for (int tap = 0; tap < kInChatTapLimit && phase(id) == phaseEventText && shown("textSendBtn"); ++tap) {
            app().tap("textSendBtn");
            waitHere(0.5);
        }
    }

    // The weak answer taken back through the offer and its video; her log loses that one line.
    void takeAnswerBack(int id) {
        waitHere(kReselectSlideSeconds);
        if (!shown("reselectButton")) return;
        const std::size_t before = limeLog(id).size();
        app().tap("reselectButton");
        if (!shown("reselectCheckPop/btnYes")) return;
        app().tap("reselectCheckPop/btnYes");
        waitHere(StandInVideo::kCountdownSeconds + kVideoCloseSeconds);
        if (shown("standInVideo/btnClose")) app().tap("standInVideo/btnClose");
        if (shown("hintMovieCheckPop/btnNo")) app().tap("hintMovieCheckPop/btnNo");
        const std::size_t after = limeLog(id).size();
        if (after + 1 != before) {
            violation(name(id) + "'s answer taken back changed her log from " + std::to_string(before) + " to " +
                      std::to_string(after) + " lines");
        }
        lineCounts_[id] = after;
        note("take back " + name(id) + "'s answer");
    }

    // The event cells of her open room with the log lines they stand for: the room builds the newest
    // lines, so its cells are the newest event lines of her log.
    std::vector<EventCell> eventCells(int id) {
        std::vector<EventCell> cells;
        LimeTalk* talk = room();
        if (!talk || !talk->listView) return cells;
        std::vector<engine::Button*> buttons;
        for (engine::Node* item : talk->listView->getItems()) {
            if (auto* button = dynamic_cast<engine::Button*>(Common::findByName(item, "Button_1"))) {
                buttons.push_back(button);
            }
        }
        const DataList log = limeLog(id);
        std::vector<int> lines;
        for (std::size_t index = 0; index < log.size(); ++index) {
            if (log.at(index).get("talkTag").asInt() == talkEvent) lines.push_back(static_cast<int>(index));
        }
        const std::size_t skipped = lines.size() > buttons.size() ? lines.size() - buttons.size() : 0;
        for (std::size_t k = 0; k + skipped < lines.size() && k < buttons.size(); ++k) {
            const DataValue& line = log.at(static_cast<std::size_t>(lines[k + skipped]));
            cells.push_back({lines[k + skipped], line.get("message").asInt(), line.get("eventPart").asInt(),
                             line.get("eventPlayMode").asInt(), buttons[k]->isEnabled()});
        }
        return cells;
    }

    // Opens the cell's event and reads it, answering at random and (when allowed) quitting halfway;
    // back in her room afterwards. True when it was played to its end.
    bool playEvent(int id, const EventCell& cell, bool mayQuit) {
        room()->goEventScene(cell.logIndex, cell.episode, cell.part);
        EventScene* scene = runUntil<EventScene>();
        if (!scene) {
            violation(name(id) + "'s event " + std::to_string(cell.episode) + "/" + std::to_string(cell.part) +
                      " did not open");
            return false;
        }
        bool ending = false;
        bool quit = false;
        for (int step = 0; step < kEventStepLimit && runningLayer() == scene; ++step) {
            if (scene->endingRoot) {
                checkEnding(id, *scene);
                ending = true;
                waitHere(kEndingSeconds);
                scene->leaveToLimeTalk();
                break;
            }
            if (mayQuit && cell.part != kEndingPart && chance(kQuitOdds) && shown("InterruptionBtn")) {
                app().tap("InterruptionBtn");
                if (shown("btnRestart")) {
                    app().tap("btnRestart");
                    road_ << "quit " << name(id) << " " << cell.episode << "/" << cell.part << " at line "
                          << scene->talkPos << "; ";
                    quit = true;
                    break;
                }
            }
            if (scene->textMode == EventScene::questionText) {
                waitHere(kChoicePanelSeconds);
                if (!scene->offeredChoices.empty()) {
                    const int k = pick(scene->offeredChoices);
                    app().tap("btnLine" + std::to_string(k + 1));
                }
                continue;
            }
            if (manager().currentScene != Common::kSceneEvent) break;
            app().tap("textSendBtn");
            app().frames();
        }
        const bool ended = ending || (!quit && manager().currentScene == Common::kSceneLimeTalk);
        if (!runUntil<LimeTalk>()) violation(name(id) + "'s event did not hand back to her talk room");
        if (ended && cell.part != kEndingPart) {
            const int mode = limeLog(id).at(static_cast<std::size_t>(cell.logIndex)).get("eventPlayMode").asInt();
            if (mode != kCleared) {
                violation(name(id) + "'s event " + std::to_string(cell.episode) + "/" + std::to_string(cell.part) +
                          " was played to its end but its line is not cleared (play mode " + std::to_string(mode) +
                          ")");
            }
        }
        return ended;
    }

    // ---- the random steps --------------------------------------------------------------------------

    int randomHeroine() {
        std::vector<int> open;
        for (int id = 0; id < kHeroines; ++id) {
            if (unlocked(id)) open.push_back(id);
        }
        return open.empty() ? 0 : open[static_cast<std::size_t>(roll(static_cast<int>(open.size())))];
    }

    void randomStep() {
        const int id = randomHeroine();
        switch (roll(10)) {
            case 0:
                putAway(1 + roll(kLongestAbsence));
                note("away");
                break;
            case 1:
                toFriends();
                waitHere(1 + roll(30));
                note("wait on the friends tab");
                break;
            case 2:
                giveHeart(id);
                note("heart for " + name(id));
                break;
            case 3:
                if (chance(4)) {
                    restart();
                    note("restart");
                } else if (chance(6)) {
                    resetStory(id);
                    note("reset " + name(id));
                }
                break;
            default:
                visitRoom(id);
                break;
        }
    }

    // In her room: the scene played, an answer now or after a while, an event cell played.
    void visitRoom(int id) {
        LimeTalk* talk = openRoom(id);
        if (!talk) return;
        note("open " + name(id));
        waitHere(1 + roll(20));
        if (phase(id) == phaseEventText) playInChatScene(id);
        if (LimeTalk* now = room(); now && chance(2)) {
            answerIn(*now);
            note("answer " + name(id));
            if (now->reselectButton && chance(2)) takeAnswerBack(id);
        }
        if (chance(2)) {
            std::vector<EventCell> playable;
            for (const EventCell& cell : eventCells(id)) {
                if (cell.enabled) playable.push_back(cell);
            }
            if (!playable.empty()) {
                const EventCell cell = playable[static_cast<std::size_t>(roll(static_cast<int>(playable.size())))];
                road_ << "play " << name(id) << " " << cell.episode << "/" << cell.part << "; ";
                playEvent(id, cell, true);
                note("back from the event");
            }
        }
        waitHere(roll(10));
    }

    // ---- the shortest way to every ending ---------------------------------------------------------

    // One thing that moves her on; false when nothing can.
    bool moveOn(int id) {
        switch (phase(id)) {
            case phaseWaitChoice:
            case phaseEventText:
            case phasePause:
                if (LimeTalk* talk = openRoom(id)) {
                    playInChatScene(id);
                    answerIn(*talk);
                }
                return true;
            case phaseWaitEvent: {
                openRoom(id);
                for (const EventCell& cell : eventCells(id)) {
                    if (cell.enabled && cell.playMode != kCleared) {
                        road_ << "play " << name(id) << " " << cell.episode << "/" << cell.part << "; ";
                        playEvent(id, cell, false);
                        return true;
                    }
                }
                return false;
            }
            default:
                putAway(kLongestAbsence);
                return true;
        }
    }

    void finishEveryStory() {
        shortestWay_ = true;
        for (int round = 0; round < kFinishRounds && !broken_; ++round) {
            bool everyoneDone = true;
            bool moved = false;
            for (int id = 0; id < kHeroines && !broken_; ++id) {
                if (unlocked(id) && finished(id)) continue;
                everyoneDone = false;
                if (!unlocked(id)) continue;
                if (!moveOn(id)) {
                    violation(name(id) + " is stuck in phase " + std::to_string(phase(id)) +
                              ": no event cell she waits for can be played");
                    return;
                }
                moved = true;
                note("on with " + name(id));
            }
            if (everyoneDone) return;
            // The heroines still locked come in as the others' talks go on.
            if (!moved) putAway(kLongestAbsence);
        }
        for (int id = 0; id < kHeroines && !broken_; ++id) {
            if (!finished(id))
                violation(name(id) + " did not reach an ending (phase " + std::to_string(phase(id)) + ")");
        }
    }

    // ---- what must always hold -----------------------------------------------------------------------

    void checkInvariants(const std::string& step) {
        for (int id = 0; id < kHeroines; ++id) {
            if (!unlocked(id)) continue;
            const float intimacy = Common::getIntimacy(name(id));
            if (intimacy < 0.0f || intimacy > 100.0f) {
                violation(name(id) + "'s intimacy is " + std::to_string(intimacy) + " after " + step);
            }
            const std::size_t lines = limeLog(id).size();
            if (lines < lineCounts_[id]) {
                violation(name(id) + "'s LIME log lost lines (" + std::to_string(lineCounts_[id]) + " -> " +
                          std::to_string(lines) + ") after " + step);
            }
            lineCounts_[id] = lines;
            const DataValue& scripts = Common::getEventLog(name(id)).get(EventLog::kScriptsKey);
            for (int episode = 1; episode <= 4; ++episode) {
                const DataValue& part = scripts.get("Part" + std::to_string(episode));
                if (!(part.isList() || part.isMap()) || (part.isList() && part.asList().empty())) {
                    violation(name(id) + "'s event log lost Part" + std::to_string(episode) + " after " + step);
                }
            }
        }
        // Once the engine has had a pass on the friends tab, a line whose wait has run out is posted.
        if (passedOnFriends_) {
            for (int id = 0; id < kHeroines; ++id) {
                const bool due = phase(id) == phaseNextLine || phase(id) == phaseReplyDue;
                if (unlocked(id) && due && store().getInt(key("limeReturnTime", id)) < 0 &&
                    store().getInt(key("talkPos_", id)) < scriptLength(id)) {
                    violation(name(id) + " waits in phase " + std::to_string(phase(id)) +
                              " though her wait has run out, after " + step);
                }
            }
        }
        for (const char* counter : kCounters) {
            if (store().getInt(counter) < 0) violation(std::string(counter) + " went below zero after " + step);
        }
    }

    // The ending screen: the clear recorded for this play, and a high ending's still unlocked.
    void checkEnding(int id, EventScene& scene) {
        const bool good = store().getBool(key("finalJudge", id));
        const int intimacy = static_cast<int>(Common::getIntimacy(name(id)));
        road_ << "ending " << name(id) << (good ? " good " : " bad ") << intimacy << "; ";
        if (!store().getBool(key("questFirstClear_", id))) violation(name(id) + "'s clear is not recorded");
        if (intimacy >= kHighEnding) {
            const DataList& lines = Common::getEventLog(name(id))
                                        .get(EventLog::kScriptsKey)
                                        .get(kEndingPartKey)
                                        .get(EventScene::endingVariant(good, intimacy))
                                        .asList();
            const int still = lines.at(lines.size() - 1).get("still").asInt();
            if (!store().getBool("eventStillUnlock_" + name(id) + "_" + std::to_string(still))) {
                violation(name(id) + "'s ending did not unlock its still " + std::to_string(still));
            }
            if (!scene.stillImage || !scene.stillImage->isVisible()) {
                violation(name(id) + "'s high ending does not uncover its still");
            }
        }
        seenEndings_[id].push_back(good);
    }

    void checkRecords() {
        const SaveList saves = SaveList::fromMap(GameManager::getInstance()->saveListMap);
        for (int id = 0; id < kHeroines; ++id) {
            for (const bool good : seenEndings_[id]) {
                if (!saves.clearRecord(name(id), good)) {
                    violation(name(id) + "'s " + (good ? "good" : "bad") + " ending has no clear record");
                }
            }
        }
    }

    std::mt19937 random_;
    std::ostringstream road_;
    bool broken_ = false;
    bool passedOnFriends_ = false;
    bool shortestWay_ = false;
    std::array<std::size_t, kHeroines> lineCounts_{};
    std::array<std::vector<bool>, kHeroines> seenEndings_{};
};

TEST_P(StoryRoadsTest, EveryRoadLeadsEveryHeroineToAnEnding) {
    firstLaunch();
    note("first launch");
    for (int step = 0; step < kRandomSteps && !broken_; ++step) randomStep();
    finishEveryStory();
    checkRecords();
    if (std::getenv("MIVANE_STORY_TRACE")) std::cerr << "[road] " << road_.str() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoryRoadsTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
