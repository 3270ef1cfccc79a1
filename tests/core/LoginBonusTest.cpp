// The daily login gift's rules: when it is due, the shuffle, the grant and the result texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InAppPurchaseBridge.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/ScriptedRandomSource.h"
#include "engine/ui/Button.h"
#include "tests/TestNames.h"
#include "tests/core/CoreTestKit.h"
#include "tests/engine/base/LogCapture.h"

namespace {

using Gift = Common::LoginGift;

// Puts gifts into the form in which the settings hold them, keeping their order, so that an index
// in the vector is also the entry number.
engine::DataList giftEntries(const std::vector<Gift>& gifts) {
    engine::DataList list;
    for (const Gift& gift : gifts)
        list.push_back(engine::DataMap{{"itemType", gift.itemType}, {"itemNum", gift.itemNum}});
    return list;
}

// Each kind appears twice with different amounts, so all six pairs differ and any order can be
// told from any other.
const std::vector<Gift> kSixGifts = {{0, 50}, {1, 1}, {2, 1}, {0, 100}, {2, 2}, {1, 2}};

// lrand48 values that fall in bucket k of six (k = integer part of 6 * value / 2^31).
std::int64_t drawFor(int k) { return (std::int64_t{1} << 31) * k / 6 + 1000; }

// 64-bit constants, so that a day number multiplied by them is computed in 64 bits as well.
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;

class LoginBonusTest : public coretest::CoreTest {
protected:
    // Tests start at noon on day 121: late enough for the eight o'clock rule, and a day that
    // differs from an unwritten one, which reads as 0.
    LoginBonusTest() { setDay(121, 12); }
    // Puts the original random source back, but only if a test replaced it; otherwise there is
    // nothing to restore.
    ~LoginBonusTest() override {
        if (previousRandom_) engine::Rand48::install(std::move(previousRandom_));
    }

    GameManager* manager() { return GameManager::getInstance(); }
    // The local calendar of the test clock (day of the year counted from 0, hour).
    void setDay(int dayOfYear, int hour) {
        // The clock's default start serves as hour 0 of day 0. Day 121 at 12 is therefore 121 *
        // 86400 + 12 * 3600 = 10497600 seconds later.
        app().clock().set(engine::testing::ScriptedClock::kDefaultStart + dayOfYear * kSecondsPerDay +
                          hour * kSecondsPerHour);
    }
    // Installs a random source that answers these lrand48 values first.
    engine::testing::ScriptedRandomSource& scriptRandom(std::initializer_list<std::int64_t> ints) {
        auto random = std::make_unique<engine::testing::ScriptedRandomSource>();
        random->queueInts(ints);
        // The reference is taken before the pointer is moved away. It stays good while this source
        // is installed; another call replaces and destroys the source.
        engine::testing::ScriptedRandomSource& installed = *random;
        std::unique_ptr<engine::RandomSource> previous = engine::Rand48::install(std::move(random));
        // Only the first call saves what it replaced. A second call would get back the script of
        // the first and must not overwrite the original with it.
        if (!previousRandom_) previousRandom_ = std::move(previous);
        return installed;
    }

private:
    std::unique_ptr<engine::RandomSource> previousRandom_;
};

// One check of the due rule: the day of the last gift, the present day and hour, and the flag
// before and after.
struct DueCase {
    const char* name;
    int saveDay;  // -1: never written
    int day, hour;
    bool pendingBefore, pendingAfter;
};

class LoginBonusDueTest : public LoginBonusTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(LoginBonusDueTest, DueRule) {
    const DueCase& c = GetParam();
    // For -1 the key stays absent, which is a different start from a stored day.
    if (c.saveDay >= 0) store().setInt("saveDay", c.saveDay);
    setDay(c.day, c.hour);
    // The flag is preset because the check may leave it alone, and only a known earlier value can
    // show that.
    manager()->loginGiftPending = c.pendingBefore;

    Common::checkLoginBonus();

    EXPECT_EQ(manager()->loginGiftPending, c.pendingAfter);
}

// On the day of the last gift the flag is cleared at any hour. On another day it is set from 8 on
// and left as it was before 8. Only the day of the year is compared, so the same day a year later
// offers nothing, and an unwritten day counts as day 0.
INSTANTIATE_TEST_SUITE_P(Days, LoginBonusDueTest,
                         ::testing::Values(DueCase{"BeforeEightKeepsFalse", 120, 121, 7, false, false},
                                           DueCase{"BeforeEightKeepsTrue", 120, 121, 7, true, true},
                                           DueCase{"FromEightOnANewDay", 120, 121, 8, false, true},
                                           DueCase{"LateOnANewDay", 120, 121, 23, false, true},
                                           DueCase{"SameDayClears", 121, 121, 12, true, false},
                                           DueCase{"SameDayBeforeEightClears", 121, 121, 3, true, false},
                                           DueCase{"SameDayOfTheNextYearOffersNone", 100, 100, 12, false, false},
                                           DueCase{"NeverGivenOnDayZeroOffersNone", -1, 0, 12, false, false},
                                           DueCase{"NeverGivenOnDayOne", -1, 1, 8, false, true}),
                         testnames::ByName());

TEST_F(LoginBonusTest, GiftTakenTodayIsOfferedAgainTomorrowFromEight) {
    setDay(121, 9);
    // The grant records day 121, so the check right after it finds the same day and offers
    // nothing.
    Common::grantLoginGift({2, 1});
    Common::checkLoginBonus();
    EXPECT_FALSE(manager()->loginGiftPending);

    // At 7 on the next day the flag is merely left alone; it is false because the check on day 121
    // cleared it. An hour later the new day counts.
    setDay(122, 7);
    Common::checkLoginBonus();
    EXPECT_FALSE(manager()->loginGiftPending);
    setDay(122, 8);
    Common::checkLoginBonus();
    EXPECT_TRUE(manager()->loginGiftPending);
}

TEST_F(LoginBonusTest, ShuffleSwapsEachPositionWithADrawnOne) {
    manager()->settingMap.set("LoginBonus", giftEntries(kSixGifts));
    // One draw per position. drawFor adds 1000 to stay clear of the rounding at a bucket's lower
    // bound: for 5, the bare quotient 1789569706 would still fall in bucket 4.
    auto& random = scriptRandom({drawFor(5), drawFor(0), drawFor(3), drawFor(3), drawFor(1), drawFor(2)});

    const std::vector<Gift> gifts = Common::shuffleLoginGifts();

    // With the gifts lettered A to F, position 0 swaps with 5 (FBCDEA), 1 with 0 (BFCDEA), 2 with
    // 3 (BFDCEA), 3 with itself, 4 with 1 (BEDCFA) and 5 with 2 (BEACFD).
    const std::vector<Gift> expected = {{1, 1}, {2, 2}, {0, 50}, {2, 1}, {1, 2}, {0, 100}};
    EXPECT_EQ(gifts, expected);
    EXPECT_EQ(random.seeds(), std::vector<std::int64_t>{app().clock().now()})
        << "the generator is seeded with the current time";
}

TEST_F(LoginBonusTest, HighestDrawPicksTheLastPosition) {
    manager()->settingMap.set("LoginBonus", giftEntries(kSixGifts));
    // The largest lrand48 value, 2^31 - 1, gives 5.999999997 and so position 5. Rounded up to 2^31
    // on the way it would give 6, past the end. The other draws swap positions with themselves and
    // leave the front alone.
    scriptRandom({2147483647, drawFor(1), drawFor(2), drawFor(3), drawFor(4), drawFor(5)});
    const std::vector<Gift> gifts = Common::shuffleLoginGifts();
    EXPECT_EQ(gifts.front(), (Gift{1, 2}));
}

TEST_F(LoginBonusTest, ShuffleKeepsEachAmountWithItsKind) {
    manager()->settingMap.set("LoginBonus", giftEntries(kSixGifts));
    // Sorting by kind and then amount removes the order, so only the pairs are compared. An amount
    // that moved to another kind, such as 50 to kind 1, would make the lists differ.
    auto sorted = [](std::vector<Gift> gifts) {
        std::sort(gifts.begin(), gifts.end(), [](const Gift& a, const Gift& b) {
            return std::tie(a.itemType, a.itemNum) < std::tie(b.itemType, b.itemNum);
        });
        return gifts;
    };
    for (int second = 0; second < 20; ++second) {
        EXPECT_EQ(sorted(Common::shuffleLoginGifts()), sorted(kSixGifts));
    }
}

TEST_F(LoginBonusTest, EntriesOfUnknownKindAreLoggedAndLeftOut) {
    std::vector<Gift> entries = kSixGifts;
    // Two different defects: entry 1 has a kind that does not exist, and the shortened list has no
    // entry 5 at all.
    entries[1].itemType = 7;
    entries.resize(5);
    manager()->settingMap.set("LoginBonus", giftEntries(entries));
    engine::test::LogCapture logs;
    // Each position swaps with itself, so an index in the result is still the entry number in the
    // settings.
    scriptRandom({drawFor(0), drawFor(1), drawFor(2), drawFor(3), drawFor(4), drawFor(5)});

    const std::vector<Gift> gifts = Common::shuffleLoginGifts();

    // The faulty entries keep their places as gifts without a valid kind, so the result still has
    // six and the later ones do not move up.
    ASSERT_EQ(gifts.size(), 6u);
    EXPECT_FALSE(Common::isLoginItemType(gifts[1].itemType));
    EXPECT_FALSE(Common::isLoginItemType(gifts[5].itemType)) << "a missing sixth entry has no kind";
    EXPECT_TRUE(Common::isLoginItemType(gifts[0].itemType));
    EXPECT_TRUE(logs.has(engine::LogLevel::Warning, {"LoginBonus entry 1", "skipped"})) << logs.dump();
    EXPECT_TRUE(logs.has(engine::LogLevel::Warning, {"LoginBonus entry 5", "skipped"})) << logs.dump();
}

// Each kind: where its count lives, its pictures and texts.
struct GrantCase {
    int itemType;
    // Settings key under which the owned amount of this kind is stored.
    const char* countKey;
    // Picture for the gift button; the result popup uses a different one.
    const char* giftPicture;
    const char* message;
};

class LoginBonusGrantTest : public LoginBonusTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(LoginBonusGrantTest, GrantAddsToTheCountAndRecordsTheDay) {
    const GrantCase& c = GetParam();
    // Starts from 2 and grants 3, so that adding (5) can be told from overwriting (3).
    store().setInt(c.countKey, 2);

    Common::grantLoginGift({c.itemType, 3});

    EXPECT_EQ(store().getInt(c.countKey), 5);
    EXPECT_EQ(Common::getOwnedItemNum(c.itemType), 5);
    EXPECT_EQ(store().getInt("saveDay"), 121);
    EXPECT_EQ(Common::getItemName(c.itemType), c.giftPicture);
    EXPECT_EQ(Common::getLoginGiftMessage({c.itemType, 3}), c.message);
    // The total is read back from the store, so it shows the count after the grant, whereas the
    // message above names the 3 just given.
    EXPECT_EQ(Common::getLoginGiftTotalText(c.itemType), "合計所持数：5コ");
}

// The count of kind 0 lives under the key of the purchase bridge, those of the two drinks under
// plain item keys. The test names are made from the keys, whose hyphens GoogleTest would reject,
// hence the sanitising.
INSTANTIATE_TEST_SUITE_P(Kinds, LoginBonusGrantTest,
                         ::testing::Values(GrantCase{0, "zivov-IAP-category_id-point", "icon_login_diamond.png",
                                                     "ダイヤを3コ入手しました。"},
                                           GrantCase{1, "itemEventDrinkNum", "icon_login_drink2.png",
                                                     "スタミナドリンコを3コ入手しました。"},
                                           GrantCase{2, "itemEnergyDrinkNum", "icon_login_drink.png",
                                                     "エナジードリンコを3コ入手しました。"}),
                         [](const auto& info) { return testnames::sanitized(info.param.countKey); });

TEST_F(LoginBonusTest, GiftAndDayReachTheFileInOneWrite) {
    // Writes out whatever is still waiting, so that the next file write can only come from the
    // grant.
    ASSERT_TRUE(store().sync());
    const int writesBefore = store().fileWrites();

    Common::grantLoginGift({0, 50});
    ASSERT_TRUE(store().sync());

    // The gift and its day have to share one write. With two, an interruption between them could
    // keep the gift without the day, and it would be offered again.
    EXPECT_EQ(store().fileWrites(), writesBefore + 1);
    // Opens the store again from its folder, so the values below come from the file and not from
    // memory.
    store().open(app().writableFolder());
    EXPECT_EQ(Zivov::InAppPurchaseBridge::getInstance()->getItemCount("point"), 50);
    EXPECT_EQ(store().getInt("saveDay"), 121);
}

TEST_F(LoginBonusTest, UnknownKindGrantsNothingAndNamesNoPicture) {
    // Kind 3 lies just past the known kinds 0 to 2. Setting its count must leave the store without
    // any key at all.
    Common::setItemNum(3, 5);
    EXPECT_TRUE(store().values().empty());
    EXPECT_EQ(Common::getItemName(3), "");
    EXPECT_EQ(Common::getItemName(-1), "");
    EXPECT_EQ(Common::getLoginGiftMessage({3, 5}), "");
}

}  // namespace

// The gift buttons and the result popup on a headless scene, with the shipped layouts.
namespace scene {

// A bare layer on the common base, so the gift popups can be tested without a screen of the game
// around them.
class GiftLayer : public Common {
public:
    static GiftLayer* create() {
        auto* layer = new GiftLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

// A function, because the options must be complete when the app member is initialised. The
// resource root leads to the shipped layouts and pictures.
engine::testing::HeadlessApp::Options appOptions() {
    engine::testing::HeadlessApp::Options options;
    options.resourceRoot = coretest::sourceRoot();
    return options;
}

// The amounts the shipped amount pictures cover.
const std::vector<Gift> kShippedGifts = {{0, 5}, {1, 1}, {2, 1}, {0, 10}, {2, 2}, {1, 2}};

// Each test starts on day 121 at noon with a pending gift, the shipped amounts and a layer on a
// running scene; the popups themselves are opened by the tests.
class LoginGiftSceneTest : public ::testing::Test {
protected:
    LoginGiftSceneTest() {
        // The game adds "res" at launch; here no launch runs.
        engine::FileSystem::instance().addSearchPath("res");
        app_.clock().set(engine::testing::ScriptedClock::kDefaultStart + 121 * kSecondsPerDay + 12 * kSecondsPerHour);
        // A script that shuffles nothing: every position swaps with itself.
        auto random = std::make_unique<engine::testing::ScriptedRandomSource>();
        random->queueInts({drawFor(0), drawFor(1), drawFor(2), drawFor(3), drawFor(4), drawFor(5)});
        previousRandom_ = engine::Rand48::install(std::move(random));
        auto* manager = GameManager::getInstance();
        // The game manager outlives a single test, so settings left by an earlier one are cleared
        // first.
        manager->settingMap = {};
        manager->settingMap.set("LoginBonus", giftEntries(kShippedGifts));
        // Without a pending gift a tap on a button would grant nothing.
        manager->loginGiftPending = true;
        engine::Scene* scene = engine::Scene::create();
        layer_ = GiftLayer::create();
        scene->addChild(layer_);
        app_.run(scene);
    }
    // The manager and the random source are shared by the process, so the flag is cleared and the
    // original source put back for the tests that follow.
    ~LoginGiftSceneTest() override {
        GameManager::getInstance()->loginGiftPending = false;
        engine::Rand48::install(std::move(previousRandom_));
    }

    // The label a popup hangs on one of its text nodes: the last one added.
    engine::Label* labelAt(std::string_view path) {
        engine::Node* holder = app_.findNode(path);
        if (!holder) return nullptr;
        engine::Label* found = nullptr;
        // Runs through all the children without stopping, so the last label wins. A missing
        // holder, or one without a label, gives null.
        for (const auto& child : holder->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) found = label;
        }
        return found;
    }
    // Empty both for a missing label and for an empty one, so a check against a real text also
    // proves that the label exists.
    std::string labelOn(std::string_view path) {
        const engine::Label* label = labelAt(path);
        return label ? label->getString() : std::string();
    }
    engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    // Gives an empty name when the node is missing, is no sprite or has no frame, so the
    // comparison fails instead of crashing.
    std::string frameOf(std::string_view path) {
        auto* sprite = app_.findAs<engine::Sprite>(path);
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : std::string();
    }

    // Declared first, so the app exists before the constructor's body uses it and is destroyed
    // after the members below.
    engine::testing::HeadlessApp app_{appOptions()};
    std::unique_ptr<engine::RandomSource> previousRandom_;
    GiftLayer* layer_ = nullptr;
};

TEST_F(LoginGiftSceneTest, SixButtonsShowTheShuffledGifts) {
    layer_->createGift();
    app_.frames();
    for (int k = 0; k < Common::kLoginGiftCount; ++k) {
        const std::string n = std::to_string(k);
        // The scripted draws leave the order alone, so button k must show entry k.
        const Gift& gift = kShippedGifts[static_cast<std::size_t>(k)];
        EXPECT_TRUE(app_.isShown("btnGift_" + n));
        EXPECT_EQ(frameOf("item_" + n), Common::getItemName(gift.itemType)) << "button " << k;
        // The amount is appended to a fixed "0" without padding: 5 gives text_login05.png and 10
        // gives text_login010.png.
        EXPECT_EQ(frameOf("imgItemNum_" + n), "text_login0" + std::to_string(gift.itemNum) + ".png") << "button " << k;
    }
}

// The world rectangle a node covers.
engine::Rect worldBox(const engine::Node& node) {
    // Converting two opposite corners takes scaling into account, and the minimum and absolute
    // values keep the size positive if a node is mirrored.
    const engine::Vec2 a = node.convertToWorldSpace({});
    const engine::Size size = node.getContentSize();
    const engine::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Shared edges count as inside.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

TEST_F(LoginGiftSceneTest, TheTitleAndTheGiftsSitInsideThePanel) {
    layer_->createGift();
    app_.frames();
    const engine::Node* panel = app_.findNode("bgLoginGift");
    const engine::Node* title = app_.findNode("labelTitle");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(title, nullptr);
    // Clear of the edge by half its own height, so a font with taller lines than the test kit's
    // deterministic one is not cut by the edge either.
    engine::Rect titleLine = worldBox(*title);
    const float room = titleLine.size.height / 2;
    titleLine = {titleLine.minX(), titleLine.minY() - room, titleLine.size.width, titleLine.size.height + 2 * room};
    EXPECT_TRUE(inside(titleLine, worldBox(*panel))) << "the title is cut by the panel's edge";
    for (int k = 0; k < Common::kLoginGiftCount; ++k) {
        const engine::Node* gift = app_.findNode("btnGift_" + std::to_string(k));
        ASSERT_NE(gift, nullptr);
        EXPECT_TRUE(inside(worldBox(*gift), worldBox(*panel))) << "button " << k;
        EXPECT_FALSE(worldBox(*gift).intersects(titleLine)) << "button " << k << " covers the title";
    }
}

TEST_F(LoginGiftSceneTest, FirstGiftTappedIsGrantedAfterItsFade) {
    store().setInt("itemEnergyDrinkNum", 2);
    // Entry 2 is given an amount of 3, which no other entry has, so 2 owned plus 3 can only come
    // from the tapped button.
    GameManager::getInstance()->settingMap.set("LoginBonus",
                                               giftEntries({{0, 5}, {1, 1}, {2, 3}, {0, 10}, {2, 2}, {1, 2}}));
    layer_->createGift();
    app_.frames();

    ASSERT_TRUE(app_.tap("btnGift_2"));
    // The flag falls with the tap itself, not with the grant. This is what makes the second tap,
    // during the fade, do nothing.
    EXPECT_FALSE(GameManager::getInstance()->loginGiftPending);
    app_.tap("btnGift_0");
    app_.advance(engine::seconds(1.0));
    EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 2) << "nothing is granted before the fade ends";
    EXPECT_FALSE(store().contains("saveDay"));

    // 2.1 s after the tap the fade has ended and the gift is booked; at 1.0 s it was not. The
    // count goes from 2 to 5.
    app_.advance(engine::seconds(1.1));
    EXPECT_EQ(store().getInt("itemEnergyDrinkNum"), 5);
    EXPECT_EQ(store().getInt("saveDay"), 121);
    EXPECT_EQ(Zivov::InAppPurchaseBridge::getInstance()->getItemCount("point"), 0) << "the second tap granted nothing";
    EXPECT_EQ(app_.tryFindNode("btnGift_0"), nullptr) << "the gift layout has gone";
    EXPECT_EQ(labelOn("labelBuyItemName"), "エナジードリンコを3コ入手しました。");
    EXPECT_EQ(labelOn("labelHaveItemNum"), "合計所持数：5コ");
    EXPECT_EQ(labelOn("labelTitle"), "ログインボーナス");
    // The result popup has its own picture for the drink, not the icon_login_drink.png of the gift
    // button.
    EXPECT_EQ(frameOf("imgIcon"), "icon_drink.png");
    // The layout node's own text must be empty, or it would be drawn together with the label hung
    // on it.
    EXPECT_EQ(app_.text("labelBuyItemName"), "");
    // A single decide sound: the rejected second tap made none.
    EXPECT_EQ(app_.audio().effectsPlayed(), std::vector<std::string>{"se_decide.ogg"});

    ASSERT_TRUE(app_.tap("btnOk"));
    // The popup is looked for one frame after its OK button was tapped.
    app_.frames();
    EXPECT_EQ(app_.tryFindNode("itemBuyCompPop"), nullptr);
    EXPECT_EQ(app_.audio().effectsPlayed(), (std::vector<std::string>{"se_decide.ogg", "se_item.ogg"}));
}

// The popup's labels come from the base's label factory, so they follow the font mode.
TEST_F(LoginGiftSceneTest, ResultLabelsFollowTheFontMode) {
    struct Case {
        int fontMode;
        engine::Label::Kind kind;
    };
    auto* manager = GameManager::getInstance();
    // The font mode belongs to the shared manager, so it is remembered here and put back at the
    // end.
    const int fontModeBefore = manager->fontMode;
    for (const Case& c : {Case{1, engine::Label::Kind::BitmapFont}, Case{0, engine::Label::Kind::VectorFont}}) {
        manager->fontMode = c.fontMode;
        // Opens the result popup directly; no gift has to be tapped or granted to look at its
        // labels.
        layer_->createLoginGiftResult(Common::kLoginItemEnergyDrink, 3);
        app_.frames();
        struct Expected {
            const char* path;
            float size;
            engine::Color3B color;
        };
        // Expected size and colour of each label; these must be the same in both font modes, while
        // the kind of label changes.
        for (const Expected& e : {Expected{"labelBuyItemName", 25.f, engine::Color3B::kBlack},
                                  Expected{"labelHaveItemNum", 25.f, engine::Color3B::kBlack},
                                  Expected{"labelTitle", 35.f, engine::Color3B::kWhite}}) {
            const engine::Label* label = labelAt(e.path);
            ASSERT_NE(label, nullptr) << e.path;
            EXPECT_EQ(label->getKind(), c.kind) << e.path << " in font mode " << c.fontMode;
            EXPECT_FLOAT_EQ(label->getBMFontSize(), e.size) << e.path;
            EXPECT_EQ(label->getColor(), e.color) << e.path;
            EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f)) << e.path;
        }
        // Closes the popup before the next round, which would otherwise find the nodes of the old
        // one under the same names.
        ASSERT_TRUE(app_.tap("btnOk"));
        app_.frames();
    }
    manager->fontMode = fontModeBefore;
}

// The OK button's picture carries its word; a title over it drew a second, offset "OK".
TEST_F(LoginGiftSceneTest, ResultOkButtonShowsItsWordOnce) {
    layer_->createLoginGiftResult(Common::kLoginItemEnergyDrink, 3);
    app_.frames();
    // The path goes through the popup, so no other button of that name can be picked up.
    auto* ok = app_.findAs<engine::Button>("itemBuyCompPop/btnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "");
}

TEST_F(LoginGiftSceneTest, ReleaseWhileNotPendingGrantsNothing) {
    layer_->createGift();
    app_.frames();
    // Cleared only after the buttons have been made, so they are on screen and can be tapped
    // although no gift is due any more.
    GameManager::getInstance()->loginGiftPending = false;
    app_.tap("btnGift_0");
    // Well beyond the 2.1 s after which the earlier test has its gift, so a late grant would be
    // noticed. The layout is still there because the tap did not start the closing either.
    app_.advance(engine::seconds(3.0));
    EXPECT_FALSE(store().contains("saveDay"));
    EXPECT_NE(app_.tryFindNode("btnGift_0"), nullptr);
}

TEST_F(LoginGiftSceneTest, UnknownKindLeavesItsButtonOut) {
    std::vector<Gift> entries = kShippedGifts;
    // Kind 9 is unknown. Button 3 stays hidden and button 4 is still shown, so one bad entry does
    // not stop the buttons after it.
    entries[3].itemType = 9;
    GameManager::getInstance()->settingMap.set("LoginBonus", giftEntries(entries));
    layer_->createGift();
    app_.frames();
    EXPECT_FALSE(app_.isShown("btnGift_3"));
    EXPECT_TRUE(app_.isShown("btnGift_4"));
}

}  // namespace scene
