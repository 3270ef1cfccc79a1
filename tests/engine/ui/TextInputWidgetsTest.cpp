/*
 * Exercises the widgets that take text or load content: the edit box, the web view and the loading
 * bar. The edit box tests focus a box by tap or by call, then feed the shared TextInput instance
 * as a keyboard would, and a recording delegate keeps the callbacks in order. That one input
 * instance is shared by all boxes, so the tests also check that it is released when editing ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WebView.h"

namespace engine {
namespace {

// Writes each callback down as one string, so a single comparison covers the order, the number and
// the text of the calls. The end callback reads the box itself, which shows that the final text is
// already in place by then.
struct RecordingDelegate : EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("returned"); }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("ended:" + box->getText()); }
};

TEST(EditBoxTest, TapThenTypedTextUpToTheMaximumLength) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    EditBox* box = EditBox::create(Size(540.f, 140.f));
    box->setName("name");
    box->setMaxLength(7);
    box->setInputMode(EditBoxInputMode::SingleLine);
    box->setReturnType(EditBoxReturnType::Done);
    box->setPlaceHolder("サトル");
    RecordingDelegate delegate;
    box->setDelegate(&delegate);
    scene->addChild(box);
    app.run(scene);
    EXPECT_EQ(box->getShownLabel()->getString(), "サトル");
    ASSERT_TRUE(app.tap("name"));
    EXPECT_TRUE(box->isEditing());
    // The line break is dropped in single-line mode, and the insertion still reports one change,
    // not one per character.
    TextInput::instance().insertText("ユウ\nキ");
    // The limit counts characters, not bytes: three kana are in the box, so four letters still
    // fit, although the kana alone take nine bytes in UTF-8.
    TextInput::instance().insertText("abcdefgh");  // pasted: cut at seven characters
    EXPECT_EQ(box->getText(), "ユウキabcd");
    TextInput::instance().deleteBackward();
    TextInput::instance().returnPressed();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "changed:ユウキ", "changed:ユウキabcd",
                                                        "changed:ユウキabc", "returned", "ended:ユウキabc"}));
    EXPECT_FALSE(TextInput::instance().isActive());
}

TEST(EditBoxTest, ATouchOutsideEndsEditingBeforeTheTouchedButtonHearsIt) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    EditBox* box = EditBox::create(Size(300.f, 100.f));
    box->setName("name");
    // Moves the box well clear of the button, which stays at the origin, so each tap reaches only
    // one of them.
    box->setPosition(Vec2(0.f, 500.f));
    RecordingDelegate delegate;
    box->setDelegate(&delegate);
    Button* ok = Button::create();
    ok->setName("ok");
    ok->setContentSize(Size(200.f, 100.f));
    ok->addClickEventListener([&delegate](Ref*) { delegate.calls.push_back("ok"); });
    scene->addChild(box);
    scene->addChild(ok);
    app.run(scene);
    ASSERT_TRUE(app.tap("name"));
    TextInput::instance().insertText("ユウキ");
    ASSERT_TRUE(app.tap("name"));
    EXPECT_TRUE(box->isEditing()) << "a touch on the box keeps editing";
    ASSERT_TRUE(app.tap("ok"));
    EXPECT_FALSE(box->isEditing());
    // The end must come before the click, so that a handler on the button finds the finished text.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"began", "changed:ユウキ", "ended:ユウキ", "ok"}));
    ASSERT_TRUE(app.tap("ok"));
    EXPECT_EQ(delegate.calls.size(), 5u) << "no second end once editing is over";
}

TEST(EditBoxTest, LeavingTheSceneDropsTheFocusSilently) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    EditBox* box = EditBox::create(Size(100.f, 40.f));
    RecordingDelegate delegate;
    box->setDelegate(&delegate);
    scene->addChild(box);
    app.run(scene);
    box->openKeyboard();
    box->removeFromParent();
    EXPECT_FALSE(TextInput::instance().isActive());
    // Nobody holds the focus any more, so this text must reach no one. The delegate hears neither
    // a change nor an end, only the earlier begin.
    TextInput::instance().insertText("x");
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"began"});
}

TEST(WebViewTest, FilterIsAskedBeforeEveryLoad) {
    WebView* view = WebView::create();
    std::vector<std::string> asked;
    // Accepts the one local page and refuses the rest, while noting each question asked.
    view->setOnShouldStartLoading([&asked](WebView*, const std::string& url) {
        asked.push_back(url);
        return url.find("webview/privacy_android.html") != std::string::npos;
    });
    view->loadURL("file:///app/res/webview/privacy_android.html");
    // The refused address is asked about and remembered, but the page loaded before stays current.
    view->navigate("https://example.com/elsewhere");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(view->getCurrentUrl(), "file:///app/res/webview/privacy_android.html");
    EXPECT_EQ(view->getRefusedUrls(), std::vector<std::string>{"https://example.com/elsewhere"});
}

TEST(WebViewTest, MissingLocalFileIsLoggedAndNotLoaded) {
    testing::LogRecorder log;
    WebView* view = WebView::create();
    int asked = 0;
    // This filter would accept anything, so the empty address below can only come from the missing
    // file and not from a refusal.
    view->setOnShouldStartLoading([&asked](WebView*, const std::string&) { return ++asked > 0; });
    view->loadFile("webview/none.html");
    EXPECT_EQ(asked, 0) << "nothing to load, nothing to ask";
    EXPECT_TRUE(view->getCurrentUrl().empty());
    EXPECT_TRUE(log.contains("webview/none.html", LogLevel::Error));
}

TEST(LoadingBarTest, PercentIsClamped) {
    LoadingBar* bar = LoadingBar::create();
    // The last pair is not a number: it compares false with both limits, so a plain clamp would
    // let it through, yet the bar must answer 0.
    for (auto [set, expected] : {std::pair{-3.f, 0.f}, {55.f, 55.f}, {250.f, 100.f}, {std::nanf(""), 0.f}}) {
        bar->setPercent(set);
        EXPECT_FLOAT_EQ(bar->getPercent(), expected);
    }
}

}  // namespace
}  // namespace engine
