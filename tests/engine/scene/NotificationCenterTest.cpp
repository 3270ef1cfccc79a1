/*
 * Checks that a post reaches the handlers registered under its name, and what happens when the
 * list changes during a post. Handlers are keyed by target address and name, so plain local ints
 * can serve as targets. The centre is one shared instance, so both tests remove what they add.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/NotificationCenter.h"

using engine::NotificationCenter;

namespace {

TEST(NotificationCenter, PostsToObserversOfTheNameAndReplacesAHandlerForTheSamePair) {
    auto& center = NotificationCenter::instance();
    int a = 0, b = 0, replaced = 0;
    int targetA = 0, targetB = 0;
    center.addObserver(&targetA, "movie_show", [&](engine::Ref*) { ++replaced; });
    center.addObserver(&targetA, "movie_show", [&](engine::Ref*) { ++a; });
    center.addObserver(&targetB, "other", [&](engine::Ref*) { ++b; });
    center.post("movie_show");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(b, 0);
    center.removeObserver(&targetA, "movie_show");
    center.removeObserver(&targetA, "never-added");
    center.post("movie_show");
    EXPECT_EQ(a, 1);
    center.removeAllObservers(&targetB);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, RemovalDuringAPostIsSafe) {
    auto& center = NotificationCenter::instance();
    std::vector<std::string> calls;
    int self = 0, other = 0, added = 0;
    center.addObserver(&self, "n", [&](engine::Ref*) {
        calls.push_back("self");
        // The handler goes on using its captures after this, so removing a running handler must
        // not destroy it before it returns.
        center.removeObserver(&self, "n");
        center.removeObserver(&other, "n");
        center.addObserver(&added, "n", [&](engine::Ref*) { calls.push_back("added"); });
    });
    center.addObserver(&other, "n", [&](engine::Ref*) { calls.push_back("other"); });
    // `self` was added first and runs first; `other` is gone before its turn, and `added` joins
    // too late for this post.
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
    center.removeAllObservers(&added);
}

}  // namespace
