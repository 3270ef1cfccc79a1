// The second chance after a weak answer: the retry roll, the undo through the desktop's stand-in video
// (log line, cell, intimacy at the edges, previews, the question waiting again), the hint video, the
// refusals when no video can play, and the offer ending once she types.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "bridges/BridgeRecord.h"
#include "bridges/StandInVideo.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/TestNames.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// The two values lie on either side of the limit: 50 is the highest roll that offers a retry and
// 51 the lowest that does not.
constexpr std::int64_t kRetryRoll = 50;
constexpr std::int64_t kNoRetryRoll = 51;
// Enough copies of the roll to answer each draw that follows the two of the reply wait, so the
// place of the retry roll among them does not matter.
constexpr int kLaterDraws = 40;

// Both strings have to be arguments of the same trackEvent call, in whatever position. One call
// with the action and another with the label do not count.
bool tracked(const std::string& action, const std::string& label) {
    for (const BridgeCall& call : BridgeRecord::calls()) {
        if (call.name == "trackEvent" && std::find(call.args.begin(), call.args.end(), action) != call.args.end() &&
            std::find(call.args.begin(), call.args.end(), label) != call.args.end()) {
            return true;
        }
    }
    return false;
}

class RetryTest : public LimeTalkTest {
protected:
    ~RetryTest() override { StandInVideo::instance().abandon(); }

    // Duzave asked; the player answers choice k and the roll says `roll`.
    void answer(const std::vector<int>& hearts, int k, std::int64_t roll, std::vector<DataMap> before = {}) {
        setScript({question("which?", hearts), line(talkText, "after")});
        // The question goes behind the older lines, because the log must end with the line that is
        // being answered.
        before.push_back(line(talkQuestion, "which?"));
        setLog(before);
        place(phaseWaitChoice, 0);
        // The preview as it is while the question waits. Sending replaces it, and the undo has to
        // bring it back.
        store().setString("talkLastMessageDuzave", "which?");
        open();
        wait(0.2);
        // Queued only after the room has opened and settled, so the set-up cannot use up draws
        // meant for the answer.
        random().queueInts({0, 0});
        for (int i = 0; i < kLaterDraws; ++i) random().queueInts({roll});
        // Called directly and not through a tap, whose particles would take draws of their own.
        room().chooseAnswer(k);
    }
    // The stand-in video to its end and closed, as a player watches it.
    void finishVideo() {
        // The extra half second takes the video safely past its countdown before its close button
        // is tapped.
        wait(StandInVideo::kCountdownSeconds + 0.5);
        ASSERT_TRUE(app().tap("standInVideo/btnClose"));
        wait(0.5);
    }
    void watchToUndo() {
        wait(0.3);  // the button slides in from the left edge
        ASSERT_TRUE(app().tap("reselectButton"));
        // Confirming starts the video and the undo together, so the caller finds the answer
        // already taken back while the video still plays.
        ASSERT_TRUE(app().tap("reselectCheckPop/btnYes"));
    }
};

// 51 is the first roll without an offer, although the chosen answer has only one heart and would
// qualify.
TEST_F(RetryTest, TheRollOffersAWeakAnswerAgainHalfTheTime) {
    answer({1, 2}, 0, kNoRetryRoll);
    EXPECT_EQ(room().reselectButton, nullptr) << "51 of 100 rolls (0 to 50) offer it";
}

struct UndoCase {
    const char* name;
    double intimacy;
    int heart;
    double afterAnswer;
};

void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

// The undo has to give back what the answer really changed and not its heart value. From 0, a -2
// changes nothing, so adding 2 back would be wrong. From 99.5, a 1 adds only 0.5 before the limit
// of 100, and the undo must return to 99.5 and not 99.
const UndoCase kUndoCases[] = {
    {"FromFifty", 50.0, -2, 48.0},
    {"ClampedAtZeroGivesNothingBack", 0.0, -2, 0.0},
    {"ClampedAtAHundredTakesNothing", 100.0, 1, 100.0},
    {"JustBelowAHundred", 99.5, 1, 100.0},
};

class UndoTest : public RetryTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, TakesTheAnswerBackAsItWas) {
    const UndoCase& c = GetParam();
    store().setFloat("characterIntimacyGaugeDuzave", c.intimacy);
    // The second choice is there only to make it a real question. The first one, with the case's
    // heart, is the one sent.
    answer({c.heart, 3}, 0, kRetryRoll);
    ASSERT_NE(room().reselectButton, nullptr);
    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeDuzave"), c.afterAnswer);
    EXPECT_EQ(logged(), (std::vector<std::string>{"which?", "choice 0"}));
    // Drops the calls recorded so far, so the tracking checks below can be met only by the undo.
    BridgeRecord::clear();

    watchToUndo();

    EXPECT_TRUE(StandInVideo::instance().isPlaying()) << "the video runs; the reward did not wait for it";
    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeDuzave"), c.intimacy);
    EXPECT_EQ(logged(), (std::vector<std::string>{"which?"}));
    EXPECT_EQ(cells().size(), 1U) << "the answer's cell is gone";
    // The cell is destroyed, so the pointer to it has to be cleared in the same step or a later
    // undo would use a removed node.
    EXPECT_EQ(room().lastAnswerCell, nullptr);
    EXPECT_EQ(room().reselectButton, nullptr);
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseWaitChoice);
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "which?");
    EXPECT_EQ(store().getString("talkLastBeforeMessageDuzave"), "");
    // Sending had switched this off, so the undo has to set it again.
    EXPECT_TRUE(store().getBool("limeNotificationDuzave"));
    EXPECT_TRUE(tracked("動画広告_やり直し(LIME)", "ダイアログ表示"));
    EXPECT_TRUE(tracked("動画広告_やり直し(LIME)", "視聴した"));
    EXPECT_NE(app().tryFindNode("hintMovieCheckPop"), nullptr) << "the double chance follows";
    EXPECT_TRUE(tracked("動画広告_ヒント(LIME)", "ダイアログ表示"));

    // The popup for the hint is already up, but the first video has to be closed before the
    // choices are looked at.
    finishVideo();
    EXPECT_TRUE(room().choiceButtons[0]->isVisible()) << "the same question waits again";
}

INSTANTIATE_TEST_SUITE_P(Intimacy, UndoTest, ::testing::ValuesIn(kUndoCases), testnames::ByName{});

TEST_F(RetryTest, TheHintVideoShowsTheBadges) {
    answer({1, -1}, 0, kRetryRoll);
    watchToUndo();
    // The first video must be over before the second popup can be answered, since that starts a
    // video of its own.
    finishVideo();
    ASSERT_TRUE(app().tap("hintMovieCheckPop/btnYes"));
    EXPECT_TRUE(store().getBool("hintDraw_Duzave"));
    EXPECT_TRUE(room().choiceBadges[0]->isVisible());
    EXPECT_TRUE(room().choiceBadges[1]->isVisible());
    // The hint is drawn for this question, so the glasses button is switched off and no pair can
    // be spent on what is already shown.
    EXPECT_FALSE(room().hintGlassesButton->isTouchEnabled());
    EXPECT_TRUE(tracked("動画広告_ヒント(LIME)", "視聴した"));
    EXPECT_EQ(app().tryFindNode("hintMovieCheckPop"), nullptr);
}

TEST_F(RetryTest, WithoutAVideoNothingIsTakenBackAndTheOfferStays) {
    noVideoCanPlay();
    answer({1, 2}, 0, kRetryRoll);
    BridgeRecord::clear();
    // Goes through the same two taps as a successful undo, so the only difference is that no video
    // can start. The answer, the phase and the button all have to stay.
    watchToUndo();
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_EQ(logged(), (std::vector<std::string>{"which?", "choice 0"}));
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseReplyDue);
    EXPECT_NE(room().reselectButton, nullptr);
    EXPECT_FALSE(tracked("動画広告_やり直し(LIME)", "視聴した"));
}

TEST_F(RetryTest, ClosingThePopupKeepsTheOffer) {
    answer({1, 2}, 0, kRetryRoll);
    wait(0.3);
    ASSERT_TRUE(app().tap("reselectButton"));
    ASSERT_TRUE(app().tap("reselectCheckPop/btnNo"));
    // The pointer is cleared when the popup closes, while the button remains so that the offer can
    // be opened again.
    EXPECT_EQ(room().reselectPopup, nullptr);
    EXPECT_NE(room().reselectButton, nullptr);
    EXPECT_TRUE(tracked("動画広告_やり直し(LIME)", "閉じた"));
}

TEST_F(RetryTest, TheOfferEndsWhenSheStartsTyping) {
    // Episode 0 has the shortest waits, and with both draws at 0 the reply wait is 15.
    store().setInt("characterNowEpisodeNum_Duzave", 0);
    answer({1, 2}, 0, kRetryRoll);
    ASSERT_NE(room().reselectButton, nullptr);
    // 16.5 s lies inside the three seconds of typing that follow the wait of 15, after the
    // indicator appears and before the reply is posted.
    wait(static_cast<double>(intOf("limeReturnTimeDuzave")) + 1.5);
    EXPECT_NE(room().typingCell, nullptr);
    EXPECT_EQ(room().reselectButton, nullptr);
}

TEST_F(RetryTest, AfterLoadingOlderLinesTheUndoStillTakesTheAnswersOwnCell) {
    answer({1, 2}, 0, kRetryRoll,
           {titleBar("0"), line(talkText, "old"), titleBar("1"), line(talkText, "mid"), titleBar("2")});
    // Rebuilds all cells after the answer was sent, so the remembered answer cell has to be
    // pointed at the new one. The old pointer would name a node that is gone.
    ASSERT_TRUE(app().tap("loadOlder"));
    ASSERT_EQ(cellTexts(cells()).back(), "choice 0");
    watchToUndo();
    const auto shown = cellTexts(cells());
    // Counting over all cells catches an undo that removes a neighbour and leaves the answer on
    // screen.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "choice 0"), 0);
    EXPECT_EQ(shown.back(), "which?");
    EXPECT_EQ(logged().back(), "which?");
}

}  // namespace
