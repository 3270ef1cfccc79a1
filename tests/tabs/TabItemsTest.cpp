// The items tab: its rows by kind, buying, using, the heart-limit raise and the tutorial gift, driven
// through the buttons as a player would, over shop lists of the tests' own.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridges/BridgeRecord.h"
#include "core/InAppPurchaseBridge.h"
#include "engine/render/Sprite.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tabs/TabItems.h"
#include "tests/tabs/TabsTestKit.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

// The cellType decides what a row becomes: 0 a title, 1 a pack for sale, 2 an item held, 4 the
// heart limit. The itemType picks the item and its counter: 0 itemEnergyDrinkNum, 1 itemHintNum, 2
// itemEventDrinkNum.
DataValue title(const char* text) { return DataMap{{"cellType", 0}, {"itemType", 0}, {"explanatoryText", text}}; }
// The price is for the whole pack, not for one piece: buy(2, 3, 30) takes 30 diamonds and adds 3
// to itemEventDrinkNum.
DataValue buy(int itemType, int quantity, int price) {
    return DataMap{{"cellType", 1},
                   {"itemType", itemType},
                   {"explanatoryText", "お得なセット"},
                   {"imageFileName", "icon_item_drink01.png"},
                   {"getItemNum", quantity},
                   {"buyNum", price}};
}
// The caption goes to the use button, so it matters for an item that cannot be used from this tab,
// as with held(1, ...) below.
DataValue held(int itemType, const char* caption = "") {
    return DataMap{{"cellType", 2}, {"itemType", itemType}, {"btnText", caption}};
}
// The price given here counts from the second raise on. The first one costs 10 whatever the row
// says.
DataValue heartLimit(int price) { return DataMap{{"cellType", 4}, {"itemType", 4}, {"buyNum", price}}; }
// Meant for numbers outside the known kinds, such as 5 and -1. Such a row keeps its place in the
// list but takes up no room.
DataValue unknownKind(int cellType) { return DataMap{{"cellType", cellType}, {"itemType", 0}}; }

// Item counts, hearts and flags are kept in the store, while diamonds are kept by the purchase
// bridge under "point". A test therefore has to set up and check both.
class TabItemsTest : public tabstest::TabsTest {
protected:
    TabItemsTest() {
        // With this flag false the tab opens its tutorial popup when shown, which is what the last
        // test turns on.
        store().setBool("tutorialItemTab", true);
        // No heart arrives by itself while a test runs.
        store().setInt("heartGaugeRecoveryTime", 20);
        // Limit and gauge start equal, so hearts are full by default. A test that wants a drink
        // accepted must lower heartGaugeNum first.
        store().setInt("nowHeartLimit", 8);
        store().setInt("heartGaugeNum", 8);
    }

    // Each test calls this before showTab, so that the tab is built over these rows.
    void shop(DataList rows) { putWorking("shopItems.plist", {{"itemList", std::move(rows)}}); }
    // The cast gives null when the layer shown is not a TabItems. The first test asserts on that
    // before it touches any row.
    TabItems* showTab() { return dynamic_cast<TabItems*>(show<TabItems>(Common::kSceneItems)); }
    static void setDiamonds(int n) { Zivov::InAppPurchaseBridge::getInstance()->setItemCount("point", n); }
    static int diamonds() { return Zivov::InAppPurchaseBridge::getInstance()->getItemCount("point"); }

    // The index is the place in the list given to shop(), since empty rows are counted too.
    engine::Node* row(TabItems* tab, std::size_t index) { return tab->listView->getItem(index); }
    static engine::Node* in(engine::Node* row, const char* name) { return Common::findByName(row, name); }
    // A missing separator and a hidden one both give false, so a false answer does not tell which
    // of the two it was.
    static bool separatorShown(engine::Node* row) {
        engine::Node* separator = in(row, "bar_talk_1");
        return separator && separator->isVisible();
    }
    // The "Yes" of the topmost confirmation, then (its result taken out of the way without its OK,
    // which may rebuild the tab) the "Yes" of the one beneath.
    void confirmBothInTurn() {
        tapNode(app().findNode("itemBuyPop/btnYes"));
        app().findNode("itemBuyCompPop")->removeFromParent();
        // A failed ASSERT leaves this helper only. The calling test still runs its own checks
        // afterwards.
        ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));
    }
    // With no notice open, the lookup passes null on and hungText answers "<no node>", so a
    // missing popup shows up as a failed comparison.
    std::string notice() { return tabstest::hungText(app().tryFindNode("noticePop/label")); }
    // The analytics labels sent, in order.
    static std::vector<std::string> analyticsLabels() {
        std::vector<std::string> labels;
        for (const BridgeCall& call : BridgeRecord::calls()) {
            // The size is checked before args[2] is read. That third argument is the step the
            // player took; the second names the item and quantity.
            if (call.name == "trackEvent" && call.args.size() == 3) labels.push_back(call.args[2]);
        }
        return labels;
    }
};

TEST_F(TabItemsTest, RowsFollowTheirKindAndSeparatorsOnlyBetweenCells) {
    store().setInt("itemEnergyDrinkNum", 2);
    // Rows 2 and 7 are of unknown kinds. Row 1 still shows its line although the empty row 2
    // follows it, row 5 does not because row 6 is a title, and row 8 is the last.
    shop({title("消耗品"), buy(0, 3, 30), unknownKind(5), held(0), held(1, "LIMEで使う"), heartLimit(30),
          title("その他"), unknownKind(-1), buy(2, 1, 10)});
    TabItems* tab = showTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->listView->getItemCount(), 9u);

    const auto* band = row(tab, 0)->getChildren().front().get();
    EXPECT_EQ(band->getChildren().front()->getDisplayedText(), "消耗品");
    EXPECT_EQ(row(tab, 0)->getContentSize(), (engine::Size{640, 40}));
    for (std::size_t empty : {2u, 7u}) EXPECT_EQ(row(tab, empty)->getContentSize(), (engine::Size{})) << empty;

    // A cell before a cell shows the line; before a title, and at the end, it does not.
    EXPECT_TRUE(separatorShown(row(tab, 1)));
    EXPECT_TRUE(separatorShown(row(tab, 3)));
    EXPECT_TRUE(separatorShown(row(tab, 4)));
    EXPECT_FALSE(separatorShown(row(tab, 5)));
    EXPECT_FALSE(separatorShown(row(tab, 8)));

    EXPECT_EQ(tabstest::hungText(in(row(tab, 1), "Text")), "お得なセット");
    EXPECT_EQ(tabstest::hungText(in(row(tab, 1), "btnBuy")), "30");
    EXPECT_EQ(tabstest::hungText(in(row(tab, 3), "labelItemNum")), "(所持数：2コ)");
    EXPECT_TRUE(in(row(tab, 3), "nodeEnergyString")->isVisible());
    EXPECT_FALSE(in(row(tab, 3), "nodeHint")->isVisible());

    // Both buttons are named "btnUse", so each is looked up inside its own row; a search of the
    // whole scene could not tell them apart.
    auto* energyUse = dynamic_cast<engine::Button*>(in(row(tab, 3), "btnUse"));
    auto* hintUse = dynamic_cast<engine::Button*>(in(row(tab, 4), "btnUse"));
    EXPECT_TRUE(energyUse->isEnabled());
    EXPECT_FALSE(hintUse->isEnabled());
    // Enabled and touchable are two separate states of the button, and the hint's button must be
    // off in both.
    EXPECT_FALSE(hintUse->isTouchEnabled());
    EXPECT_EQ(hintUse->getTitleText(), "LIMEで使う");
    EXPECT_TRUE(in(row(tab, 4), "nodeHint")->isVisible());

    // The labels are indexed by itemType, not by row. Slot 2 stays null because item 2 is only for
    // sale here and has no held row, so code that rewrites a count must allow for null.
    EXPECT_NE(tab->ownedCountLabels[0], nullptr);
    EXPECT_NE(tab->ownedCountLabels[1], nullptr);
    EXPECT_EQ(tab->ownedCountLabels[2], nullptr);
}

TEST_F(TabItemsTest, ARowWithoutAKindIsEmptyAndSaysSo) {
    // The recorder is created before the tab, since the warnings come while the rows are being
    // built.
    engine::testing::LogRecorder log;
    // Row 1 is a map without a cellType and row 2 is not a map at all. Both must leave an empty
    // row behind, so that held(0) keeps index 3.
    shop({buy(0, 1, 10), DataMap{{"itemType", 0}}, DataValue("not a row"), held(0)});
    TabItems* tab = showTab();
    ASSERT_EQ(tab->listView->getItemCount(), 4u);
    EXPECT_EQ(row(tab, 1)->getContentSize(), (engine::Size{}));
    EXPECT_EQ(row(tab, 2)->getContentSize(), (engine::Size{}));
    EXPECT_TRUE(separatorShown(row(tab, 0))) << "an empty row is no title";
    EXPECT_TRUE(log.contains("row 1 of \"itemList\" has no \"cellType\"", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("row 2 of", engine::LogLevel::Warning));
}

// The cases move itemHeartupNum and itemHeartupUseNum together, so they do not show which of the
// two the cell counts by. What is left is 4 minus that count: 4 - 1 = 3.
struct HeartLimitCellCase {
    const char* name;
    int bought;
    int applied;
    const char* left;
    std::optional<const char*> price;  // none: sold out
};

TEST_F(TabItemsTest, HeartLimitCellShowsRaisesLeftAndItsPrice) {
    for (const HeartLimitCellCase& c :
         {HeartLimitCellCase{"none bought: the first raise costs 10", 0, 0, "(残り回数：4回)", "10"},
          HeartLimitCellCase{"one bought: the row's price", 1, 1, "(残り回数：3回)", "30"},
          HeartLimitCellCase{"all applied: sold out", 4, 4, "(残り回数：0回)", {}}}) {
        SCOPED_TRACE(c.name);
        store().setInt("itemHeartupNum", c.bought);
        store().setInt("itemHeartupUseNum", c.applied);
        shop({heartLimit(30)});
        TabItems* tab = showTab();
        engine::Node* cell = row(tab, 0);
        auto* button = dynamic_cast<engine::Button*>(in(cell, "btnUse"));
        EXPECT_EQ(tabstest::hungText(in(cell, "labelItemNum")), c.left);
        EXPECT_TRUE(in(cell, "nodeHeartUp")->isVisible());
        // The price hangs on the button as a label of its own, while the sold-out text is the
        // button's title. Only one of them may be filled at a time.
        EXPECT_EQ(tabstest::hungText(button), c.price ? *c.price : "");
        EXPECT_EQ(button->isEnabled(), c.price.has_value());
        EXPECT_EQ(button->getTitleText(), c.price ? "" : "上限最大！");
        bool diamondShown = false;
        for (const auto& child : button->getChildren()) {
            // The sprite the button draws itself with is left out. Otherwise a sold-out button
            // would seem to show a diamond as well.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
                sprite && sprite != button->getPictureSprite())
                diamondShown = true;
        }
        EXPECT_EQ(diamondShown, c.price.has_value());
    }
}

// Each case sets just one of refusal and completion. The one that applies is compared with a
// std::string, so it must not be null: a null C string there is undefined behaviour.
struct ActionCase {
    const char* name;
    DataValue row;
    const char* button;
    std::function<void()> before;
    const char* refusal;  // null: the confirmation opens
    std::vector<std::pair<const char*, int>> after;
    int diamondsAfter;
    const char* completion;  // the count line of the completion popup
};

TEST_F(TabItemsTest, EachActionSpendsOrRefusesAsTheCountsAllow) {
    // Prices are tried on both sides of the edge: 30 and 29 diamonds for a pack at 30, 10 and 9
    // for the first raise. In "full hearts come before having no drink" both reasons to refuse
    // hold, so the message shows which check runs first.
    const std::vector<ActionCase> cases = {
        {"exactly enough diamonds buys and leaves none",
         buy(2, 3, 30),
         "btnBuy",
         [] { setDiamonds(30); },
         nullptr,
         {{"itemEventDrinkNum", 3}},
         0,
         "所持数：3コ"},
        {"one diamond short is refused",
         buy(2, 3, 30),
         "btnBuy",
         [] { setDiamonds(29); },
         "ダイヤが不足しています！",
         {{"itemEventDrinkNum", 0}},
         29,
         nullptr},
        {"the first raise of the limit costs 10",
         heartLimit(30),
         "btnUse",
         [] { setDiamonds(10); },
         nullptr,
         {{"nowHeartLimit", 12}, {"heartGaugeNum", 12}, {"itemHeartupNum", 1}, {"itemHeartupUseNum", 1}},
         0,
         ""},
        {"a raise with too few diamonds is refused",
         heartLimit(30),
         "btnUse",
         [] { setDiamonds(9); },
         "ダイヤが不足しています！",
         {{"nowHeartLimit", 8}, {"itemHeartupNum", 0}},
         9,
         nullptr},
        {"an energy drink fills the hearts",
         held(0),
         "btnUse",
         [] {
             // Three hearts of 8 leave room for the drink, which fills the gauge up to the limit
             // instead of adding a fixed number.
             store().setInt("heartGaugeNum", 3);
             store().setInt("itemEnergyDrinkNum", 1);
         },
         nullptr,
         {{"heartGaugeNum", 8}, {"itemEnergyDrinkNum", 0}},
         0,
         "所持数：0コ"},
        {"full hearts come before having no drink",
         held(0),
         "btnUse",
         [] { store().setInt("itemEnergyDrinkNum", 0); },
         "体力はすでに満タンです。",
         {{"heartGaugeNum", 8}},
         0,
         nullptr},
        {"no drink to use",
         held(0),
         "btnUse",
         [] { store().setInt("heartGaugeNum", 3); },
         "アイテムが不足しています！",
         {{"heartGaugeNum", 3}, {"itemEnergyDrinkNum", 0}},
         0,
         nullptr},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one bridge. Without this reset the 3 drinks bought in the
        // first case would still be there in the second, which expects 0.
        setDiamonds(0);
        for (const char* key : {"itemEventDrinkNum", "itemEnergyDrinkNum", "itemHeartupNum", "itemHeartupUseNum"})
            store().setInt(key, 0);
        store().setInt("nowHeartLimit", 8);
        store().setInt("heartGaugeNum", 8);
        // Runs after the reset, which would overwrite its values, and before the tab is built over
        // them.
        c.before();
        shop({c.row});
        showTab();
        // The effects are compared as a whole list below, so sounds from earlier cases must go
        // first.
        app().audio().clear();

        ASSERT_TRUE(app().tap(c.button));
        if (c.refusal) {
            EXPECT_EQ(notice(), c.refusal);
            // A refusal comes at the first tap: the notice opens in place of the confirmation, not
            // after it.
            EXPECT_EQ(app().tryFindNode("itemBuyPop"), nullptr);
            EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_close.ogg"});
        } else {
            ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));
            EXPECT_EQ(app().tryFindNode("itemBuyPop"), nullptr);
            EXPECT_EQ(tabstest::hungText(app().tryFindNode("itemBuyCompPop/labelHaveItemNum")), c.completion);
            // One list covers both taps, so it also fixes the order: the decision sound first,
            // then the item sound.
            EXPECT_EQ(app().audio().effectsPlayed(), (std::vector<std::string>{"se_decide.ogg", "se_item.ogg"}));
        }
        // For a refused action these pairs hold the starting values, which shows that nothing was
        // taken or given.
        for (const auto& [key, value] : c.after) EXPECT_EQ(store().getInt(key), value) << key;
        EXPECT_EQ(diamonds(), c.diamondsAfter);
    }
}

TEST_F(TabItemsTest, BuyingRewritesTheLaterHeldCountAtOnceAndTheCounterWithinASecond) {
    setDiamonds(100);
    store().setInt("itemEnergyDrinkNum", 2);
    // Two held rows for the same item. The tab keeps one label for each item, and the later row's
    // label is the one that stays.
    shop({buy(0, 3, 30), held(0), held(0)});
    TabItems* tab = showTab();
    const std::size_t changesBefore = app().sceneChanges().entries().size();

    ASSERT_TRUE(app().tap("btnBuy"));
    ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));

    EXPECT_EQ(tabstest::hungText(app().findNode("itemBuyCompPop/labelHaveItemNum")), "所持数：5コ");
    EXPECT_EQ(tabstest::hungText(app().findNode("itemBuyCompPop/labelBuyItemName")),
              "エナジードリンコを購入しました。");
    // Row 2 goes from 2 to 2 + 3 = 5 while row 1 keeps its old text, because only the label the
    // tab remembers is rewritten.
    EXPECT_EQ(tabstest::hungText(in(row(tab, 2), "labelItemNum")), "(所持数：5コ)");
    EXPECT_EQ(tabstest::hungText(in(row(tab, 1), "labelItemNum")), "(所持数：2コ)");
    // No scene change was recorded, so the new count was written into the standing tab and not
    // gained by rebuilding it.
    EXPECT_EQ(app().sceneChanges().entries().size(), changesBefore);
    EXPECT_EQ(analyticsLabels(), (std::vector<std::string>{"ダイアログ表示", "買った"}));

    // The diamond counter on screen lags behind the balance. It is given one second to go from 100
    // to 100 - 30 = 70.
    app().advance(engine::seconds(1.0));
    EXPECT_EQ(app().text("labelDiaNum"), "70");

    ASSERT_TRUE(app().tap("itemBuyCompPop/btnOk"));
    EXPECT_EQ(app().tryFindNode("itemBuyCompPop"), nullptr);
}

TEST_F(TabItemsTest, NoToABuyIsTrackedAndChangesNothing) {
    setDiamonds(50);
    shop({buy(1, 2, 20)});
    showTab();
    ASSERT_TRUE(app().tap("btnBuy"));
    EXPECT_EQ(tabstest::hungText(app().findNode("itemBuyPop/labelBuyItemName")), "ヒントめがね(2コ)を購入します");
    EXPECT_EQ(tabstest::hungText(app().findNode("itemBuyPop/labelUseDiaNum")), "消費ダイヤ 20コ");
    ASSERT_TRUE(app().tap("itemBuyPop/btnNo"));

    EXPECT_EQ(app().tryFindNode("itemBuyPop"), nullptr);
    EXPECT_EQ(diamonds(), 50);
    EXPECT_EQ(store().getInt("itemHintNum"), 0);
    EXPECT_EQ(analyticsLabels(), (std::vector<std::string>{"ダイアログ表示", "閉じた"}));
    for (const BridgeCall& call : BridgeRecord::calls()) {
        if (call.name == "trackEvent") {
            // The opening and the closing event carry the same item and quantity, so the two can
            // be matched up.
            EXPECT_EQ(call.args[1], "アイテム購入_ヒントめがね_2個");
        }
    }
}

TEST_F(TabItemsTest, AShopButtonComesBackToItsSizeAfterATapAndAfterACancel) {
    setDiamonds(50);
    shop({buy(1, 2, 20)});
    showTab();
    auto* button = app().findAs<engine::Button>("btnBuy");
    ASSERT_NE(button, nullptr);
    // The button's own scale is read before the first touch, because it need not be 1.
    const float size = button->getScale();
    ASSERT_TRUE(app().tap("btnBuy"));
    ASSERT_TRUE(app().tap("itemBuyPop/btnNo"));
    // The button shrinks back over time, so the clock has to move before its scale is compared.
    app().advance(engine::seconds(0.2));
    EXPECT_FLOAT_EQ(button->getScale(), size) << "after a release";

    ASSERT_TRUE(app().press("btnBuy"));
    app().advance(engine::seconds(0.2));
    EXPECT_GT(button->getScale(), size) << "pressed";
    // A cancelled touch ends without a release. The button has to shrink back on this path too, or
    // it would stay enlarged.
    app().cancel();
    app().advance(engine::seconds(0.2));
    EXPECT_FLOAT_EQ(button->getScale(), size) << "after a cancel";
}

TEST_F(TabItemsTest, FourRaisesReachTwentyFourHeartsAndSellOut) {
    // Exactly the cost of all four raises: 10 for the first and 30 for each of the other three,
    // 100 in all. One wrong price would leave a rest or have a raise refused.
    setDiamonds(10 + 3 * 30);
    shop({heartLimit(30)});
    for (int raise = 1; raise <= 4; ++raise) {
        SCOPED_TRACE(raise);
        showTab();
        ASSERT_TRUE(app().tap("btnUse"));
        ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));
        // After a raise this OK rebuilds the tab, and settle() lets that change finish before it
        // is read.
        ASSERT_TRUE(app().tap("itemBuyCompPop/btnOk"));
        app().settle();
        EXPECT_EQ(lastChange(), "TabItems directly");
        // Each raise adds 4 to the limit and fills the gauge to match: 12, 16, 20, 24.
        EXPECT_EQ(store().getInt("nowHeartLimit"), 8 + 4 * raise);
        EXPECT_EQ(store().getInt("heartGaugeNum"), 8 + 4 * raise);
    }
    EXPECT_EQ(diamonds(), 0);
    // This button belongs to the tab rebuilt by the last OK; showTab was not called again.
    auto* button = app().findAs<engine::Button>("btnUse");
    EXPECT_EQ(button->getTitleText(), "上限最大！");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(tabstest::hungText(app().findNode("labelItemNum")), "(残り回数：0回)");
}

TEST_F(TabItemsTest, TheRaiseReachesTheDiskWithItsDiamonds) {
    setDiamonds(10);
    shop({heartLimit(30)});
    showTab();
    ASSERT_TRUE(app().tap("btnUse"));
    // The completion's OK is left untapped on purpose: diamonds and limit must be saved by the
    // "Yes" itself.
    ASSERT_TRUE(app().tap("itemBuyPop/btnYes"));

    // What the next run would read.
    reopenStore();
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(store().getInt("nowHeartLimit"), 12);
    EXPECT_EQ(store().getInt("itemHeartupUseNum"), 1);
}

TEST_F(TabItemsTest, TwoOpenConfirmationsNeverOverspendNorPassTheLastRaise) {
    setDiamonds(30);
    shop({buy(0, 1, 30)});
    TabItems* tab = showTab();
    ASSERT_TRUE(app().tap("btnBuy"));
    // Opens a second confirmation while the first is still up. Both open with 30 diamonds in hand,
    // so the balance has to be checked again at each "Yes": the first takes it to 0, the second
    // must refuse.
    tab->buyItem({30, 1, 0, "icon_item_drink01.png", "q", "done", "a"});
    confirmBothInTurn();
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 1);
    EXPECT_EQ(notice(), "ダイヤが不足しています！");

    setDiamonds(100);
    // Three raises are done, which matches a limit of 8 + 3 * 4 = 20, so just one is left.
    store().setInt("itemHeartupNum", 3);
    store().setInt("itemHeartupUseNum", 3);
    store().setInt("nowHeartLimit", 20);
    shop({heartLimit(30)});
    tab = showTab();
    ASSERT_TRUE(app().tap("btnUse"));
    // The two 3s are the counts as they stood at opening. They are out of date once the first
    // "Yes" goes through, so the second must go by the store: the limit stops at 24, not 28, and
    // 100 - 30 = 70 diamonds remain, not 40.
    tab->buyHeartLimit({30, "q", "done", "icon_heartup01.png", 3, 3});
    confirmBothInTurn();
    EXPECT_EQ(store().getInt("nowHeartLimit"), 24);
    EXPECT_EQ(store().getInt("itemHeartupUseNum"), 4);
    EXPECT_EQ(diamonds(), 70);
    EXPECT_EQ(notice(), "上限最大！");
}

TEST_F(TabItemsTest, TutorialPagesThenTheGiftOnceAndNeverAgain) {
    store().setBool("tutorialItemTab", false);
    // Starting from 5 diamonds and 1 drink shows that the gift is added and does not replace: 5 +
    // 10 = 15 and 1 + 2 = 3.
    setDiamonds(5);
    store().setInt("itemEnergyDrinkNum", 1);
    shop({held(0)});
    showTab();
    const auto pageShown = [this](int page) { return app().isShown("helpItemPop/Node_" + std::to_string(page)); };
    EXPECT_TRUE(pageShown(1));
    EXPECT_FALSE(pageShown(2));
    EXPECT_FALSE(pageShown(3));

    // Leaving before the last page grants nothing, and the tutorial comes back.
    showTab();
    EXPECT_TRUE(pageShown(1));
    EXPECT_EQ(diamonds(), 5);

    ASSERT_TRUE(app().tap("helpItemPop/Node_1/btnNext"));
    EXPECT_TRUE(pageShown(2));
    ASSERT_TRUE(app().tap("helpItemPop/Node_2/btnNext"));
    EXPECT_FALSE(pageShown(2));
    EXPECT_TRUE(pageShown(3));
    app().audio().clear();
    ASSERT_TRUE(app().tap("helpItemPop/Node_3/btnOk"));
    app().settle();

    EXPECT_EQ(app().audio().effectsPlayed(), std::vector<std::string>{"se_decide.ogg"});
    // The tab is rebuilt after the gift, which is how the held row below comes to show 3.
    EXPECT_EQ(lastChange(), "TabItems directly");
    EXPECT_EQ(diamonds(), 15);
    EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 3);
    EXPECT_EQ(store().getInt("itemEventDrinkNum"), 1);
    EXPECT_EQ(store().getInt("itemHintNum"), 1);
    // The flag is set together with the gift and not when the tutorial opens. Leaving early
    // therefore brings the tutorial back, and a finished one cannot pay out twice.
    EXPECT_TRUE(store().getBool("tutorialItemTab"));
    EXPECT_EQ(app().tryFindNode("helpItemPop"), nullptr);
    EXPECT_EQ(tabstest::hungText(app().findNode("labelItemNum")), "(所持数：3コ)");
}

}  // namespace
