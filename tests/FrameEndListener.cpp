// Every test ends the way a frame does: the autorelease pool is drained once the test is over, so objects a
// test created and never handed to a parent go with that test instead of being released in a later one (or
// never). Compiled into every test executable.

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

class FrameEndListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::instance().drain(); }
};

// Appended before main runs; GoogleTest owns and deletes the listener.
[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FrameEndListener);
    return true;
}();

}  // namespace
