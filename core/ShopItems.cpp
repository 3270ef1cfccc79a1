/*
 * Hands out the shop's row list by reference, so the caller must keep this object alive while it
 * reads the rows.
 */
#include "core/ShopItems.h"

ShopItems ShopItems::loadWorking() { return fromMap(readWorking(kFileName)); }

ShopItems ShopItems::fromMap(engine::DataMap root) { return ShopItems(kFileName, std::move(root)); }

const engine::DataList& ShopItems::itemList() const {
    const engine::DataValue* rows = rootEntry(kItemListKey, engine::DataType::List);
    return rows ? rows->asList() : engine::DataValue::null().asList();
}
