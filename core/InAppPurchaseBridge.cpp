/*
 * Maps a category id to one settings key and keeps its count there; adding is a read followed by
 * the flushed write of setItemCount.
 */
#include "core/InAppPurchaseBridge.h"

#include <string>

#include "engine/io/SettingsStore.h"

namespace Zivov {
namespace {

constexpr const char* kCountKeyPrefix = "zivov-IAP-category_id-";
constexpr int kUnsetCount = 0;

// categoryId must not be null, since it is appended as a C string; "point" gives
// "zivov-IAP-category_id-point".
std::string countKey(const char* categoryId) { return std::string(kCountKeyPrefix) + categoryId; }

}  // namespace

InAppPurchaseBridge* InAppPurchaseBridge::getInstance() {
    static InAppPurchaseBridge instance;
    return &instance;
}

int InAppPurchaseBridge::getItemCount(const char* categoryId) const {
    return engine::SettingsStore::instance().getInt(countKey(categoryId), kUnsetCount);
}

void InAppPurchaseBridge::setItemCount(const char* categoryId, int count) {
    auto& store = engine::SettingsStore::instance();
    store.setInt(countKey(categoryId), count);
    store.flush();
}

// A stored 5 with n = -7 becomes -2; an unwritten category counts up from 0.
void InAppPurchaseBridge::addItemCount(const char* categoryId, int n) {
    setItemCount(categoryId, getItemCount(categoryId) + n);
}

}  // namespace Zivov
