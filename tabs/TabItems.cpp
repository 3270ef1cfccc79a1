// The items tab's set-up, its diamond counter and its rows, one builder per row kind.

#include "tabs/TabItems.h"

#include <string>

#include "core/GameManager.h"
#include "core/InAppPurchaseBridge.h"
#include "core/ItemCountText.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "tabs/TabLabel.h"
#include "tabs/TabList.h"

namespace {

// init builds the whole scene from the stored counts and the shop rows: pictures, background, tab
// bars, counter, list and, on a first visit, the tutorial. getCellType reads the kind of one row
// and hands it to the matching builder, which fills a layout and wires its button. A buy button or
// the heart-limit button carries a copy of its offer, so price and texts are fixed when the row is
// built, while the handlers read the stored counts again on a tap. diamondLabel and
// ownedCountLabels keep borrowed nodes so that those numbers can change without a rebuild.
// itemRows must be filled before a row is built, as rows are addressed by index.
constexpr const char* kItemSheet = "res/image_plists/item.plist";
constexpr const char* kBackLayout = "res/Back.csb";
constexpr const char* kCounterLayout = "res/itemNumCell.csb";
constexpr const char* kSmallCellLayout = "res/itemCell_Small.csb";
constexpr const char* kBigCellLayout = "res/itemCell_Big.csb";
constexpr const char* kSeparatorName = "bar_talk_1";
constexpr const char* kTextName = "Text";
constexpr const char* kDescriptionText = "Text_1";
constexpr const char* kHeartLimitNode = "nodeHeartUp";
constexpr const char* kTitleFrame = "list_title.png";
constexpr const char* kDiamondFrame = "icon_item_diamond01.png";
constexpr const char* kHeartLimitIcon = "icon_heartup01.png";
constexpr const char* kHeartLimitName = "text_heartup.png";
constexpr const char* kHeartLimitDescription = "の上限を4つ増やす\n（最大4回まで） ";
constexpr const char* kHeartLimitSoldOut = "上限最大！";
constexpr const char* kHeartLimitConfirmation = "「ハート上限UP」を購入します";
constexpr const char* kHeartLimitCompletion = "「ハート上限UP」を購入しました。";
constexpr const char* kTutorialDoneKey = "tutorialItemTab";

constexpr int kBackDepth = 0;
constexpr int kCounterDepth = 114;
constexpr int kCounterTag = 5508;
constexpr float kCounterRightMargin = 25.0f;
constexpr float kCounterTopMargin = 15.0f;
constexpr int kListDepth = 5;
constexpr int kListTag = 2000;
constexpr float kListBottomGap = 100.0f;
// The first part repeats kListBottomGap, by which the list is raised above the footer; the second,
// 155, stays free between the list's top and the header. Change the gap and the first part
// together, or the top edge moves too.
constexpr float kListHeightTrim = 100.0f + 155.0f;
constexpr float kTitleFontSize = 19.0f;
constexpr engine::Vec2 kTitleTextPosition{24.0f, 1.0f};
constexpr float kPriceDrop = 7.0f;
constexpr float kHeldButtonCaptionSize = 15.0f;
constexpr engine::Vec2 kHeartLimitDiamondPosition{54.1f, 37.77f};
constexpr engine::Vec2 kHeartLimitPricePosition{116.3f, 28.0f};
constexpr auto kCounterFirstRefresh = engine::seconds(0.1);
constexpr auto kCounterInterval = engine::seconds(1.0);
constexpr const char* kCounterTimer = "updateDiaNum";

constexpr TabLabelStyle kOfferStyle{TabLabel::kBoldFont,       30,   22.0f, engine::Color3B::kBlack,
                                    Common::kAnchorLeftMiddle, 45.0f};
constexpr TabLabelStyle kPriceStyle{TabLabel::kThickFont,  30,   0.0f, TabLabel::kPriceColour,
                                    Common::kAnchorCentre, 45.0f};
constexpr TabLabelStyle kDescriptionStyle{TabLabel::kBoldFont,    48,   11.0f, engine::Color3B::kBlack,
                                          Common::kAnchorTopLeft, 45.0f};
constexpr TabLabelStyle kCountStyle{TabLabel::kBoldFont, 30, 17.6f, TabLabel::kPriceColour, Common::kAnchorCentre};

// itemKind uses itemType directly as the index here, so the order must stay 0 energy drink, 1 hint
// glasses, 2 event drink. Each descriptionNode must also stand in kDescriptionNodes, or
// showDescription would hide the other nodes and show no text.
const std::array<TabItems::ItemKind, TabItems::kItemKindCount> kItemKinds = {{
    {ItemKeys::kEnergyDrink, "エナジードリンコ", "icon_item_drink01.png", "text_drink.png",
     "が全回復する\n(複数購入可能)", "nodeEnergyString"},
    {ItemKeys::kHint, "ヒントめがね", "icon_glass01.png", "text_glass.png",
     "LIMEやイベントで\n選択肢の結果を表示\n (複数購入可能) ", "nodeHint"},
    {ItemKeys::kEventDrink, "スタミナドリンコ", "icon_item_stamina01.png", "text_stamina.png",
     "イベント開始時\nに消費する\n (複数購入可能) ", "nodeEventDrink"},
}};
// Every description node of the big cell, the heart-limit raise's last.
const std::array<const char*, 4> kDescriptionNodes = {"nodeEnergyString", "nodeHint", "nodeEventDrink",
                                                      kHeartLimitNode};

// Wraps a loaded node in a widget of the given size, since the list takes widgets. Null content is
// allowed: container(nullptr, {}) is the empty row the builders return when they have nothing to
// show.
engine::Widget* container(engine::Node* content, engine::Size size) {
    engine::Widget* cell = engine::Widget::create();
    cell->setAnchorPoint(Common::kAnchorTopLeft);
    cell->setContentSize(size);
    if (content) cell->addChild(content);
    return cell;
}

void showFrame(engine::Node* root, const char* name, const std::string& frame) {
    Common::setSpriteFrame(frame, dynamic_cast<engine::Sprite*>(Common::findByName(root, name)));
}

// Shows only the description node named `shown`, with `text` in the description style.
void showDescription(engine::Node* cell, const char* shown, const std::string& text) {
    // The big layout is shared by all held items and the heart limit and holds a description node
    // for each. The loop visits them all, so for "nodeHint" that one is shown and filled and the
    // other three are hidden.
    for (const char* name : kDescriptionNodes) {
        engine::Node* node = Common::findByName(cell, name);
        if (!node) continue;
        // The string_view makes this compare characters. Two const char* would compare addresses,
        // and `shown` usually comes from another table than `name`.
        const bool isShown = std::string_view(name) == shown;
        node->setVisible(isShown);
        if (isShown) TabLabel::replace(node->getChildByName(kDescriptionText), text, kDescriptionStyle);
    }
}

int rowInt(const engine::DataMap& row, const char* key) { return row.get(key).asInt(); }

// A row that is no map, or has no kind, shows as an empty row.
constexpr int kNoCellType = -1;
// isMap is tested first, so asMap is reached only for a map. The -1 matches none of the row kinds
// and therefore falls to the default case of getCellType.
int cellTypeOf(const engine::DataValue& row) {
    return row.isMap() && row.asMap().contains("cellType") ? row.get("cellType").asInt() : kNoCellType;
}

}  // namespace

const TabItems::ItemKind* TabItems::itemKind(int itemType) {
    // The test comes before the cast: an itemType of -1 would turn into a huge index. The returned
    // pointer refers to a constant table that lives as long as the program, so button handlers may
    // keep it.
    if (itemType < 0 || itemType >= kItemKindCount) return nullptr;
    return &kItemKinds[static_cast<std::size_t>(itemType)];
}

// Each call builds a new tab from the stored values, which is why the handlers use it to show the
// state after a change.
engine::Scene* TabItems::createScene() { return sceneWith(create()); }

TabItems* TabItems::create() { return adopt(new TabItems()); }

// The sheet is loaded first, because the rows pick their pictures by frame name, and the tab bars
// come before addItems, which measures them. A background or counter layout that does not load is
// left out and the rest is still built.
bool TabItems::init() {
    preloadSpriteCache();
    if (engine::Node* back = engine::LayoutLoader::load(kBackLayout)) addChild(back, kBackDepth);
    buildTabBars(kSceneItems);

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    if (engine::Node* counter = engine::LayoutLoader::load(kCounterLayout)) {
        const engine::Size size = counter->getContentSize();
        counter->setAnchorPoint(kAnchorBottomLeft);
        // With the anchor at the bottom left this is the counter's lower left corner. On a 640 x
        // 1136 screen a 200 x 60 counter lands at 640 - 200 - 25 = 415 and 1136 - 60 - 15 = 1061.
        counter->setPosition(visible.width - size.width - kCounterRightMargin,
                             visible.height - size.height - kCounterTopMargin);
        // Stays null when the layout or its label is absent; updateDiaNum then does nothing.
        diamondLabel = findByName(counter, "labelDiaNum");
        addChild(counter, kCounterDepth, kCounterTag);
        // Fills in the number at once, so the layout's own text does not stand until the timer's
        // first call.
        updateDiaNum(0.0f);
    }
    addItems();
    // The flag is set only by grantTutorialGift, after OK on the last page. A player who leaves
    // earlier gets the tutorial again on the next visit.
    if (!settingsStore->getBool(kTutorialDoneKey, false)) addTutorialPop();
    // The handlers that spend diamonds do not touch the counter; this timer picks up the new
    // balance, within about a second.
    schedule(
        kCounterTimer, [this](float dt) { updateDiaNum(dt); }, kCounterInterval, kRepeatForever, kCounterFirstRefresh);
    return true;
}

void TabItems::preloadSpriteCache() { loadSheetOnce(kItemSheet); }

// The elapsed time is ignored and the balance is read afresh on each call, so init can pass 0.
void TabItems::updateDiaNum(float) {
    if (auto* text = dynamic_cast<engine::Text*>(diamondLabel)) {
        text->setString(std::to_string(
            Zivov::InAppPurchaseBridge::getInstance()->getItemCount(Zivov::InAppPurchaseBridge::kCategoryPoint)));
    }
}

void TabItems::addItems() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // A bar that is null counts as height 0, and the list takes up its space.
    const float headerHeight = headerNode ? headerNode->getContentSize().height : 0.0f;
    const float footerHeight = footerNode ? footerNode->getContentSize().height : 0.0f;
    // With a screen height of 1136, a header of 100 and a footer of 120 the list is 1136 - 100 -
    // 120 - 255 = 661 high. It starts at 120 + 100 = 220 and ends at 881, which is 155 below the
    // header's lower edge at 1036.
    listViewHeight = visible.height - headerHeight - footerHeight - kListHeightTrim;
    listView = TabList::make({visible.width, listViewHeight}, kAnchorBottomLeft, {0.0f, footerHeight + kListBottomGap});
    addChild(listView, kListDepth, kListTag);

    // Kept in a member because getCellType takes only an index and showSeparator looks at the row
    // after it.
    itemRows = getShopItems().get("itemList").asList();
    for (std::size_t index = 0; index < itemRows.size(); ++index) {
        // Every row adds one widget, even an empty one, so positions in the list match indexes in
        // itemRows.
        listView->pushBackCustomItem(getCellType(static_cast<int>(index)));
    }
}

engine::Widget* TabItems::getCellType(int index) {
    const engine::DataMap& row = itemRows.at(static_cast<std::size_t>(index)).asMap();
    engine::Widget* cell = nullptr;
    const int cellType = cellTypeOf(itemRows.at(static_cast<std::size_t>(index)));
    if (cellType == kNoCellType) {
        engine::Log::warning("TabItems", "shopItems.plist: row %d of \"itemList\" has no \"cellType\"; shown empty",
                             index);
    }
    switch (cellType) {
        case kCellTitle:
            // A title returns here and so skips the separator step below.
            return titleCell(row);
        case kCellBuy:
            cell = buyCell(row);
            break;
        case kCellHeld:
            cell = heldCell(row);
            break;
        case kCellHeartLimit:
            cell = heartLimitCell(row);
            break;
        default:
            // Reached by rows without a kind and by unknown kinds such as 3; only the former are
            // logged above. The widget has no size, and the separator step is skipped.
            return container(nullptr, {});
    }
    // Runs once the builder has finished, as the separator is searched for inside the finished
    // cell. An empty row from a builder has none and is left as it is.
    showSeparator(cell, index);
    return cell;
}

void TabItems::showSeparator(engine::Node* cell, int index) const {
    engine::Node* separator = findByName(cell, kSeparatorName);
    if (!separator) return;
    const std::size_t next = static_cast<std::size_t>(index) + 1;
    // For the kinds 0, 1, 1, 0, 2 the row at index 1 shows its separator, the one at 2 hides it
    // before the title, and the one at 4 hides it as the last. The bounds test must come first, as
    // it guards the at() call. A following row without a kind still counts as a row.
    const bool shown = next < itemRows.size() && cellTypeOf(itemRows.at(next)) != kCellTitle;
    separator->setVisible(shown);
}

engine::Widget* TabItems::titleCell(const engine::DataMap& row) {
    engine::Sprite* band = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    band->setAnchorPoint(kAnchorBottomLeft);
    engine::Text* title = engine::Text::create(row.get("explanatoryText").asString(), {}, kTitleFontSize);
    title->setTextColor({0, 0, 0, 255});
    title->setAnchorPoint(kAnchorBottomLeft);
    title->setPosition(kTitleTextPosition);
    band->addChild(title);
    // The band's own size becomes the row's size; the text lies on top of it and does not widen
    // the row.
    return container(band, band->getContentSize());
}

engine::Widget* TabItems::buyCell(const engine::DataMap& row) {
    engine::Node* layout = engine::LayoutLoader::load(kSmallCellLayout);
    if (!layout) return container(nullptr, {});
    const int itemType = rowInt(row, "itemType");
    // The picture comes from the shop row, not from kItemKinds, so a buy cell can have its own
    // picture for a bundle.
    const std::string icon = row.get("imageFileName").asString();
    TabLabel::replace(layout->getChildByName(kTextName), row.get("explanatoryText").asString(), kOfferStyle);
    showFrame(layout, "imgIcon", icon);

    ItemOffer offer;
    offer.price = rowInt(row, "buyNum");
    offer.quantity = rowInt(row, "getItemNum");
    offer.itemType = itemType;
    offer.icon = icon;
    // An unknown itemType leaves these texts empty; the row is still shown, and buyItem turns the
    // tap away. For three energy drinks the question reads "エナジードリンコ(3コ)を購入します" and the analytics
    // action ends in "_3個".
    if (const ItemKind* kind = itemKind(itemType)) {
        const std::string quantity = std::to_string(offer.quantity);
        offer.confirmation = std::string(kind->name) + "(" + quantity + "コ)を購入します";
        offer.completion = std::string(kind->name) + "を購入しました。";
        offer.analyticsAction = std::string("アイテム購入_") + kind->name + "_" + quantity + "個";
    }
    if (auto* button = dynamic_cast<engine::Button*>(findByName(layout, "btnBuy"))) {
        // The offer is captured by value because the local one is gone by the time the button is
        // tapped.
        addScaleTouch(button, [this, offer] { buyItem(offer); });
        engine::Node* caption = button->getChildByName(kTextName);
        engine::Label* price = TabLabel::make(std::to_string(offer.price), kPriceStyle);
        // The price takes the place of the layout's caption, which is blanked, and sits 7 lower: a
        // caption at (80, 30) puts it at (80, 23). Without a caption it is placed from the
        // button's origin.
        const engine::Vec2 at = caption ? caption->getPosition() : engine::Vec2{};
        if (auto* captionText = dynamic_cast<engine::Text*>(caption)) captionText->setString("");
        price->setPosition(at.x, at.y - kPriceDrop);
        button->addChild(price);
    }
    return container(layout, layout->getContentSize());
}

engine::Widget* TabItems::heldCell(const engine::DataMap& row) {
    engine::Node* layout = engine::LayoutLoader::load(kBigCellLayout);
    if (!layout) return container(nullptr, {});
    const int itemType = rowInt(row, "itemType");
    const ItemKind* kind = itemKind(itemType);
    if (!kind) {
        // An unknown item has nothing to show: an empty row.
        return container(nullptr, {});
    }
    showDescription(layout, kind->descriptionNode, kind->description);
    showFrame(layout, "imgIcon", kind->icon);
    showFrame(layout, "imgItemName", kind->namePicture);
    // buyItem writes the new count into this label after a purchase. The index is in range because
    // itemKind has returned a kind for this itemType.
    ownedCountLabels[static_cast<std::size_t>(itemType)] =
        TabLabel::replace(findByName(layout, "labelItemNum"),
                          itemCountText(getItemNum(kind->countKey), ItemCountStyle::OnRow), kCountStyle);

    if (auto* button = dynamic_cast<engine::Button*>(findByName(layout, "btnUse"))) {
        // Only the energy drink gets a handler. For the other items the button is switched off and
        // serves as a caption with the row's btnText.
        if (itemType == kEnergyDrink) {
            const std::string icon = kind->icon;
            addScaleTouch(button, [this, itemType, icon] { useItem(itemType, icon); });
        } else {
            button->setTouchEnabled(false);
            button->setEnabled(false);
            button->setTitleText(row.get("btnText").asString());
            button->setTitleFontSize(kHeldButtonCaptionSize);
        }
    }
    return container(layout, layout->getContentSize());
}

engine::Widget* TabItems::heartLimitCell(const engine::DataMap& row) {
    engine::Node* layout = engine::LayoutLoader::load(kBigCellLayout);
    if (!layout) return container(nullptr, {});
    // Two counters are kept: the first sets the remaining number and the price, the second decides
    // whether the limit is sold out. buyHeartLimit raises both by one.
    const int bought = getItemNum(ItemKeys::kHeartup);
    const int applied = getItemNum(ItemKeys::kHeartupUse);
    showDescription(layout, kHeartLimitNode, kHeartLimitDescription);
    showFrame(layout, "imgIcon", kHeartLimitIcon);
    showFrame(layout, "imgItemName", kHeartLimitName);
    // With one raise bought this shows 4 - 1 = 3 left.
    TabLabel::replace(findByName(layout, "labelItemNum"),
                      "(残り回数：" + std::to_string(kHeartLimitRaises - bought) + "回)", kCountStyle);

    HeartLimitOffer offer;
    // The first raise costs 10 whatever the row says; from the second on the row's buyNum applies.
    offer.price = bought < 1 ? kFirstRaisePrice : rowInt(row, "buyNum");
    offer.confirmation = kHeartLimitConfirmation;
    offer.completion = kHeartLimitCompletion;
    offer.icon = kHeartLimitIcon;
    offer.raisesBought = bought;
    offer.raisesApplied = applied;
    if (auto* button = dynamic_cast<engine::Button*>(findByName(layout, "btnUse"))) {
        // The button's own title is cleared because the diamond picture and a separate price label
        // take its place.
        button->setTitleText("");
        button->setTitleColor(TabLabel::kPriceColour);
        if (applied < kHeartLimitRaises) {
            placeSprite(button, kDiamondFrame, kAnchorCentre, kHeartLimitDiamondPosition);
            engine::Label* price = TabLabel::make(std::to_string(offer.price), kPriceStyle);
            price->setPosition(kHeartLimitPricePosition);
            button->addChild(price);
        } else {
            button->setTouchEnabled(false);
            button->setEnabled(false);
            button->setTitleText(kHeartLimitSoldOut);
        }
        addScaleTouch(button, [this, offer] { buyHeartLimit(offer); });
    }
    return container(layout, layout->getContentSize());
}
