#pragma once
// Adfurikun rewarded videos through the app's activity; the end arrives as the movieAdsCallBack entry.

class AdfurikunMovie {
public:
    [[nodiscard]] static bool canShowVideo();
    static void loadVideo();
    static void showVideo();
};
