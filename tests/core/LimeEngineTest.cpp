// The background LIME pass: what one pass posts, counts down, previews and unlocks for small inline
// scripts, and how it ends a heroine's turn on damaged data.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bridges/BridgeRecord.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LimeEngine.h"
#include "core/LimeLog.h"
#include "core/LimeOrder.h"
#include "core/LimeTypes.h"
#include "core/SaveFile.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"
#include "tests/engine/base/LogCapture.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

// Heroine ids, turned into the names inside store keys by Common::getCharacterName: id 0 with the
// prefix "talkPos_" gives "talkPos_Duzave". The talk order list holds the same ids.
constexpr int kDuzave = 0;
constexpr int kMisaki = 1;
constexpr int kItsuki = 2;
constexpr int kMayu = 3;

// Values for GameManager::currentScene. They decide how a new message is announced: the friends
// tab gets banner and sound, the talks tab only the sound, the story event only the banner. The
// talk room matters together with "nowTalkCharaId", because the pass skips the heroine whose room
// is open.
constexpr int kFriendsTabScene = 3;
constexpr int kTalksTabScene = 4;
constexpr int kTalkRoomScene = 8;
constexpr int kStoryEventScene = 9;

// The name the engine puts in for %s when it has to interpret a text. Logs and previews keep the
// raw %s, so this name should not turn up in the expected values.
constexpr const char* kPlayer = "サトル";
constexpr const char* kOldPreview = "old preview";
// Replaces the preview once a talk is over, even if the last line posted in that pass had a
// preview of its own.
constexpr const char* kEndingPreview = "エンディングクリア！";
// Preview for any message naming a png. It has no closing "。", unlike the preview of a stamp
// without a file name, so the two strings are not interchangeable in the tables.
constexpr const char* kStampFilePreview = "スタンプが送信されました";

// ---- script entries, as the setting data holds them -------------------------------------------

DataMap entry(int tag, const char* message, int talker = talkerHeroine) {
    return DataMap{
        {talkEntryKey::kMessage, message}, {talkEntryKey::kTalkTag, tag}, {talkEntryKey::kTalkerTag, talker}};
}
DataValue text(const char* message) { return entry(talkText, message); }
// After a plain text this rides along with it: it is logged, but adds no unread count and leaves
// the preview on the text before it. After a picture or a reply it counts as a line of its own.
DataValue followUp(const char* message) { return entry(talkFollowUp, message); }
// Stops the pass only when it comes straight after a text. The position then rests on the marker
// and its message is not logged. At the starting position, after a picture or after a reply, it is
// posted like ordinary text.
DataValue pause(const char* message) { return entry(talkPause, message); }
// The file name decides the preview: a jpg is announced as a picture, while a png is announced as
// a stamp although the tag is still talkPicture.
DataValue picture(const char* path) { return entry(talkPicture, path); }
DataValue stamp(const char* message) { return entry(talkStamp, message); }
// Tagged as ordinary text, so only the talker tells it apart. The message is the episode number as
// text, e.g. "3", which the pass stores as the integer "characterNowEpisodeNum_". It sets the
// preview but adds no unread count.
DataValue titleBar(const char* episode) { return entry(talkText, episode, talkerTitleBar); }
// The lines of the event sit in a nested list and the message is empty. A pass that reaches this
// entry logs nothing, leaves the position on it and switches to phaseEventText.
DataValue eventText() {
    DataMap e = entry(talkEventText, "");
    e.set(talkEntryKey::kEventInLimeList, DataList{DataMap{{"message", "..."}}});
    return e;
}
// Carries two lists of equal length: the answers offered to the player and her replies to them.
// "talkSelectAnswerNumber_" indexes the replies, so with {"r0", "r1"} a choice of 1 posts "r1" and
// a choice of 2 is a fault.
DataValue question(const char* message, DataList replies = {"reply"}) {
    DataMap e = entry(talkQuestion, message);
    DataList offered;
    for (std::size_t i = 0; i < replies.size(); ++i) offered.push_back(DataMap{{"message", "answer"}, {"heart", 1}});
    e.set(talkEntryKey::kQuestionList, offered);
    // The move has to stay after the loop above, which takes its count from replies.
    e.set(talkEntryKey::kAnswerList, std::move(replies));
    return e;
}
// Without a part the key is left out altogether, which is not the same as part 0: afterwards the
// stored part number is absent. Both let the pass go on, while parts 1 and 2 make it wait in
// phaseWaitEvent.
DataValue eventLine(const char* episode, std::optional<int> part) {
    DataMap e = entry(talkEvent, episode);
    e.set(talkEntryKey::kEventPlayMode, 0);
    if (part) e.set(talkEntryKey::kEventPart, *part);
    return e;
}

// ---- what a pass asks of its scene ----------------------------------------------------------------

class RecordingListener final : public LimeEngine::Listener {
public:
    void showNewMessageBanner(int characterId) override { banners.push_back(characterId); }
    void playSound(int soundId) override { sounds.push_back(soundId); }
    void refreshUnreadBadge() override { ++badgeRefreshes; }

    std::vector<int> banners;
    std::vector<int> sounds;
    // Goes up once for each unlocked heroine in a pass, even when her turn posts nothing. With
    // only Duzave unlocked a pass gives 1.
    int badgeRefreshes = 0;
};

// Looks only at warnings and worse, so informational lines never satisfy or spoil an expectation.
bool hasProblem(const engine::test::LogCapture& log, std::string_view fragment) {
    for (const engine::LogLine& line : log.lines()) {
        if (line.level >= engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// An empty fragment is found in every string, so this holds only if not a single warning or error
// was logged.
bool hasNoProblem(const engine::test::LogCapture& log) { return !hasProblem(log, ""); }

// Sets up a state in which exactly one heroine, Duzave, can take a turn and every effect of a pass
// differs from the starting value. Tests that need more heroines unlock them themselves.
class LimeEngineTest : public coretest::CoreTest {
protected:
    // Checks here use EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    LimeEngineTest() {
        // While this flag is false the pass refreshes badges but gives nobody a turn, so without
        // it nearly every test would see nothing happen.
        store().setBool("tutorialHowToUseHeart", true);
        store().setInt("nowTalkCharaId", -1);
        store().setBool(key("characterUnlock_", kDuzave), true);
        game().currentScene = kFriendsTabScene;
        game().limeLogMap = {};
        // Every heroine starts with an empty log file and a recognisable preview, so a log
        // compared in full holds only what the test posted, and an untouched preview shows as
        // such.
        for (int id = 0; id < Common::kHeroineCount; ++id) {
            EXPECT_TRUE(SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, DataList{}}},
                                               LimeLog::fileNameFor(Common::getCharacterName(id))));
            store().setString(key("talkLastMessage", id), kOldPreview);
        }
        // Duzave starts last and Mayu first. A new message moves Duzave to the front, so looking
        // at the front entry alone tells whether that happened.
        EXPECT_TRUE(
            SaveFile::writeWorking(DataMap{{LimeOrder::kOrderKey, DataList{3, 2, 1, 0}}}, LimeOrder::kFileName));
        // Bridge calls are kept in a static record, so it has to be emptied for the analytics
        // checks to count only calls made by the test.
        BridgeRecord::clear();
    }

    static GameManager& game() { return *GameManager::getInstance(); }
    // The prefix brings its own separator, because the keys are not uniform: "talkPos_" ends in an
    // underscore, "limeReturnTime" and "limeNotification" do not.
    static std::string key(std::string_view prefix, int id) {
        return std::string(prefix) + Common::getCharacterName(id);
    }
    static int intOf(std::string_view prefix, int id) { return store().getInt(key(prefix, id)); }

    // Replaces her whole script in the in-memory settings. Entries are plain DataValues rather
    // than maps, so a test can slip in a damaged one such as a bare string.
    static void setScript(int id, const std::vector<DataValue>& entries) {
        DataList script;
        for (const DataValue& e : entries) script.push_back(e);
        game().settingMap["limeTalkList"].map().set(Common::getCharacterName(id), std::move(script));
    }
    // Sets the four values that steer her turn. Omitting the choice resets it to 0. Her log,
    // preview and unread count stay as they are, so a test that calls this again continues on the
    // earlier results.
    static void place(int id, int phase, int wait, int pos, int choice = 0) {
        store().setInt(key("limeLimePhase_", id), phase);
        store().setInt(key("limeReturnTime", id), wait);
        store().setInt(key("talkPos_", id), pos);
        store().setInt(key("talkSelectAnswerNumber_", id), choice);
    }
    static DataList logLines(int id) {
        return Common::getLimeLog(Common::getCharacterName(id)).get(LimeLog::kLinesKey).asList();
    }
    static std::vector<std::string> logged(int id) {
        std::vector<std::string> messages;
        for (const DataValue& line : logLines(id)) messages.push_back(line.get(talkEntryKey::kMessage).asString());
        return messages;
    }
    // Loads the order from the working file on each call, so it shows what the pass saved.
    static std::vector<int> order() { return LimeOrder::loadWorking().order(); }
    // Keeps only the tracking events, so that other bridge calls made during a pass do not upset
    // the counts.
    static std::vector<BridgeCall> analytics() {
        std::vector<BridgeCall> events;
        for (const BridgeCall& call : BridgeRecord::calls()) {
            if (call.name == "trackEvent") events.push_back(call);
        }
        return events;
    }

    // Builds a new engine for each pass. What one pass leaves to the next must therefore go
    // through the store, the files or GameManager, not through members of the engine.
    void pass() { LimeEngine(kPlayer).runPass(listener_); }

    // Collects over all passes of a test. Tests that loop over cases assign a fresh listener
    // first, or the banners of earlier cases would be counted again.
    RecordingListener listener_;
};

// ---- one pass over Duzave's script -------------------------------------------------------------

struct PassCase {
    // The tables use designated initializers, which must follow the order of declaration, so a new
    // field has to be placed where the existing cases can still name it in order.
    const char* name;
    std::vector<DataValue> script;
    int phase = phaseNextLine;
    int wait = 0;
    int pos = 0;
    int choice = 0;
    // Afterwards:
    std::vector<std::string> logged = {};  // messages added to her log, in order
    // The default is a fixed phase, not "unchanged": a case that starts in another phase has to
    // state the phase it ends in as well. The same goes for the position below and its 0.
    int phaseAfter = phaseNextLine;
    int posAfter = 0;
    std::optional<int> waitAfter = std::nullopt;  // none: unchanged
    // Not simply the number of logged lines: empty messages, title bars and follow-ups after a
    // text are logged without being counted.
    int unread = 0;
    std::string preview = kOldPreview;
    // Kept apart from newMessage because the two can differ: lines that finish the script mark a
    // new message but show no banner and play no sound.
    bool announced = false;   // banner and sound
    bool newMessage = false;  // "limeIsNewMessage" set, and she leads the talk order
    // An empty DataValue as the expected value means that the key must be absent, as for
    // "characterUnlock_Mayu" after title bar 3.
    std::vector<std::pair<std::string, DataValue>> settingsAfter = {};
    const char* problem = nullptr;  // a warning or error the pass must log; none: no warning at all
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PassCase. Otherwise a failing case is printed as raw bytes.
void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

class LimeEnginePassTest : public LimeEngineTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(LimeEnginePassTest, OnePass) {
    const PassCase& c = GetParam();
    setScript(kDuzave, c.script);
    place(kDuzave, c.phase, c.wait, c.pos, c.choice);
    // Capture starts after the setup, so the check for a quiet log covers the pass alone.
    engine::test::LogCapture log;

    pass();

    EXPECT_EQ(logged(kDuzave), c.logged);
    EXPECT_EQ(intOf("limeLimePhase_", kDuzave), c.phaseAfter);
    EXPECT_EQ(intOf("talkPos_", kDuzave), c.posAfter);
    // With no waitAfter the stored wait must be exactly what it was. That includes the case of
    // -99: any wait of 0 or less is due, and posting does not rewrite it.
    EXPECT_EQ(intOf("limeReturnTime", kDuzave), c.waitAfter.value_or(c.wait));
    EXPECT_EQ(intOf("talkUnreadNum", kDuzave), c.unread);
    EXPECT_EQ(store().getString(key("talkLastMessage", kDuzave)), c.preview);
    EXPECT_EQ(listener_.banners, c.announced ? std::vector<int>{kDuzave} : std::vector<int>{});
    EXPECT_EQ(listener_.sounds, c.announced ? std::vector<int>{LimeEngine::kNewLineSound} : std::vector<int>{});
    EXPECT_EQ(listener_.badgeRefreshes, 1);
    EXPECT_EQ(store().getBool("limeIsNewMessage"), c.newMessage);
    // Mayu leads in the starting order, so finding her in front proves that the order was left
    // alone.
    EXPECT_EQ(order().front(), c.newMessage ? kDuzave : kMayu);
    // Compares the stored values directly instead of through a typed getter, whose default would
    // hide a missing key.
    for (const auto& [name, value] : c.settingsAfter) EXPECT_EQ(store().values().get(name), value) << name;
    if (c.problem) {
        EXPECT_TRUE(hasProblem(log, c.problem)) << log.dump();
    } else {
        EXPECT_TRUE(hasNoProblem(log)) << log.dump();
    }
}

// Many scripts end in question(""), which acts as a stopper: it is logged but adds no preview and
// no unread count, and parks the talk in phaseWaitChoice. Without it the pass would run off the
// script, which replaces the preview with the ending text and drops the banner. In the first case
// a, b, c and e count as unread and d rides with c, giving 4. The position stays at 4, on the
// question, because the reply is read from that entry. A waiting event instead leaves the position
// one past itself.
const PassCase kPostingCases[] = {
    {.name = "lines, a follow-up and a question arrive together",
     .script = {text("a"), text("b"), text("c"), followUp("d"), question("e")},
     .logged = {"a", "b", "c", "d", "e"},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 4,
     .unread = 4,
     .preview = "e",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"limeNotificationDuzave", true}}},
    {.name = "a wait of -99 is due at once",
     .script = {question("q")},
     .wait = -99,
     .logged = {"q"},
     .phaseAfter = phaseWaitChoice,
     .unread = 1,
     .preview = "q",
     .announced = true,
     .newMessage = true},
    {.name = "a picture",
     .script = {picture("chara/photo.jpg"), question("")},
     .logged = {"chara/photo.jpg", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "画像が送信されました。",
     .announced = true,
     .newMessage = true},
    {.name = "a picture naming a png previews as a stamp",
     .script = {picture("chara/photo.png"), question("")},
     .logged = {"chara/photo.png", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = kStampFilePreview,
     .announced = true,
     .newMessage = true},
    {.name = "a stamp",
     .script = {stamp("stamp_01"), question("")},
     .logged = {"stamp_01", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "スタンプが送信されました。",
     .announced = true,
     .newMessage = true},
    {.name = "a stamp naming a png",
     .script = {stamp("stamp_01.png"), question("")},
     .logged = {"stamp_01.png", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = kStampFilePreview,
     .announced = true,
     .newMessage = true},
    {.name = "a first-part event goes on",
     .script = {eventLine("1", 0), text("x"), question("")},
     .logged = {"1", "x", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 2,
     .unread = 2,
     .preview = "x",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"talkEpisodeLock_Duzave", 1}, {"eventPartNumber_Duzave", 0}}},
    {.name = "an event previews as an event",
     .script = {eventLine("1", 0), question("")},
     .logged = {"1", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "イベント発生！",
     .announced = true,
     .newMessage = true},
    {.name = "an event without a part goes on",
     .script = {eventLine("2", std::nullopt), question("")},
     .logged = {"2", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "イベント発生！",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"talkEpisodeLock_Duzave", 2}, {"eventPartNumber_Duzave", DataValue()}}},
    {.name = "a second-part event waits",
     .script = {eventLine("2", 1), text("not yet")},
     .logged = {"2"},
     .phaseAfter = phaseWaitEvent,
     .posAfter = 1,
     .unread = 1,
     .preview = "イベント発生！",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"talkEpisodeLock_Duzave", 2}, {"eventPartNumber_Duzave", 1}}},
    {.name = "an ending event waits",
     .script = {eventLine("4", 2), text("not yet")},
     .logged = {"4"},
     .phaseAfter = phaseWaitEvent,
     .posAfter = 1,
     .unread = 1,
     .preview = "イベント発生！",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"talkEpisodeLock_Duzave", 4}, {"eventPartNumber_Duzave", 2}}},
    {.name = "an episode end posts like text",
     .script = {entry(talkEpisodeEnd, "fin"), question("")},
     .logged = {"fin", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "fin",
     .announced = true,
     .newMessage = true},
    {.name = "a text without typing posts like text",
     .script = {entry(talkTextNoTyping, "quiet"), followUp("more"), question("")},
     .logged = {"quiet", "more", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 2,
     .unread = 1,
     .preview = "quiet",
     .announced = true,
     .newMessage = true},
    {.name = "an in-chat event after a line stops without logging",
     .script = {text("a"), eventText(), text("b")},
     .logged = {"a"},
     .phaseAfter = phaseEventText,
     .posAfter = 1,
     .unread = 1,
     .preview = "a",
     .announced = true,
     .newMessage = true},
    {.name = "an in-chat event at the position is announced and logs nothing",
     .script = {eventText(), text("b")},
     .phaseAfter = phaseEventText,
     .announced = true,
     .newMessage = true},
    {.name = "a pause marker after a line pauses",
     .script = {text("a"), pause("p"), text("b")},
     .logged = {"a"},
     .phaseAfter = phasePause,
     .posAfter = 1,
     .unread = 1,
     .preview = "a",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"limeNotificationDuzave", true}}},
    {.name = "a pause marker at the position posts like text",
     .script = {pause("p"), question("")},
     .logged = {"p", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "p",
     .announced = true,
     .newMessage = true},
    {.name = "a pause marker after a picture posts like text",
     .script = {picture("a.jpg"), pause("p"), question("")},
     .logged = {"a.jpg", "p", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 2,
     .unread = 2,
     .preview = "p",
     .announced = true,
     .newMessage = true},
    {.name = "a follow-up after a picture is a line of its own",
     .script = {picture("a.jpg"), followUp("f"), question("")},
     .logged = {"a.jpg", "f", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 2,
     .unread = 2,
     .preview = "f",
     .announced = true,
     .newMessage = true},
    {.name = "the reply and a follow-up after it",
     .script = {question("q", {"r0", "r1"}), followUp("f"), question("")},
     .phase = phaseReplyDue,
     .choice = 1,
     .logged = {"r1", "f", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 2,
     .unread = 2,
     .preview = "f",
     .announced = true,
     .newMessage = true},
    {.name = "a pause marker after the reply posts like text",
     .script = {question("q"), pause("p"), question("")},
     .phase = phaseReplyDue,
     .logged = {"reply", "p", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 2,
     .unread = 2,
     .preview = "p",
     .announced = true,
     .newMessage = true},
    {.name = "a stamp reply",
     .script = {question("q", {"r0", "stamp_02.png"}), question("")},
     .phase = phaseReplyDue,
     .choice = 1,
     .logged = {"stamp_02.png", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = kStampFilePreview,
     .announced = true,
     .newMessage = true},
    {.name = "the last lines end the script without a banner",
     .script = {text("a"), text("b")},
     .logged = {"a", "b"},
     .phaseAfter = phaseTalkEnd,
     .posAfter = 2,
     .unread = 2,
     .preview = kEndingPreview,
     .newMessage = true},
    {.name = "a position past the end ends the script",
     .script = {text("a")},
     .pos = 1,
     .phaseAfter = phaseTalkEnd,
     .posAfter = 1,
     .preview = kEndingPreview},
    {.name = "an empty line is logged without preview or unread",
     .script = {text(""), question("")},
     .logged = {"", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .announced = true,
     .newMessage = true},
    {.name = "an episode title bar sets the episode without unread",
     .script = {titleBar("3"), question("")},
     .logged = {"3", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .preview = "3",
     .announced = true,
     .newMessage = true,
     .settingsAfter = {{"characterNowEpisodeNum_Duzave", 3}, {"characterUnlock_Mayu", DataValue()}}},
    {.name = "texts stay raw in the log and the preview",
     .script = {text("%sくん、おはよう"), question("")},
     .logged = {"%sくん、おはよう", ""},
     .phaseAfter = phaseWaitChoice,
     .posAfter = 1,
     .unread = 1,
     .preview = "%sくん、おはよう",
     .announced = true,
     .newMessage = true},
};
// The three tables share one test body. The prefixes Posting, Phases and Faults keep their test
// names apart.
INSTANTIATE_TEST_SUITE_P(Posting, LimeEnginePassTest, ::testing::ValuesIn(kPostingCases), testnames::ByName());

// A pass takes 1 off a positive wait and posts nothing, so 5 becomes 4. This applies to the next
// line, a due reply and an in-chat event. Phases that wait for the player, and a finished talk,
// leave the number alone. A finished talk rewrites the ending preview without marking a new
// message.
const PassCase kPhaseCases[] = {
    {.name = "the wait runs down before the next line", .script = {question("q")}, .wait = 5, .waitAfter = 4},
    {.name = "the wait runs down before the reply",
     .script = {question("q")},
     .phase = phaseReplyDue,
     .wait = 3,
     .phaseAfter = phaseReplyDue,
     .waitAfter = 2},
    {.name = "the wait runs down in an in-chat event",
     .script = {eventText()},
     .phase = phaseEventText,
     .wait = 2,
     .phaseAfter = phaseEventText,
     .waitAfter = 1},
    {.name = "an in-chat event that is due posts nothing",
     .script = {eventText()},
     .phase = phaseEventText,
     .phaseAfter = phaseEventText},
    {.name = "a question holds the wait",
     .script = {question("q")},
     .phase = phaseWaitChoice,
     .wait = 5,
     .phaseAfter = phaseWaitChoice},
    {.name = "an event holds the wait",
     .script = {eventLine("2", 1), text("a")},
     .phase = phaseWaitEvent,
     .wait = 5,
     .pos = 1,
     .phaseAfter = phaseWaitEvent,
     .posAfter = 1},
    {.name = "a pause holds the wait",
     .script = {text("a"), pause("p")},
     .phase = phasePause,
     .wait = 5,
     .pos = 1,
     .phaseAfter = phasePause,
     .posAfter = 1},
    {.name = "a finished talk shows the ending",
     .script = {text("a")},
     .phase = phaseTalkEnd,
     .wait = 3,
     .pos = 1,
     .phaseAfter = phaseTalkEnd,
     .posAfter = 1,
     .preview = kEndingPreview},
};
INSTANTIATE_TEST_SUITE_P(Phases, LimeEnginePassTest, ::testing::ValuesIn(kPhaseCases), testnames::ByName());

// Damaged stores and scripts end her turn with a log line and change nothing more.
const PassCase kFaultCases[] = {
    {.name = "phase 5",
     .script = {text("a")},
     .phase = 5,
     .phaseAfter = 5,
     .problem = "\"limeLimePhase_Duzave\" holds 5"},
    {.name = "phase -1",
     .script = {text("a")},
     .phase = -1,
     .wait = 3,
     .phaseAfter = -1,
     .problem = "\"limeLimePhase_Duzave\" holds -1"},
    {.name = "phase 4", .script = {text("a")}, .phase = 4, .phaseAfter = 4, .problem = "holds 4"},
    {.name = "phase 6", .script = {text("a")}, .phase = 6, .phaseAfter = 6, .problem = "holds 6"},
    {.name = "a negative position",
     .script = {text("a")},
     .pos = -1,
     .posAfter = -1,
     .problem = "\"talkPos_Duzave\" holds -1"},
    {.name = "a damaged entry after posted lines",
     .script = {text("a"), DataValue("garbage"), text("b")},
     .logged = {"a"},
     .posAfter = 1,
     .unread = 1,
     .preview = "a",
     .announced = true,
     .newMessage = true,
     .problem = "\"limeTalkList\"/\"Duzave\"/1 has no \"message\""},
    {.name = "an entry without talkTag",
     .script = {DataMap{{"message", "a"}, {"talkerTag", 0}}},
     .problem = "has no \"talkTag\""},
    {.name = "a reply index past the answers",
     .script = {question("q", {"r0", "r1"})},
     .phase = phaseReplyDue,
     .choice = 2,
     .phaseAfter = phaseReplyDue,
     .problem = "has no reply 2"},
    {.name = "a negative reply index",
     .script = {question("q")},
     .phase = phaseReplyDue,
     .choice = -1,
     .phaseAfter = phaseReplyDue,
     .problem = "has no reply -1"},
    {.name = "a reply due on a line that is no question",
     .script = {text("a")},
     .phase = phaseReplyDue,
     .phaseAfter = phaseReplyDue,
     .problem = "has no reply 0"},
    {.name = "a reply due past the script",
     .script = {question("q")},
     .phase = phaseReplyDue,
     .pos = 1,
     .phaseAfter = phaseReplyDue,
     .posAfter = 1,
     .problem = "has no reply 0"},
};
// An unknown phase is rejected before the countdown, so phase -1 with a wait of 3 keeps the 3.
// When a damaged entry follows good ones, the good lines stay posted and announced and the
// position stops on the damaged entry: "a" is logged and the position is 1. A reply that cannot be
// found leaves the phase at phaseReplyDue.
INSTANTIATE_TEST_SUITE_P(Faults, LimeEnginePassTest, ::testing::ValuesIn(kFaultCases), testnames::ByName());

// ---- the pass around the turns -----------------------------------------------------------------

TEST_F(LimeEngineTest, MissingScriptEndsHerTurnWithoutEndingHerTalk) {
    place(kDuzave, phaseNextLine, 0, 0);
    engine::test::LogCapture log;

    pass();

    // A missing script must not be taken for one that has been read to its end, or her talk would
    // be closed for good in phaseTalkEnd.
    EXPECT_EQ(intOf("limeLimePhase_", kDuzave), phaseNextLine);
    EXPECT_TRUE(hasProblem(log, "no talk script \"limeTalkList\"/\"Duzave\"")) << log.dump();
    EXPECT_TRUE(listener_.banners.empty());
}

TEST_F(LimeEngineTest, PositionOfAnotherTypeEndsHerTurn) {
    setScript(kDuzave, {text("a")});
    place(kDuzave, phaseNextLine, 0, 0);
    // Has to follow place(), which would otherwise overwrite the string with an integer again. The
    // text "3" looks like a number but is not converted.
    store().setString(key("talkPos_", kDuzave), "3");
    engine::test::LogCapture log;

    pass();

    EXPECT_TRUE(logged(kDuzave).empty());
    EXPECT_TRUE(hasProblem(log, "\"talkPos_Duzave\" holds string")) << log.dump();
}

TEST_F(LimeEngineTest, OpenTalkRoomIsLeftToTheRoom) {
    setScript(kDuzave, {text("d"), question("")});
    setScript(kMisaki, {text("m"), question("")});
    store().setBool(key("characterUnlock_", kMisaki), true);
    place(kDuzave, phaseNextLine, 0, 0);
    place(kMisaki, phaseNextLine, 0, 0);
    store().setInt("nowTalkCharaId", kDuzave);

    struct Case {
        int scene;
        std::vector<std::string> duzave;
    };
    // Both conditions are needed to skip her: "nowTalkCharaId" still names Duzave in the second
    // case, yet outside the room scene she is served. The order matters too, since the second pass
    // works on the state left by the first. Misaki already stands at her question by then, so her
    // log does not grow.
    const Case cases[] = {{kTalkRoomScene, {}}, {kFriendsTabScene, {"d", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        game().currentScene = c.scene;
        pass();
        EXPECT_EQ(logged(kDuzave), c.duzave);
        EXPECT_EQ(logged(kMisaki), (std::vector<std::string>{"m", ""}));
    }
}

TEST_F(LimeEngineTest, HeartTutorialGatesEveryTurnButTheBadge) {
    setScript(kDuzave, {text("a")});
    setScript(kMisaki, {text("b")});
    store().setBool(key("characterUnlock_", kMisaki), true);
    place(kDuzave, phaseNextLine, 0, 0);
    place(kMisaki, phaseReplyDue, 4, 0);
    store().setBool("tutorialHowToUseHeart", false);

    pass();

    EXPECT_TRUE(logged(kDuzave).empty());
    // She is placed with a reply due in 4, so a turn would have brought the wait down to 3.
    EXPECT_EQ(intOf("limeReturnTime", kMisaki), 4);
    EXPECT_TRUE(listener_.banners.empty());
    // Two heroines are unlocked, and each still gets her refresh while the tutorial holds back the
    // turns.
    EXPECT_EQ(listener_.badgeRefreshes, 2);
}

TEST_F(LimeEngineTest, LockedHeroineIsNotTouched) {
    setScript(kItsuki, {text("a")});
    place(kItsuki, phaseNextLine, 3, 0);
    // Parks Duzave at a question, where her turn posts nothing. The single refresh below is hers,
    // which shows that Itsuki did not cause one.
    place(kDuzave, phaseWaitChoice, 0, 0);

    pass();

    EXPECT_EQ(intOf("limeReturnTime", kItsuki), 3);
    EXPECT_EQ(listener_.badgeRefreshes, 1);
}

TEST_F(LimeEngineTest, BannerAndSoundDependOnTheShownScene) {
    struct Case {
        int scene;
        bool banner;
        bool sound;
    };
    const Case cases[] = {
        {kFriendsTabScene, true, true}, {kTalksTabScene, false, true}, {kStoryEventScene, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        listener_ = {};
        // Emptied for each case, so the log found there afterwards must have been put there by
        // this pass. The log file is not emptied and gains one "q" per case, which is why its size
        // is read back instead of being written as a number.
        game().limeLogMap = {};
        setScript(kDuzave, {question("q")});
        place(kDuzave, phaseNextLine, 0, 0);
        game().currentScene = c.scene;

        pass();

        EXPECT_EQ(listener_.banners.size(), c.banner ? 1u : 0u);
        EXPECT_EQ(listener_.sounds.size(), c.sound ? 1u : 0u);
        // The banner's scene shows her log.
        EXPECT_EQ(game().limeLogMap.get(LimeLog::kLinesKey).asList().size(), logLines(kDuzave).size());
        // Holds in all three cases, so the log is handed over on the talks tab as well, where no
        // banner appears.
        EXPECT_EQ(game().limeLogMap, Common::getLimeLog("Duzave"));
    }
}

TEST_F(LimeEngineTest, BannerSceneGetsHerLogAlsoWhenNothingWasLogged) {
    setScript(kDuzave, {eventText()});
    place(kDuzave, phaseNextLine, 0, 0);
    ASSERT_TRUE(SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, DataList{text("earlier")}}},
                                       LimeLog::fileNameFor("Duzave")));
    // Another heroine's log is left in place on purpose. An in-chat event is announced without
    // logging anything, so a pass that filled the map only after adding a line would leave the
    // wrong log under Duzave's banner.
    game().limeLogMap = DataMap{{LimeLog::kLinesKey, DataList{text("another heroine's")}}};

    pass();

    EXPECT_EQ(listener_.banners, std::vector<int>{kDuzave});
    EXPECT_EQ(game().limeLogMap, Common::getLimeLog("Duzave"));
}

TEST_F(LimeEngineTest, LoggedLinesCarryTheirShape) {
    setScript(kDuzave, {text("a"), followUp("f"), eventLine("1", 0), question("q", {"r.png"}), text("after")});
    place(kDuzave, phaseNextLine, 0, 0);
    pass();
    // The first pass posts entries 0 to 3 and stops at the question. This stands in for the
    // player's answer: reply due at once, position still 3 and choice 0.
    place(kDuzave, phaseReplyDue, 0, 3);
    pass();

    const DataList lines = logLines(kDuzave);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.at(1), followUp("f"));
    EXPECT_EQ(lines.at(2), eventLine("1", 0));
    EXPECT_EQ(lines.at(3), question("q", {"r.png"}));
    // The reply is only a string in the question's list, so its log entry is built anew. Naming a
    // png gives it the stamp tag.
    EXPECT_EQ(lines.at(4),
              DataValue(DataMap{{"message", "r.png"}, {"talkTag", talkStamp}, {"talkerTag", talkerHeroine}}));
    EXPECT_EQ(lines.at(5), text("after"));
}

TEST_F(LimeEngineTest, EpisodeLockReadsTheTextWithTheNameIn) {
    setScript(kDuzave, {eventLine("%s", 1)});
    place(kDuzave, phaseNextLine, 0, 0);

    // Needs a player name that is a number, so it does not use pass(). The episode "%s" becomes
    // "3" and locks episode 3, while the log keeps the raw "%s".
    LimeEngine("3").runPass(listener_);

    EXPECT_EQ(intOf("talkEpisodeLock_", kDuzave), 3);
    EXPECT_EQ(logged(kDuzave), std::vector<std::string>{"%s"});
}

// ---- unlocks ----------------------------------------------------------------------------------

TEST_F(LimeEngineTest, TitleBarTwoUnlocksTheNextHeroineInTheSamePass) {
    struct Case {
        int heroine;
        int unlocks;
        const char* label;
    };
    // The unlocked heroine has the larger id in both rows, 0 to 3 and 1 to 2, and her turn comes
    // later in the same pass. The heroines of the first row stand at their questions during the
    // second, so they add no banners to it.
    const Case cases[] = {{kDuzave, kMayu, "キャラクター解放：まゆ"}, {kMisaki, kItsuki, "キャラクター解放：いつき"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroine);
        BridgeRecord::clear();
        listener_ = {};
        // Set directly in the store rather than through unlockCharacter, which would record an
        // analytics event and spoil the count of one.
        store().setBool(key("characterUnlock_", c.heroine), true);
        setScript(c.heroine, {titleBar("2"), question("")});
        setScript(c.unlocks, {text("hello"), question("")});
        place(c.heroine, phaseNextLine, 0, 0);
        place(c.unlocks, phaseNextLine, 0, 0);

        pass();

        EXPECT_TRUE(store().getBool(key("characterUnlock_", c.unlocks)));
        EXPECT_EQ(intOf("characterNowEpisodeNum_", c.heroine), 2);
        EXPECT_EQ(logged(c.unlocks), (std::vector<std::string>{"hello", ""}));
        EXPECT_EQ(listener_.banners, (std::vector<int>{c.heroine, c.unlocks}));
        const std::vector<BridgeCall> events = analytics();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.front().args, (std::vector<std::string>{"ユーザ情報", "プレイ状況", c.label}));
    }
}

TEST_F(LimeEngineTest, TitleBarTwoOfOtherHeroinesUnlocksNobody) {
    store().setBool(key("characterUnlock_", kItsuki), true);
    setScript(kItsuki, {titleBar("2"), question("")});
    place(kItsuki, phaseNextLine, 0, 0);

    pass();

    // Shows that the title bar was really processed, so the missing unlocks below are not just the
    // result of a skipped turn.
    EXPECT_EQ(intOf("characterNowEpisodeNum_", kItsuki), 2);
    EXPECT_FALSE(store().getBool(key("characterUnlock_", kMisaki)));
    EXPECT_FALSE(store().getBool(key("characterUnlock_", kMayu)));
    EXPECT_TRUE(analytics().empty());
}

TEST_F(LimeEngineTest, UnlockHappensOnceAndIsNotFlushed) {
    struct Case {
        int heroine;
        const char* label;
    };
    const Case cases[] = {{kMisaki, "キャラクター解放：みさき"},
                          {kItsuki, "キャラクター解放：いつき"},
                          {kMayu, "キャラクター解放：まゆ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroine);
        BridgeRecord::clear();
        reopenStore();

        LimeEngine::unlockCharacter(c.heroine);
        // The second call finds the flag already set and sends nothing, so exactly one event is
        // recorded.
        LimeEngine::unlockCharacter(c.heroine);

        EXPECT_TRUE(store().getBool(key("characterUnlock_", c.heroine)));
        // The unlock changes the stored flag without asking for a flush itself.
        EXPECT_FALSE(store().isFlushPending());
        const std::vector<BridgeCall> events = analytics();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.front().args, (std::vector<std::string>{"ユーザ情報", "プレイ状況", c.label}));
    }
}

TEST_F(LimeEngineTest, UnlockedHeroineSendsNoEvent) {
    // The fixture has already unlocked Duzave, so even a first call counts as a repeat.
    LimeEngine::unlockCharacter(kDuzave);
    EXPECT_TRUE(analytics().empty());
}

// ---- the posting steps on their own ------------------------------------------------------------

TEST_F(LimeEngineTest, AddNormalTalkSaysWhetherItPosted) {
    setScript(kDuzave, {text("a")});
    const LimeEngine lime(kPlayer);
    place(kDuzave, phaseNextLine, 0, 0);
    EXPECT_TRUE(lime.addNormalTalk(kDuzave));
    // The first call posted the only entry and moved the position to 1, the end of the script, so
    // nothing is left to post.
    EXPECT_FALSE(lime.addNormalTalk(kDuzave));
    EXPECT_EQ(intOf("limeLimePhase_", kDuzave), phaseTalkEnd);
    // Sets the phase back from phaseTalkEnd, so that the check below can tell a damaged position
    // from an ended talk. Both return false, but only the end of the script changes the phase.
    place(kDuzave, phaseNextLine, 0, -4);
    EXPECT_FALSE(lime.addNormalTalk(kDuzave));
    EXPECT_EQ(intOf("limeLimePhase_", kDuzave), phaseNextLine);
}

TEST_F(LimeEngineTest, CountdownThenReplyOverPasses) {
    setScript(kDuzave, {question("q", {"r"}), text("after"), question("")});
    place(kDuzave, phaseReplyDue, 2, 0);

    pass();
    pass();
    // The wait goes from 2 to 1 to 0. The pass that reaches 0 does not post yet; the third finds
    // the reply due and sends it.
    EXPECT_TRUE(logged(kDuzave).empty());
    EXPECT_TRUE(listener_.banners.empty());
    pass();

    EXPECT_EQ(logged(kDuzave), (std::vector<std::string>{"r", "after", ""}));
    EXPECT_EQ(listener_.banners, std::vector<int>{kDuzave});
    // After the reply the same pass runs on through "after" to the next question and rests on that
    // entry, index 2.
    EXPECT_EQ(intOf("talkPos_", kDuzave), 2);
}

}  // namespace
