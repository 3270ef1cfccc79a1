#pragma once
// The items tab (scene 5 of currentScene): the diamond counter and the rows of "shopItems.plist" —
// section titles, buy cells, held-item cells and the heart-limit cell — with what their buttons do
// (TabItemsActions.cpp): buying with diamonds, using an energy drink, buying a raise of the heart
// limit, and the tutorial with its starter gift on the first visit. The tab keeps nothing between
// visits; after a use, a heart-limit purchase and the tutorial it is built afresh. The engine owns the
// scene; the pointers below borrow nodes of the tab's own tree.

#include <array>
#include <functional>
#include <string>

#include "core/Common.h"
#include "engine/base/DataValue.h"

namespace engine {
class Widget;
}

class TabItems : public Common {
public:
    // The consumables a row can sell or show, by itemType: 0 energy drink, 1 hint glasses, 2 event drink.
    // Only the energy drink is used on this tab.
    static constexpr int kEnergyDrink = 0;
    static constexpr int kItemKindCount = 3;
    // Row kinds ("cellType").
    static constexpr int kCellTitle = 0;
    static constexpr int kCellBuy = 1;
    static constexpr int kCellHeld = 2;
    static constexpr int kCellHeartLimit = 4;
    // Raises of the heart limit on sale, hearts per raise, and the price while none was bought.
    static constexpr int kHeartLimitRaises = 4;
    static constexpr int kHeartsPerRaise = 4;
    static constexpr int kFirstRaisePrice = 10;

    // One consumable: its count setting and the texts and pictures of its cells.
    struct ItemKind {
        const char* countKey;
        const char* name;
        const char* icon;
        const char* namePicture;
        const char* description;
        const char* descriptionNode;
    };
    // Null for an itemType other than 0, 1 and 2.
    static const ItemKind* itemKind(int itemType);

    // What a buy cell hands to its button.
    struct ItemOffer {
        int price = 0;
        int quantity = 0;
        int itemType = 0;
        std::string icon;
        std::string confirmation;
        std::string completion;
        std::string analyticsAction;
    };
    // What the heart-limit cell hands to its button: the counters as the cell was built.
    struct HeartLimitOffer {
        int price = 0;
        std::string confirmation;
        std::string completion;
        std::string icon;
        int raisesBought = 0;
        int raisesApplied = 0;
    };

    static engine::Scene* createScene();
    static TabItems* create();

    bool init() override;
    void preloadSpriteCache() override;
    void addItems();
    engine::Widget* getCellType(int index);
    void updateDiaNum(float dt);
    void addTutorialPop();

    // The buttons' handlers (TabItemsActions.cpp).
    void buyItem(const ItemOffer& offer);
    void useItem(int itemType, const std::string& icon);
    void buyHeartLimit(const HeartLimitOffer& offer);

    engine::DataList itemRows;
    engine::Node* diamondLabel = nullptr;
    // Per item 0, 1, 2: the count label of its (last) held-item cell, or null.
    std::array<engine::Label*, kItemKindCount> ownedCountLabels{};
    std::array<engine::Node*, 3> tutorialPages{};
    std::array<engine::Widget*, 3> tutorialButtons{};

protected:
    TabItems() = default;

private:
    engine::Widget* titleCell(const engine::DataMap& row);
    engine::Widget* buyCell(const engine::DataMap& row);
    engine::Widget* heldCell(const engine::DataMap& row);
    engine::Widget* heartLimitCell(const engine::DataMap& row);
    // The separator shows only when a row follows that is not a section title.
    void showSeparator(engine::Node* cell, int index) const;

    // Popups (TabItemsActions.cpp). The confirmation's texts and where it goes.
    struct Confirmation {
        const char* title;
        std::string question;
        std::string amount;
        std::string icon;
        int depth;
        int tag;
    };
    engine::Node* openConfirmation(const Confirmation& confirmation, std::function<void()> onYes,
                                   std::function<void()> onNo);
    void openCompletion(const std::string& icon, const std::string& count, const std::string& result, int depth,
                        int tag, std::function<void()> onOk);
    // A refusal: effect 21 and the notice with an empty second line.
    void refuse(const char* message);
    // The refusal of an energy-drink use now, or null when it may go ahead.
    static const char* useRefusal();
    void grantTutorialGift();
};
