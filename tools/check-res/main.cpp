// check-res <res folder> [names file]: validates the game's resources and its story data (see
// ResourceChecker.h, StoryChecker.h, MediaChecker.h and engine/layout/README.md). Prints one line per problem; exits 1
// when there is any.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MediaChecker.h"
#include "ResourceChecker.h"
#include "StoryChecker.h"

namespace {
// Differs from the 1 that reports problems, so a caller can tell a run that could not start or
// finish its checks from one that found faults.
constexpr int kUsageError = 2;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <res folder> [names file]\n", argv[0]);
        return kUsageError;
    }
    ResourceChecker checker(argv[1]);
    checker.checkAll();
    if (argc == 3) {
        std::ifstream names(argv[2]);
        // An unreadable names file ends the run before any report, so whatever checkAll has
        // already found goes unprinted.
        if (!names) {
            std::fprintf(stderr, "check-res: cannot read the names file %s\n", argv[2]);
            return kUsageError;
        }
        std::stringstream text;
        text << names.rdbuf();
        checker.checkNames(text.str(), argv[2]);
    }
    std::vector<std::string> storyProblems;
    // The checker is a temporary; its findings outlive it because they are collected in
    // storyProblems, which is printed further down.
    StoryChecker(storyProblems).checkAll();
    std::vector<std::string> mediaProblems;
    MediaChecker media(argv[1], mediaProblems);
    media.checkAll();
    for (const auto& problem : checker.problems()) std::printf("check-res: %s\n", problem.c_str());
    for (const auto& problem : storyProblems) std::printf("check-res: %s\n", problem.c_str());
    for (const auto& problem : mediaProblems) std::printf("check-res: %s\n", problem.c_str());
    // The exit code hangs on this sum alone, so a further checker has to be added here as well as
    // to the printing: 2 resource, 0 story and 1 media problems make 3, and the run fails.
    const std::size_t problems = checker.problems().size() + storyProblems.size() + mediaProblems.size();
    std::printf(
        "check-res: %zu layouts, %zu sprite sheets, %zu property lists, %zu pictures, %zu sounds, %zu problems\n",
        checker.layoutCount(), checker.sheetCount(), checker.propertyListCount(), media.pictureCount(),
        media.soundCount(), problems);
    return problems == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
