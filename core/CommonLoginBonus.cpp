// The daily login gift: the due rule, the six shuffled gift buttons, the grant and its result popup.

#include <array>
#include <cstddef>
#include <utility>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InAppPurchaseBridge.h"
#include "core/ItemCountText.h"
#include "core/Sounds.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Rand48.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

namespace {

// Offers a daily gift and grants it. checkLoginBonus sets or clears the pending flag in
// GameManager by comparing the stored day with today. createGift fills the gift buttons from the
// shuffled setting data, and the first accepted tap clears the flag, fades its button and then
// grants the gift, removes the layout and opens the result popup. The grant stores the day that
// the next check compares, which closes the circle. The table of item kinds ties an item type to
// its pictures, its message and the place where its count is kept.
constexpr const char* kTag = "LoginBonus";

constexpr const char* kLoginBonusKey = "LoginBonus";
constexpr const char* kItemTypeKey = "itemType";
constexpr const char* kItemNumKey = "itemNum";
constexpr const char* kSaveDayKey = "saveDay";

// The gift is due from this hour of the local day on.
constexpr int kGiftHour = 8;
constexpr int kNoSaveDay = 0;
// lrand48 gives 31 random bits; dividing by 2^31 maps them onto [0, 1).
constexpr double kRandRange = 2147483648.0;
constexpr const char* kNumberMark = "%d";
// Lies outside the kind table, so isLoginItemType refuses it and createGift hides the button that
// draws it.
constexpr int kUnknownItemType = -1;

// What each kind shows and where its count lives; the row index is the loginItemType.
struct LoginItemKind {
    const char* giftPicture;
    const char* resultPicture;
    const char* resultMessage;
    const char* countKey;  // null: the inventory category "point"
};

// The row order is a contract with the setting data: 0 is diamonds, 1 stamina drinks and 2 energy
// drinks. Reordering the rows would change what existing entries grant. A row appended at the end
// is accepted without further change, since the range check uses the table's size.
constexpr std::array<LoginItemKind, 3> kLoginItemKinds = {{
    {"icon_login_diamond.png", "icon_diamond.png", "ダイヤを%dコ入手しました。", nullptr},
    {"icon_login_drink2.png", "icon_stamina.png", "スタミナドリンコを%dコ入手しました。", ItemKeys::kEventDrink},
    {"icon_login_drink.png", "icon_drink.png", "エナジードリンコを%dコ入手しました。", ItemKeys::kEnergyDrink},
}};

constexpr const char* kGiftSheet = "res/image_plists/loginGift.plist";
constexpr const char* kGiftLayout = "res/LoginGift.csb";
constexpr const char* kResultLayout = "res/itemBuyCompPop.csb";
constexpr const char* kGiftButtonName = "btnGift_%d";
constexpr const char* kGiftPictureName = "item_%d";
constexpr const char* kGiftAmountName = "imgItemNum_%d";
// The zero is literal text: an amount of 3 selects "text_login03.png", while 10 would select
// "text_login010.png".
constexpr const char* kGiftAmountFrame = "text_login0%d.png";
constexpr int kGiftDepth = 99;
constexpr int kResultDepth = 112;
constexpr int kResultTag = 5506;
constexpr auto kGiftFadeTime = engine::seconds(2.0);

constexpr const char* kResultPanelName = "Node_1";
constexpr const char* kResultMessageName = "labelBuyItemName";
constexpr const char* kResultTotalName = "labelHaveItemNum";
constexpr const char* kResultTitleName = "labelTitle";
constexpr const char* kResultIconName = "imgIcon";
constexpr const char* kResultOkName = "btnOk";
constexpr const char* kResultTitle = "ログインボーナス";
constexpr const char* kTextFont = "fonts/myFont_b_30.fnt";
constexpr const char* kTitleFont = "fonts/myFont_30_Thick.fnt";
// Every label is made at the factory size 30, then set to its own bitmap-font size.
constexpr int kLabelFactorySize = 30;
constexpr float kTextFontSize = 25.0f;
constexpr float kTitleFontSize = 35.0f;
constexpr int kDecideSound = 22;
constexpr int kItemSound = 24;

// Null means an unknown type, and callers must test for it. The range check has to come before the
// cast, because -1 as a size_t would be a huge index.
const LoginItemKind* kindOf(int itemType) {
    if (!Common::isLoginItemType(itemType)) return nullptr;
    return &kLoginItemKinds[static_cast<std::size_t>(itemType)];
}

// Our own fixed texts carry one "%d"; data never reaches this.
std::string withNumber(const char* text, int n) {
    std::string result = text;
    // Replaces the first mark only and returns a text without one unchanged. "btnGift_%d" with 3
    // becomes "btnGift_3".
    if (const auto at = result.find(kNumberMark); at != std::string::npos) {
        result.replace(at, std::char_traits<char>::length(kNumberMark), std::to_string(n));
    }
    return result;
}

// An entry without a kind the game knows is kept in the shuffle but its button is left out.
Common::LoginGift readGift(const engine::DataValue& entry, std::size_t index) {
    const engine::DataValue& type = entry.get(kItemTypeKey);
    if (!type.isInt() || !Common::isLoginItemType(type.asInt())) {
        engine::Log::warning(kTag, "%s entry %zu has no known %s (\"%s\"); its gift is skipped", kLoginBonusKey, index,
                             kItemTypeKey, type.asString().c_str());
        return {kUnknownItemType, 0};
    }
    return {type.asInt(), entry.get(kItemNumKey).asInt()};
}

int today() { return engine::Clock::current().today().dayOfYear; }

// The result popup's texts come from the base's label factory, then take their own size and colour.
void attachLabel(engine::Node* root, const char* nodeName, const std::string& text, const char* font, float size,
                 engine::Color3B color) {
    engine::Node* holder = Common::findByName(root, nodeName);
    if (!holder) {
        engine::Log::warning(kTag, "%s has no \"%s\"", kResultLayout, nodeName);
        return;
    }
    engine::Label* label = Common::createWithFont(text, font, kLabelFactorySize);
    label->setBMFontSize(size);
    label->setAlignment(engine::TextHAlignment::Center);
    label->setColor(color);
    Common::hangLabel(holder, label);
}

}  // namespace

// There are three outcomes. If today's gift was already taken the flag is cleared, from 8 o'clock
// on an open day it is set, and before 8 on an open day it keeps its value, so a gift still
// pending from the evening before stays on offer.
void Common::checkLoginBonus() {
    const engine::LocalDate now = engine::Clock::current().today();
    auto* manager = GameManager::getInstance();
    // Only the day of the year is compared, so the same day a year later offers no gift.
    if (now.dayOfYear == engine::SettingsStore::instance().getInt(kSaveDayKey, kNoSaveDay)) {
        manager->loginGiftPending = false;
    } else if (now.hour >= kGiftHour) {
        manager->loginGiftPending = true;
    }
}

std::vector<Common::LoginGift> Common::shuffleLoginGifts() {
    auto& random = engine::Rand48::current();
    // Seeding from the clock makes the order differ between openings instead of repeating one
    // sequence.
    random.seed(engine::Clock::current().now());
    const engine::DataList& entries = GameManager::getInstance()->settingMap.get(kLoginBonusKey).asList();
    std::vector<LoginGift> gifts;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLoginGiftCount); ++i) {
        gifts.push_back(readGift(entries.at(i), i));
    }
    // Each position swaps with one drawn from all six: not a uniform shuffle, but the game's own.
    for (std::size_t j = 0; j < gifts.size(); ++j) {
        // The draw is scaled to an index from 0 to 5. A draw of 1073741824 gives r = 0.5 and k =
        // 3; the largest draw, 2147483647, stays just below 6 and truncates to 5, so k cannot run
        // past the end.
        const double r = static_cast<double>(random.nextInt()) / kRandRange;
        const auto k = static_cast<std::size_t>(r * kLoginGiftCount);
        std::swap(gifts[j], gifts[k]);
    }
    return gifts;
}

bool Common::isLoginItemType(int itemType) {
    return itemType >= 0 && itemType < static_cast<int>(kLoginItemKinds.size());
}

// Adds n to the count rather than replacing it: 5 owned and n = 3 gives 8. An unknown type changes
// nothing, and a kind without a count key goes through the purchase bridge instead of the settings
// store.
void Common::setItemNum(int itemType, int n) {
    const LoginItemKind* kind = kindOf(itemType);
    if (!kind) return;
    if (!kind->countKey) {
        Zivov::InAppPurchaseBridge::getInstance()->addItemCount(Zivov::InAppPurchaseBridge::kCategoryPoint, n);
        return;
    }
    auto& store = engine::SettingsStore::instance();
    store.setInt(kind->countKey, store.getInt(kind->countKey) + n);
    store.flush();
}

// Reads from the same place setItemNum writes to, so the two must keep the same choice between
// bridge and store. An unknown type counts as 0.
int Common::getOwnedItemNum(int itemType) {
    const LoginItemKind* kind = kindOf(itemType);
    if (!kind) return 0;
    if (!kind->countKey) {
        return Zivov::InAppPurchaseBridge::getInstance()->getItemCount(Zivov::InAppPurchaseBridge::kCategoryPoint);
    }
    return engine::SettingsStore::instance().getInt(kind->countKey);
}

// Returns the frame name of the gift's picture, not a readable name; it is empty for an unknown
// type.
std::string Common::getItemName(int itemType) {
    const LoginItemKind* kind = kindOf(itemType);
    return kind ? kind->giftPicture : "";
}

// Adds the items first and marks the day second, so a day is not marked before its gift has been
// added. The saved day is what makes checkLoginBonus clear the flag for the rest of that day.
void Common::grantLoginGift(const LoginGift& gift) {
    setItemNum(gift.itemType, gift.itemNum);
    auto& store = engine::SettingsStore::instance();
    store.setInt(kSaveDayKey, today());
    store.flush();
}

std::string Common::getLoginGiftMessage(const LoginGift& gift) {
    const LoginItemKind* kind = kindOf(gift.itemType);
    return kind ? withNumber(kind->resultMessage, gift.itemNum) : "";
}

std::string Common::getLoginGiftTotalText(int itemType) {
    return itemCountText(getOwnedItemNum(itemType), ItemCountStyle::Total);
}

// Accepts null, so callers can pass the result of a failed lookup or cast straight in and merely
// lose the picture.
void Common::setItemImage(engine::Sprite* sprite, const std::string& name) {
    if (sprite) sprite->setSpriteFrame(name);
}

void Common::createGift() {
    loadSheetOnce(kGiftSheet);
    engine::Node* layout = engine::LayoutLoader::load(kGiftLayout);
    // Leaves the pending flag untouched, so the gift is not lost when its layout cannot be loaded.
    if (!layout) return;
    const std::vector<LoginGift> gifts = shuffleLoginGifts();
    for (int k = 0; k < kLoginGiftCount; ++k) {
        // A copy, because the tap callback below runs long after the shuffled list has gone out of
        // scope.
        const LoginGift gift = gifts[static_cast<std::size_t>(k)];
        auto* button = dynamic_cast<engine::Widget*>(findByName(layout, withNumber(kGiftButtonName, k)));
        if (!button) {
            engine::Log::warning(kTag, "%s has no button %d", kGiftLayout, k);
            continue;
        }
        if (!isLoginItemType(gift.itemType)) {
            button->setVisible(false);
            button->setTouchEnabled(false);
            continue;
        }
        setItemImage(dynamic_cast<engine::Sprite*>(findByName(layout, withNumber(kGiftAmountName, k))),
                     withNumber(kGiftAmountFrame, gift.itemNum));
        setItemImage(dynamic_cast<engine::Sprite*>(findByName(layout, withNumber(kGiftPictureName, k))),
                     getItemName(gift.itemType));
        addTintTouch(button, [this, layout, button, gift] {
            auto* manager = GameManager::getInstance();
            // All the gift buttons share this flag. The others stay touchable during the
            // two-second fade, and this test is what turns a second tap away.
            if (!manager->loginGiftPending) return;
            // Only the first gift released is granted; leaving the scene during the fade grants none.
            manager->loginGiftPending = false;
            button->setTouchEnabled(false);
            button->setColor(engine::Color3B::kWhite);
            button->runAction(engine::Sequence::create(
                {engine::FadeTo::create(kGiftFadeTime, 0), engine::Call::create([this, layout, gift] {
                     // The grant must come before the popup, which reads the owned total afresh
                     // and would otherwise show it without this gift.
                     grantLoginGift(gift);
                     layout->removeFromParent();
                     createLoginGiftResult(gift.itemType, gift.itemNum);
                 })}));
        });
    }
    addChild(layout, kGiftDepth);
}

// Only reports a gift and does not grant it; grantLoginGift must already have run. An unknown type
// ends here before the sound is played.
void Common::createLoginGiftResult(int itemType, int n) {
    const LoginItemKind* kind = kindOf(itemType);
    if (!kind) {
        engine::Log::warning(kTag, "no result popup for a gift of kind %d", itemType);
        return;
    }
    Sounds::playSE(kDecideSound);
    engine::Node* popup = engine::LayoutLoader::load(kResultLayout);
    if (!popup) return;
    engine::Node* panel = findByName(popup, kResultPanelName);
    attachLabel(panel, kResultMessageName, getLoginGiftMessage({itemType, n}), kTextFont, kTextFontSize,
                engine::Color3B::kBlack);
    // Shows the total after the grant: with 10 owned before and a gift of 3, the count passed on
    // is 13.
    attachLabel(panel, kResultTotalName, getLoginGiftTotalText(itemType), kTextFont, kTextFontSize,
                engine::Color3B::kBlack);
    attachLabel(panel, kResultTitleName, kResultTitle, kTitleFont, kTitleFontSize, engine::Color3B::kWhite);
    setItemImage(dynamic_cast<engine::Sprite*>(findByName(panel, kResultIconName)), kind->resultPicture);
    if (auto* ok = dynamic_cast<engine::Widget*>(findByName(panel, kResultOkName))) {
        addScaleTouch(ok, [popup] {
            Sounds::playSE(kItemSound);
            popup->removeFromParent();
        });
    }
    addChild(popup, kResultDepth, kResultTag);
}
