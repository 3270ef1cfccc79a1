#pragma once
// nend banner and rectangle views. The ad network's own module is not part of this build: these are
// recording stand-ins that log each call and add it to BridgeRecord. The API key is never logged.

#include <string>

#include "engine/base/Geometry.h"

class NendModule {
public:
    static void createNADViewBottom(const std::string& apiKey, const std::string& spotId, bool adjustSize);
    static void createNADView(const std::string& apiKey, const std::string& spotId, const engine::Vec2& position,
                              bool adjustSize);
    static void showNADView(const std::string& spotId);
    static void hideNADView(const std::string& spotId);
};
