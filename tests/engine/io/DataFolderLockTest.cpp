// One holder of a data folder at a time: a second lock on it is refused and says why, and the folder is
// free again once the holder has gone.

#include <gtest/gtest.h>

#include "engine/io/DataFolderLock.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderLockTest, OneHolderAtATime) {
    const test::TempFolder temp;
    {
        const DataFolderLock first(temp.path());
        ASSERT_TRUE(first.isHeld()) << first.failure();
        EXPECT_TRUE(first.failure().empty());

        const DataFolderLock second(temp.path());
        EXPECT_FALSE(second.isHeld());
        EXPECT_EQ(second.failure(), "another copy of the game is using " + temp.path().string());
    }
    const DataFolderLock afterwards(temp.path());
    EXPECT_TRUE(afterwards.isHeld()) << afterwards.failure();
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileSaysWhy) {
    const test::TempFolder temp;
    const DataFolderLock lock(temp / "missing");
    EXPECT_FALSE(lock.isHeld());
    EXPECT_NE(lock.failure().find("cannot open"), std::string::npos) << lock.failure();
}

}  // namespace
}  // namespace engine
