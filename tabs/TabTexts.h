#pragma once
// The number texts the friends and talks tabs show: our own fixed texts with one "%d", and the heart
// countdown as minutes and seconds. Stateless; data texts never reach these.

#include <string>

class TabTexts {
public:
    // The first "%d" of a fixed text replaced by n in decimal, and each "%%" by "%".
    static std::string withNumber(const std::string& text, int n);
    // "%02d:%02d" of a number of seconds (0 and below read as 0).
    static std::string minutesSeconds(int seconds);
};
