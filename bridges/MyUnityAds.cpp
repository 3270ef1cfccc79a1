/*
 * Asks the activity about rewarded videos and starts them; showVideo does not consult canShowVideo
 * itself, so that check is left to the caller.
 */
#include "bridges/MyUnityAds.h"

#include "bridges/ActivityBridge.h"

bool MyUnityAds::canShowVideo() {
    return ActivityBridge::callBoolean(ActivityBridge::kActivityClass, "canShowVideo", "()Z", false);
}

void MyUnityAds::showVideo() { ActivityBridge::callVoid(ActivityBridge::kActivityClass, "showVideo", "()V"); }
