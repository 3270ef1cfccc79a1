#pragma once
// UnityAds rewarded videos through the app's activity; the end arrives as the unityAdsCallBack entry.

class MyUnityAds {
public:
    [[nodiscard]] static bool canShowVideo();
    static void showVideo();
};
