/*
 * Answers share-text lookups from a typed root entry of the loaded map, giving an empty string
 * when there is none.
 */
#include "core/ShareTexts.h"

ShareTexts ShareTexts::loadWorking() { return fromMap(readWorking(kFileName)); }

ShareTexts ShareTexts::fromMap(engine::DataMap root) { return ShareTexts(kFileName, std::move(root)); }

std::string ShareTexts::text(const std::string& key) const {
    const engine::DataValue* shared = rootEntry(key, engine::DataType::String);
    return shared ? shared->asString() : std::string();
}
