// The tabs' number texts: one "%d" filled, "%%" as a percent mark, and the heart countdown as minutes
// and seconds.

#include <gtest/gtest.h>

#include "tabs/TabTexts.h"

namespace {

TEST(TabTextsTest, NumberFillsTheFirstMarkAndPercentMarksCollapse) {
    struct Case {
        const char* text;
        int n;
        const char* shown;
    };
    for (const Case& c :
         {Case{"友だち(%d人)", 3, "友だち(3人)"}, Case{"%d%%", 42, "42%"}, Case{"%d%%", 0, "0%"},
          Case{"所持数 %dコ", -1, "所持数 -1コ"}, Case{"%d と %d", 5, "5 と %d"}, Case{"no mark", 7, "no mark"}}) {
        EXPECT_EQ(TabTexts::withNumber(c.text, c.n), c.shown) << c.text;
    }
}

TEST(TabTextsTest, CountdownShowsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{20, "00:20"}, Case{9, "00:09"}, Case{60, "01:00"}, Case{125, "02:05"},
                          Case{-3, "00:00"}, Case{6000, "100:00"}}) {
        EXPECT_EQ(TabTexts::minutesSeconds(c.seconds), c.shown) << c.seconds;
    }
}

}  // namespace
