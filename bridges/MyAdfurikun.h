#pragma once
// Adfurikun banners, rectangle, interstitials and native ads, all shown by the app's activity.

class MyAdfurikun {
public:
    static void loadBannerAd();
    static void showBannerAd();
    static void hideBannerAd();
    static void loadRectangle();
    static void showRectangle();
    static void hideRectangle();
    static void loadInterstitial();
    static void showInterstitial();
    // The ad's texts arrive later through the activity's getNativeCallBack.
    static void getNativeAd();
    static void clickNativeAd();
};
