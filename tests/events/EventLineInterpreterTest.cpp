// The line interpreter: each key of a script line, the texts through the one safe substitution, the
// item picture of a run of lines, the counted lines that write a save point, and what fast-forward
// and the catch-up leave out.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Steps short scripts through an opened event and checks what each line does to the scene. A test
// prepares an episode and part, stores the script and then opens the event, which already applies
// the first line; next() moves on to each following one. Results are read from the scene's own
// fields, from the nodes shown by name, and from the store and the recorded sound. The text cases
// run the same path as the rest, with their inputs and expected texts taken from a table.
class EventLineInterpreterTest : public EventTest {
protected:
    // Opens on a neutral line and applies `m` as the next line.
    EventScene* show(const DataMap& m) {
        prepare(1, 0);
        // The neutral line takes position 0, so `m` is applied at position 1 and replaces a line
        // already on the page.
        putScript(1, 0, script({line("start"), m}));
        EventScene* scene = open();
        // A failed open hands null back instead of stepping, so callers assert on the result
        // before they read any field.
        if (scene) next();
        return scene;
    }
    std::vector<std::string> effects() { return app().audio().effectsPlayed(); }
};

TEST_F(EventLineInterpreterTest, APlainLineHidesNamePlateItemAndStillTypesLogsAndSaves) {
    EventScene* scene = show(line("ただのセリフ"));
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(app().isShown("nameFrame"));
    EXPECT_FALSE(app().isShown("nameLabel"));
    EXPECT_FALSE(app().isShown("nodeItemImageParent"));
    EXPECT_FALSE(app().isShown("imgStill"));
    // next() has to stop right after the step for this to hold: once typing runs on, the count
    // leaves 0.
    EXPECT_EQ(scene->typedBytes, 0u) << "typed from the start";
    // The save point is the line's position counted from 0: "start" is 0, this line is 1.
    EXPECT_EQ(scene->getSavePoint(), 1);
    EXPECT_EQ(scene->getSaveLastMessage(), "ただのセリフ");
    EXPECT_EQ(scene->talkLogNameRow, nullptr) << "no name row for a line without a name";
    EXPECT_NE(scene->talkLogMessageRow, nullptr);
}

// `speaker` and `message` go into the script, `shownName` and `shownText` are what must come out;
// `name` only labels the case.
struct Substitution {
    const char* name;
    const char* speaker;
    const char* message;
    const char* shownName;
    const char* shownText;
};

class SubstitutionTest : public EventLineInterpreterTest, public ::testing::WithParamInterface<Substitution> {};

TEST_P(SubstitutionTest, PutsThePlayersNameInAndNothingElse) {
    const Substitution& c = GetParam();
    EventScene* scene = show(line(c.message, {{"name", c.speaker}}));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->nameLabel->getString(), c.shownName);
    // lineText holds the whole substituted text as soon as the line is applied, so the case does
    // not wait for the typing.
    EXPECT_EQ(scene->lineText, c.shownText);
    EXPECT_TRUE(app().isShown("nameFrame"));
}

// The message takes the name at most three times, so a fourth %s stays as text, while the
// speaker's name takes it once: "%s%s" becomes "サトル%s". In the message "%%" shrinks to a single
// percent sign, but %x, %n and a lone percent sign at the end come out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, SubstitutionTest,
    ::testing::Values(Substitution{"two names in the message", "%s", "%sと%s", "サトル", "サトルとサトル"},
                      Substitution{"three at most", "x", "%s%s%s%s", "x", "サトルサトルサトル%s"},
                      Substitution{"one in the name", "%s%s", "hi", "サトル%s", "hi"},
                      Substitution{"other formats stay as they are", "%d%n", "100%% %x %n %", "%d%n", "100% %x %n %"}),
    testnames::ByName());

TEST_F(EventLineInterpreterTest, AnItemPictureStaysForARunOfLinesAndGoesWithTheFirstLineWithoutOne) {
    prepare(1, 0);
    putScript(1, 0,
              script({line("a", {{"drawItemName", "event_badge.png"}}),
                      line("b", {{"drawItemName", "event_glyph.png"}}), line("c")}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(app().isShown("nodeItemImageParent"));
    // Kept only to compare addresses after the next step: line b names another picture, yet the
    // node must be the same one.
    engine::Node* first = scene->itemImage;
    ASSERT_NE(first, nullptr);
    next();
    EXPECT_EQ(scene->itemImage, first) << "the first picture of the run stays";
    next();
    EXPECT_EQ(scene->itemImage, nullptr);
    EXPECT_FALSE(app().isShown("nodeItemImageParent"));
    // Clearing the handle is not enough; the node itself must have left the scene as well.
    EXPECT_EQ(app().tryFindNode("itemImage"), nullptr);
}

TEST_F(EventLineInterpreterTest, TheSkinChangesOnlyWithUiModeAndStaysOtherwise) {
    prepare(1, 0);
    putScript(1, 0, script({line("a", {{"uiMode", true}}), line("b"), line("c", {{"uiMode", false}})}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->interruptionButton->getNormalPicture().name, "button_event_stop2.png");
    EXPECT_EQ(scene->logButton->getNormalPicture().name, "button_event_log2.png");
    EXPECT_EQ(scene->messageLabel->getColor(), engine::Color3B::kWhite);
    next();
    // Line b carries no uiMode, so the pictures set by line a must still be there; a missing key
    // does not mean false.
    EXPECT_EQ(scene->interruptionButton->getNormalPicture().name, "button_event_stop2.png");
    next();
    EXPECT_EQ(scene->helpButton->getNormalPicture().name, "button_event_help.png");
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(scene->messageFrame)->getPicture().name, "textbox_event_1_1.png");
    EXPECT_EQ(scene->messageLabel->getColor(), engine::Color3B::kBlack);
}

// The script gives the background without its extension, "bg_room" becoming "bg_room.jpg". The
// still is only a number, which together with the heroine's id makes both the picture
// "Duzave_still_3.jpg" and the unlock key ending in "Duzave_3".
TEST_F(EventLineInterpreterTest, BackgroundAndStillShowTheirFramesAndTheStillIsUnlockedForTheGallery) {
    EventScene* scene = show(line("a", {{"backGround", "bg_room"}, {"still", 3}}));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->backgroundImage->getPicture().name, "bg_room.jpg");
    EXPECT_TRUE(app().isShown("imgStill"));
    EXPECT_EQ(scene->stillImage->getPicture().name, "Duzave_still_3.jpg");
    EXPECT_TRUE(store().getBool("eventStillUnlock_Duzave_3"));
}

// A still is her whole moment, her figure included: it covers the figure a line before it showed, in the
// event and on the ending screen over it.
TEST_F(EventLineInterpreterTest, AStillIsDrawnOverTheFigureShownBeforeIt) {
    prepare(1, 0);
    putScript(1, 0,
              script({line("a", {{"charaNumber", "Misaki"}}), line("b", {{"charaNumber", "Misaki"}, {"still", 1}})}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    next();
    ASSERT_TRUE(app().isShown("imgStill"));
    ASSERT_NE(scene->shownFigure(), nullptr);
    engine::Node* parent = scene->stillImage->getParent();
    // Positions in the draw order can only be compared between children of the same parent, so
    // this is asserted before the order is read.
    ASSERT_EQ(parent, scene->charaNode->getParent()) << "the still and the figure share one layer";
    const auto& order = parent->getChildrenInDrawOrder();
    // Gives a node's index in the draw order; a node that is not in the list would get the list's
    // size. The higher index is drawn later and so lies on top.
    const auto at = [&order](engine::Node* node) {
        return std::find_if(order.begin(), order.end(), [node](const auto& child) { return child.get() == node; }) -
               order.begin();
    };
    EXPECT_GT(at(scene->stillImage), at(scene->charaNode));
}

TEST_F(EventLineInterpreterTest, SoundAndMusicPlayAndTheMusicFadesOutOnEventBgmOff) {
    prepare(1, 0);
    putScript(1, 0,
              script({line("a", {{"eventSeNumber", 22}, {"eventBgmNumber", 11}}), line("b", {{"eventBgmOff", 1}})}));
    ASSERT_NE(open(), nullptr);
    // The first line is applied by opening, so effect 22 and music 11 have already started here
    // without a step.
    EXPECT_EQ(effects(), std::vector<std::string>{"se_decide.ogg"});
    EXPECT_EQ(engine::testing::RecordingAudioBackend::nameOf(app().audio().currentMusic()), "bgm_prologue.ogg");
    next();
    // The fade runs over time, so right after the step the test looks for its timer rather than
    // for silence.
    EXPECT_TRUE(event()->isScheduled(Common::kFadeOutBgmTimer));
}

TEST_F(EventLineInterpreterTest, AFigureIsShownPlacedAndZoomedAndGoesWithCharaVisibleFalse) {
    prepare(1, 0);
    putScript(
        1, 0,
        script({line("a", {{"charaNumber", "Misaki"}}), line("b", {{"charaNumber", "Misaki"}, {"eventCharaZoom", 1.5}}),
                line("c", {{"charaVisible", false}})}));
    EventScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->shownFigure(), nullptr);
    EXPECT_EQ(scene->charaNode->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(scene->charaNode->getScale(), 1.0f);
    next();
    EXPECT_FLOAT_EQ(scene->charaNode->getScale(), 1.5f);
    // With the zoom at 1.5 the figure's height on the page is expected at 1136 / 20 = 56.8.
    EXPECT_FLOAT_EQ(scene->shownFigure()->getPosition().y, 1136.0f / 20.0f);
    next();
    EXPECT_EQ(scene->charaNode->getChildrenCount(), 0u);
    // shownFigure() has to give null once the node is emptied, since a kept pointer would refer to
    // a removed child.
    EXPECT_EQ(scene->shownFigure(), nullptr) << "the handle is not used once its node is emptied";
}

}  // namespace
