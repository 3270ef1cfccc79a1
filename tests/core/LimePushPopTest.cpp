// The new-message banner as a player meets it on several scenes: it slides in whole at the top edge,
// stays its four counted seconds, follows a tap into the heroine's talk room, and on the loading
// screen of a story event opens the room instead of asking to interrupt an event not yet shown.

#include <gtest/gtest.h>

#include <ostream>

#include "core/LimePushPop.h"
#include "core/Loading.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "tabs/TabFriends.h"
#include "tabs/TabTalks.h"
#include "tests/TestNames.h"
#include "tests/lime/LimeTalkTestKit.h"

namespace {

using namespace limetest;

constexpr int kMisaki = 1;
// Tag under which a scene holds its banner. Banners share it, so a lookup by tag returns one of
// them even when several are up.
constexpr int kBannerTag = 9999;
// Tag looked up to prove that a tap puts up no question about interrupting an event.
constexpr int kInterruptionTag = 5506;
constexpr float kWindowWidth = 640.0f;
constexpr float kWindowHeight = 1136.0f;

// Declared ahead because SceneCase points to members of the fixture while the fixture takes
// SceneCase as its parameter type.
class PushPopTest;

struct SceneCase {
    const char* name;
    // Opens the scene under test and returns its layer, on which the banner is then created.
    Common* (PushPopTest::*open)();
};

void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }

// The openers are public because the table below takes their addresses from outside the class.
class PushPopTest : public LimeTalkTest, public ::testing::WithParamInterface<SceneCase> {
public:
    Common* friends() { return show<TabFriends>(Common::kSceneFriends); }
    Common* talks() { return show<TabTalks>(Common::kSceneTalks); }
    Common* talkRoom() { return open(); }
    Common* loadingOfAnEvent() {
        // The loading screen takes its destination from this number, so it has to be set before
        // the scene is created.
        manager().currentScene = Common::kSceneEvent;
        app().run(Loading::createScene());
        return runningLayer();
    }

protected:
    // Only the origin is converted and the content size is taken as it stands, so the result fits
    // nodes drawn without scaling.
    static engine::Rect worldRect(const engine::Node* node) {
        const engine::Vec2 origin = node->convertToWorldSpace({0.0f, 0.0f});
        const engine::Size size = node->getContentSize();
        return {origin.x, origin.y, size.width, size.height};
    }
    LimePushPop* bannerOn(Common* scene) { return dynamic_cast<LimePushPop*>(scene->getChildByTag(kBannerTag)); }
};

const SceneCase kScenes[] = {
    {"FriendsTab", &PushPopTest::friends},
    {"TalksTab", &PushPopTest::talks},
    {"TalkRoom", &PushPopTest::talkRoom},
    {"LoadingOfAStoryEvent", &PushPopTest::loadingOfAnEvent},
};

TEST_P(PushPopTest, SlidesInWholeAtTheTopThenATapOpensHerRoom) {
    Common* scene = (this->*GetParam().open)();
    ASSERT_NE(scene, nullptr);
    scene->navigationLocked = false;
    scene->createPushPop(kMisaki);
    LimePushPop* banner = bannerOn(scene);
    ASSERT_NE(banner, nullptr);
    // The y axis points up: a lower edge at 1136 or more means that no part of the banner is in
    // the window yet.
    EXPECT_GE(worldRect(banner->bannerButton).minY(), kWindowHeight) << "above the top edge at first";

    // By 0.3 s the slide has ended, which is why exact positions can be compared from here on.
    app().advance(engine::seconds(0.3));
    const engine::Rect shown = worldRect(banner->bannerButton);
    EXPECT_FLOAT_EQ(shown.minX(), 0.0f);
    EXPECT_FLOAT_EQ(shown.maxX(), kWindowWidth);
    EXPECT_FLOAT_EQ(shown.maxY(), kWindowHeight) << "hangs from the top edge";
    EXPECT_FLOAT_EQ(shown.minY(), kWindowHeight - banner->bannerRoot->getContentSize().height);
    const engine::Rect icon = worldRect(banner->bannerIcon);
    EXPECT_GE(icon.minX(), 0.0f) << "the heroine's face is on screen";
    EXPECT_LE(icon.maxY(), kWindowHeight);

    ASSERT_TRUE(app().tap("pushPop/Button_1"));
    // Checked before the scene change settles, while `scene` is still the layer that was tapped.
    EXPECT_EQ(scene->getChildByTag(kInterruptionTag), nullptr) << "no question about an event";
    app().settle();
    auto* opened = dynamic_cast<LimeTalk*>(runningLayer());
    ASSERT_NE(opened, nullptr) << lastChange();
    EXPECT_EQ(opened->currentCharaId, kMisaki);
    EXPECT_EQ(manager().currentScene, Common::kSceneLimeTalk);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PushPopTest, ::testing::ValuesIn(kScenes), testnames::ByName{});

TEST_F(LimeTalkTest, AnUntouchedBannerIsGoneFourSecondsAndASlideLater) {
    Common* scene = open();
    scene->createPushPop(kMisaki);
    // Four one-second ticks, then the slide out. The two samples bracket its end: the banner is
    // still there at 4.15 s and gone at 4.3 s.
    app().advance(engine::seconds(4.15));
    EXPECT_NE(scene->getChildByTag(kBannerTag), nullptr) << "sliding out since the fourth tick";
    app().advance(engine::seconds(0.15));
    EXPECT_EQ(scene->getChildByTag(kBannerTag), nullptr);
}

TEST_F(LimeTalkTest, EveryCallAddsItsOwnBanner) {
    Common* scene = open();
    scene->createPushPop(kMisaki);
    app().advance(engine::seconds(2.0));
    scene->createPushPop(kMisaki);
    int banners = 0;
    // Counted over the children, since a lookup by the shared tag would show only one banner.
    for (const auto& child : scene->getChildren()) banners += child->getTag() == kBannerTag ? 1 : 0;
    EXPECT_EQ(banners, 2);
    // At 4.4 s the first banner has gone, so the tag finds the second, which is 2.4 s old and has
    // counted two ticks.
    app().advance(engine::seconds(2.4));
    EXPECT_EQ(dynamic_cast<LimePushPop*>(scene->getChildByTag(kBannerTag))->bannerTicks, 2)
        << "the first one left; the second counts on its own";
}

}  // namespace
