#pragma once
// Device information from the app's activity.

#include <string>

class CommonNative {
public:
    static constexpr int kUnknownApiLevel = 0;
    static constexpr const char* kUnknownModel = "Android";

    [[nodiscard]] static int getApiLevel();
    [[nodiscard]] static std::string getModelName();
};
