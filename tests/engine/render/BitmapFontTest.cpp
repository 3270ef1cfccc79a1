/*
 * Checks how a bitmap font descriptor, a map with a face, a size and a weight, becomes a font face
 * and a native size. The first test reads maps held in memory and gets its errors back in a
 * vector. The second loads files through the search path and watches the log instead, so it relies
 * on the ResourceFolder having emptied the caches before the first load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFolder.h"
#include "engine/io/PropertyList.h"
#include "engine/render/BitmapFont.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

TEST(BitmapFontTest, ReadsTheDescriptorAndNamesWhatIsWrong) {
    struct Case {
        const char* what;
        DataMap data;
        std::string file;  // "" is the system font
        FontWeight weight;
        float size;
        const char* error;  // "" when none
    } cases[] = {
        {"font file",
         {{"face", "fonts/a.ttf"}, {"size", 30}, {"weight", "bold"}},
         "fonts/a.ttf",
         FontWeight::Bold,
         30.f,
         ""},
        {"empty face", {{"face", ""}, {"size", 20}, {"weight", "regular"}}, "", FontWeight::Regular, 20.f, ""},
        {"no face", {{"size", 30}, {"weight", "bold"}}, "", FontWeight::Bold, 30.f, ""},
        {"face not text", {{"face", 3}, {"size", 30}}, "", FontWeight::Regular, 30.f, "\"face\" must name a font file"},
        {"no size",
         {{"weight", "bold"}},
         "",
         FontWeight::Bold,
         BitmapFont::kFallbackNativeSize,
         "\"size\" must be a number"},
        {"unknown weight", {{"size", 30}, {"weight", "heavy"}}, "", FontWeight::Regular, 30.f, "\"weight\" must be"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the count of exactly one error below belongs to this
        // descriptor alone.
        std::vector<std::string> errors;
        const BitmapFont font = BitmapFont::read(c.data, "fonts/x.fnt", errors);
        EXPECT_EQ(font.getFace().file, c.file) << c.what;
        EXPECT_EQ(font.getFace().weight, c.weight) << c.what;
        EXPECT_FLOAT_EQ(font.getNativeSize(), c.size) << c.what;
        if (*c.error) {
            // Has to be an ASSERT: the lines after it call front(), which is undefined on an empty
            // vector.
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_NE(errors.front().find("\"fonts/x.fnt\""), std::string::npos) << "names the file";
            EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        } else {
            // The message with front() is evaluated just when the check fails, and then the vector
            // holds at least one error.
            EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
        }
    }
}

TEST(BitmapFontTest, ASystemFontDescriptorLoadsQuietlyAndAMissingOneLogsOnce) {
    testfixtures::ResourceFolder folder;
    // Written below "res" but loaded as "fonts/body.fnt", because the folder makes "res" a search
    // path.
    folder.write("res/fonts/body.fnt", plist::toXml({{"size", 30}, {"weight", "bold"}}));
    testing::LogRecorder log;
    const BitmapFont& body = BitmapFont::load("fonts/body.fnt");
    EXPECT_EQ(body.getFace(), (FontFace{"", FontWeight::Bold}));
    EXPECT_TRUE(log.lines().empty());
    // The second load of the same missing name must add no line, so the count stays at 1.
    for (int load = 0; load < 2; ++load) (void)BitmapFont::load("fonts/gone.fnt");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"fonts/gone.fnt\" not found", LogLevel::Error));
}

}  // namespace
}  // namespace engine
