/*
 * Asks the activity for each value and passes the matching constant as the fallback, 0 or
 * "Android".
 */
#include "bridges/CommonNative.h"

#include "bridges/ActivityBridge.h"

int CommonNative::getApiLevel() {
    return ActivityBridge::callInt(ActivityBridge::kActivityClass, "getApiLevel", "()I", kUnknownApiLevel);
}

std::string CommonNative::getModelName() {
    return ActivityBridge::callString(ActivityBridge::kActivityClass, "getModelName", "()Ljava/lang/String;",
                                      kUnknownModel);
}
