// The floors of the source tree: a folder includes only the folders below it (and its own), so a change
// to a scene never rebuilds or breaks the floor it stands on. The bridges stand beside the core: the core
// calls them, they never call the core.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/SourceRoot.h"

namespace {

const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"engine", {"engine"}},
    {"bridges", {"engine", "bridges"}},
    {"core", {"engine", "bridges", "core"}},
    {"lime", {"engine", "bridges", "core", "lime"}},
    {"events", {"engine", "bridges", "core", "events"}},
    {"tabs", {"engine", "bridges", "core", "tabs"}},
    {"game", {"engine", "bridges", "core", "lime", "events", "tabs", "game"}},
};

// "folder/file.h:12 includes lime/LimeTalk.h" for every include that reaches a floor it may not.
std::vector<std::string> forbiddenIncludes(const std::filesystem::path& root) {
    static const std::regex kInclude(R"(^\s*#\s*include\s+"([a-z]+)/)");
    std::vector<std::string> found;
    for (const auto& [folder, allowed] : kMayInclude) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, kInclude)) continue;
                const std::string target = match[1];
                if (kMayInclude.contains(target) && !allowed.contains(target)) {
                    found.push_back(std::filesystem::relative(entry.path(), root).string() + ":" +
                                    std::to_string(number) + " includes " + target + "/");
                }
            }
        }
    }
    return found;
}

TEST(LayeringTest, NoFolderIncludesOneAboveOrBesideIt) {
    const auto found = forbiddenIncludes(testsupport::sourceRoot());
    std::string listed;
    for (const auto& line : found) listed += "\n  " + line;
    EXPECT_TRUE(found.empty()) << "includes that point up or sideways:" << listed;
}

}  // namespace
