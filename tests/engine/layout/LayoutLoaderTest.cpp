/*
 * Feeds small JSON layouts to LayoutLoader and checks both outcomes: a node tree whose properties
 * match the text, or a null result with an error in the log. The text goes straight to
 * loadFromText, so the file name passed along serves as the label that errors carry; one test goes
 * through load with a path instead. Finished nodes are looked up by slash-separated paths that
 * start below the root. Failures are observed through a LogRecorder, which must exist before the
 * load whose messages it is to catch.
 */
#include <gtest/gtest.h>

#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Passed with the JSON text as its source name; the first expected errors below begin with it.
constexpr const char* kFile = "res/Fixture.csb";

// One layout holds several node types, so a single load covers nesting, shared properties and
// those of one type. Each findAs also checks the type that was built, as a wrong name or class
// gives no node to inspect.
TEST(LayoutLoaderTest, BuildsTheTreeWithItsProperties) {
    Node* root = LayoutLoader::loadFromText(R"({
      "root": {"type": "node", "name": "root", "size": [640, 1136], "globalZ": 1, "children": [
        {"type": "panel", "name": "Node_1", "tag": 7, "size": [640, 300], "position": [0, 100], "touchEnabled": true,
         "background": {"color": [0, 0, 0], "opacity": 120}, "children": [
          {"type": "button", "name": "btnOk", "position": [320, 150], "size": [200, 80], "title": "OK", "titleSize": 30},
          {"type": "text", "name": "label", "text": "hello", "fontSize": 20, "anchor": [0, 1], "visible": false},
          {"type": "sprite", "name": "icon", "picture": {"frame": "missing.png"}, "scale": [2, 3], "rotation": 90,
           "opacity": 128, "color": [255, 0, 0], "z": -1}
        ]},
        {"type": "listView", "name": "list", "size": [640, 400], "bounce": true, "scrollBar": false, "children": [
          {"type": "panel", "size": [640, 100]}, {"type": "panel", "size": [640, 100]}]},
        {"type": "bitmapText", "name": "title", "font": "fonts/none.fnt", "text": "abc", "fontSize": 20}
      ]}})",
                                            kFile);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getGlobalZOrder(), 1) << "a popup's root is raised over its scene";
    // The path leaves out the root's own name: the panel is "Node_1", not "root/Node_1".
    auto* panel = root->findAs<Panel>("Node_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 7);
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 120);
    auto* button = root->findAs<Button>("Node_1/btnOk");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(200.f, 80.f));
    EXPECT_EQ(button->getTitleText(), "OK");
    auto* text = root->findAs<Text>("Node_1/label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "hello");
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0.f, 1.f));
    auto* icon = root->findAs<Sprite>("Node_1/icon");
    ASSERT_NE(icon, nullptr);
    // No picture named missing.png is set up here, and the sprite must still be built, as a
    // placeholder that keeps its scale, order and colour.
    EXPECT_TRUE(icon->isPlaceholder());
    EXPECT_FLOAT_EQ(icon->getScaleY(), 3.f);
    EXPECT_EQ(icon->getLocalZOrder(), -1);
    EXPECT_EQ(icon->getColor(), (Color3B{255, 0, 0}));
    auto* list = root->findAs<ListView>("list");
    ASSERT_NE(list, nullptr);
    // The list's children become its items, and they need no name: both panels here have none.
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_FLOAT_EQ(root->findAs<Label>("title")->getBMFontSize(), 20.f);
}

// Each broken layout must give null plus an error that says where the trouble is. Node paths in
// errors do include the root, unlike lookup paths: a child "b" of "a" is "root/a/b". A root
// without a name is written "root", one named "s" is "s", and an unnamed child goes by its index,
// so the first is "root/#0".
TEST(LayoutLoaderTest, BrokenLayoutsNameTheFileAndTheNode) {
    struct Case {
        const char* json;
        // Part of the expected message, not all of it: most entries leave out the file name, and
        // the animation case gives just the animation's name.
        const char* error;
    } cases[] = {
        {R"({"root": )", "res/Fixture.csb: document: not JSON"},
        {R"([1, 2])", "res/Fixture.csb: document: must be an object"},
        {R"({"nodes": {}})", "res/Fixture.csb: document: \"root\" is missing"},
        {R"({"root": {"name": "root"}})", "res/Fixture.csb: node \"root\": \"type\" is missing"},
        {R"({"root": {"type": "node", "name": "root", "children": [{"type": "buton", "name": "btnOk"}]}})",
         "node \"root/btnOk\": unknown type \"buton\""},
        {R"({"root": {"type": "node", "children": [{"type": "node", "name": "a", "children": [
            {"type": "button", "name": "b", "normal": "x.png"}]}]}})",
         "node \"root/a/b\": \"normal\" must be a picture"},
        {R"({"root": {"type": "sprite", "name": "s", "touchEnabled": true}})",
         "node \"s\": unknown key \"touchEnabled\" for a sprite"},
        {R"({"root": {"type": "node", "children": [{"type": "panel", "opacity": 300}]}})",
         "node \"root/#0\": \"opacity\" must be an integer 0..255"},
        {R"({"root": {"type": "atlasText", "name": "n", "text": "1"}})", "node \"n\": \"glyphs\" is missing"},
        {R"({"root": {"type": "node"}, "animations": {"in": {"start": 9, "end": 3}}})", "animation \"in\""},
        {R"({"root": {"type": "node"}, "timeline": [{"node": "ghost", "property": "position", "keys": []}]})",
         "timeline track 0 (node \"ghost\"): no such node"},
        {R"({"root": {"type": "node", "name": "r", "children": [{"type": "node", "name": "a"}]},
             "timeline": [{"node": "a", "property": "opacity", "keys": [{"frame": 0, "value": "high"}]}]})",
         "\"opacity\" values must be an integer 0..255"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so an error logged by an earlier layout cannot satisfy a
        // later check.
        testing::LogRecorder log;
        EXPECT_EQ(LayoutLoader::loadFromText(c.json, kFile), nullptr) << c.json;
        EXPECT_TRUE(log.contains(c.error, LogLevel::Error)) << "expected an error with: " << c.error;
    }
}

// A file that cannot be found ends like a broken one, with null and an error that holds the
// requested path.
TEST(LayoutLoaderTest, MissingLayoutFileIsNullAndLogged) {
    testing::LogRecorder log;
    EXPECT_EQ(LayoutLoader::load("res/NoSuchLayout.csb"), nullptr);
    EXPECT_TRUE(log.contains("res/NoSuchLayout.csb", LogLevel::Error));
}

}  // namespace
}  // namespace engine
