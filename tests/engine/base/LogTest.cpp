/*
 * Checks the path of a log line: the minimum level filters it, the text is formatted printf-style,
 * and the installed sink receives level, tag and text. Most tests watch through a LogCapture; two
 * install sinks by hand. Sink and minimum level are shared by the process, so both are put back
 * after use.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/base/LogCapture.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    // Without this, a raised minimum would swallow the debug and info lines other tests expect.
    void TearDown() override { Log::setMinimumLevel(LogLevel::Debug); }
};

TEST_F(LogTest, SinkReceivesLevelTagAndFormattedText) {
    test::LogCapture capture;
    Log::debug("Net", "status %d", 200);
    Log::info("Scene", "%s entered", "Home");
    Log::warning("Files", "%.2f MB", 1.5);
    Log::error("Plist", "%s is damaged", "save.plist");
    ASSERT_EQ(capture.lines().size(), 4u);
    const std::tuple<LogLevel, const char*, const char*> expected[] = {
        {LogLevel::Debug, "Net", "status 200"},
        {LogLevel::Info, "Scene", "Home entered"},
        {LogLevel::Warning, "Files", "1.50 MB"},
        {LogLevel::Error, "Plist", "save.plist is damaged"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [level, tag, text] = expected[i];
        EXPECT_EQ(capture.lines()[i].level, level);
        EXPECT_EQ(capture.lines()[i].tag, tag);
        EXPECT_EQ(capture.lines()[i].text, text);
    }
}

TEST_F(LogTest, DataTextsPassedAsArgumentsStayLiteral) {
    test::LogCapture capture;
    // Directives are read from the format alone. Formatting the finished text a second time would
    // act on the %n and %d that came from the argument.
    Log::error("Talk", "bad line \"%s\"", "%s%n%d");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "bad line \"%s%n%d\"");
}

TEST_F(LogTest, LinesBelowTheMinimumAreDropped) {
    test::LogCapture capture;
    Log::setMinimumLevel(LogLevel::Warning);
    Log::debug("T", "dropped");
    Log::info("T", "dropped");
    Log::warning("T", "kept");
    Log::error("T", "kept");
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(LogTest, SetSinkReturnsThePreviousOne) {
    int firstCalls = 0;
    const Log::Sink original = Log::setSink([&](const LogLine&) { ++firstCalls; });
    const Log::Sink first = Log::setSink([](const LogLine&) {});
    // Calls the returned sink directly, past Log, to show it is the counting one.
    first(LogLine{LogLevel::Info, "T", "x"});
    EXPECT_EQ(firstCalls, 1);
    Log::setSink(original);
}

TEST_F(LogTest, DefaultSinkWritesOneLineToStderr) {
    // An empty sink selects the built-in one, which writes the level letter, tag and text to
    // stderr.
    const Log::Sink previous = Log::setSink({});
    testing::internal::CaptureStderr();
    Log::error("Plist", "%s is damaged", "a.plist");
    Log::info("App", "ready");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[E] Plist: a.plist is damaged\n[I] App: ready\n");
    Log::setSink(previous);
}

}  // namespace
}  // namespace engine
