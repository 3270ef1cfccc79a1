/*
 * Holds the talk order as a list of ids: order() copies it out as ints, and moveToFront rebuilds
 * it in memory without calling a save.
 */
#include "core/LimeOrder.h"

LimeOrder LimeOrder::loadWorking() { return fromMap(readWorking(kFileName)); }

LimeOrder LimeOrder::loadResource() { return fromMap(readResource(kFileName)); }

LimeOrder LimeOrder::fromMap(engine::DataMap root) { return LimeOrder(kFileName, std::move(root)); }

std::vector<int> LimeOrder::order() const {
    std::vector<int> ids;
    if (const engine::DataValue* list = rootEntry(kOrderKey, engine::DataType::List)) {
        for (const engine::DataValue& id : list->asList()) {
            ids.push_back(id.asInt());
        }
    }
    return ids;
}

bool LimeOrder::moveToFront(int characterId) {
    engine::DataList& current = mutableList(kOrderKey);
    // Moving 3 in [1, 3, 2, 3] builds [3, 1, 2]; an id not yet listed is simply added in front.
    engine::DataList reordered{characterId};
    for (const engine::DataValue& id : current) {
        if (id.asInt() != characterId) {
            reordered.push_back(id);
        }
    }
    // Compared before the move below, which empties reordered.
    if (reordered == current) {
        return false;
    }
    current = std::move(reordered);
    return true;
}
