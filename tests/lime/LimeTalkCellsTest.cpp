// The talk room's cells as the rebuild makes them from a log: one cell per kind of line, the icon,
// the bubble's text, the previews the rebuild leaves, the load-older row and the bubble polygon.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/TestNames.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

// Each test puts a log into the store, opens the talk room and reads back the cells it built and
// the keys it left. The parameterised suite feeds the room a single log line per row of the table,
// while the other tests use longer logs, a changed phase or the room's own static helpers. Log,
// names and phase have to be in place before open(), because the cells are built from them there.
// What a rebuild leaves behind is then checked in the store as well as on the screen.
struct CellCase {
    const char* name;
    DataMap logLine;
    bool cell;            // a cell is added
    std::string text;     // the first label text in the cell ("" none)
    bool icon;            // the heroine's icon is shown in the cell
    std::string preview;  // "talkLastMessage" + name after the rebuild
};

// GoogleTest finds this overload by the argument's type and prints the row's name in a failure;
// without it the row would appear as raw bytes.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

// The cell's text and the preview may differ. "HeroineText" shows the name filled in, while its
// preview keeps the raw "%s"; stamps, pictures, title bars and events leave a fixed phrase. The
// empty line expects "before", the value the test put there, so it must leave the key alone.
const CellCase kCellCases[] = {
    {"HeroineText", line(talkText, "%sくん、こんにちは"), true, "サトルくん、こんにちは", true, "%sくん、こんにちは"},
    {"PlayerText", line(talkText, "やあ", talkerPlayer), true, "やあ", false, "やあ"},
    {"QuestionText", line(talkQuestion, "どっち？"), true, "どっち？", true, "どっち？"},
    {"EpisodeEndLine", line(talkEpisodeEnd, "1"), true, "1", true, "エピソード終了"},
    {"FollowUpShowsItsText", line(talkFollowUp, "つづき"), true, "つづき", false, "つづき"},
    {"TitleBar", titleBar("1"), true, "title 1", true, "新しいエピソードが解放されました！"},
    {"FinalTitleBarOfABadEnding", titleBar("6"), true, "final", true, "新しいエピソードが解放されました！"},
    {"StampFrame", line(talkStamp, "CharaIcon/icon_Misaki.png"), true, "", true, "スタンプが送信されました"},
    {"TextNamingAPicture", line(talkText, "CharaIcon/icon_Mayu.png"), true, "", true, "スタンプが送信されました"},
    {"Picture", line(talkPicture, "character/Duzave_02.jpg"), true, "", true, "画像が送信されました。"},
    {"EmptyTextAddsNoCell", line(talkText, ""), false, "", false, "before"},
    {"EventCell", eventLine("1", 0), true, "未プレイ", false, "イベント発生！"},
};

class RebuildCellTest : public LimeTalkTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(RebuildCellTest, OneLineOneCell) {
    const CellCase& c = GetParam();
    // A known old value makes "wrote nothing" visible: a row that adds no cell must still find
    // "before" here.
    store().setString("talkLastMessageDuzave", "before");
    setLog({c.logLine});
    open();

    const auto shown = cells();
    // A wrong count has to end the test here, since front() on an empty list below would be
    // undefined.
    ASSERT_EQ(shown.size(), c.cell ? 1U : 0U);
    if (!c.cell) {
        EXPECT_EQ(store().getString("talkLastMessageDuzave"), c.preview);
        return;
    }
    const auto found = texts(shown.front());
    // Picture and stamp cells hold no label at all, so an empty list counts as "", the table's
    // mark for no text.
    EXPECT_EQ(found.empty() ? "" : found.front(), c.text);
    bool iconShown = false;
    // Only direct children are searched. The icon is known by its frame name; a child that is no
    // sprite, or a sprite without a frame, is passed over.
    for (const auto& child : shown.front()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        const bool icon =
            sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getName() == "CharaIcon/icon_Duzave.png";
        // The result is gathered over all children, so a later one cannot reset it. An icon that
        // is there but hidden counts as not shown.
        iconShown = iconShown || (icon && sprite->isVisible());
    }
    EXPECT_EQ(iconShown, c.icon);
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), c.preview);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RebuildCellTest, ::testing::ValuesIn(kCellCases), testnames::ByName{});

// The "before" key must hold what was stored ahead of the rebuild. With the lines title, a, b, c
// it stays "old" and does not become "b", so the rebuild may not shift the preview once per line.
TEST_F(LimeTalkTest, RebuildKeepsLogOrderAndThePreviewBefore) {
    store().setString("talkLastMessageDuzave", "old");
    setLog({titleBar("0"), line(talkText, "a"), line(talkText, "b", talkerPlayer), line(talkText, "c")});
    open();
    EXPECT_EQ(cellTexts(cells()), (std::vector<std::string>{"title 0", "a", "b", "c"}));
    EXPECT_EQ(store().getString("talkLastBeforeMessageDuzave"), "old");
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "c");
    EXPECT_EQ(room().lastAnswerCell, nullptr) << "the newest line is not the player's";
}

// The first check has to come before any tick: the rebuild itself must leave "old" alone, and the
// ending phrase appears only with the room's first tick.
TEST_F(LimeTalkTest, RebuildInTheFinalPhaseWritesNoPreview) {
    store().setString("talkLastMessageDuzave", "old");
    store().setInt("limeLimePhase_Duzave", phaseTalkEnd);
    setLog({line(talkText, "a")});
    open();
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "old");
    untilTick(1);
    EXPECT_EQ(store().getString("talkLastMessageDuzave"), "エンディングクリア！") << "the room's tick writes it";
}

TEST_F(LimeTalkTest, APictureOutsideResIsNotLoaded) {
    // The capture has to exist before open(), because the warnings are logged while the cells are
    // being built.
    engine::test::LogCapture log;
    setLog({line(talkPicture, "../../etc/passwd"), line(talkPicture, "/etc/passwd")});
    open();
    EXPECT_EQ(cells().size(), 2U) << "the lines keep their cells";
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"../../etc/passwd", "not a file inside res/"})) << log.dump();
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, {"/etc/passwd", "not a file inside res/"})) << log.dump();
    // A relative path that stays inside is accepted and comes back with "res/" in front.
    EXPECT_EQ(LimeTalk::safePicturePath("stills/a.png"), "res/stills/a.png");
}

// The name goes in as plain text and is not scanned again. From "%s? 100%% %d", "%s" becomes
// "%d%n%s", "%%" becomes one "%", and the "%d" without a value stays as written.
TEST_F(LimeTalkTest, ThePlayersNameIsPutInSafely) {
    store().setString("user_name", "%d%n%s");
    setLog({line(talkText, "%s? 100%% %d")});
    open();
    EXPECT_EQ(cellTexts(cells()), (std::vector<std::string>{"%d%n%s? 100% %d"}));
}

// Every episode here is a title bar and one text. Two episodes and the row make 5 cells, three and
// the row make 7, and all four make 8 with no row left to tap.
TEST_F(LimeTalkTest, LoadOlderRowReachesOneTitleBarFurtherPerTap) {
    setLog({titleBar("0"), line(talkText, "e0"), titleBar("1"), line(talkText, "e1"), titleBar("2"),
            line(talkText, "e2"), titleBar("3"), line(talkText, "e3")});
    open();
    // The two newest episodes, under the row.
    auto shown = cells();
    ASSERT_EQ(shown.size(), 5U);
    // The row carries no label text, which is why the comparisons below start at the second cell.
    EXPECT_TRUE(texts(shown.front()).empty()) << "the load-older row comes first";
    EXPECT_EQ(cellTexts({shown.begin() + 1, shown.end()}),
              (std::vector<std::string>{"title 2", "e2", "title 3", "e3"}));

    ASSERT_TRUE(app().tap("loadOlder"));
    // The tap changes the list, so the cells have to be fetched again; the earlier vector
    // describes the old list.
    shown = cells();
    ASSERT_EQ(shown.size(), 7U);
    EXPECT_EQ(cellTexts({shown.begin() + 1, shown.end()}),
              (std::vector<std::string>{"title 1", "e1", "title 2", "e2", "title 3", "e3"}));

    ASSERT_TRUE(app().tap("loadOlder"));
    EXPECT_EQ(cellTexts(cells()),
              (std::vector<std::string>{"title 0", "e0", "title 1", "e1", "title 2", "e2", "title 3", "e3"}))
        << "the oldest title bar is the log's first line: no row";
    // The limit counts title bars, not log lines: two shown at first, one more for each of two
    // taps, so 4.
    EXPECT_EQ(room().episodeBarLimit, 4);
}

TEST_F(LimeTalkTest, TitleBarSlidesInOnlyTheFirstTime) {
    setLog({titleBar("1")});
    open();
    EXPECT_TRUE(store().getBool("limeIsAnimation_TitleBar_Duzave_1"));
    LimeTalk* again = reopen();
    ASSERT_NE(again, nullptr);
    // The log has one line, so the last item of the list is its title bar.
    engine::Node* cell = again->listView->getItems().back();
    engine::Node* shownBar = Common::findByName(cell, "Node_1");
    ASSERT_NE(shownBar, nullptr);
    // No time passes between reopen() and this check, so a bar that slid in again would be caught
    // away from its final x.
    EXPECT_FLOAT_EQ(shownBar->getPosition().x, 320.0f) << "in place at once";
}

TEST_F(LimeTalkTest, TitleBarOfTheFollowUpKindShowsItsTitlesCentredAndNoNumber) {
    DataMap bar = titleBar("1");
    // Only the tag is replaced; the bar keeps its titles, so a difference in the cell comes from
    // the kind alone.
    bar.set(talkEntryKey::kTalkTag, static_cast<int>(talkFollowUp));
    setLog({bar});
    open();
    const auto shown = cells();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(texts(shown.front()), (std::vector<std::string>{"title 1", "sub 1"})) << "no stray episode number";
    for (const char* holder : {"Text_1", "Text_2"}) {
        engine::Node* text = Common::findByName(shown.front(), holder);
        ASSERT_NE(text, nullptr) << holder;
        // back() on a holder without children would be undefined, hence the fatal check first.
        ASSERT_FALSE(text->getChildren().empty()) << holder;
        const engine::Vec2 anchor = text->getChildren().back()->getAnchorPoint();
        EXPECT_FLOAT_EQ(anchor.x, 0.5f) << holder << " is centred on the bar";
        EXPECT_FLOAT_EQ(anchor.y, 0.5f) << holder;
    }
}

// The outline runs clockwise from the left edge with y pointing up, and corner k owns points 9k to
// 9k+8. For a 100 by 40 box with radius 10, points 0 to 8 go from (0, 30) to (10, 40), the top
// right corner ends at 17, the bottom right at 26 and the bottom left at 35.
TEST_F(LimeTalkTest, BubbleHasRoundedCornersOfNinePointsEach) {
    engine::Node* node = LimeTalk::getDrawBox({100.0f, 40.0f}, 10.0, {1.0f, 0.0f, 0.0f, 1.0f});
    auto* box = dynamic_cast<engine::DrawNode*>(node);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getShapes().size(), 1U);
    const auto& points = box->getShapes().front().points;
    ASSERT_EQ(points.size(), 36U);
    EXPECT_NEAR(points[0].x, 0.0f, 1e-4);
    EXPECT_NEAR(points[0].y, 30.0f, 1e-4);
    EXPECT_NEAR(points[8].x, 10.0f, 1e-4);
    EXPECT_NEAR(points[8].y, 40.0f, 1e-4);
    // Halfway along the quarter circle the angle is 45 degrees, so x is 10 - 10/√2, about 2.93. A
    // straight cut across the corner would give 5 instead.
    EXPECT_NEAR(points[4].x, 10.0f - 10.0f / std::sqrt(2.0f), 1e-4) << "the corner's middle point";
    EXPECT_NEAR(points[17].x, 100.0f, 1e-4);
    EXPECT_NEAR(points[17].y, 30.0f, 1e-4);
    EXPECT_NEAR(points[26].x, 90.0f, 1e-4);
    EXPECT_NEAR(points[26].y, 0.0f, 1e-4);
    EXPECT_NEAR(points[35].x, 0.0f, 1e-4);
    EXPECT_NEAR(points[35].y, 10.0f, 1e-4);
}

}  // namespace
