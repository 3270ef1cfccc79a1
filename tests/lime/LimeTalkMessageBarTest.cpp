// The message bar: the choices of a waiting question, sending one (intimacy, reply wait, the log, the
// phase, previews and quest counters), the shuffle of three choices, the retry roll and the hint
// glasses.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "tests/TestNames.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// Half of 2 to the power 31. In the shuffle test this draw picks the second of two slots, so
// choice 1 stays where it is.
constexpr std::int64_t kHalfRange = 1LL << 30;
// Rolls from 0 to 50 offer the answer again. 99 is well outside, and the 50 below is the last
// value that still offers it.
constexpr std::int64_t kNoRetry = 99;
constexpr std::int64_t kRetry = 50;
// The pick slide and the touch's particles draw between the reply wait and the retry roll, so every
// later draw answers with the roll's value.
constexpr int kLaterDraws = 40;

// The random draws are queued in the order in which the room asks for them, so a test has to queue
// them before the action that uses them and leave none over from an earlier step.
class MessageBarTest : public LimeTalkTest {
protected:
    // Duzave waits on a question of these hearts, the bar shown within a tenth of a second.
    void openOnQuestion(const std::vector<int>& hearts) {
        // The phase says that the question is already posted, so it has to be in the log too, and
        // position 0 still points at it.
        setScript({question("which?", hearts), line(talkText, "after")});
        setLog({line(talkQuestion, "which?")});
        place(phaseWaitChoice, 0);
        open();
        wait(0.2);
    }
    // The reply wait's two draws, then the retry roll.
    void queueAnswerDraws(std::int64_t first, std::int64_t second, std::int64_t roll) {
        // Goes before openOnQuestion when there are two choices, because their fixed rows need no
        // draw. With three choices the shuffle draws first, so there this has to come after
        // opening.
        random().queueInts({first, second});
        for (int i = 0; i < kLaterDraws; ++i) random().queueInts({roll});
    }
    // The flags go by choice index and not by the place on screen, which the shuffle may change.
    std::vector<bool> shownButtons() {
        std::vector<bool> shown;
        for (engine::Button* b : room().choiceButtons) shown.push_back(b->isVisible());
        return shown;
    }
};

// One answer and what it must leave behind. The hearts also set how many choices there are, choice
// counts from 0, and both ends of the wait's range are allowed values.
struct SendCase {
    const char* name;
    std::vector<int> hearts;
    int choice;
    double intimacyBefore;
    double intimacyAfter;
    int episode;  // "characterNowEpisodeNum_" + name
    int waitLow, waitHigh;
    const char* sound;  // "" none
};

void PrintTo(const SendCase& c, std::ostream* out) { *out << c.name; }

// The chosen heart is added to the intimacy: 50 and 3 make 53, while 1 and -2 stop at 0. The wait
// grows with the episode, from 15 to 24 in episode 0 up to 210 to 239 in episode 4. Only hearts of
// 1, 2 and -2 have a sound here, and 3 has none.
const SendCase kSendCases[] = {
    {"OneHeartFirstEpisode", {3, 1}, 1, 50.0, 51.0, 0, 15, 24, "se_answer_up1"},
    {"ThreeHeartsFromFiftyEpisodeOne", {3, 1}, 0, 50.0, 53.0, 1, 150, 179, ""},
    {"TwoHeartsFinalColumn", {2, -2}, 0, 50.0, 52.0, 4, 210, 239, "se_answer_up2"},
    {"MinusTwoClampedAtZero", {2, -2}, 1, 1.0, 0.0, 1, 150, 179, "se_answer_down"},
};

class SendAnswerTest : public MessageBarTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendAnswerTest, OneAnswerSent) {
    const SendCase& c = GetParam();
    // All stored values are set before the room opens, because it reads them while it is set up.
    store().setFloat("characterIntimacyGaugeDuzave", c.intimacyBefore);
    store().setInt("characterNowEpisodeNum_Duzave", c.episode);
    store().setBool("hintDraw_Duzave", true);
    store().setInt("questMessageNum", 4);
    queueAnswerDraws(123456, 987654, kNoRetry);
    openOnQuestion(c.hearts);
    // Two hearts give two choices, so the third button stays hidden.
    EXPECT_EQ(shownButtons(), (std::vector<bool>{true, true, false}));

    // The buttons' names count from 1 and the choices from 0, so choice 0 is btnSelect1.
    ASSERT_TRUE(app().tap("btnSelect" + std::to_string(c.choice + 1)));

    EXPECT_DOUBLE_EQ(store().getFloat("characterIntimacyGaugeDuzave"), c.intimacyAfter);
    const int wait = intOf("limeReturnTimeDuzave");
    EXPECT_GE(wait, c.waitLow);
    EXPECT_LE(wait, c.waitHigh);
    EXPECT_EQ(logged(), (std::vector<std::string>{"which?", "choice " + std::to_string(c.choice)}));
    EXPECT_EQ(logLines().at(1).get("talkerTag").asInt(), talkerPlayer);
    EXPECT_EQ(intOf("limeLimePhase_Duzave"), phaseReplyDue);
    EXPECT_EQ(intOf("talkSelectAnswerNumber_Duzave"), c.choice);
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "choice " + std::to_string(c.choice));
    EXPECT_EQ(intOf("questMessageNum"), 5);
    EXPECT_EQ(intOf("limePlayerSendNum_Duzave"), 1);
    EXPECT_TRUE(store().getBool("questFirstTime"));
    EXPECT_FALSE(store().getBool("limeNotificationDuzave"));
    EXPECT_FALSE(store().getBool("hintDraw_Duzave"));
    // With the choices emptied there is nothing left to send twice. The cell remembered next is
    // the one an undo takes away.
    EXPECT_TRUE(room().currentChoices.empty());
    EXPECT_EQ(room().lastAnswerCell, cells().back());
    EXPECT_EQ(room().reselectButton, nullptr) << "the roll said no";
    const auto effects = effectsPlayed();
    // All three sounds are checked, so a wrong one played beside the right one fails as well. An
    // empty expected sound matches none of them, which means that all must be silent.
    for (const char* answerSound : {"se_answer_up1", "se_answer_up2", "se_answer_down"}) {
        const bool played = std::find(effects.begin(), effects.end(), answerSound) != effects.end();
        EXPECT_EQ(played, std::string(c.sound) == answerSound) << answerSound;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, SendAnswerTest, ::testing::ValuesIn(kSendCases), testnames::ByName{});

TEST_F(MessageBarTest, TheReplyFollowsTheWaitAndThreeTicksOfTyping) {
    // Two draws of 0 give the shortest wait of episode 0, which is 15.
    queueAnswerDraws(0, 0, kNoRetry);
    store().setInt("characterNowEpisodeNum_Duzave", 0);
    openOnQuestion({1, 1});
    // Released directly: a real touch's particles would draw first.
    room().chooseAnswer(0);
    ASSERT_EQ(intOf("limeReturnTimeDuzave"), 15);
    wait(15.0);
    EXPECT_EQ(logged().size(), 2U);
    // The wait is over after 15 s, the next three are typing and the reply comes with the fourth,
    // 19 s after the answer.
    wait(3.0);
    EXPECT_NE(room().typingCell, nullptr);
    wait(1.0);
    EXPECT_EQ(logged().back(), "reply 0");
}

TEST_F(MessageBarTest, ThreeChoicesShuffleTheirSlotsButEachButtonSendsItsOwnChoice) {
    // Slot draws: 0 stays, 1 stays, 2 swaps with 0.
    random().queueInts({0, kHalfRange, 0});
    openOnQuestion({1, 0, -1});
    // The rows stand at 180, 70 and -40. Choices 0 and 2 have changed places, so choice 2 is at
    // the top and choice 0 at the bottom.
    EXPECT_FLOAT_EQ(room().choiceButtons[2]->getPosition().y, 180.0f);
    EXPECT_FLOAT_EQ(room().choiceButtons[0]->getPosition().y, -40.0f);
    // A badge sits 35 above its button and has to move with it, or a hint would show the hearts of
    // another choice: 180 and 35 make 215.
    EXPECT_FLOAT_EQ(room().choiceBadges[2]->getPosition().y, 215.0f);
    queueAnswerDraws(1, 1, kNoRetry);
    // The button moved, but its choice did not: btnSelect3 sends choice 2 from the top row.
    ASSERT_TRUE(app().tap("btnSelect3"));
    EXPECT_EQ(logged().back(), "choice 2");
}

// Below three choices nothing is shuffled. The rows are 180 and 70, and the second badge stands at
// 70 and 35, which is 105.
TEST_F(MessageBarTest, TwoChoicesStandInTheFixedRows) {
    openOnQuestion({1, 2});
    EXPECT_FLOAT_EQ(room().choiceButtons[0]->getPosition().y, 180.0f);
    EXPECT_FLOAT_EQ(room().choiceButtons[1]->getPosition().y, 70.0f);
    EXPECT_FLOAT_EQ(room().choiceBadges[1]->getPosition().y, 105.0f);
    EXPECT_FALSE(room().choiceButtons[2]->isVisible());
}

TEST_F(MessageBarTest, AWeakAnswerMayBeOfferedAgainAStrongOneNever) {
    // The roll of 50 would offer a retry, and the answer has one heart, so the offer appears.
    queueAnswerDraws(0, 0, kRetry);
    openOnQuestion({1, 2});
    ASSERT_TRUE(app().tap("btnSelect1"));
    EXPECT_NE(room().reselectButton, nullptr);
}

TEST_F(MessageBarTest, AnAnswerOfTwoHeartsGetsNoOffer) {
    // The same roll and the same question as in the test before, so only the two hearts of the
    // chosen answer can hold the offer back.
    queueAnswerDraws(0, 0, kRetry);
    openOnQuestion({1, 2});
    ASSERT_TRUE(app().tap("btnSelect2"));
    EXPECT_EQ(room().reselectButton, nullptr);
}

TEST_F(MessageBarTest, TheBarIsUnusableOutsideTheQuestion) {
    setScript({line(talkText, "a")});
    // Position 5 lies behind the end of the script, so nothing is posted during the wait that
    // could change the bar.
    place(phaseNextLine, 5);
    open();
    wait(0.2);
    EXPECT_EQ(shownButtons(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(room().messageBarToggle->isVisible());
}

TEST_F(MessageBarTest, TheRoomsHelpButtonIsTheBarsAndTheHeadersStaysHidden) {
    openOnQuestion({1});
    // Compares the pointers: the member the base class works with has to be the very node inside
    // the bar.
    EXPECT_EQ(room().helpButton, app().findNode("message_bar_1/helpBtn"));
    EXPECT_FALSE(app().isShown("btnHint"));
}

TEST_F(MessageBarTest, TheToggleOpensAndClosesTheBar) {
    openOnQuestion({1, 2});
    ASSERT_TRUE(app().tap("Button_2"));
    // The slide has to finish first, because the position is read from the moving node. Open means
    // y 60, closed means -224 or lower.
    wait(0.5);
    EXPECT_FLOAT_EQ(room().messageBarNode->getPosition().y, 60.0f);
    EXPECT_EQ(room().messageBarArrow->getSpriteFrame()->getName(), "button_close.png");
    // While the bar is open the help button is disabled.
    EXPECT_FALSE(room().helpButton->isEnabled());
    room().animationMessageBar(false);
    wait(0.5);
    EXPECT_LE(room().messageBarNode->getPosition().y, -224.0f);
    EXPECT_EQ(room().messageBarArrow->getSpriteFrame()->getName(), "button_open.png");
}

// Opened, the answers stand above the banner's strip, and every heart badge with its sign and digits
// stays inside the window.
TEST_F(MessageBarTest, OpenAnswersAndTheirBadgesStayOnScreenAboveTheBannerStrip) {
    using engine::testing::encloses;
    using engine::testing::worldRect;
    // With the hint already drawn the badges are visible from the start, without spending an item.
    store().setBool("hintDraw_Duzave", true);
    openOnQuestion({3, -2, 0});
    ASSERT_TRUE(app().tap("Button_2"));
    wait(0.5);
    const engine::Rect strip = worldRect(*app().findNode(Common::kBannerStandInName));
    const engine::Rect window{{0.0f, strip.maxY()}, engine::Director::instance().getVisibleSize()};
    for (std::size_t k = 0; k < 3; ++k) {
        // Adds the choice's index to a failure, since the checks are the same for all three.
        SCOPED_TRACE(k);
        ASSERT_TRUE(room().choiceButtons[k]->isVisible());
        EXPECT_TRUE(encloses(window, worldRect(*room().choiceButtons[k])));
        ASSERT_TRUE(room().choiceBadges[k]->isVisible());
        EXPECT_TRUE(encloses(window, worldRect(*room().choiceBadges[k])));
        // The sign and the digits are separate children, so they are measured one by one and not
        // taken as covered by the badge's own rectangle.
        for (const auto& part : room().choiceBadges[k]->getChildren()) EXPECT_TRUE(encloses(window, worldRect(*part)));
    }
}

// The room's meter shows the intimacy now (the friends tab the highest reached) and says so beside it,
// inside the header, clear of the meter and the title.
TEST_F(MessageBarTest, TheMeterSaysItShowsTheIntimacyNow) {
    using engine::testing::worldRect;
    openOnQuestion({1});
    engine::Node* caption = app().findNode(LimeTalk::kGaugeCaptionName);
    EXPECT_EQ(caption->getDisplayedText(), "いまの\n親愛度");
    const engine::Rect words = worldRect(*caption);
    EXPECT_TRUE(engine::testing::encloses(worldRect(*room().headerNode), words));
    EXPECT_FALSE(words.intersects(worldRect(*room().intimacyGaugeSprites[Common::kGaugeTensSprite])));
    EXPECT_FALSE(words.intersects(worldRect(*room().headerTitleSprite)));
}

TEST_F(MessageBarTest, HintGlassesShowTheBadgesAndSpendOnePair) {
    store().setInt("itemHintNum", 1);
    openOnQuestion({1, -2});
    EXPECT_FALSE(room().choiceBadges[0]->isVisible());
    ASSERT_TRUE(app().tap("hintBtn"));
    ASSERT_TRUE(app().tap("btnUse"));
    EXPECT_EQ(intOf("itemHintNum"), 0);
    EXPECT_TRUE(store().getBool("hintDraw_Duzave"));
    EXPECT_TRUE(room().choiceBadges[0]->isVisible());
    EXPECT_TRUE(room().choiceBadges[1]->isVisible());
    EXPECT_FALSE(room().choiceBadges[2]->isVisible());
    // Choice 1 has -2 hearts, and a negative value uses the downward picture. The third badge
    // stays hidden because the question has only two choices.
    EXPECT_EQ(room().choiceBadges[1]->getSpriteFrame()->getName(), "choices_down.png");
    EXPECT_FALSE(room().hintItemBadge->isVisible()) << "no pair left";
    EXPECT_NE(app().tryFindNode("labelHaveItemNum"), nullptr) << "the completion popup";
}

TEST_F(MessageBarTest, HintGlassesCountIsReadAgainWhenUsed) {
    store().setInt("itemHintNum", 1);
    openOnQuestion({1, -2});
    ASSERT_TRUE(app().tap("hintBtn"));
    // The popup was opened while one pair was left. The count has to be read again on confirming,
    // since taking one from the number seen earlier would hand out a hint that nothing paid for.
    store().setInt("itemHintNum", 0);  // spent elsewhere meanwhile
    ASSERT_TRUE(app().tap("btnUse"));
    EXPECT_EQ(intOf("itemHintNum"), 0) << "never below zero";
    EXPECT_FALSE(store().getBool("hintDraw_Duzave"));
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr) << "the notice of no glasses";
}

}  // namespace
