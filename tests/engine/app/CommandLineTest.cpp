// The runner's flags: what parses, and the error line for what does not.

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/CommandLine.h"

namespace engine {
namespace {

// Takes the vector by value so that tests can pass a braced list. The list starts at the first
// flag, without the program name.
std::optional<CommandLine> parse(std::vector<const char*> args, std::string& error) {
    return CommandLine::parse(args, error);
}

TEST(CommandLineTest, ReadsEveryFlag) {
    std::string error;
    const auto line = parse({"--res", "/games/m", "--data-dir", "saves", "--screenshot", "out.png", "--after", "2.5",
                             "--scene", "DebugScenario"},
                            error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->resourceRoot, std::filesystem::path("/games/m"));
    EXPECT_EQ(line->dataDir, std::filesystem::path("saves"));
    EXPECT_EQ(line->screenshot, std::filesystem::path("out.png"));
    ASSERT_TRUE(line->after);
    EXPECT_DOUBLE_EQ(line->after->asSeconds(), 2.5);
    EXPECT_EQ(line->scene, "DebugScenario");
    EXPECT_FALSE(line->help);
    EXPECT_FALSE(line->headless);

    const auto bare = parse({}, error);
    ASSERT_TRUE(bare);
    // Flags that were not given stay empty optionals, which a caller can tell from a given value.
    EXPECT_FALSE(bare->resourceRoot || bare->dataDir || bare->screenshot || bare->after || bare->scene);

    // Zero is a valid time for --after, while the negative one in the next test is refused. The
    // two switches take no value, so the flag after each is read as a flag.
    const auto switches = parse({"--headless", "--help", "--after", "0"}, error);
    ASSERT_TRUE(switches);
    EXPECT_TRUE(switches->headless && switches->help);
}

TEST(CommandLineTest, BadFlagsNameTheProblem) {
    // The whole value must be a number in range: "2s" only begins with one, while "nan" and "1e9"
    // read as numbers and are still refused. A missing value and an empty one give different
    // messages.
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--res"}, "--res needs a value"},
        {{"--after", "soon"}, "bad value for --after: \"soon\""},
        {{"--after", "-1"}, "bad value for --after: \"-1\""},
        {{"--after", "1e9"}, "bad value for --after: \"1e9\""},
        {{"--after", "2s"}, "bad value for --after: \"2s\""},
        {{"--after", "nan"}, "bad value for --after: \"nan\""},
        {{"--data-dir", ""}, "bad value for --data-dir: \"\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "bad value for --scene: \"\""},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; it cannot be used with --headless"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        // The message has no program name or line end; the runner adds those when it prints.
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineTest, UsageListsTheFlags) {
    const std::string usage = CommandLine::usage("mivane");
    for (const char* flag :
         {"usage: mivane", "--help", "--data-dir", "--res", "--screenshot", "--after", "--headless", "--scene"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace engine
