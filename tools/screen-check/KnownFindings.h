#pragma once
// The findings of the screen check that are known and still to be mended, read from a text file: one
// per line, "<screen> <rule> <path>", where the screen ("size/save/screen") and the path may hold "*"
// for any run of characters; a word starting with "#" starts a comment. A known finding is reported but does not fail
// the check. A line is stale when a screen it names was checked and showed no such finding: it fails the check too, so
// the list shrinks as faults are mended (and stays exact) instead of hiding new ones.

#include <string>
#include <string_view>
#include <vector>

#include "tools/screen-check/ScreenRules.h"

class KnownFindings {
public:
    struct Entry {
        std::string screen;
        std::string rule;
        std::string path;
        int line = 0;
        bool checked = false;  // a screen it names was checked
        bool matched = false;
    };

    // Malformed lines go to `errors` (naming the line) and are skipped.
    [[nodiscard]] static KnownFindings parse(std::string_view text, std::vector<std::string>& errors);

    // A screen was checked (call it for every screen, with or without findings).
    void checked(const std::string& screen);
    // Whether the finding on that screen is listed; marks the lines that match.
    bool matches(const std::string& screen, const ScreenFinding& finding);
    // The lines that name a checked screen and matched none of its findings.
    [[nodiscard]] std::vector<Entry> stale() const;

private:
    std::vector<Entry> entries_;
};
