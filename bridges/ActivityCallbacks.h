#pragma once
// What the activity calls back into the game: the ends of rewarded videos and of a share, and the texts
// of a native ad. The JNI entry points (JniEntryPoints.cpp) and the desktop activity both land here.
// Any thread may call; the work is handed to the main thread through engine::MainQueue.

#include <string>

class ActivityCallbacks {
public:
    static void movieAdsCallBack();
    static void unityAdsCallBack();
    static void postShareNotification();
    static void getNativeCallBack(std::string linkUrl, std::string imageUrl, std::string title, std::string text);
};
