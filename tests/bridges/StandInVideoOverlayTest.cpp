#include <gtest/gtest.h>

#include "bridges/BridgeRecord.h"
#include "bridges/MyUnityAds.h"
#include "bridges/StandInVideo.h"
#include "bridges/StandInVideoOverlay.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Text.h"

namespace {

using engine::seconds;

class StandInVideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.run(engine::Scene::create());
        engine::NotificationCenter::instance().addObserver(this, "movie_show", [this](engine::Ref*) { ++moviePosts_; });
    }

    // The observer's lambda holds this fixture, so it must be gone before the fixture is
    // destroyed. Removing it first also keeps a post made during abandon() out of moviePosts_.
    void TearDown() override {
        engine::NotificationCenter::instance().removeAllObservers(this);
        StandInVideo::instance().abandon();
        BridgeRecord::clear();
    }

    // Looked up afresh on each call, because the overlay disappears when the video ends and the
    // running scene can change; null means that no overlay is up.
    static engine::Node* overlay() {
        return engine::Director::instance().getRunningScene()->getChildByName(StandInVideoOverlay::kName);
    }

    engine::testing::HeadlessApp app_;
    int moviePosts_ = 0;
};

TEST_F(StandInVideoOverlayTest, CountsDownThenTheCloseButtonEndsTheVideo) {
    MyUnityAds::showVideo();
    ASSERT_NE(overlay(), nullptr);
    auto* countdown = dynamic_cast<engine::Text*>(overlay()->getChildByName("labelCountdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_NE(countdown->getString().find("残り 5 秒"), std::string::npos);

    // The text starts at 5, so four seconds later it reads 1 and the button must still be hidden;
    // the last second brings it out.
    app_.advance(seconds(StandInVideo::kCountdownSeconds - 1));
    EXPECT_NE(countdown->getString().find("残り 1 秒"), std::string::npos);
    EXPECT_FALSE(overlay()->getChildByName("btnClose")->isVisible());

    app_.advance(seconds(1));
    ASSERT_TRUE(app_.tap("standInVideo/btnClose"));
    app_.frames(2);

    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(moviePosts_, 1);
    EXPECT_FALSE(StandInVideo::instance().isPlaying());
}

// A popup raises itself over its scene; the video it offers plays over it, and its close button is the
// first to take a tap.
TEST_F(StandInVideoOverlayTest, TheVideoDrawsAndTakesTapsOverARaisedPopup) {
    auto* popup = engine::Node::create();
    popup->setGlobalZOrder(1);
    // The popup sits one local step above the overlay's own depth and also has global order 1, so
    // the overlay comes last in the walk only if it is raised above both.
    engine::Director::instance().getRunningScene()->addChild(popup, StandInVideoOverlay::kDepth + 1);
    MyUnityAds::showVideo();
    ASSERT_NE(overlay(), nullptr);
    engine::Node* last = nullptr;
    engine::Node::walkInDrawOrder(*engine::Director::instance().getRunningScene(), [&last, popup](engine::Node& node) {
        if (&node == popup || &node == overlay()) last = &node;
    });
    EXPECT_EQ(last, overlay());
    app_.advance(seconds(StandInVideo::kCountdownSeconds));
    EXPECT_TRUE(app_.tap("standInVideo/btnClose"));
}

TEST_F(StandInVideoOverlayTest, LeavingTheSceneDuringTheVideoStillEndsIt) {
    MyUnityAds::showVideo();
    app_.advance(seconds(2));
    app_.run(engine::Scene::create());
    app_.frames(2);

    EXPECT_FALSE(StandInVideo::instance().isPlaying());
    EXPECT_EQ(moviePosts_, 1);
    EXPECT_TRUE(MyUnityAds::canShowVideo()) << "the next video can be watched";
}

}  // namespace
