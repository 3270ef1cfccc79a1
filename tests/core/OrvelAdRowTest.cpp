// The talks list's cross-promotion row: its texts and size from the setting data, its separator, a
// damaged entry, and a tap opening the link once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/BridgeRecord.h"
#include "bridges/DesktopActivity.h"
#include "core/Common.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "tests/core/SceneTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;

// Builds the cross-promotion row on the shown talks scene with scripted random answers, then
// compares the widget with the entries put into the manager's setting map. The fixture fills both
// lists and shows the scene. Tests then call build(), which queues the numbers the row will draw.
// Some tests replace a list first, because a row takes its entry from the map at the moment it is
// built. A replaced desktop opener collects the links in opened_, and BridgeRecord holds the
// bridge calls, so the tap test can compare the two.
constexpr const char* kAppUrl = "https://example.com/app";
constexpr const char* kSocialUrl = "https://example.com/social";
// Random answers: the first decides app (>= 6 modulo 100) or social (< 6), the second picks the app.
constexpr std::int64_t kAppRoll = 50;
// Lies above 100 so that the remainder has to decide: 105 compared directly with 6 would choose an
// app.
constexpr std::int64_t kSocialRoll = 105;  // 5 modulo 100

// Both lists share this map shape. The label may be empty, as in the social entry, whose row shows
// a fixed text instead.
DataMap entry(const std::string& title, const std::string& label, const std::string& url) {
    return {{"icon", "icon_mivane.png"}, {"label", label}, {"title", title}, {"url_android", url}};
}

class OrvelAdRowTest : public scenetest::SceneTest {
protected:
    OrvelAdRowTest() {
        // The link is the last argument. Returning true reports success without starting a
        // browser. The lambda holds this, so it must not stay installed after the fixture is gone.
        previousOpener_ = DesktopActivity::setOpener([this](const std::vector<std::string>& argv) {
            opened_.push_back(argv.back());
            return true;
        });
        manager().fontMode = 1;  // as the launch sets it
        manager().settingMap.set("orvel_ad",
                                 DataList{entry("一つ目", "おすすめ", kAppUrl), entry("二つ目", "人気", kAppUrl)});
        manager().settingMap.set("orvel_twitter_ad", DataList{entry("公式", "", kSocialUrl)});
        engine::SpriteFrameCache::instance().addSheet("res/image_plists/limeTalk.plist");
        layer_ = show<Common>(Common::kSceneTalks);
    }
    ~OrvelAdRowTest() override { DesktopActivity::setOpener(previousOpener_); }

    // A social roll takes one random number, an app roll a second one for the pick (unless there is
    // no app to pick from).
    engine::Widget* build(int rowIndex, std::int64_t roll, std::int64_t pick = 0, bool picks = true) {
        // The numbers must be queued before the row is built, roll first and pick second. Pass
        // picks = false when the list has no entries: no second number is drawn then, and one left
        // in the queue would fail the check below and shift the answers of the next build.
        random().queueInts({roll});
        if (picks && roll % 100 >= 6) random().queueInts({pick});
        engine::Widget* row = layer_->getOrvelAdTimeLineCell(rowIndex);
        EXPECT_EQ(random().pendingInts(), 0u) << "every queued number is used";
        return row;
    }
    // The row must not be null and must have a child of this name; neither is checked here.
    static std::string text(engine::Node* row, const char* name) {
        return row->getChildByName(name)->getDisplayedText();
    }
    // Writes the flag of every heroine, false as well as true, so a case does not inherit unlocks
    // from the one before. unlock(3) unlocks ids 0 to 2.
    static void unlock(int heroines) {
        for (int id = 0; id < Common::kHeroineCount; ++id)
            store().setBool("characterUnlock_" + Common::getCharacterName(id), id < heroines);
    }

    Common* layer_ = nullptr;
    std::vector<std::string> opened_;
    DesktopActivity::Opener previousOpener_;
};

TEST_F(OrvelAdRowTest, TextsComeFromTheChosenEntryAndTheHeightFollowsTheTitle) {
    // Headless metrics: a line is 1.25 sizes high; the title (native 30, scale 0.8) is stretched by
    // 36 / 30, the hidden logo (300 x 60) is scaled to 500 wide: H = (title - 15) + 100 + 35.
    struct Case {
        const char* what;
        std::int64_t roll;
        // Wraps around the list's size: with two entries a pick of 3 gives 3 % 2 = 1, the second
        // app.
        std::int64_t pick;
        const char* title;
        const char* label;
        // One title line is 30 * 1.25 * 36 / 30 = 45 high and the logo 60 * 500 / 300 = 100, so
        // the sum is 45 - 15 + 100 + 35 = 165.
        float height;
    } cases[] = {
        {"first app", kAppRoll, 0, "一つ目", "おすすめ", 45.f - 15.f + 100.f + 35.f},
        {"second app", kAppRoll, 3, "二つ目", "人気", 165.f},
        {"social account", kSocialRoll, 0, "公式", "公式Twitter運営中♪", 165.f},
    };
    for (const auto& c : cases) {
        engine::Widget* row = build(0, c.roll, c.pick);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(text(row, "title"), c.title) << c.what;
        EXPECT_EQ(text(row, "label"), c.label) << c.what;
        EXPECT_EQ(row->getContentSize(), engine::Size(640.f, c.height)) << c.what;
        EXPECT_EQ(row->getAnchorPoint(), engine::Vec2(0.5f, 1.f)) << c.what;
        // Both covers must follow the final height, or a row with a long title would have an
        // unpainted strip that takes no taps.
        for (const char* cover : {"background", "touchArea"})
            EXPECT_EQ(row->getChildByName(cover)->getBoundingBox(), engine::Rect(0.f, 0.f, 640.f, c.height)) << cover;
        // The logo is not drawn, yet its 100 points still count in the row's height.
        EXPECT_FALSE(row->getChildByName("logo")->isVisible());
        EXPECT_FLOAT_EQ(row->getChildByName("icon")->getBoundingBox().size.width, 104.f);
    }
    // Two title lines are 90 high, which makes the row 90 - 15 + 100 + 35 = 210.
    manager().settingMap.set("orvel_ad", DataList{entry("上\n下", "おすすめ", kAppUrl)});
    EXPECT_EQ(build(0, kAppRoll)->getContentSize().height, 2.f * 45.f - 15.f + 100.f + 35.f)
        << "a two-line title makes the row taller than its first 140";
}

TEST_F(OrvelAdRowTest, TheShippedEntriesHaveTheirIconsAndLinks) {
    const DataMap shipped = engine::plist::readResource("setting.plist");
    // Replaces the fixture's entries with the shipped ones. The default pick of 0 then builds the
    // first entry of each list.
    for (const char* list : {"orvel_ad", "orvel_twitter_ad"}) manager().settingMap.set(list, shipped.get(list));
    for (const std::int64_t roll : {kAppRoll, kSocialRoll}) {
        engine::Widget* row = build(0, roll);
        // Also covers the link, since an entry whose address is no web address gives no row.
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(static_cast<engine::Sprite*>(row->getChildByName("icon"))->isPlaceholder()) << roll;
    }
}

TEST_F(OrvelAdRowTest, AboutSixInAHundredRowsAdvertiseTheSocialAccount) {
    int social = 0;
    // Goes through each remainder once. Rolls 0 to 5 give the social text, and from 6 on build()
    // queues a pick as well.
    for (std::int64_t roll = 0; roll < 100; ++roll)
        if (text(build(0, roll), "label") == "公式Twitter運営中♪") ++social;
    EXPECT_EQ(social, 6);
}

TEST_F(OrvelAdRowTest, TheSeparatorNeedsARowAboveFourAndMoreThanTwoHeroines) {
    struct Case {
        int rowIndex;
        int unlocked;
        // Both conditions must hold: row 4 has no separator even with four heroines unlocked, and
        // row 2 has none with only two, while row 2 with three has one.
        bool separator;
    } cases[] = {{4, 4, false}, {2, 3, true}, {3, 4, true}, {2, 2, false}};
    for (const auto& c : cases) {
        unlock(c.unlocked);
        engine::Widget* row = build(c.rowIndex, kAppRoll);
        EXPECT_EQ(row->getChildByName("separator") != nullptr, c.separator) << c.rowIndex << " / " << c.unlocked;
    }
}

TEST_F(OrvelAdRowTest, TheListGrowsForTheRow) {
    auto* list = engine::ListView::create(engine::Size(640.f, 300.f));
    layer_->addChild(list);
    // Must be set before the build, which enlarges this list's inner container.
    layer_->listView = list;
    for (int k = 0; k < 3; ++k) {
        engine::Node* cell = engine::Node::create();
        cell->setContentSize(engine::Size(640.f, 140.f));
        list->pushBackCustomItem(cell);
    }
    build(4, kAppRoll);
    // The three cells take 420 and the container grows by 140 to 560, although the finished row is
    // 165 high.
    EXPECT_EQ(list->getInnerContainerSize().height, 3.f * 140.f + 140.f);
}

TEST_F(OrvelAdRowTest, AMissingOrDamagedEntryIsLoggedAndGivesNoRow) {
    struct Case {
        const char* what;
        const char* list;
        engine::DataValue value;
        std::int64_t roll;
        const char* logged;
        // False where the list has no entries, because the build gives up before drawing a pick. A
        // damaged entry is noticed only after it was picked, so those cases still use the second
        // number.
        bool picks = true;
    } cases[] = {
        {"no app list", "orvel_ad", engine::DataValue(), kAppRoll, "\"orvel_ad\" has no entries", false},
        {"empty app list", "orvel_ad", DataList{}, kAppRoll, "\"orvel_ad\" has no entries", false},
        {"entry no map", "orvel_ad", DataList{"text"}, kAppRoll, "\"orvel_ad\"[0] is missing or no map"},
        {"no title", "orvel_ad", DataList{DataMap{{"icon", "a.png"}, {"url_android", kAppUrl}}}, kAppRoll,
         "\"orvel_ad\"[0] has no \"title\" text"},
        {"not a web link", "orvel_ad", DataList{entry("t", "l", "intent://x")}, kAppRoll, "is no web address"},
        {"no social list", "orvel_twitter_ad", engine::DataValue(), kSocialRoll,
         "\"orvel_twitter_ad\"[0] is missing or no map"},
    };
    for (const auto& c : cases) {
        // A copy of the whole map, put back after each case so that one broken list does not reach
        // the next.
        const DataMap saved = manager().settingMap;
        manager().settingMap.set(c.list, c.value);
        // Made anew for each case and before the build, so a message from an earlier case cannot
        // satisfy the check.
        engine::testing::LogRecorder log;
        EXPECT_EQ(build(0, c.roll, 0, c.picks), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Error)) << c.what;
        manager().settingMap = saved;
    }
}

TEST_F(OrvelAdRowTest, ATapOpensTheLinkOnceAndACancelLeavesTheRowTappable) {
    engine::Widget* row = build(0, kSocialRoll);
    // The name makes the row reachable by the path the touch helpers take.
    row->setName("orvelRow");
    // The anchor is the middle of the top edge, so the 165 high row covers y from 435 to 600.
    row->setPosition(320.f, 600.f);
    layer_->addChild(row);
    app().frames();
    // Drops calls recorded so far, so the checks below count this test's touches alone.
    BridgeRecord::clear();

    app().press("orvelRow/touchArea");
    auto* touchArea = row->getChildByName("touchArea");
    EXPECT_EQ(touchArea->getOpacity(), 30) << "a press darkens the row";
    app().cancel();
    EXPECT_EQ(touchArea->getOpacity(), 0);
    EXPECT_TRUE(app().isShown("orvelRow/touchArea"));
    EXPECT_TRUE(BridgeRecord::calls().empty()) << "a cancelled touch opens nothing";

    EXPECT_TRUE(app().tap("orvelRow/touchArea"));
    EXPECT_EQ(BridgeRecord::calls(), (std::vector<BridgeCall>{{"showOpenUrl", {kSocialUrl}}}));
    EXPECT_EQ(opened_, (std::vector<std::string>{kSocialUrl}));
    EXPECT_FALSE(app().isShown("orvelRow/touchArea")) << "a released row takes no further taps";
    // Touches by position instead of by name, at a point inside the 640 x 165 row that the touch
    // area covered. The call count must stay at one.
    app().touchDown(row->convertToWorldSpace(engine::Vec2(320.f, 50.f)));
    app().touchUp(row->convertToWorldSpace(engine::Vec2(320.f, 50.f)));
    EXPECT_EQ(BridgeRecord::calls().size(), 1u);
}

}  // namespace
