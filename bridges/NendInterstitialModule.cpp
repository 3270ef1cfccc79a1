/*
 * Logs and records each interstitial call without showing an ad.
 */
#include "bridges/NendInterstitialModule.h"

#include "bridges/BridgeRecord.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "NendInterstitialModule";

}  // namespace

void NendInterstitialModule::createNADInterstitial(const std::string& apiKey, const std::string& spotId) {
    engine::Log::info(kTag, "stand-in interstitial loaded, spot %s", spotId.c_str());
    // The key is redacted before it enters the record, and the log line leaves it out; the spot id
    // stays readable in both.
    BridgeRecord::add("NendInterstitialModule::createNADInterstitial", {BridgeRecord::redact(apiKey), spotId});
}

void NendInterstitialModule::showNADInterstitialView() {
    engine::Log::info(kTag, "stand-in interstitial shown");
    BridgeRecord::add("NendInterstitialModule::showNADInterstitialView");
}
