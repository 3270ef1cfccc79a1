#pragma once
// nend interstitials: a recording stand-in like NendModule. The API key is never logged.

#include <string>

class NendInterstitialModule {
public:
    static void createNADInterstitial(const std::string& apiKey, const std::string& spotId);
    static void showNADInterstitialView();
};
