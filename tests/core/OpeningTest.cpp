// The prologue on the shipped resources: one picture per accepted tap, taps ignored while a page
// changes, the flashback from the fourth picture with its grey stills, the last line typed one
// character per tick, the white-out, and where the last tap leads.

#include <string>
#include <vector>

#include "core/Opening.h"
#include "core/Sounds.h"
#include "core/WakeApp.h"
#include "engine/base/Utf8.h"
#include "engine/render/Label.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/testing/NodeQuery.h"
#include "tabs/TabMypage.h"
#include "tests/TestNames.h"
#include "tests/core/StartupTestKit.h"

namespace {

using startuptest::kSlackSeconds;

class OpeningTest : public startuptest::StartupTest {
protected:
    // Builds the game but does not run the scene. Tests that need a stored value, such as the
    // music level, write it between construction and start().
    OpeningTest() : game_(dataFolder()) {}

    void start() {
        manager().currentScene = Common::kScenePrologue;
        game_.app().run(Opening::createScene());
        ASSERT_NE(opening(), nullptr);
    }
    engine::testing::HeadlessApp& app() { return game_.app(); }
    Opening* opening() { return game_.layer<Opening>(); }
    // Without a frame this gives an empty string, which equals no picture name, so the comparison
    // fails cleanly instead of dereferencing null.
    std::string pageFrame() {
        engine::SpriteFrame* frame = opening()->pageSprite->getSpriteFrame();
        return frame ? frame->getName() : std::string();
    }
    static std::string pictureName(int number) { return "text_op_" + std::to_string(number) + ".png"; }
    // Taps and waits until the page change is over.
    void turnPage() {
        // Call this only while taps are accepted; a tap during a page change is dropped and turns
        // nothing.
        app().tap("tapArea");
        app().advance(engine::seconds(startuptest::kPageTapSeconds + kSlackSeconds));
    }

    startuptest::ShippedGame game_;
};

TEST_F(OpeningTest, TheFirstPictureFadesInAndTakesTapsFromTwoSeconds) {
    start();
    app().advance(engine::seconds(1.2 - kSlackSeconds));
    EXPECT_EQ(opening()->pageSprite->getOpacity(), 0);
    // The steps add up from the start: 1.2 s minus the slack, then 1.8 s plus the slack, then 2.0
    // s plus the slack. The picture is therefore fully shown for about 0.2 s before taps count.
    app().advance(engine::seconds(0.6 + 2 * kSlackSeconds));
    EXPECT_EQ(opening()->pageSprite->getOpacity(), 255);
    EXPECT_EQ(pageFrame(), pictureName(1));
    EXPECT_FALSE(opening()->tapEnabled);
    EXPECT_EQ(opening()->nextMarker, nullptr);
    app().advance(engine::seconds(0.2));
    EXPECT_TRUE(opening()->tapEnabled);
    ASSERT_NE(opening()->nextMarker, nullptr);
    EXPECT_EQ(opening()->nextMarker->getParent(), opening()->pageSprite) << "the mark sits on the page";
}

TEST_F(OpeningTest, TapsDuringAPageChangeAreIgnored) {
    start();
    app().advance(engine::seconds(startuptest::kFirstPageSeconds + kSlackSeconds));
    app().tap("tapArea");
    EXPECT_FALSE(opening()->tapEnabled);
    EXPECT_EQ(opening()->nextMarker, nullptr) << "the mark goes with the tap";
    app().advance(engine::seconds(1.0));
    app().tap("tapArea");
    app().advance(engine::seconds(1.0 + kSlackSeconds));
    EXPECT_EQ(pageFrame(), pictureName(2)) << "exactly the next picture";
    // Had the early tap been queued instead of dropped, this turn could end beyond the third
    // picture.
    turnPage();
    EXPECT_EQ(pageFrame(), pictureName(3));
}

TEST_F(OpeningTest, EachTapShowsTheNextPictureAndTheFourthOpensTheFlashback) {
    start();
    app().advance(engine::seconds(startuptest::kFirstPageSeconds + kSlackSeconds));
    // Starts at 2 because the first picture is up without a tap. Picture 3 still belongs to
    // kStatePages; picture 4 is the first in kStateFlashback, and the layout then stays for the
    // remaining pictures.
    for (int picture = 2; picture <= Opening::kPageCount; ++picture) {
        turnPage();
        EXPECT_EQ(pageFrame(), pictureName(picture));
        EXPECT_EQ(opening()->prologueState, picture < 4 ? Opening::kStatePages : Opening::kStateFlashback) << picture;
        EXPECT_EQ(opening()->flashbackLayout != nullptr, picture >= 4) << picture;
    }
    engine::Node* flushBack = opening()->flashbackLayout->findNode("nodeFlushBack");
    ASSERT_NE(flushBack, nullptr);
    EXPECT_EQ(opening()->effectLayout->getParent(), flushBack);
    for (const char* still : {"stillDuzave", "stillMayu", "stillMisaki"}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(flushBack->getChildByName(still));
        ASSERT_NE(sprite, nullptr) << still;
        ASSERT_NE(sprite->getShaderProgram(), nullptr) << still;
        EXPECT_EQ(sprite->getShaderProgram()->getUniformFloat(Opening::kGreyRateUniform), 0.0f) << still;
    }
    EXPECT_EQ(flushBack->getOpacity(), 255) << "the slide has shown the stills";
}

TEST_F(OpeningTest, TheLastLineIsTypedOneCharacterPerTickAndCannotBeSkipped) {
    start();
    app().advance(engine::seconds(startuptest::kFirstPageSeconds + kSlackSeconds));
    for (int picture = 2; picture <= Opening::kPageCount; ++picture) turnPage();
    const double lastPageTappedAt = app().now().asSeconds();
    app().tap("tapArea");
    app().advance(engine::seconds(1.2 + kSlackSeconds));
    ASSERT_EQ(opening()->prologueState, Opening::kStateLastLine);
    EXPECT_FALSE(opening()->pageSprite->isVisible());
    ASSERT_NE(opening()->lineLabel, nullptr);
    EXPECT_EQ(opening()->lineLabel->getString(), "");

    // Every prefix of the line, one character more each 0.1 s; taps on the way change nothing.
    const std::string line = Opening::kLastLine;
    const std::size_t characters = engine::utf8::length(line);
    ASSERT_EQ(characters, 15u);
    std::vector<std::string> shown;
    std::vector<double> shownAt;
    bool tappedWhileTyping = false;
    app().tap("tapArea");
    // The last character is due about 3.5 s from here: 3.3 s from the page tap to the first one,
    // plus 14 ticks of 0.1 s, less the 1.2 s already waited. The 5 s limit leaves room and ends
    // the loop if taps are never enabled again.
    const engine::Duration limit = app().now() + engine::seconds(5.0);
    while (!opening()->tapEnabled && app().now() < limit) {
        // 15 / 2 is 7, so this tap comes once seven characters are shown. The flag keeps it to one
        // tap, as the count stays at seven until the next character appears.
        if (shown.size() == characters / 2 && !tappedWhileTyping) {
            app().tap("tapArea");
            tappedWhileTyping = true;
        }
        // The step has to be shorter than one tick. If two characters came within one step, a
        // prefix would be missed and the count below would not reach 15.
        app().frames();
        const std::string& text = opening()->lineLabel->getString();
        // Records a text when it differs from the last one recorded. Before the first, the
        // comparison is with an empty string, so the blank label is not counted.
        if (text != (shown.empty() ? std::string() : shown.back())) {
            shown.push_back(text);
            shownAt.push_back(app().now().asSeconds());
        }
    }
    EXPECT_EQ(opening()->prologueState, Opening::kStateLastLine) << "taps while typing are ignored";
    ASSERT_EQ(shown.size(), characters);
    // The page fades out (1.2 s), "fadeIn" runs (1.0 s), the first tick comes 1.0 s later and shows
    // nothing, the second one the first character.
    EXPECT_NEAR(shownAt[0] - lastPageTappedAt, 1.2 + 1.0 + 1.0 + 0.1, kSlackSeconds);
    for (std::size_t count = 1; count <= characters; ++count) {
        EXPECT_EQ(shown[count - 1], engine::utf8::prefix(line, count)) << count;
        if (count > 1) {
            EXPECT_NEAR(shownAt[count - 1] - shownAt[count - 2], 0.1, kSlackSeconds) << count;
        }
    }
    ASSERT_TRUE(opening()->tapEnabled);
    EXPECT_FALSE(opening()->isScheduled(Opening::kTypewriterTimer));

    app().tap("tapArea");
    EXPECT_EQ(opening()->prologueState, Opening::kStateFinalTap);
    EXPECT_FALSE(opening()->tapEnabled);
    // The effect's fade-out takes 1.0 s and the white-out ends by about 1.5 s, so the effect is
    // already gone when taps are checked again.
    app().advance(engine::seconds(1.0 + kSlackSeconds));
    EXPECT_EQ(opening()->effectLayout, nullptr);
    EXPECT_EQ(opening()->flashbackLayout->findNode("nodeFlushBack/OpeningEffect"), nullptr)
        << "the effect is gone from the flashback once its fade-out has ended";
    app().advance(engine::seconds(0.5 + kSlackSeconds));
    EXPECT_TRUE(opening()->tapEnabled) << "the white-out has ended";
    EXPECT_EQ(opening()->flashbackLayout->findNode("whiteCover")->getOpacity(), 255);
}

// The mark stays inside the page's bar, and over the flashback the page leaves the heroines' faces
// (the upper half of each still) clear.
TEST_F(OpeningTest, TheMarkSitsInsideThePageAndThePageOffTheFaces) {
    using engine::testing::encloses;
    using engine::testing::worldRect;
    start();
    app().advance(engine::seconds(startuptest::kFirstPageSeconds + kSlackSeconds));
    for (int picture = 1; picture <= Opening::kPageCount; ++picture) {
        if (picture > 1) turnPage();
        ASSERT_NE(opening()->nextMarker, nullptr) << picture;
        // World rectangles are compared because the page, the mark and the stills have different
        // parents, whose own coordinates do not match.
        const engine::Rect page = worldRect(*opening()->pageSprite);
        auto* mark = opening()->nextMarker->getChildByName("imgTriangle");
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(encloses(page, worldRect(*mark))) << picture;
        if (!opening()->flashbackLayout) continue;
        app().advance(engine::seconds(1.5));  // the stills' slide is over
        for (const char* name : {"stillDuzave", "stillMayu", "stillMisaki"}) {
            engine::Rect face = worldRect(*opening()->flashbackLayout->findNode(std::string("nodeFlushBack/") + name));
            // With y pointing up, the upper half is found by halving the height and raising the
            // origin by that half: y 100 and height 400 become y 300 and height 200.
            face.size.height /= 2;
            face.origin.y += face.size.height;
            EXPECT_FALSE(page.intersects(face)) << picture << " " << name;
        }
    }
}

// One way out of the prologue: firstLaunchDone is the stored flag that picks the road, nextScene
// the start of the expected scene description, currentScene the number expected in the manager.
struct EndCase {
    const char* what;
    bool firstLaunchDone;
    const char* nextScene;
    int currentScene;
};

// OpeningTest already brings in the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second copy of that base.
class OpeningEndTest : public OpeningTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OpeningEndTest, TheLastTapStopsTheMusicAndFadesToTheNextScene) {
    store().setBool("tutorialWakeUp", GetParam().firstLaunchDone);
    start();
    // Proves the music was playing, so that its absence at the end means it stopped.
    EXPECT_NE(app().audio().currentMusic().find("bgm_prologue"), std::string::npos);
    startuptest::playPrologue(app());
    // My page starts the home music of its own; the prologue's has stopped either way.
    EXPECT_EQ(app().audio().currentMusic().find("bgm_prologue"), std::string::npos) << app().audio().currentMusic();
    EXPECT_EQ(manager().currentScene, GetParam().currentScene);
    ASSERT_NE(app().sceneChanges().last(), nullptr);
    // For the first launch the text is "WakeApp via Fade 0.4 s", so one comparison covers the
    // scene, the kind of transition and its length.
    EXPECT_EQ(app().sceneChanges().last()->describe(), std::string(GetParam().nextScene) + " via Fade 0.4 s");
}

INSTANTIATE_TEST_SUITE_P(Roads, OpeningEndTest,
                         ::testing::Values(EndCase{"first launch", false, "WakeApp", Common::kSceneLoader},
                                           EndCase{"replay", true, "TabMypage", Common::kSceneMypage}),
                         [](const auto& info) { return testnames::sanitized(info.param.what); });

TEST_F(OpeningTest, TheMusicPlaysAtThePlayersLevel) {
    // Stored before start(), so the level is in place when the scene starts its music; level 1 is
    // expected to give 0.3.
    store().setInt("mypageBgmVolume", 1);
    start();
    EXPECT_NE(app().audio().currentMusic().find("bgm_prologue"), std::string::npos) << app().audio().currentMusic();
    EXPECT_FLOAT_EQ(Sounds::getBgmVolume(), 0.3f);
}

}  // namespace
