#pragma once
// The tabs' scene tests: the scene kit over a copy of the shipped res/ folder, so that a test can put
// its own fixture in place of a shipped data file (the quest list of "saveList.plist") while the
// layouts and sheets stay the real ones. Also the helpers the tab tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/Label.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/SceneTestKit.h"

namespace tabstest {

class TabsTest : public scenetest::SceneTest {
protected:
    explicit TabsTest(engine::Size window = engine::Director::kDefaultDesignSize)
        : SceneTest(window), resources_(coretest::makeTempFolder("mivane-tabs-res-")) {
        std::filesystem::copy(coretest::sourceRoot() / "res", resources_ / "res",
                              std::filesystem::copy_options::recursive);
        auto& files = engine::FileSystem::instance();
        files.setResourceRoot(resources_);
        files.addSearchPath("res");
    }
    ~TabsTest() override { std::filesystem::remove_all(resources_); }

    static void putResource(std::string_view name, const engine::DataMap& root) {
        ASSERT_TRUE(engine::plist::writeFile(root, engine::FileSystem::instance().resourceRoot() / "res" / name));
    }
    static void putWorking(std::string_view name, const engine::DataMap& root) {
        auto path = engine::FileSystem::instance().writableFile(name);
        ASSERT_TRUE(path && engine::plist::writeFile(root, *path));
    }

    // A tap on a node found some other way than by its path (a row of a list, say).
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = engine::testing::worldCentre(*node);
        app().touchDown(at);
        app().touchUp(at);
    }

private:
    std::filesystem::path resources_;
};

using scenetest::hungText;

}  // namespace tabstest
