/*
 * Checks formatText, which puts one name in place of the first maxNames %s directives, turns %%
 * into a single percent sign and copies other bytes as they are.
 */
#include <gtest/gtest.h>

#include "engine/base/TextFormat.h"

namespace engine {
namespace {

TEST(TextFormatTest, ReplacesNamesAndPercentOnly) {
    struct Case {
        std::string_view text;
        std::string_view name;
        int maxNames;
        std::string_view expected;
    };
    // Text is consumed from left to right: in "%%s" the two percent signs form a pair first, so
    // the s is plain and the result is "%s", with no name in it.
    const Case cases[] = {
        {"こんにちは%sさん", "太郎", 2, "こんにちは太郎さん"},
        {"%sと%s", "A", 2, "AとA"},
        {"%s %s %s", "A", 2, "A A %s"},  // only the first two
        {"%s", "A", 0, "%s"},
        {"100%%", "A", 2, "100%"},
        {"%%s", "A", 2, "%s"},
        {"50% off", "A", 2, "50% off"},
        {"%d %n %x %", "A", 2, "%d %n %x %"},  // other directives are plain bytes
        {"末尾%", "A", 2, "末尾%"},
        {"%s", "%s%n%%", 2, "%s%n%%"},  // the name is never read as a format
        {"", "A", 2, ""},
        {"no names", "A", 2, "no names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(formatText(c.text, c.name, c.maxNames), c.expected);
    }
}

TEST(TextFormatTest, DefaultsToTwoNames) { EXPECT_EQ(formatText("%s%s%s", "x"), "xx%s"); }

}  // namespace
}  // namespace engine
