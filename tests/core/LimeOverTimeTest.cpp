// Duzave's LIME talk over virtual time on the friends tab, after a real first launch with a short
// fixture talk of hers in place of the shipped one: the heart tutorial holding the talk back, the run
// of lines up to her question, the question waiting, the answer, the reply wait counted down once a
// second and the reply with what follows it, up to the event line that waits for its story event or,
// for a first part, to the end of her script. (The shipped talks play through in StoryPlayThroughTest.)

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LaunchData.h"
#include "core/LimeOrder.h"
#include "core/LimePushPop.h"
#include "core/LimeTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "tabs/TabFriends.h"
#include "tests/TestNames.h"
#include "tests/core/SceneTestKit.h"

namespace {

constexpr int kDuzave = 0;
constexpr const char* kPlayerName = "さとる";
constexpr int kBannerTag = 9999;
constexpr const char* kBannerFace = "CharaIcon/icon_Duzave.png";
constexpr const char* kNewLineSound = "se_message.ogg";
constexpr const char* kLogFile = "saveDuzaveLimeLog.plist";

// Her per-heroine key: prefix + name.
std::string duzave(const char* prefix) { return prefix + Common::getCharacterName(kDuzave); }

// The engine's clock on a scene: first pass 0.8 s after the entry, then one a second. Sampling half a
// second after a pass leaves one pass in every further second.
constexpr double kFirstPassSeconds = 0.8;
constexpr double kSampleOffsetSeconds = 0.5;
constexpr int kTutorialGateSeconds = 10;
constexpr int kStandingSeconds = 5;

// The friends tab's tenth heart makes her next line due at once.
constexpr int kTenthHeartWait = -99;
constexpr float kTenthHeartPassDt = 0.1f;
// Where the fixture script puts the question and the event line after it.
constexpr int kQuestionPos = 4;
constexpr int kEventLinePos = 6;
// The player answers "犬だよ"; the message bar gives Duzave in episode 1 at least 150 s to reply.
constexpr int kDogAnswer = 1;
constexpr const char* kDogAnswerText = "犬だよ";
constexpr int kReplyWait = 150;

struct Line {
    std::string message;
    int talkTag;
    int talkerTag;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << '{' << line.message << ", tag " << line.talkTag << ", talker " << line.talkerTag << '}';
}

std::vector<Line> linesOf(const engine::DataMap& log) {
    std::vector<Line> lines;
    for (const engine::DataValue& line : log.get("saveLimeLog").asList()) {
        lines.push_back({line.get("message").asString(), line.get("talkTag").asInt(), line.get("talkerTag").asInt()});
    }
    return lines;
}

// Her first run, from the tenth heart to the question: the title bar, a line with its follow-up, a
// line and the question, all raw.
const std::vector<Line> kFirstRun = {
    {"1", talkText, talkerTitleBar},
    {"%sくん、はじめまして！ドゥザヴェだよ。", talkText, talkerHeroine},
    {"LIMEってこうやって使うんだね。", talkFollowUp, talkerHeroine},
    {"ねえ、ひとつ聞いてもいい？", talkText, talkerHeroine},
    {"%sくんは猫と犬、どっちが好き？", talkQuestion, talkerHeroine},
};
constexpr int kFirstRunUnread = 3;  // the title bar and the follow-up add none
const Line kPlayerAnswer = {kDogAnswerText, talkText, talkerPlayer};
const Line kReply = {"そっか、犬もかわいいよね。", talkText, talkerHeroine};
const Line kInvitation = {"今度、一緒に出かけない？", talkText, talkerHeroine};
const Line kEventLine = {"1", talkEvent, talkerHeroine};
const Line kGoodbye = {"また話そうね、%sくん。", talkText, talkerHeroine};
const Line kEpisodeEnd = {"1", talkEpisodeEnd, talkerHeroine};

// What the reply's pass leads to, by the part of the event line after the reply.
struct AfterReply {
    const char* name;
    int eventPart;
    std::vector<Line> posted;  // after the reply, in the same pass
    int phase;
    int talkPos;
    const char* preview;
    bool announced;  // banner and sound: a pass that ends on the script's end stays silent
};

void PrintTo(const AfterReply& afterReply, std::ostream* out) { *out << afterReply.name; }

const AfterReply kAfterReplyCases[] = {
    {"FirstPartRunsToTheEnd",
     0,
     {kReply, kInvitation, kEventLine, kGoodbye, kEpisodeEnd},
     phaseTalkEnd,
     9,
     "エンディングクリア！",
     false},
    {"SecondPartWaitsForItsEvent", 1, {kReply, kInvitation, kEventLine}, phaseWaitEvent, 7, "イベント発生！", true},
};

// Her fixture talk: a title bar, a line with its follow-up, a line, a question with three answers, a
// line, an event line, a line and the episode end.
engine::DataMap scriptLine(const Line& line) {
    return {{"message", line.message}, {"talkTag", line.talkTag}, {"talkerTag", line.talkerTag}};
}

engine::DataList fixtureScript() {
    engine::DataMap question = scriptLine(kFirstRun.back());
    question.set("questionList", engine::DataList{engine::DataMap{{"message", "猫かな"}, {"heart", 3}},
                                                  engine::DataMap{{"message", kDogAnswerText}, {"heart", 1}},
                                                  engine::DataMap{{"message", "どっちも苦手"}, {"heart", -2}}});
    question.set("answerList", engine::DataList{"わたしも猫派！気が合うね。", kReply.message, "えー、そうなんだ……"});
    engine::DataMap eventLine = scriptLine(kEventLine);
    eventLine.set("eventPart", 0);
    eventLine.set("eventPlayMode", 0);
    engine::DataList script;
    for (std::size_t index = 0; index + 1 < kFirstRun.size(); ++index) script.push_back(scriptLine(kFirstRun[index]));
    script.push_back(question);
    script.push_back(scriptLine(kInvitation));
    script.push_back(eventLine);
    script.push_back(scriptLine(kGoodbye));
    script.push_back(scriptLine(kEpisodeEnd));
    return script;
}

class LimeOverTimeTest : public scenetest::SceneTest, public ::testing::WithParamInterface<AfterReply> {
protected:
    // The start-up's writes on a first launch (the loader, then the name entry's), with her fixture
    // talk in the loaded setting data.
    static void completeFirstLaunch() {
        LaunchData::loadEveryLaunch();
        LaunchData::initialiseFirstLaunch();
        engine::DataMap talks = manager().settingMap.get("limeTalkList").asMap();
        talks.set(Common::getCharacterName(kDuzave), fixtureScript());
        manager().settingMap.set("limeTalkList", talks);
        store().setString("user_name", kPlayerName);
        store().setBool("tutorialWakeUp", true);
        store().flush();
    }

    static void setEventPart(int part) {
        engine::DataMap talks = manager().settingMap.get("limeTalkList").asMap();
        const std::string name = Common::getCharacterName(kDuzave);
        engine::DataList script = talks.get(name).asList();
        ASSERT_EQ(script.at(kEventLinePos).get("talkTag").asInt(), talkEvent);
        engine::DataMap eventLine = script.at(kEventLinePos).asMap();
        eventLine.set("eventPart", part);
        script[kEventLinePos] = eventLine;
        talks.set(name, script);
        manager().settingMap.set("limeTalkList", talks);
    }

    // The friends tab's tenth heart for her: the tutorial is done and her next line is due now.
    static void giveTenthHeart(Common& tab) {
        store().setBool("tutorialHowToUseHeart", true);
        store().setInt(duzave("limeReturnTime"), kTenthHeartWait);
        store().flush();
        tab.updateLime(kTenthHeartPassDt);
    }

    // The message bar's writes for an answer (its reply wait drawn as kReplyWait).
    static void answer(int choice, const std::string& text) {
        store().setInt(duzave("limeReturnTime"), kReplyWait);
        Common::addTalkReult(kDuzave, text, talkerPlayer, talkText);
        store().setInt(duzave("limeLimePhase_"), phaseReplyDue);
        store().setBool(duzave("limeNotification"), false);
        Common::setLimeOrder(kDuzave);
        store().setInt(duzave("talkSelectAnswerNumber_"), choice);
        store().flush();
    }

    void passes(int count) { app().advance(engine::seconds(count)); }

    [[nodiscard]] int newLineSounds() {
        int count = 0;
        for (const std::string& effect : app().audio().effectsPlayed()) {
            count += effect == kNewLineSound ? 1 : 0;
        }
        return count;
    }

    static std::vector<Line> logged() { return linesOf(coretest::CoreTest::working(kLogFile)); }
    static int phase() { return store().getInt(duzave("limeLimePhase_")); }
    static int wait() { return store().getInt(duzave("limeReturnTime")); }
    static int talkPos() { return store().getInt(duzave("talkPos_")); }
    static int unread() { return store().getInt(duzave("talkUnreadNum")); }
    static std::string preview() { return store().getString(duzave("talkLastMessage")); }
    // The footer's unread badge as shown: "" while hidden.
    static std::string talkBadge(const Common& tab) {
        if (!tab.talkBadge || !tab.talkBadgeText) return "<no badge>";
        return tab.talkBadge->isVisible() ? tab.talkBadgeText->getString() : "";
    }
};

TEST_P(LimeOverTimeTest, DuzaveTalksUpToHerQuestionRepliesAfterTheWaitAndGoesOn) {
    const AfterReply& expected = GetParam();
    completeFirstLaunch();
    ASSERT_NO_FATAL_FAILURE(setEventPart(expected.eventPart));
    // A talk order with her last, so that her move to the front shows.
    ASSERT_TRUE(LimeOrder::fromMap({{LimeOrder::kOrderKey, engine::DataList{1, 2, 3, 0}}}).save());
    Common* tab = show<TabFriends>(Common::kSceneFriends);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->playerName, kPlayerName);
    app().advance(engine::seconds(kFirstPassSeconds + kSampleOffsetSeconds));

    // Until the first tenth heart no pass posts anything, though her line is due.
    passes(kTutorialGateSeconds);
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(wait(), 0);
    EXPECT_EQ(newLineSounds(), 0);
    EXPECT_EQ(tab->getChildByTag(kBannerTag), nullptr);
    EXPECT_EQ(talkBadge(*tab), "");

    // The tenth heart's pass posts everything up to the question at once, with the banner and the sound.
    giveTenthHeart(*tab);
    EXPECT_EQ(logged(), kFirstRun);
    EXPECT_EQ(manager().limeLogMap, coretest::CoreTest::working(kLogFile)) << "the game manager holds her log";
    EXPECT_EQ(phase(), phaseWaitChoice);
    EXPECT_EQ(talkPos(), kQuestionPos) << "the question keeps the position";
    EXPECT_EQ(unread(), kFirstRunUnread);
    EXPECT_EQ(talkBadge(*tab), std::to_string(kFirstRunUnread));
    EXPECT_EQ(preview(), kFirstRun.back().message) << "the preview is raw";
    EXPECT_TRUE(store().getBool(duzave("limeNotification")));
    EXPECT_TRUE(store().getBool("limeIsNewMessage"));
    EXPECT_EQ(store().getInt(duzave("characterNowEpisodeNum_")), 1);
    EXPECT_EQ(LimeOrder::loadWorking().order(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(newLineSounds(), 1);
    auto* banner = dynamic_cast<LimePushPop*>(tab->getChildByTag(kBannerTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->bannerIcon->getSpriteFrame(), engine::SpriteFrameCache::instance().frame(kBannerFace));

    // The question waits: passes leave her wait and her talk alone.
    passes(kStandingSeconds);
    EXPECT_EQ(logged().size(), kFirstRun.size());
    EXPECT_EQ(wait(), kTenthHeartWait);
    EXPECT_EQ(phase(), phaseWaitChoice);
    EXPECT_EQ(newLineSounds(), 1);

    answer(kDogAnswer, kDogAnswerText);
    std::vector<Line> log = kFirstRun;
    log.push_back(kPlayerAnswer);
    ASSERT_EQ(logged(), log);
    const int unreadBeforeReply = unread();

    // One second per pass: the reply is due after kReplyWait passes and posted on the next.
    passes(1);
    EXPECT_EQ(wait(), kReplyWait - 1);
    passes(kReplyWait - 1);
    EXPECT_EQ(wait(), 0);
    EXPECT_EQ(phase(), phaseReplyDue);
    EXPECT_EQ(logged(), log) << "no reply before the wait has run out";
    EXPECT_EQ(tab->getChildByTag(kBannerTag), nullptr) << "the first banner has gone";
    app().audio().clear();

    passes(1);
    log.insert(log.end(), expected.posted.begin(), expected.posted.end());
    EXPECT_EQ(logged(), log);
    EXPECT_EQ(manager().limeLogMap, coretest::CoreTest::working(kLogFile));
    EXPECT_EQ(phase(), expected.phase);
    EXPECT_EQ(talkPos(), expected.talkPos);
    EXPECT_EQ(unread(), unreadBeforeReply + static_cast<int>(expected.posted.size()));
    EXPECT_EQ(talkBadge(*tab), std::to_string(unread()));
    EXPECT_EQ(preview(), expected.preview);
    EXPECT_EQ(store().getInt(duzave("talkEpisodeLock_")), 1);
    EXPECT_TRUE(store().getBool(duzave("limeNotification")));
    EXPECT_EQ(newLineSounds(), expected.announced ? 1 : 0);
    EXPECT_EQ(tab->getChildByTag(kBannerTag) != nullptr, expected.announced);

    // Neither a waiting event nor the end of the script lets anything more arrive.
    passes(kStandingSeconds);
    EXPECT_EQ(logged(), log);
    EXPECT_EQ(phase(), expected.phase);
    EXPECT_EQ(preview(), expected.preview);
    EXPECT_EQ(newLineSounds(), expected.announced ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EventLines, LimeOverTimeTest, ::testing::ValuesIn(kAfterReplyCases), testnames::ByName());

}  // namespace
