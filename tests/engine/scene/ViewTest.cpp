#include <gtest/gtest.h>

#include "engine/scene/View.h"
#include "tests/TestNames.h"

using namespace engine;

namespace {

constexpr Size kDesign{640.f, 1136.f};
constexpr float kTolerance = 0.01f;

// A window laid out at one size and then resized: the visible design area stays, scaled whole into
// the new window, with bars on the sides that the aspect leaves over.
struct ResizeCase {
    const char* name;
    Size laidOutAt;
    Size resizedTo;
    Rect contentPixels;  // origin bottom-left
};

const ResizeCase kResizeCases[] = {
    {"narrower and shorter: bars left and right",
     {640.f, 1136.f},
     {640.f, 700.f},
     {(640.f - 700.f * 640.f / 1136.f) / 2.f, 0.f, 700.f * 640.f / 1136.f, 700.f}},
    {"wider: bars left and right", {640.f, 1136.f}, {1280.f, 1136.f}, {320.f, 0.f, 640.f, 1136.f}},
    {"taller: bars above and below", {640.f, 1136.f}, {640.f, 1400.f}, {0.f, 132.f, 640.f, 1136.f}},
    {"twice the size: no bars", {640.f, 1136.f}, {1280.f, 2272.f}, {0.f, 0.f, 1280.f, 2272.f}},
    {"a short window's own visible height is what stays", {640.f, 960.f}, {640.f, 1136.f}, {0.f, 88.f, 640.f, 960.f}},
};

class ViewResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ViewResize, KeepsTheVisibleAreaAndScalesItToFit) {
    const ResizeCase& c = GetParam();
    View view("game", c.laidOutAt);
    view.setDesignResolution(kDesign, ResolutionPolicy::FixedWidth);
    const Size laidOut = view.getVisibleSize();
    view.keepVisibleSize();
    view.setFrameSize(c.resizedTo);
    EXPECT_NEAR(view.getVisibleSize().width, laidOut.width, kTolerance);
    EXPECT_NEAR(view.getVisibleSize().height, laidOut.height, kTolerance);
    const Rect content = view.getContentPixels();
    EXPECT_NEAR(content.minX(), c.contentPixels.minX(), kTolerance);
    EXPECT_NEAR(content.minY(), c.contentPixels.minY(), kTolerance);
    EXPECT_NEAR(content.size.width, c.contentPixels.size.width, kTolerance);
    EXPECT_NEAR(content.size.height, c.contentPixels.size.height, kTolerance);
    // A click on the content's top-left pixel (window pixels run top-down) is the design's top-left.
    const Vec2 topLeft = view.windowToDesign({content.minX(), c.resizedTo.height - content.maxY()});
    EXPECT_NEAR(topLeft.x, 0.f, kTolerance);
    EXPECT_NEAR(topLeft.y, laidOut.height, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewResize, ::testing::ValuesIn(kResizeCases), testnames::ByName());

TEST(ViewTest, WithoutKeepingTheVisibleHeightFollowsTheWindow) {
    View view("game", {640.f, 1136.f});
    view.setDesignResolution(kDesign, ResolutionPolicy::FixedWidth);
    view.setFrameSize({640.f, 700.f});
    EXPECT_NEAR(view.getVisibleSize().height, 700.f, kTolerance);
    EXPECT_NEAR(view.getContentPixels().size.height, 700.f, kTolerance);
}

}  // namespace
