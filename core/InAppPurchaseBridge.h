#pragma once
// The item inventory: counts of items by catalogue category, kept in the settings store under
// "zivov-IAP-category_id-<category>". The singleton holds no data of its own; every count lives in the
// store, so it survives runs and the per-heroine reset. The game's own code addresses one category,
// "point" (the diamonds). The other items are plain integer settings under the keys of ItemKeys below,
// read and written directly by the scenes that grant or use them. Main thread only.

namespace Zivov {

class InAppPurchaseBridge {
public:
    static constexpr const char* kCategoryPoint = "point";

    static InAppPurchaseBridge* getInstance();

    // 0 when the category was never written.
    [[nodiscard]] int getItemCount(const char* categoryId) const;
    // Writes the count and flushes the settings store.
    void setItemCount(const char* categoryId, int count);
    // Adds `n` (negative to spend) with no bound either way, through setItemCount.
    void addItemCount(const char* categoryId, int n);

    InAppPurchaseBridge(const InAppPurchaseBridge&) = delete;
    InAppPurchaseBridge& operator=(const InAppPurchaseBridge&) = delete;

private:
    InAppPurchaseBridge() = default;
};

}  // namespace Zivov

// The settings keys of the items that are not inventory categories.
namespace ItemKeys {
inline constexpr const char* kEnergyDrink = "itemEnergyDrinkNum";
inline constexpr const char* kEventDrink = "itemEventDrinkNum";
inline constexpr const char* kHint = "itemHintNum";
inline constexpr const char* kHeartup = "itemHeartupNum";
inline constexpr const char* kHeartupUse = "itemHeartupUseNum";
}  // namespace ItemKeys
