/*
 * Drives nodes through a headless app and compares the text each one reports with the text it
 * should be showing. A table takes five kinds of node through the same steps: name it, add it to
 * the scene, run, compare, change the text, compare again. A second test covers nodes with no
 * text, for which the answer is an empty string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Every text-bearing node answers HeadlessApp::text() with what it shows, after a change too.
TEST(DisplayedTextTest, TextBearingNodesShowTheirTextToTheTestKit) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    Label* vector = Label::createWithTTF("前", "", Text::kDefaultFontSize);
    Label* bitmap = Label::createWithBMFont("fonts/missing.fnt", "前");
    Text* text = Text::create("前");
    Button* button = Button::create();
    button->setTitleText("前");
    EditBox* box = EditBox::create(Size(200.f, 40.f));
    box->setPlaceHolder("名前");

    // The change lambdas hold references to the pointers above, so the table may not outlive this
    // scope.
    struct Case {
        const char* name;
        Node* node;
        std::function<void()> change;
        const char* before;
        const char* after;
    } cases[] = {
        {"vectorLabel", vector, [&] { vector->setString("後"); }, "前", "後"},
        {"bitmapLabel", bitmap, [&] { bitmap->setString("後"); }, "前", "後"},
        {"text", text, [&] { text->setString("後"); }, "前", "後"},
        {"button", button, [&] { button->setTitleText("後"); }, "前", "後"},
        {"editBox", box, [&] { box->setText("サトル"); }, "名前", "サトル"},
    };
    // The case name doubles as the node name that text() looks up, so names in the table must stay
    // unique.
    for (const auto& c : cases) {
        c.node->setName(c.name);
        scene->addChild(c.node);
    }
    app.run(scene);
    for (const auto& c : cases) {
        EXPECT_EQ(app.text(c.name), c.before) << c.name;
        c.change();
        EXPECT_EQ(app.text(c.name), c.after) << c.name;
    }
    EXPECT_NE(app.dumpScene().find("text=\"サトル\""), std::string::npos) << "the tree dump shows texts too";
    // The loop left サトル in the box, so this covers the way back from typed text, which the one-way
    // table does not.
    box->setText("");
    EXPECT_EQ(app.text("editBox"), "名前") << "an emptied box shows its placeholder again";
}

TEST(DisplayedTextTest, PlainNodesAndButtonsWithoutTitleShowNothing) {
    testing::HeadlessApp app;
    Scene* scene = Scene::create();
    Node* plain = Node::create();
    plain->setName("plain");
    Button* button = Button::create();
    button->setName("bare");
    scene->addChild(plain);
    scene->addChild(button);
    app.run(scene);
    EXPECT_EQ(app.text("plain"), "");
    EXPECT_EQ(app.text("bare"), "");
}

}  // namespace
}  // namespace engine
