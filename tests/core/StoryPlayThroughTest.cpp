// The shipped story played headlessly from a real first launch to every heroine's ending, on the
// friends tab with the virtual clock driving the LIME engine's passes: the heart tutorial done, each
// question answered as the message bar does (once always with the answer worth most, once with the one
// worth least), every story event marked played as it comes (and the tab entered again, as the return
// from an event does), the in-chat scenes played through and the pauses lifted as the talk room does.
// Misaki, Mayu and Itsuki come in on their cues, every scripted line reaches the log with a reply after
// each answer, the two runs end far apart on the intimacy gauge, and nothing is logged as an error.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "core/Common.h"
#include "core/LaunchData.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "engine/testing/LogRecorder.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

constexpr const char* kPlayerName = "さとる";
constexpr int kHeroines = Common::kHeroineCount;
// The message bar's reply wait, kept short: the waits themselves are tested elsewhere.
constexpr int kReplyWait = 2;
constexpr int kDueNow = -99;
// Long enough for every heroine's whole talk, one pass a second; a stuck talk ends the loop here.
constexpr int kSecondLimit = 4000;
constexpr int kPlayed = 2;
constexpr int kFirstPartCleared = 1;
constexpr int kNoEpisodeLock = -1;
// With every best answer the talks alone carry a heroine this far up the gauge; with every worst
// answer they leave her near the bottom.
constexpr float kHighIntimacy = 50.0f;
constexpr float kLowIntimacy = 5.0f;
constexpr int kDuzave = 0;
constexpr int kMisaki = 1;
constexpr int kItsuki = 2;
constexpr int kMayu = 3;
// Title bars by their place in the title list: episode 2 opens with bar 2, the final episode with 6.
constexpr int kSecondEpisodeBar = 2;
constexpr int kFinalTitleBar = 6;

struct AnswerRun {
    const char* name;
    bool best;  // the answer worth most, else the one worth least
};

void PrintTo(const AnswerRun& run, std::ostream* out) { *out << run.name; }

const AnswerRun kRuns[] = {{"BestAnswers", true}, {"WorstAnswers", false}};

std::string key(const char* prefix, int id) { return prefix + Common::getCharacterName(id); }

class StoryPlayThroughTest : public scenetest::SceneTest, public ::testing::WithParamInterface<AnswerRun> {
protected:
    static void completeFirstLaunch() {
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
        store().setString("user_name", kPlayerName);
        store().setBool("tutorialWakeUp", true);
        // The friends tab's tenth heart, given to every heroine: her next line is due at once.
        store().setBool("tutorialHowToUseHeart", true);
        for (int id = 0; id < kHeroines; ++id) store().setInt(key("limeReturnTime", id), kDueNow);
        store().flush();
    }

    static const engine::DataList& script(int id) {
        return manager().settingMap.get("limeTalkList").get(Common::getCharacterName(id)).asList();
    }
    static int phase(int id) { return store().getInt(key("limeLimePhase_", id)); }
    static engine::DataList logOf(int id) {
        return Common::getLimeLog(Common::getCharacterName(id)).get("saveLimeLog").asList();
    }

    // The message bar: the chosen answer moves her intimacy, is logged as the player's line, sets the
    // reply wait and waits for the reply.
    static void answer(int id, bool best) {
        const std::string name = Common::getCharacterName(id);
        const engine::DataValue& question = script(id).at(store().getInt(key("talkPos_", id)));
        const engine::DataList& choices = question.get("questionList").asList();
        std::size_t chosen = 0;
        for (std::size_t index = 1; index < choices.size(); ++index) {
            const int heart = choices.at(index).get("heart").asInt();
            const int chosenHeart = choices.at(chosen).get("heart").asInt();
            if (best ? heart > chosenHeart : heart < chosenHeart) chosen = index;
        }
        Common::changeIntimacy(name, name, choices.at(chosen).get("heart").asInt());
        store().setInt(key("limeReturnTime", id), kReplyWait);
        Common::addTalkReult(id, choices.at(chosen).get("message").asString(), talkerPlayer, talkText);
        store().setInt(key("limeLimePhase_", id), phaseReplyDue);
        store().setBool(key("limeNotification", id), false);
        store().setInt(key("talkSelectAnswerNumber_", id), static_cast<int>(chosen));
        store().setInt(key("limePlayerSendNum_", id), store().getInt(key("limePlayerSendNum_", id)) + 1);
        store().setBool("questFirstTime", true);
        Common::setLimeOrder(id);
        store().flush();
    }

    // The story event's bookkeeping for every event line posted and not yet played: the line marked
    // played in her log, and her talk let go after a second part or finished after the ending. True
    // when an event was played.
    static bool playEvents(int id) {
        engine::DataMap log = Common::getLimeLog(Common::getCharacterName(id));
        engine::DataList lines = log.get("saveLimeLog").asList();
        bool played = false;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (lines.at(index).get("talkTag").asInt() != talkEvent ||
                lines.at(index).get("eventPlayMode").asInt() == kPlayed) {
                continue;
            }
            engine::DataMap line = lines.at(index).asMap();
            line.set("eventPlayMode", kPlayed);
            lines[index] = line;
            played = true;
            const int part = line.get("eventPart").asInt();
            store().setInt(key("eventPartNumber_", id), part == 0 ? kFirstPartCleared : 0);
            store().setInt(key("talkEpisodeLock_", id), kNoEpisodeLock);
            if (part != 0) store().setInt(key("limeLimePhase_", id), part == 1 ? phaseNextLine : phaseTalkEnd);
        }
        log.set("saveLimeLog", lines);
        // Written as the event scene writes it, through the game's save files.
        EXPECT_TRUE(SaveFile::writeWorking(log, LimeLog::fileNameFor(Common::getCharacterName(id))));
        store().flush();
        return played;
    }

    // What the player does with a heroine in each phase; true when the friends tab should be entered
    // again (after a story event).
    static bool act(int id, bool best) {
        switch (phase(id)) {
            case phaseWaitChoice:
                answer(id, best);
                return false;
            case phaseEventText:  // the talk room plays the scene and goes past it
                store().setInt(key("talkPos_", id), store().getInt(key("talkPos_", id)) + 1);
                store().setInt(key("limeLimePhase_", id), phaseNextLine);
                store().flush();
                return false;
            case phasePause:  // opening her talk room lifts the pause
                store().setInt(key("limeLimePhase_", id), phaseNextLine);
                store().flush();
                return false;
            default:
                return playEvents(id);
        }
    }

    static bool allFinished() {
        for (int id = 0; id < kHeroines; ++id) {
            if (phase(id) != phaseTalkEnd) return false;
        }
        return true;
    }

    // Each entry of her script in the log, in order, with the player's line and her reply after every
    // question; in-chat scenes are not logged.
    static void expectWholeTalkLogged(int id) {
        const engine::DataList& entries = script(id);
        const engine::DataList log = logOf(id);
        std::size_t at = 0;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const engine::DataValue& entry = entries.at(index);
            if (entry.get("talkTag").asInt() == talkEventText) continue;
            ASSERT_LT(at, log.size()) << Common::getCharacterName(id) << " stopped before line " << index;
            EXPECT_EQ(log.at(at).get("message"), entry.get("message")) << Common::getCharacterName(id) << " " << index;
            ++at;
            if (entry.get("talkTag").asInt() != talkQuestion) continue;
            ASSERT_LT(at + 1, log.size());
            EXPECT_EQ(log.at(at).get("talkerTag").asInt(), talkerPlayer);
            EXPECT_EQ(log.at(at + 1).get("talkerTag").asInt(), talkerHeroine);
            at += 2;
        }
        EXPECT_EQ(at, log.size()) << Common::getCharacterName(id);
    }

    engine::testing::LogRecorder log;
};

TEST_P(StoryPlayThroughTest, EveryHeroinesTalkPlaysToHerEnding) {
    const AnswerRun& run = GetParam();
    completeFirstLaunch();
    ASSERT_NE(show<TabFriends>(Common::kSceneFriends), nullptr);
    std::array<int, kHeroines> unlockedAt{};
    // The title bar Duzave's (for Mayu) or Misaki's (for Itsuki) talk was in when she came in.
    std::array<int, kHeroines> cueBarAt{};
    int second = 0;
    for (; second < kSecondLimit && !allFinished(); ++second) {
        app().advance(engine::seconds(1));
        bool enterAgain = false;
        for (int id = 0; id < kHeroines; ++id) {
            if (unlockedAt[id] == 0 && store().getBool(key("characterUnlock_", id))) {
                unlockedAt[id] = second + 1;
                cueBarAt[id] = store().getInt(key("characterNowEpisodeNum_", id == kItsuki ? kMisaki : kDuzave));
            }
            enterAgain = act(id, run.best) || enterAgain;
        }
        if (enterAgain) {
            ASSERT_NE(show<TabFriends>(Common::kSceneFriends), nullptr);
        }
    }
    ASSERT_TRUE(allFinished()) << "stuck after " << second << " s";
    app().advance(engine::seconds(1));  // the pass that finds each story finished

    for (int id = 0; id < kHeroines; ++id) {
        SCOPED_TRACE(Common::getCharacterName(id));
        expectWholeTalkLogged(id);
        EXPECT_EQ(store().getString(key("talkLastMessage", id)), "エンディングクリア！");
        // The final episode's title bar is the endings' place in the title list.
        EXPECT_EQ(store().getInt(key("characterNowEpisodeNum_", id)), kFinalTitleBar);
        const float intimacy = Common::getIntimacy(Common::getCharacterName(id));
        if (run.best) {
            EXPECT_GE(intimacy, kHighIntimacy);
        } else {
            EXPECT_LE(intimacy, kLowIntimacy);
        }
    }
    // Duzave first; Misaki after five answers to her, Mayu with her second episode, Itsuki with Misaki's.
    EXPECT_EQ(unlockedAt[0], 1);
    EXPECT_GT(unlockedAt[1], unlockedAt[0]);
    EXPECT_GT(unlockedAt[3], unlockedAt[0]);
    EXPECT_GT(unlockedAt[2], unlockedAt[1]);
    EXPECT_EQ(cueBarAt[kMayu], kSecondEpisodeBar);
    EXPECT_EQ(cueBarAt[kItsuki], kSecondEpisodeBar);
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.tag << ": " << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Story, StoryPlayThroughTest, ::testing::ValuesIn(kRuns), testnames::ByName());

}  // namespace
