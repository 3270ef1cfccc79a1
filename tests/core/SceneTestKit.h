#pragma once
// The scene layer over coretest::FreshGameTest: the shipped res/ folder (layouts, sheets, sounds), the
// ad setting and the video kit back to a fresh launch, and a scripted random source. show<T>() runs a
// scene until its entry transition has finished and returns its layer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridges/ADFMovieReward.h"
#include "bridges/Lumbra.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "engine/base/Rand48.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/ScriptedRandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreTestKit.h"

namespace scenetest {

// The text of the label a scene hung on a layout node (not a text widget's own label); "" without one.
inline std::string hungText(const engine::Node* holder) {
    if (!holder) return "<no node>";
    const auto* text = dynamic_cast<const engine::Text*>(holder);
    const auto* button = dynamic_cast<const engine::Button*>(holder);
    const engine::Label* own = text ? text->getLabel() : button ? button->getTitleLabel() : nullptr;
    for (const auto& child : holder->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && label != own) return label->getString();
    }
    return "";
}

inline engine::testing::HeadlessApp::Options appOptions(engine::Size window = engine::Director::kDefaultDesignSize) {
    engine::testing::HeadlessApp::Options options;
    options.resourceRoot = coretest::sourceRoot();
    options.windowSize = window;
    return options;
}

class SceneTest : public coretest::FreshGameTest {
public:
    static constexpr int kSceneChangeFrameLimit = 400;
    explicit SceneTest(engine::Size window = engine::Director::kDefaultDesignSize) : FreshGameTest(appOptions(window)) {
        Lumbra::clear();
        Adfurikun::ADFMovieReward::reset();
        auto random = std::make_unique<engine::testing::ScriptedRandomSource>();
        random_ = random.get();
        previousRandom_ = engine::Rand48::install(std::move(random));
    }

    // The app's own random source goes back first; the base's app then restores the process's.
    ~SceneTest() override { engine::Rand48::install(std::move(previousRandom_)); }

    // Shows a scene directly (as the footer does) and waits until its entry hook has run.
    template <class Scene>
    Common* show(int sceneNumber) {
        GameManager::getInstance()->currentScene = sceneNumber;
        app().run(Scene::createScene());
        app().settle();
        return runningLayer();
    }

    // Frames until the running scene's layer is a T with no change under way; null after `frameLimit`.
    template <class T>
    T* runUntil(int frameLimit = kSceneChangeFrameLimit) {
        for (int frame = 0; frame < frameLimit; ++frame) {
            app().frames();
            if (auto* layer = dynamic_cast<T*>(runningLayer());
                layer && !app().director().isInTransition() && !app().director().hasPendingSceneChange()) {
                return layer;
            }
        }
        return nullptr;
    }

    Common* runningLayer() {
        engine::Scene* scene = app().runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Common*>(scene->getChildren().front().get());
    }

    engine::testing::ScriptedRandomSource& random() { return *random_; }
    [[nodiscard]] std::string lastChange() {
        const auto* last = app().sceneChanges().last();
        return last ? last->describe() : "";
    }

private:
    engine::testing::ScriptedRandomSource* random_ = nullptr;
    std::unique_ptr<engine::RandomSource> previousRandom_;
};

}  // namespace scenetest
