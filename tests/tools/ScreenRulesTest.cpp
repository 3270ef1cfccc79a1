// The screen rules on small screens of their own: a clean popup over a page passes; each fault a
// player would see (text too big for its box or its panel, something cut at the edge, drawn above a
// popup's cover, a popup with no way out, a font that falls back) is found once, at the node's path.
// Also the known-findings list: what it lets through, and the lines it reports stale.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "tests/TestNames.h"
#include "tools/screen-check/KnownFindings.h"
#include "tools/screen-check/ScreenRules.h"

// Failures print the findings, not their bytes.
void PrintTo(const ScreenFinding& finding, std::ostream* out) { *out << finding.rule << " " << finding.path; }

namespace {

using engine::Label;
using engine::Node;
using engine::Panel;

// The popup's root and cover take this size, and the check uses it as the visible area.
constexpr engine::Size kScreen{640.f, 1136.f};
constexpr std::uint8_t kDim = 120;

// rect is in the parent's coordinates. The panel is already in the tree when it is returned, so a
// case can go on to change its order or start an action.
Panel* panel(Node* parent, const char* name, engine::Rect rect) {
    Panel* made = Panel::create(rect.size);
    made->setName(name);
    made->setPosition(rect.origin);
    made->setBackgroundColor(engine::Color3B::kWhite);
    parent->addChild(made);
    return made;
}

// Returns the label so that a case can give it a fixed box or another font after it is added.
Label* label(Node* parent, const char* name, const char* text, engine::Vec2 at) {
    Label* made = Label::createWithTTF(text, "", 20.f);
    made->setName(name);
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

// A popup as the layouts make one: a dim cover over the screen, a framed panel and its OK button.
struct Popup {
    // Plain pointers into the scene tree, for the cases to reach the nodes they spoil. They do not
    // own the nodes.
    Node* root;
    Panel* cover;
    Panel* frame;
    engine::Button* ok;
};
// The cover is added before the frame, so the frame and its contents are drawn over it. The
// finished popup breaks no rule, and each case starts from it.
Popup popup(Node* parent) {
    Node* root = Node::create();
    root->setName("pop");
    root->setContentSize(kScreen);
    parent->addChild(root);
    Panel* cover = panel(root, "cover", {{}, kScreen});
    cover->setBackgroundColor(engine::Color3B::kBlack);
    cover->setBackgroundColorOpacity(kDim);
    // This touchable cover is the node a no-way-out finding names once nothing in the popup can
    // close it.
    cover->setTouchEnabled(true);
    Panel* frame = panel(root, "frame", {80.f, 400.f, 480.f, 300.f});
    label(frame, "title", "お知らせ", {40.f, 240.f});
    engine::Button* ok = engine::Button::create();
    ok->setName("btnOk");
    ok->setContentSize({120.f, 60.f});
    ok->setPosition({240.f, 60.f});
    // The listener does nothing because the tests never tap; they only look at how the screen is
    // built.
    ok->addClickEventListener([](engine::Ref*) {});
    frame->addChild(ok);
    return {root, cover, frame, ok};
}

// One screen and what the rules must say of it. An empty expected list means the change is
// allowed. The Popup is passed as const, but the nodes its pointers lead to can still be changed.
struct Case {
    const char* name;
    std::function<void(Node& page, const Popup& pop)> spoil;
    std::vector<ScreenFinding> expected;  // rule and path; the detail is not compared
};

// A path joins the node names from the scene down. The scene and the page are given no name here
// and appear as "Scene" and "Layer".
const Case kCases[] = {
    {"CleanPopupOverAPage", [](Node&, const Popup&) {}, {}},
    {"TextWiderThanItsPanel",
     [](Node&, const Popup& pop) {
         // The label starts 40 into a panel 480 wide, leaving 440. Its 23 characters of about 20
         // each need some 460, so it leaves the panel but still ends inside the screen.
         label(pop.frame, "long", "とても長いお知らせの文がパネルからはみ出します", {40.f, 150.f});
     },
     {{"text-outside-panel", "Scene/Layer/pop/frame/long", ""}}},
    {"TextWiderThanThePageBehindIt",
     [](Node&, const Popup& pop) {
         // The label is the panel's sibling, not its child. It starts at 110 and the panel ends at
         // 300, too little for 13 characters of about 20, so the rule also has to look at what
         // lies behind a text.
         panel(pop.root, "page", {100.f, 100.f, 200.f, 100.f});
         label(pop.root, "text", "ページより長い説明の文です", {110.f, 140.f});
     },
     {{"text-outside-panel", "Scene/Layer/pop/text", ""}}},
    {"TextRunningOffBothEdges",
     [](Node&, const Popup& pop) {
         // Starts 20 left of the screen and runs past 640 on the right. Crossing both edges still
         // counts as one finding.
         label(pop.root, "text", "第2部はスタミナドリンコで解放できます。はじめにドリンコを3つプレゼントします",
               {-20.f, 300.f});
     },
     {{"cut-off", "Scene/Layer/pop/text", ""}}},
    {"TextTallerThanItsBox",
     [](Node&, const Popup& pop) {
         // Three lines of size 20 cannot fit a box 30 high.
         label(pop.frame, "boxed", "一行目\n二行目\n三行目", {40.f, 120.f})->setDimensions({200.f, 30.f});
     },
     {{"text-overflow", "Scene/Layer/pop/frame/boxed", ""}}},
    {"BadgeCutAtTheRightEdge",
     [](Node& page, const Popup&) {
         // The badge ends at 620 + 50 = 670, which is 30 past the edge. It also joins the page
         // after the popup and so is drawn over the cover, hence two findings.
         panel(&page, "badge", {620.f, 100.f, 50.f, 50.f});
     },
     {{"cut-off", "Scene/Layer/badge", ""}, {"above-cover", "Scene/Layer/badge", ""}}},
    {"LabelAddedAfterThePopup",
     [](Node& page, const Popup&) {
         label(&page, "state", "未プレイ", {300.f, 300.f});
     },
     {{"above-cover", "Scene/Layer/state", ""}}},
    {"RaisedPopupOverABadgeOfHigherDepth",
     [](Node& page, const Popup& pop) {
         // By local order the popup at -1 would lie under this later list. Its global order of 1
         // lifts it above, and the badge's depth of 114 does not outrank that, so nothing is
         // found.
         Node* list = Node::create();
         page.addChild(list);
         panel(list, "badge", {300.f, 500.f, 40.f, 40.f})->setLocalZOrder(114);
         pop.root->setLocalZOrder(-1);
         pop.root->setGlobalZOrder(1);
     },
     {}},
    {"PopupWithoutAWayOut",
     [](Node&, const Popup& pop) { pop.ok->removeFromParent(); },
     {{"no-way-out", "Scene/Layer/pop/cover", ""}}},
    {"CoverThatClosesOnATap",
     [](Node&, const Popup& pop) {
         // With the OK button gone, the listener on the cover is the only way out, and it is
         // enough.
         pop.ok->removeFromParent();
         pop.cover->addClickEventListener([](engine::Ref*) {});
     },
     {}},
    {"LabelWithAFontThatIsNotThere",
     [](Node&, const Popup& pop) {
         label(pop.frame, "ok", "OK", {200.f, 200.f})->setFontFile("fonts/gone.ttf");
     },
     {{"font-fallback", "Scene/Layer/pop/frame/ok", ""}}},
    {"PanelSlidingInFromTheLeft",
     [](Node& page, const Popup&) {
         // Half of the panel is off the screen, but its running move brings it to x = 0, so it is
         // not reported as cut off. Local order -1 keeps it under the popup and out of the
         // above-cover rule.
         Panel* sliding = panel(&page, "sliding", {-100.f, 100.f, 200.f, 50.f});
         sliding->setLocalZOrder(-1);
         sliding->runAction(engine::MoveTo::create(engine::seconds(1.0), {0.f, 100.f}));
     },
     {}},
};

class ScreenRulesTest : public ::testing::TestWithParam<Case> {
protected:
    // A member, so each test has its own app, which exists before the test body creates the first
    // node.
    engine::testing::HeadlessApp app;
};

TEST_P(ScreenRulesTest, FindsWhatAPlayerWouldSee) {
    engine::Scene* scene = engine::Scene::create();
    Node* page = engine::Layer::create();
    scene->addChild(page);
    // Ends at 1016 + 120 = 1136, exactly the top edge: touching the edge is not a cut.
    panel(page, "header", {0.f, 1016.f, 640.f, 120.f});
    label(page, "title", "ホーム", {260.f, 1060.f});
    const Popup pop = popup(page);
    // Runs after the popup is in place. What a case adds to the page therefore comes later in the
    // drawing order than the cover.
    GetParam().spoil(*page, pop);
    app.run(scene);

    std::vector<ScreenFinding> found = ScreenRules::check(*scene, {{}, kScreen});
    // The detail is cleared so that the comparison covers the rule and the path alone; the
    // expected entries leave it empty too.
    for (ScreenFinding& finding : found) finding.detail.clear();
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenRulesTest, ::testing::ValuesIn(kCases), testnames::ByName());

// Follows one list from parsing to matching to stale lines. The order matters, since a line can
// only turn stale after a screen it names has been checked.
TEST(KnownFindingsTest, LetsListedFindingsThroughAndReportsTheLinesAScreenNoLongerShows) {
    std::vector<std::string> errors;
    // A line holds a screen pattern, a rule and a path pattern, with "*" for any text. A "#"
    // inside a pattern, as in "cell#*", is part of it; a remark starts after a space. The fifth
    // line has no path and is the one error.
    KnownFindings known = KnownFindings::parse(
        "# mended by the layouts' owner\n"
        "*/*/credits cut-off Scene/TabMypage/*/frame\n"
        "wide/*/items above-cover Scene/TabItems/cell#*/bg   # the cell outlives the tab's tutorial\n"
        "design/new-player/talk-room text-overflow Scene/LimeTalk/bubble\n"
        "wide/*/items above-cover\n",
        errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("line 5"), std::string::npos) << errors.front();

    for (const char* screen : {"design/new-player/credits", "wide/mid-story/items", "short/new-player/talk-room"})
        known.checked(screen);
    EXPECT_TRUE(known.matches("design/new-player/credits", {"cut-off", "Scene/TabMypage/pop/frame", ""}));
    EXPECT_TRUE(known.matches("wide/mid-story/items", {"above-cover", "Scene/TabItems/cell#3/bg", ""}));
    EXPECT_FALSE(known.matches("wide/mid-story/items", {"cut-off", "Scene/TabItems/cell#3/bg", ""})) << "another rule";
    EXPECT_FALSE(known.matches("short/new-player/talk-room", {"text-overflow", "Scene/LimeTalk/bubble", ""}))
        << "another size";

    EXPECT_TRUE(known.stale().empty()) << "the talk-room line names no checked screen";
    known.checked("design/new-player/talk-room");
    ASSERT_EQ(known.stale().size(), 1u);
    EXPECT_EQ(known.stale().front().line, 4);
}

}  // namespace
