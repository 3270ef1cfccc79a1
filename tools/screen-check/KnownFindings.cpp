/*
 * Reads the list into entries, then marks them as the check goes along. For each screen the caller
 * reports it as checked and asks about each of its findings; the stale entries mean something only
 * after the last screen, since both marks are only ever set and never cleared.
 */
#include "tools/screen-check/KnownFindings.h"

#include <fnmatch.h>

#include <cctype>
#include <sstream>

namespace {

constexpr char kComment = '#';

bool globMatches(const std::string& pattern, const std::string& text) {
    return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

}  // namespace

KnownFindings KnownFindings::parse(std::string_view text, std::vector<std::string>& errors) {
    KnownFindings known;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Paths hold "#" too ("Panel#3"), so only a word that starts with it is a comment.
        for (std::size_t at = 0; at < line.size(); ++at) {
            if (line[at] == kComment && (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1])))) {
                line.erase(at);
                break;
            }
        }
        std::istringstream words(line);
        Entry entry;
        entry.line = number;
        if (!(words >> entry.screen)) continue;
        std::string extra;
        // A fourth word spoils the line as much as a missing one, so a path cannot hold spaces.
        if (!(words >> entry.rule >> entry.path) || (words >> extra)) {
            errors.push_back("line " + std::to_string(number) + ": wants \"<screen> <rule> <path>\"");
            continue;
        }
        known.entries_.push_back(entry);
    }
    return known;
}

void KnownFindings::checked(const std::string& screen) {
    for (Entry& entry : entries_) entry.checked = entry.checked || globMatches(entry.screen, screen);
}

bool KnownFindings::matches(const std::string& screen, const ScreenFinding& finding) {
    bool any = false;
    // Goes on after the first match, because an overlapping entry left unmarked would later count
    // as stale.
    for (Entry& entry : entries_) {
        if (entry.rule == finding.rule && globMatches(entry.screen, screen) && globMatches(entry.path, finding.path)) {
            entry.matched = true;
            any = true;
        }
    }
    return any;
}

std::vector<KnownFindings::Entry> KnownFindings::stale() const {
    std::vector<Entry> unmatched;
    for (const Entry& entry : entries_) {
        if (entry.checked && !entry.matched) unmatched.push_back(entry);
    }
    return unmatched;
}
