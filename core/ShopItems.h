#pragma once
// The shop rows of the items tab, "shopItems.plist": root key "itemList", one map per row. Copied from
// the resources at every launch, so the working copy always equals the shipped one.

#include "core/SaveFile.h"

class ShopItems : public SaveFile {
public:
    static constexpr const char* kFileName = "shopItems.plist";
    static constexpr const char* kItemListKey = "itemList";

    static ShopItems loadWorking();
    static ShopItems fromMap(engine::DataMap root);

    // Empty (logged) when the file has no row list.
    [[nodiscard]] const engine::DataList& itemList() const;

private:
    using SaveFile::SaveFile;
};
