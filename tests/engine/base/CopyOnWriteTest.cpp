// Maps and lists share their storage between copies: a change to one copy never shows in another,
// also through a reference handed out before the copy was made.

#include <gtest/gtest.h>

#include "engine/base/DataValue.h"

namespace engine {
namespace {

// Builds new containers on each call, so log(3) can serve as an expected value that shares no
// storage with an earlier log(3).
DataMap log(int lines) {
    DataList list;
    for (int i = 0; i < lines; ++i) list.push_back(DataMap{{"message", "line " + std::to_string(i)}});
    return DataMap{{"saveLimeLog", std::move(list)}};
}

TEST(CopyOnWriteTest, AChangeToOneCopyNeverShowsInAnother) {
    const DataMap original = log(3);
    DataMap appended = original;
    appended["saveLimeLog"].list().push_back(DataMap{{"message", "new"}});
    DataMap renamed = original;
    // The write sits three levels down, map to list to map. Separating only the outer map from
    // original would still let it show there.
    renamed["saveLimeLog"].list()[0].map().set("message", "changed");
    DataMap cleared = original;
    cleared.clear();

    EXPECT_EQ(original, log(3));
    EXPECT_EQ(appended.get("saveLimeLog").asList().size(), 4u);
    EXPECT_EQ(renamed.get("saveLimeLog").at(0).get("message").asString(), "changed");
    EXPECT_EQ(renamed.get("saveLimeLog").at(1), original.get("saveLimeLog").at(1));
    EXPECT_TRUE(cleared.empty());
    EXPECT_NE(appended, original);
}

TEST(CopyOnWriteTest, AReferenceHandedOutBeforeACopyChangesOnlyItsOwnCopy) {
    DataMap original = log(2);
    DataValue& first = original["saveLimeLog"].list()[0];
    DataList::Storage::iterator second = std::next(original["saveLimeLog"].list().begin());
    // Taken while first and second still point into original's list. If copy simply shared that
    // list, the two writes below would show in it, so a list that has handed out mutable access
    // needs storage of its own here.
    const DataMap copy = original;

    first.map().set("message", "through the reference");
    second->map().set("message", "through the iterator");

    EXPECT_EQ(copy, log(2));
    EXPECT_EQ(original.get("saveLimeLog").at(0).get("message").asString(), "through the reference");
    EXPECT_EQ(original.get("saveLimeLog").at(1).get("message").asString(), "through the iterator");
}

}  // namespace
}  // namespace engine
