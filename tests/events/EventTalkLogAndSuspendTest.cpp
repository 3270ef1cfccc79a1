// The talk log (its rows and the toggle) and the suspend popup (its title by episode, leaving and
// cancelling, and the touches it keeps from the page beneath).

#include <string>

#include "engine/scene/Director.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/ListView.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Drives the event page's talk log and its suspend popup by taps, checking both the nodes on
// screen and the scene's own fields. Each test stores its settings and scripts before open(),
// because the scene chooses its script on entry; next() then types the line out and taps on to the
// following one. The log tests count and measure the rows that shown lines leave behind. The popup
// tests read its title, then check what survives a cancel and what a confirmation hands back to
// the talk room.
class EventTalkLogTest : public EventTest {
protected:
    // The scene is dereferenced unchecked, so open() must have succeeded first. A missing list and
    // an empty one both count as 0.
    std::size_t rows() { return event()->listView ? event()->listView->getItems().size() : 0; }
};

TEST_F(EventTalkLogTest, ALineAddsASpacerItsNameAndItsMessageAndTheButtonTogglesTheLog) {
    prepare(1, 0);
    putScript(1, 0, script({line("名無し"), line("名前つき", {{"name", "ドゥザヴェ"}}), line("次", {{"talkTag", 0}})}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(rows(), 2u) << "spacer and message";
    next();
    // Rows accumulate over the lines shown: 2 from the unnamed line plus 3 from the named one make
    // 5.
    EXPECT_EQ(rows(), 5u) << "spacer, name and message";
    EXPECT_FALSE(app().isShown("talkLogPanel"));
    app().tap("LogBtn");
    EXPECT_TRUE(event()->talkLogShown);
    EXPECT_TRUE(app().isShown("talkLogList"));
    EXPECT_EQ(app().audio().effectsPlayed().back(), "se_open.ogg");
    // A press that ends in a cancel must not toggle the log, so the tap after it still finds the
    // log open and closes it.
    app().press("LogBtn");
    app().cancel();
    EXPECT_TRUE(event()->talkLogShown) << "a cancelled press leaves it as it was";
    app().tap("LogBtn");
    EXPECT_FALSE(app().isShown("talkLogPanel"));
}

// The log's names and lines keep a margin from both edges of the screen.
TEST_F(EventTalkLogTest, ItsLinesKeepAMarginFromTheScreensEdges) {
    constexpr float kMargin = 16.0f;
    prepare(1, 0);
    putScript(
        1, 0,
        script({line("ふたりで歩いた坂道の上から、\n海がきらきら光っていた。", {{"name", "かすみ"}}), line("次")}));
    ASSERT_NE(open(), nullptr);
    app().tap("LogBtn");
    const float width = engine::Director::instance().getVisibleSize().width;
    // The margin is measured in world space on each row's first child, not on the row itself: the
    // text must lie between 16 and width - 16.
    for (engine::Node* row : {event()->talkLogNameRow, event()->talkLogMessageRow}) {
        ASSERT_NE(row, nullptr);
        ASSERT_FALSE(row->getChildren().empty());
        const engine::Rect text = engine::testing::worldRect(*row->getChildren().front());
        EXPECT_GE(text.minX(), kMargin);
        EXPECT_LE(text.maxX(), width - kMargin);
    }
}

// Closes the log by calling the method directly instead of tapping the button; the panel, the list
// and the flag must agree afterwards.
TEST_F(EventTalkLogTest, HidingTheLogHidesItsPanelToo) {
    prepare(1, 0);
    putScript(1, 0, script({line("a")}));
    ASSERT_NE(open(), nullptr);
    app().tap("LogBtn");
    event()->hideTalkLog();
    EXPECT_FALSE(event()->talkLogPanel->isVisible());
    EXPECT_FALSE(event()->listView->isVisible());
    EXPECT_FALSE(event()->talkLogShown);
}

// The first entry carries just a tag and a background. It must not leave a lone spacer either, and
// the message row pointer stays null.
TEST_F(EventTalkLogTest, ALineWithoutAMessageAddsNothing) {
    prepare(1, 0);
    putScript(1, 0, script({DataMap{{"talkTag", 0}, {"backGround", "bg"}}, line("あと")}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(event()->talkLogMessageRow, nullptr);
}

// The decision in judge changes the expected title in episode 4; the earlier episodes leave it
// false.
struct Title {
    const char* name;
    int episode;
    bool judge;
    const char* title;
};

class SuspendTitleTest : public EventTest, public ::testing::WithParamInterface<Title> {};

TEST_P(SuspendTitleTest, TheStopButtonAsksWithTheTitleOfTheEvent) {
    const Title& c = GetParam();
    prepare(c.episode, 0);
    store().setBool(key("finalJudge"), c.judge);
    // Episodes 1 to 3 take their titles from indices 1, 3 and 5, so episode 2 reads index 3,
    // "第二話". The entries at 0, 2 and 4 are decoys that would expose a wrong index. Index 6 holds a
    // pair for the final episode, the good ending's title before the bad one's.
    GameManager::getInstance()->settingMap.set(
        "episodeTitleList",
        DataMap{{kName, DataList{DataList{"e0", "出会い"}, DataList{"e1", "第一話"}, DataList{"e2", "x"},
                                 DataList{"e3", "第二話"}, DataList{"e4", "y"}, DataList{"e5", "第三話"},
                                 DataList{DataList{"g", "しあわせ"}, DataList{"b", "わかれ"}}}}});
    putScript(c.episode, 0, script({line("a")}));
    // Both decisions get a script, since judge picks between them. For episode 4 this also
    // replaces the list putScript() has just stored under Part4 with a map of endings.
    for (const char* variant : {"Good1", "Bad1"}) putEnding(variant, script({line("a")}));
    ASSERT_NE(open(), nullptr);
    app().tap("InterruptionBtn");
    EXPECT_EQ(app().audio().effectsPlayed().back(), "se_decide.ogg");
    ASSERT_NE(app().tryFindNode("eventStopCheckPop"), nullptr);
    // The question is spread over several child labels, so their texts are joined before the title
    // is looked for.
    std::string question;
    for (const auto& label : app().findNode("eventStopCheckPop/label1")->getChildren()) {
        question += label->getDisplayedText();
    }
    // Searching with the brackets included makes the whole title match, not just a part of it.
    EXPECT_NE(question.find(std::string("「") + c.title + "」"), std::string::npos) << question;
}

INSTANTIATE_TEST_SUITE_P(Episodes, SuspendTitleTest,
                         ::testing::Values(Title{"first", 1, false, "第一話"}, Title{"second", 2, false, "第二話"},
                                           Title{"third", 3, false, "第三話"}, Title{"final good", 4, true, "しあわせ"},
                                           Title{"final bad", 4, false, "わかれ"}),
                         testnames::ByName());

class EventSuspendTest : public EventTest {};

TEST_F(EventSuspendTest, CancelLeavesTheEventAsItWasAndThePopupKeepsTouchesFromThePage) {
    prepare(1, 0);
    putScript(1, 0, script({line("一行目"), line("二行目")}));
    ASSERT_NE(open(), nullptr);
    typeOut();
    app().tap("InterruptionBtn");
    // The line is already typed out, so a touch reaching the page would move on to the second
    // line, as next() does. The unchanged text therefore shows that the popup held the touch back.
    const engine::Vec2 page = app().position("textSendBtn");
    app().touchDown(page);
    app().touchUp(page);
    EXPECT_EQ(event()->lineText, "一行目") << "the page under the popup takes no tap";
    app().tap("eventStopCheckPop/btnCancel");
    EXPECT_EQ(app().tryFindNode("eventStopCheckPop"), nullptr);
    EXPECT_EQ(app().audio().effectsPlayed().back(), "se_close.ogg");
    // Proves that cancelling gives the page its touches back: the same kind of tap now advances
    // the script.
    next();
    EXPECT_EQ(event()->lineText, "二行目");
    EXPECT_EQ(manager().currentScene, Common::kSceneEvent);
}

TEST_F(EventSuspendTest, ConfirmingLeavesForTheTalkRoomAndKeepsTheSavePoint) {
    prepare(1, 0);
    putScript(1, 0, script({line("一行目"), line("二行目"), line("三行目")}));
    ASSERT_NE(open(), nullptr);
    next();
    app().tap("InterruptionBtn");
    // Despite its name, btnRestart is the button that confirms leaving.
    app().tap("eventStopCheckPop/btnRestart");
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk) << "set before the fade";
    EXPECT_EQ(lastChange(), "Loading via Fade 0.3 s");
    EXPECT_EQ(Common::getEventSaveData(kDuzave, 1, 0), 1) << "the event resumes later from line 1";
    EXPECT_EQ(limeLine(kResultPos).get("eventPlayMode").asInt(), 1) << "still being played";
}

}  // namespace
