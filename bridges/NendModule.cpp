/*
 * Stands in for nend banner views: each call writes a log line and adds a BridgeRecord entry
 * holding the method's name and its arguments as texts. No view is created or tracked.
 */
#include "bridges/NendModule.h"

#include <string>

#include "bridges/BridgeRecord.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "NendModule";

// Record arguments are texts, and std::to_string would turn a bool into 1 or 0 instead of a word.
std::string flag(bool value) { return value ? "true" : "false"; }

}  // namespace

void NendModule::createNADViewBottom(const std::string& apiKey, const std::string& spotId, bool adjustSize) {
    engine::Log::info(kTag, "stand-in banner at the bottom, spot %s", spotId.c_str());
    BridgeRecord::add("NendModule::createNADViewBottom", {BridgeRecord::redact(apiKey), spotId, flag(adjustSize)});
}

void NendModule::createNADView(const std::string& apiKey, const std::string& spotId, const engine::Vec2& position,
                               bool adjustSize) {
    engine::Log::info(kTag, "stand-in view at (%.0f, %.0f), spot %s", position.x, position.y, spotId.c_str());
    // The record keeps six decimals where the log line rounds to whole numbers: an x of 12.25 is
    // logged as 12 and recorded as 12.250000.
    BridgeRecord::add("NendModule::createNADView", {BridgeRecord::redact(apiKey), spotId, std::to_string(position.x),
                                                    std::to_string(position.y), flag(adjustSize)});
}

// The spot id is not checked against earlier create calls, so showing or hiding an unknown spot is
// recorded just the same.
void NendModule::showNADView(const std::string& spotId) {
    engine::Log::info(kTag, "stand-in view shown, spot %s", spotId.c_str());
    BridgeRecord::add("NendModule::showNADView", {spotId});
}

void NendModule::hideNADView(const std::string& spotId) {
    engine::Log::info(kTag, "stand-in view hidden, spot %s", spotId.c_str());
    BridgeRecord::add("NendModule::hideNADView", {spotId});
}
