// The inventory's counts by category in the settings store.

#include <gtest/gtest.h>

#include "core/InAppPurchaseBridge.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"

namespace {

using Zivov::InAppPurchaseBridge;

// Fixture for the item counts, which the bridge keeps in the settings store. The tests change a
// count through the bridge and check it there, under its key in the store, or after reading the
// file again.
class InAppPurchaseBridgeTest : public coretest::CoreTest {
protected:
    InAppPurchaseBridge* inventory_ = InAppPurchaseBridge::getInstance();
};

TEST_F(InAppPurchaseBridgeTest, OneSingleton) { EXPECT_EQ(InAppPurchaseBridge::getInstance(), inventory_); }

// A count never written reads as 0. The key is a fixed prefix followed by the category, and
// kCategoryPoint must name the same category as the literal "point".
TEST_F(InAppPurchaseBridgeTest, CountsLiveUnderTheCategoryKey) {
    EXPECT_EQ(inventory_->getItemCount("point"), 0);
    inventory_->addItemCount("point", 5);
    EXPECT_EQ(store().getInt("zivov-IAP-category_id-point"), 5);
    EXPECT_EQ(inventory_->getItemCount(InAppPurchaseBridge::kCategoryPoint), 5);
    EXPECT_EQ(inventory_->getItemCount("other"), 0) << "categories are independent";
}

// A spend is an add with a negative amount; no bound either way.
struct AddCase {
    int start;
    // Negative for a spend. The sum may fall below zero: 2 - 5 is stored as -3.
    int n;
    int expected;
};

class InAppPurchaseBridgeAddTest : public InAppPurchaseBridgeTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(InAppPurchaseBridgeAddTest, AddsWithoutBounds) {
    inventory_->setItemCount("point", GetParam().start);
    inventory_->addItemCount("point", GetParam().n);
    EXPECT_EQ(inventory_->getItemCount("point"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Adds, InAppPurchaseBridgeAddTest,
                         ::testing::Values(AddCase{0, 5, 5}, AddCase{10, -3, 7}, AddCase{2, -5, -3},
                                           AddCase{-3, 0, -3}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a minus sign has to be spelled some other way.
                             return "From" + testnames::signedNumber(info.param.start) + "Add" +
                                    testnames::signedNumber(info.param.n);
                         });

TEST_F(InAppPurchaseBridgeTest, EverySetAndAddFlushes) {
    inventory_->setItemCount("point", 1);
    EXPECT_TRUE(store().isFlushPending());
    // Clears the pending flag left by the set, so the next check can only be met by the add.
    ASSERT_TRUE(store().sync());
    inventory_->addItemCount("point", 2);
    EXPECT_TRUE(store().isFlushPending());
    ASSERT_TRUE(store().sync());

    // Opening the store again replaces what is in memory with the file's contents, so the 1 + 2 =
    // 3 read next was really written out.
    store().open(app().writableFolder());
    EXPECT_EQ(inventory_->getItemCount("point"), 3) << "the count must reach the file";
}

}  // namespace
