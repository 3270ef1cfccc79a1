#pragma once
// Links and the mail composer, opened outside the app by the activity (on the desktop: by the desktop's
// opener, only for http, https and mailto links).

#include <string>

class OpenUrl {
public:
    static void show(const std::string& url);
    // Only the address and the subject reach the composer; body and attachment are not passed on.
    static void showMail(const std::string& address, const std::string& subject, const std::string& body,
                         const std::string& attachment);
};
