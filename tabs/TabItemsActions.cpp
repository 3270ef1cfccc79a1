// What the items tab's buttons do: buying an item, using an energy drink, buying a raise of the heart
// limit, and the tutorial with its starter gift. Every "Yes" looks at the stored counts again, so two
// confirmations open at once can never spend more than the player has or pass the last raise.

#include <functional>
#include <string>

#include "bridges/GoogleAnalytics.h"
#include "core/InAppPurchaseBridge.h"
#include "core/ItemCountText.h"
#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "tabs/TabItems.h"
#include "tabs/TabLabel.h"

namespace {

// Takes a tap through a first check, a confirmation popup, the change to the stored counts and a
// completion popup. openConfirmation and openCompletion fill two shared layouts and run the
// callbacks the handlers give them, so the rules for each purchase stay in the handler. Diamonds
// are counted by the purchase bridge; items, hearts and the heart limit are read and written as
// settings, with one flush after each group of writes. Buying an item updates its count label in
// place, while using a drink, raising the limit and finishing the tutorial replace the scene.
constexpr const char* kTag = "TabItems";
constexpr int kOpenSound = 20;
constexpr int kCloseSound = 21;
constexpr int kDecideSound = 22;
constexpr int kItemSound = 24;

constexpr const char* kConfirmationLayout = "res/itemBuyPop.csb";
constexpr const char* kCompletionLayout = "res/itemBuyCompPop.csb";
constexpr const char* kTutorialLayout = "res/helpItemPop.csb";
constexpr const char* kPanelName = "Node_1";
// The completion opens while its confirmation is still attached, so each pair needs rising depths:
// 112 then 113 for a purchase, 113 then 114 for a use.
constexpr int kPurchaseDepth = 112;
constexpr int kPurchaseTag = 5506;
constexpr int kUseDepth = 113;
constexpr int kUseTag = 5507;
constexpr int kUseResultDepth = 114;
constexpr int kUseResultTag = 5508;
constexpr int kTutorialDepth = 112;
constexpr int kTutorialTag = 5506;

constexpr const char* kBuyTitle = "購入確認";
constexpr const char* kUseTitle = "使用確認";
constexpr const char* kUseQuestion = "エナジードリンコ(1コ)を使用します。";
constexpr const char* kUseResult = "エナジードリンコを使用しました。";
constexpr const char* kNoDiamonds = "ダイヤが不足しています！";
constexpr const char* kHeartsFull = "体力はすでに満タンです。";
constexpr const char* kNoItem = "アイテムが不足しています！";
constexpr const char* kNoMoreRaises = "上限最大！";

constexpr const char* kAnalyticsCategory = "アイテム";
constexpr const char* kAnalyticsShown = "ダイアログ表示";
constexpr const char* kAnalyticsClosed = "閉じた";
constexpr const char* kAnalyticsBought = "買った";

// The hearts the player has now; the next key holds their upper limit. A drink and a raise both
// set the first to the second.
constexpr const char* kHeartsKey = "heartGaugeNum";
constexpr const char* kHeartLimitKey = "nowHeartLimit";
// Must stay equal to the key of the same name in TabItems.cpp, which init reads. If they differed,
// the tutorial and its gift would come back on each visit.
constexpr const char* kTutorialDoneKey = "tutorialItemTab";
constexpr int kGiftDiamonds = 10;
constexpr int kGiftEnergyDrinks = 2;
constexpr int kGiftEventDrinks = 1;
constexpr int kGiftHints = 1;
// Must match the size of tutorialPages and tutorialButtons, which are indexed by page number.
constexpr int kTutorialPageCount = 3;

constexpr TabLabelStyle kPopupTitleStyle{TabLabel::kThickFont, 30, 35.0f, engine::Color3B::kWhite,
                                         Common::kAnchorCentre};
constexpr TabLabelStyle kQuestionStyle{TabLabel::kBoldFont, 48, 13.2f, engine::Color3B::kBlack, Common::kAnchorCentre};
constexpr TabLabelStyle kResultStyle{TabLabel::kBoldFont, 48, 15.4f, engine::Color3B::kBlack, Common::kAnchorCentre};
constexpr TabLabelStyle kTutorialStyle{
    TabLabel::kThickFont,          30, 35.0f, engine::Color3B::kWhite, Common::kAnchorCentre, 0.0f,
    engine::TextHAlignment::Center};

Zivov::InAppPurchaseBridge& inventory() { return *Zivov::InAppPurchaseBridge::getInstance(); }
int diamonds() { return inventory().getItemCount(Zivov::InAppPurchaseBridge::kCategoryPoint); }
// Spending is adding a negative amount: a price of 10 adds -10. Nothing is checked here, so
// callers compare the balance first.
void spendDiamonds(int price) { inventory().addItemCount(Zivov::InAppPurchaseBridge::kCategoryPoint, -price); }

void track(const std::string& action, const char* label) {
    ext::GoogleAnalytics::trackEvent(kAnalyticsCategory, action.c_str(), label, 0);
}

std::string diamondCostText(int price) { return "消費ダイヤ " + std::to_string(price) + "コ"; }

// The new tab reads everything from the stored values, so a handler must have written its changes
// before this runs. If no scene can be made, the present one stays.
void rebuildTab() {
    if (engine::Scene* tab = TabItems::createScene()) engine::Director::instance().replaceScene(tab);
}

}  // namespace

void TabItems::refuse(const char* message) {
    Sounds::playSE(kCloseSound);
    createNormalPop(message, "");
}

// Returns null when the layout does not load; neither callback can then run, and nothing is spent
// or changed.
engine::Node* TabItems::openConfirmation(const Confirmation& confirmation, std::function<void()> onYes,
                                         std::function<void()> onNo) {
    engine::Node* popup = engine::LayoutLoader::load(kConfirmationLayout);
    if (!popup) return nullptr;
    engine::Node* panel = findByName(popup, kPanelName);
    TabLabel::replace(findByName(panel, "Text_6"), confirmation.title, kPopupTitleStyle);
    TabLabel::replace(findByName(panel, "labelBuyItemName"), confirmation.question, kQuestionStyle);
    TabLabel::replace(findByName(panel, "labelUseDiaNum"), confirmation.amount, kQuestionStyle);
    setSpriteFrame(confirmation.icon, dynamic_cast<engine::Sprite*>(findByName(panel, "imgIcon")));
    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnYes")), [popup, onYes = std::move(onYes)] {
        Sounds::playSE(kItemSound);
        // Runs before the popup goes, so a completion or refusal it opens is already there when
        // the confirmation disappears. The confirmation closes in both cases, also when onYes
        // refused.
        onYes();
        popup->removeFromParent();
    });
    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnNo")), [popup, onNo = std::move(onNo)] {
        Sounds::playSE(kCloseSound);
        onNo();
        popup->removeFromParent();
    });
    addChild(popup, confirmation.depth, confirmation.tag);
    return popup;
}

// Only reports a result: the handlers have written and flushed their changes before they call it.
void TabItems::openCompletion(const std::string& icon, const std::string& count, const std::string& result, int depth,
                              int tag, std::function<void()> onOk) {
    engine::Node* popup = engine::LayoutLoader::load(kCompletionLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kPanelName);
    setSpriteFrame(icon, dynamic_cast<engine::Sprite*>(findByName(panel, "imgIcon")));
    TabLabel::replace(findByName(panel, "labelHaveItemNum"), count, kResultStyle);
    TabLabel::replace(findByName(panel, "labelBuyItemName"), result, kResultStyle);
    addScaleTouch(dynamic_cast<engine::Widget*>(findByName(panel, "btnOk")), [popup, onOk = std::move(onOk)] {
        Sounds::playSE(kItemSound);
        // The popup is taken out first because onOk may be rebuildTab, which replaces the scene
        // the popup belongs to.
        popup->removeFromParent();
        onOk();
    });
    addChild(popup, depth, tag);
}

void TabItems::buyItem(const ItemOffer& offer) {
    const ItemKind* kind = itemKind(offer.itemType);
    if (!kind) {
        engine::Log::warning(kTag, "no item %d to sell", offer.itemType);
        return;
    }
    // A balance equal to the price is enough: 10 diamonds for a price of 10 leave 0 and pass, 9
    // give -1 and are refused.
    if (diamonds() - offer.price < 0) {
        refuse(kNoDiamonds);
        return;
    }
    Sounds::playSE(kDecideSound);
    // The offer is copied because the popup outlives this call; kind may be kept as a pointer,
    // since it refers to the constant item table.
    auto onYes = [this, offer, kind] {
        // With 15 diamonds and two open confirmations at 10 each, the first Yes leaves 5 and the
        // second ends here.
        if (diamonds() < offer.price) {
            refuse(kNoDiamonds);
            return;
        }
        spendDiamonds(offer.price);
        // The count is read now, not taken from the row, so earlier purchases are included: 3 held
        // and a bundle of 5 give 8.
        const int count = getItemNum(kind->countKey) + offer.quantity;
        settingsStore->setInt(kind->countKey, count);
        settingsStore->flush();
        // The empty callback is enough, since the count label is updated just below and the
        // counter's timer picks up the balance.
        openCompletion(offer.icon, itemCountText(count), offer.completion, kUseDepth, kUseTag, [] {});
        // Null when the list has no held-item row for this item; the purchase is then complete
        // without it.
        if (engine::Label* owned = ownedCountLabels[static_cast<std::size_t>(offer.itemType)]) {
            owned->setString(itemCountText(count, ItemCountStyle::OnRow));
        }
        track(offer.analyticsAction, kAnalyticsBought);
    };
    // Sent only for "No". A "Yes" that is refused for lack of diamonds is tracked neither as
    // closed nor as bought.
    auto onNo = [offer] { track(offer.analyticsAction, kAnalyticsClosed); };
    openConfirmation(
        {kBuyTitle, offer.confirmation, diamondCostText(offer.price), offer.icon, kPurchaseDepth, kPurchaseTag}, onYes,
        onNo);
    // Taps refused by the first balance check return earlier and are not tracked as shown.
    track(offer.analyticsAction, kAnalyticsShown);
}

// Used on the tap and again on "Yes", so both follow the same rules. With 8 of 8 hearts the answer
// is kHeartsFull even without a drink; with 7 of 8 and no drink it is kNoItem.
const char* TabItems::useRefusal() {
    // Full hearts come first: a drink would be wasted, held or not.
    if (getItemNum(kHeartLimitKey) <= getItemNum(kHeartsKey)) return kHeartsFull;
    if (getItemNum(ItemKeys::kEnergyDrink) < 1) return kNoItem;
    return nullptr;
}

void TabItems::useItem(int itemType, const std::string& icon) {
    if (itemType != kEnergyDrink) {
        engine::Log::warning(kTag, "item %d cannot be used here", itemType);
        return;
    }
    if (const char* refusal = useRefusal()) {
        refuse(refusal);
        return;
    }
    Sounds::playSE(kDecideSound);
    auto onYes = [this, icon] {
        // With two confirmations open, the first "Yes" fills the hearts, so the second is refused
        // here and takes no further drink.
        if (const char* refusal = useRefusal()) {
            refuse(refusal);
            return;
        }
        // useRefusal has just found at least one drink, so the count cannot fall below 0.
        settingsStore->setInt(ItemKeys::kEnergyDrink, getItemNum(ItemKeys::kEnergyDrink) - 1);
        // Sets the hearts to the limit instead of adding to them: 2 of 8 become 8.
        settingsStore->setInt(kHeartsKey, getItemNum(kHeartLimitKey));
        settingsStore->flush();
        // The count is read after the write and so shows what is left. The row's label is not
        // changed here; rebuildTab brings it up to date after OK.
        openCompletion(icon, itemCountText(getItemNum(ItemKeys::kEnergyDrink)), kUseResult, kUseResultDepth,
                       kUseResultTag, rebuildTab);
    };
    openConfirmation(
        {kUseTitle, kUseQuestion, itemCountText(getItemNum(ItemKeys::kEnergyDrink), ItemCountStyle::BeforeUse), icon,
         kUseDepth, kUseTag},
        onYes, [] {});
}

void TabItems::buyHeartLimit(const HeartLimitOffer& offer) {
    if (diamonds() - offer.price < 0) {
        refuse(kNoDiamonds);
        return;
    }
    Sounds::playSE(kDecideSound);
    auto onYes = [this, offer] {
        // The counters as they are now, not as the cell saw them: another confirmation may have
        // raised the limit meanwhile.
        const int applied = getItemNum(ItemKeys::kHeartupUse);
        // Counts from 0 to 3 pass, so the fourth raise is the last one sold.
        if (applied >= kHeartLimitRaises) {
            refuse(kNoMoreRaises);
            return;
        }
        if (diamonds() < offer.price) {
            refuse(kNoDiamonds);
            return;
        }
        spendDiamonds(offer.price);
        // Each raise adds 4 hearts, so a limit of 8 becomes 12. The value is kept because the
        // hearts are filled to it below.
        const int limit = getItemNum(kHeartLimitKey) + kHeartsPerRaise;
        // Both raise counters go up in the same purchase; writing only one would make the
        // remaining number on the cell disagree with its sold-out state.
        settingsStore->setInt(ItemKeys::kHeartup, getItemNum(ItemKeys::kHeartup) + 1);
        settingsStore->setInt(kHeartLimitKey, limit);
        settingsStore->setInt(ItemKeys::kHeartupUse, applied + 1);
        settingsStore->setInt(kHeartsKey, limit);
        // The spent diamonds and the raise reach the disk together.
        settingsStore->flush();
        // The count line is left empty, as a raise is not an item the player holds. The tab is
        // rebuilt because the price, the remaining number and the button depend on the counters.
        openCompletion(offer.icon, "", offer.completion, kUseDepth, kUseTag, rebuildTab);
    };
    openConfirmation(
        {kBuyTitle, offer.confirmation, diamondCostText(offer.price), offer.icon, kPurchaseDepth, kPurchaseTag}, onYes,
        [] {});
}

void TabItems::addTutorialPop() {
    engine::Node* popup = engine::LayoutLoader::load(kTutorialLayout);
    // The done flag is not set on this path, so the next visit tries the tutorial again.
    if (!popup) return;
    addChild(popup, kTutorialDepth, kTutorialTag);
    for (int page = 0; page < kTutorialPageCount; ++page) {
        // Pages count from 0 but the layout's nodes from 1: page 0 is "Node_1" and page 2 is
        // "Node_3".
        engine::Node* node = findByName(popup, "Node_" + std::to_string(page + 1));
        tutorialPages[static_cast<std::size_t>(page)] = node;
        const bool last = page == kTutorialPageCount - 1;
        tutorialButtons[static_cast<std::size_t>(page)] =
            dynamic_cast<engine::Widget*>(findByName(node, last ? "btnOk" : "btnNext"));
        if (!node) continue;
        node->setVisible(page == 0);
        if (auto* text = dynamic_cast<engine::Text*>(findByName(node, "Text_5"))) {
            // The text is copied first because the node it is read from is the one being replaced.
            const std::string own = text->getString();
            TabLabel::replace(text, own, kTutorialStyle);
        }
    }
    // Covers pages 0 and 1 only; the last page has an OK button with its own handler below.
    for (int page = 0; page + 1 < kTutorialPageCount; ++page) {
        addScaleTouch(tutorialButtons[static_cast<std::size_t>(page)], [this, page] {
            Sounds::playSE(kOpenSound);
            for (int other = 0; other < kTutorialPageCount; ++other) {
                if (engine::Node* node = tutorialPages[static_cast<std::size_t>(other)]) {
                    // Goes through all pages so that exactly the next one is left visible: a tap
                    // on page 0 shows page 1 and hides 0 and 2.
                    node->setVisible(other == page + 1);
                }
            }
        });
    }
    addScaleTouch(tutorialButtons[kTutorialPageCount - 1], [this, popup] {
        Sounds::playSE(kDecideSound);
        popup->removeFromParent();
        // Must come before rebuildTab: the new tab's init reads the done flag, and without it
        // would open the tutorial once more.
        grantTutorialGift();
        rebuildTab();
    });
}

// The gift is added to what the player already has: 3 energy drinks become 5.
void TabItems::grantTutorialGift() {
    inventory().addItemCount(Zivov::InAppPurchaseBridge::kCategoryPoint, kGiftDiamonds);
    settingsStore->setInt(ItemKeys::kEnergyDrink, getItemNum(ItemKeys::kEnergyDrink) + kGiftEnergyDrinks);
    settingsStore->setInt(ItemKeys::kEventDrink, getItemNum(ItemKeys::kEventDrink) + kGiftEventDrinks);
    settingsStore->setInt(ItemKeys::kHint, getItemNum(ItemKeys::kHint) + kGiftHints);
    // Stored with the same flush as the gift items, so that the gift is tied to the flag that
    // keeps it from being given again.
    settingsStore->setBool(kTutorialDoneKey, true);
    settingsStore->flush();
}
