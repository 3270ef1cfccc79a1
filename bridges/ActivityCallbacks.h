#pragma once
// What the activity calls back into the game: the ends of rewarded videos and of a share, and the texts
// of a native ad. The JNI entry points (JniEntryPoints.cpp) and the desktop activity both land here.
// Any thread may call; the work is handed to the main thread through engine::MainQueue. The game's
// answers to a video's and a share's end are handed in by the program's entry point (setGameHandlers),
// since the bridges stand below the game; an end that arrives before then is logged and dropped.

#include <functional>
#include <string>

class ActivityCallbacks {
public:
    struct GameHandlers {
        std::function<void()> movieEnded;
        std::function<void()> shareClosed;
    };
    static void setGameHandlers(GameHandlers handlers);

    static void movieAdsCallBack();
    static void unityAdsCallBack();
    static void postShareNotification();
    static void getNativeCallBack(std::string linkUrl, std::string imageUrl, std::string title, std::string text);
};
