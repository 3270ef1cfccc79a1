/*
 * Pins down where a list view puts its items, how far it scrolls and what it draws. Positions
 * follow from a y axis that points up: the first item hangs at the top edge of the inner
 * container, and the container's own y runs from view height minus content height (top shown) to 0
 * (bottom shown). The layout tests work on a bare list, while the scrolling, touch and wheel tests
 * put the list in a scene run by a headless app, whose time moves only when a test advances it.
 * Several tests remove items directly through the node tree, and the list must notice that by
 * itself.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

constexpr Size kView{640.f, 400.f};

// Rows are as wide as the view, so only their heights matter to a vertical layout. The background
// gives each row something to draw, which the tests that count quads depend on.
Panel* row(float height) {
    Panel* panel = Panel::create(Size(kView.width, height));
    panel->setBackgroundColor(Color3B::kWhite);
    return panel;
}

TEST(ListViewTest, InnerContainerIsAtLeastTheViewAndGrowsWithItems) {
    ListView* list = ListView::create(kView);
    EXPECT_EQ(list->getInnerContainerSize(), kView);
    list->pushBackCustomItem(row(100.f));
    EXPECT_EQ(list->getInnerContainerSize(), kView) << "short content is clamped to the view";
    for (int i = 0; i < 4; ++i) list->pushBackCustomItem(row(100.f));
    // Five rows of 100 and the four gaps between them make 5 * 100 + 4 * 10 = 540. There is no gap
    // before the first row or after the last.
    list->setItemsMargin(10.f);
    EXPECT_EQ(list->getInnerContainerSize(), Size(kView.width, 540.f));
    list->setInnerContainerSize(Size(10.f, 10.f));
    EXPECT_EQ(list->getInnerContainerSize(), kView);
    // Lays the items out again after the explicit size above was raised to the view, so the
    // positions below are measured against 540 once more.
    list->refreshView();
    // Top to bottom, the first item at the top of the inner container.
    const auto items = list->getItems();
    EXPECT_FLOAT_EQ(items[0]->getBoundingBox().maxY(), 540.f);
    // One row and one gap below the first: 540 - 100 - 10 = 430.
    EXPECT_FLOAT_EQ(items[1]->getBoundingBox().maxY(), 430.f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, kView.height - 540.f) << "shows the top";
}

// An insertion places the new item and moves the ones above it without laying the whole list out;
// after each one, every item and the inner container must stand where a whole layout puts them.
struct InsertionCase {
    const char* name;
    float margin;
    std::vector<std::size_t> indexes;  // where each new item goes (past the end appends)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InsertionCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const InsertionCase& c, std::ostream* out) { *out << c.name; }

class ListViewInsertionTest : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(ListViewInsertionTest, EveryItemStandsWhereAWholeLayoutPutsIt) {
    const InsertionCase& c = GetParam();
    ListView* list = ListView::create(kView);
    list->setItemsMargin(c.margin);
    // Heights that cross the view's after a few items; anchors and scales as the talk room's cells vary.
    const float heights[] = {130.f, 45.5f, 210.25f, 77.f, 160.f};
    // Five heights, four anchors and a scale on every third item repeat at different rates, so no
    // two items of a case share the same combination. Even unscaled, the first four heights add up
    // to 462.75, so each case starts inside the 400 point view and grows past it.
    const Vec2 anchors[] = {{0.1f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {1.f, 0.8f}};
    for (std::size_t n = 0; n < c.indexes.size(); ++n) {
        Panel* item = row(heights[n % std::size(heights)]);
        item->setAnchorPoint(anchors[n % std::size(anchors)]);
        if (n % 3 == 2) item->setScale(1.5f);
        list->insertCustomItem(item, c.indexes[n]);
        // Scrolls away from the top, so that the comparison of the container's y below also proves
        // that a whole layout keeps the scroll position.
        list->jumpToBottom();
        // The positions are copied out before refreshView(), which writes the same nodes again.
        // Comparing the nodes with themselves afterwards would prove nothing.
        std::vector<Vec2> placed;
        for (Node* i : list->getItems()) placed.push_back(i->getPosition());
        const Size inner = list->getInnerContainerSize();
        const Vec2 at = list->getInnerContainerPosition();

        list->refreshView();
        SCOPED_TRACE("after insertion " + std::to_string(n) + " at " + std::to_string(c.indexes[n]));
        EXPECT_EQ(list->getInnerContainerSize(), inner);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, at.y);
        const auto items = list->getItems();
        // A fatal check, because the loop below indexes both lists with the same k.
        ASSERT_EQ(items.size(), placed.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            EXPECT_FLOAT_EQ(items[k]->getPosition().x, placed[k].x) << "item " << k;
            EXPECT_FLOAT_EQ(items[k]->getPosition().y, placed[k].y) << "item " << k;
        }
    }
}

// Far above the nine items the longest case reaches, so it is past the end at every step.
constexpr std::size_t kEnd = 1000;

// The last argument turns the case name into the test's name. GoogleTest accepts only letters,
// digits and underscores there and wants each name once, which is why the names are run together.
INSTANTIATE_TEST_SUITE_P(
    Table, ListViewInsertionTest,
    ::testing::Values(InsertionCase{"AppendedOneByOne", 0.f, {0, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd}},
                      InsertionCase{"NewestFirstBelowASpacer", 12.5f, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
                      InsertionCase{"AtTheTopWithAMargin", 8.f, {0, 0, 0, 0, 0, 0, 0}},
                      InsertionCase{"InTheMiddle", 3.f, {0, 1, 1, 2, 2, 3, 1, 4, 2}}),
    [](const ::testing::TestParamInfo<InsertionCase>& info) { return info.param.name; });

TEST(ListViewTest, AnItemRemovedBehindTheListsBackIsNotPlacedAgainst) {
    ListView* list = ListView::create(kView);
    for (int i = 0; i < 6; ++i) list->pushBackCustomItem(row(100.f));
    // Takes out the third row without telling the list, then inserts at 1. The remaining five rows
    // and the new one give 5 * 100 + 50 = 550, and the new row hangs below one row of 100, at 550
    // - 100 = 450.
    Node* gone = list->getItem(2);
    gone->removeFromParent();
    Panel* added = row(50.f);
    list->insertCustomItem(added, 1);
    EXPECT_EQ(list->getItemCount(), 6u);
    EXPECT_EQ(list->getInnerContainerSize().height, 550.f) << "the removed item's length went with it";
    EXPECT_FLOAT_EQ(added->getBoundingBox().maxY(), 450.f);
    EXPECT_FLOAT_EQ(list->getItem(5)->getBoundingBox().minY(), 0.f);
}

// The inner container may hold children that are not items. Clearing the list must tell them
// apart, even after an item has left on its own and the child indexes no longer match what was
// added.
TEST(ListViewTest, RemovingAllItemsLeavesTheContainersOtherChildren) {
    ListView* list = ListView::create(kView);
    for (int i = 0; i < 5; ++i) list->pushBackCustomItem(row(100.f));
    Node* other = Node::create();
    list->getInnerContainer()->addChild(other);
    list->getItem(0)->removeFromParent();
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 1u) << "only the items go";
    EXPECT_EQ(list->getInnerContainer()->getChildren().front().get(), other);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row(100.f));
    // The second round is the reverse: the rows were added while the foreign child was there, and
    // it leaves before the clear. An offset remembered from the time of adding would now miss a
    // row.
    other->removeFromParent();
    list->removeAllItems();
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(list->getInnerContainerSize(), kView);
}

TEST(ListViewTest, HorizontalListLaysOutLeftToRightAndClampsItsWidth) {
    ListView* list = ListView::create(kView);
    list->setDirection(ScrollDirection::Horizontal);
    list->pushBackCustomItem(Panel::create(Size(200.f, 100.f)));
    EXPECT_EQ(list->getInnerContainerSize(), kView) << "short content is clamped to the view";
    list->pushBackCustomItem(Panel::create(Size(300.f, 100.f)));
    Panel* last = Panel::create(Size(300.f, 100.f));
    list->pushBackCustomItem(last);
    // 200 + 300 + 300 = 800, so the last item starts at 500. The first item alone, 200 wide, left
    // the container at the view's 640.
    EXPECT_EQ(list->getInnerContainerSize(), Size(800.f, kView.height));
    EXPECT_FLOAT_EQ(last->getBoundingBox().minX(), 500.f);
    EXPECT_FLOAT_EQ(last->getBoundingBox().maxY(), kView.height) << "items hang from the top";
    list->jumpToRight();
    // Showing the right end moves the container left by the overhang: 640 - 800 = -160.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, kView.width - 800.f);
    list->jumpToLeft();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0.f);
}

TEST(ListViewTest, JumpToBottomRightAfterAnInsertShowsTheNewItem) {
    ListView* list = ListView::create(kView);
    for (int i = 0; i < 6; ++i) list->pushBackCustomItem(row(100.f));
    Panel* last = row(70.f);
    list->pushBackCustomItem(last);
    // No frame runs between the insertion and the jump, so the jump must already work with the new
    // content height of 6 * 100 + 70 = 670 and not with the old 600.
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerSize().height, 670.f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
    EXPECT_FLOAT_EQ(last->getBoundingBox().minY(), 0.f) << "the new item sits at the bottom of the view";
    Panel* second = row(50.f);
    list->insertCustomItem(second, 1);
    EXPECT_EQ(list->getIndex(second), 1u);
    // The content is now 670 + 50 = 720 high, and only the first row of 100 lies above the
    // inserted one.
    EXPECT_FLOAT_EQ(second->getBoundingBox().maxY(), 720.f - 100.f);
    list->jumpToBottom();
    // Compares the two lower left corners in world space: the last row must again rest on the
    // bottom edge of the view, although the insertion happened far above it.
    EXPECT_FLOAT_EQ(last->convertToWorldSpace(Vec2()).y, list->convertToWorldSpace(Vec2()).y);
}

TEST(ListViewTest, RemovalRelaysTheItems) {
    ListView* list = ListView::create(kView);
    Panel* a = row(300.f);
    Panel* b = row(300.f);
    Panel* c = row(300.f);
    for (Panel* item : {a, b, c}) list->pushBackCustomItem(item);
    list->removeItem(a);
    EXPECT_EQ(list->getItems(), (std::vector<Node*>{b, c}));
    // Removing the first of three 300 point rows shrinks the content from 900 to 600, and the
    // second row moves up to the new top edge.
    EXPECT_FLOAT_EQ(b->getBoundingBox().maxY(), 600.f);
    c->removeFromParent();  // behind the list's back
    EXPECT_EQ(list->getItems(), std::vector<Node*>{b});
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainerSize(), kView);
    // An index past the end answers with null instead of failing, here on an empty list.
    EXPECT_EQ(list->getItem(5), nullptr);
    list->removeItem(std::size_t{9});  // out of range: nothing happens
}

TEST(ListViewTest, ItemRemovedBehindTheListsBackShiftsCountsAndIndexes) {
    ListView* list = ListView::create(kView);
    Panel* a = row(100.f);
    Panel* b = row(100.f);
    Panel* c = row(100.f);
    for (Panel* item : {a, b, c}) list->pushBackCustomItem(item);
    a->removeFromParent();
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(0), b);
    EXPECT_EQ(list->getIndex(c), 1u);
    // For a node that is not an item getIndex() answers the item count, here 2, so "not found" has
    // to be tested against getItemCount().
    EXPECT_EQ(list->getIndex(a), 2u) << "no longer an item";
    list->removeItem(c);
    EXPECT_EQ(list->getItems(), std::vector<Node*>{b});
}

TEST(ListViewTest, ScrollToTopEasesOutOverItsDuration) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    ListView* list = ListView::create(kView);
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(row(100.f));
    scene->addChild(list);
    app.run(scene);
    list->jumpToBottom();
    // Ten rows make 1000 points in a view of 400, so y goes from 0 at the bottom to 400 - 1000 =
    // -600 at the top. Linear motion would stand at -300 after half the time; easing out must
    // already be below that.
    list->scrollToTop(seconds(0.5));
    app.advance(seconds(0.25));
    const float halfway = list->getInnerContainerPosition().y;
    EXPECT_LT(halfway, -600.f * 0.5f) << "ease-out covers more than half the way in half the time";
    // 0.25 + 0.3 = 0.55 seconds, just past the duration of 0.5, so the scroll must have landed
    // exactly on its target and reported its end.
    app.advance(seconds(0.3));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, kView.height - 1000.f);
    EXPECT_FALSE(list->isScrolling());
}

TEST(ListViewTest, DragOnARowScrollsAndCancelsTheRowsButton) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    ListView* list = ListView::create(kView);
    std::vector<TouchEventType> events;
    for (int i = 0; i < 10; ++i) {
        Button* cell = Button::create();
        cell->setContentSize(Size(kView.width, 100.f));
        cell->addTouchEventListener([&events](Ref*, TouchEventType type) { events.push_back(type); });
        list->pushBackCustomItem(cell);
    }
    // With bounce on, the second swipe could leave the list beyond its top, and the exact
    // comparison at the end would depend on the spring.
    list->setBounceEnabled(false);
    scene->addChild(list);
    app.run(scene);
    const float top = list->getInnerContainerPosition().y;
    // The finger goes up by 60 and the content follows it one to one, from -600 to -540. The touch
    // starts on a row's button, which hears Began first and loses the touch to the list once it
    // scrolls.
    app.swipe(Vec2(320.f, 200.f), Vec2(320.f, 260.f), 1);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 60.f);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), TouchEventType::Began);
    EXPECT_EQ(events.back(), TouchEventType::Canceled);
    // An Ended here would mean that a drag across a row also counts as a press on it.
    EXPECT_EQ(std::count(events.begin(), events.end(), TouchEventType::Ended), 0);
    app.swipe(Vec2(320.f, 200.f), Vec2(320.f, -2000.f), 1);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "without bounce the list stops at its top";
}

// On the desktop the wheel scrolls the list under the pointer as a drag of that distance does, stops
// at the list's ends, and reaches nothing beneath a popup's cover.
TEST(ListViewTest, TheWheelScrollsTheListUnderThePointerUnlessACoverIsOverIt) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    ListView* list = ListView::create(kView);
    for (int i = 0; i < 10; ++i) {
        Button* cell = Button::create();
        cell->setContentSize(Size(kView.width, 100.f));
        list->pushBackCustomItem(cell);
    }
    scene->addChild(list);
    app.run(scene);
    const float top = list->getInnerContainerPosition().y;

    app.wheel(Vec2(320.f, 200.f), Vec2(0.f, 60.f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 60.f) << "as the drag of 60 points above";
    // The list is only 60 below its top position, so a turn of 600 the other way has to be cut off
    // there.
    app.wheel(Vec2(320.f, 200.f), Vec2(0.f, -600.f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "stops at the top";
    // The list covers y from 0 to 400, so a pointer at 700 is above it.
    app.wheel(Vec2(320.f, 700.f), Vec2(0.f, 60.f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "the pointer is off the list";

    Panel* cover = Panel::create(Size(640.f, 1136.f));
    // The same panel without touch would not stand in for a popup's cover: being touch-enabled is
    // what makes it take input from the nodes beneath.
    cover->setTouchEnabled(true);
    scene->addChild(cover);
    app.frames(1);
    app.wheel(Vec2(320.f, 200.f), Vec2(0.f, 60.f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top) << "the cover takes the wheel";
}

TEST(ListViewTest, BounceSpringsBackAndTheScrollBarSwitchesOff) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    ListView* list = ListView::create(kView);
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(row(100.f));
    list->setBounceEnabled(true);
    scene->addChild(list);
    app.run(scene);
    const float top = list->getInnerContainerPosition().y;
    app.touchDown(Vec2(320.f, 200.f));
    app.touchMove(Vec2(320.f, 150.f));
    // Two moves of 50 downwards pull the content 100 past its top, a place the list may hold only
    // while the finger is down.
    app.touchMove(Vec2(320.f, 100.f));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top - 100.f) << "pulled past the top";
    app.touchUp(Vec2(320.f, 100.f));
    // The small extra time carries the clock past the end of the spring, so the comparison is
    // exact and not caught in mid-motion.
    app.advance(seconds(ScrollView::kBounceBackSeconds + 0.05));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top);
    // Draws the list once into a fresh backend and counts the quads, so the counts of two calls
    // can be compared directly.
    auto quads = [list] {
        NullRenderBackend backend;
        backend.beginFrame({640.f, 1136.f}, {});
        list->visit(backend, Transform::identity());
        return backend.quadCount();
    };
    const auto withBar = quads();
    list->setScrollBarEnabled(false);
    // The rows and the scroll position are unchanged, so the difference of one quad is the bar
    // itself.
    EXPECT_EQ(quads(), withBar - 1);
}

TEST(ListViewTest, RowsOffScreenAreNotDrawn) {
    auto drawn = [](int rows) {
        ListView* list = ListView::create(kView);
        for (int i = 0; i < rows; ++i) list->pushBackCustomItem(row(100.f));
        NullRenderBackend backend;
        backend.beginFrame({640.f, 1136.f}, {});
        list->visit(backend, Transform::identity());
        return backend.quadCount();
    };
    // Ten rows already overflow the view, so 990 more below them may not add a quad. The limit on
    // the next line is needed as well, since a list that drew a fixed surplus would pass the
    // comparison alone.
    EXPECT_EQ(drawn(1000), drawn(10));
    EXPECT_LE(drawn(1000), 6u) << "four rows and the edges of two";
}

}  // namespace
}  // namespace engine
