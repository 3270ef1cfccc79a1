#pragma once
// The share sheet of the app's activity. The end of a share comes back as postShareNotification.

#include <string>

class AppShare {
public:
    // SNS index: 0 Twitter, 1 Facebook, 2 LINE (sent as the package text of that app).
    static constexpr int kTwitter = 0;
    static constexpr int kFacebook = 1;
    static constexpr int kLine = 2;

    // An index outside 0..2 shares nothing and logs.
    static void showShareDialog(const std::string& text, int snsIndex, const std::string& imagePath);
    // The package text of an SNS index, "" outside 0..2.
    [[nodiscard]] static std::string packageOf(int snsIndex);
};
