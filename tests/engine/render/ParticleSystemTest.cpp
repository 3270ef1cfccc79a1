/*
 * Runs a particle system from a property list through its whole life in a headless app, and checks
 * what creation does with missing or damaged files. The burst test steps time by hand: emission
 * stops first, the live particles keep the node in the scene, and the node leaves when they are
 * gone. The second test needs no scene, since it looks at the returned pointer, the settings and
 * the log.
 */
#include <gtest/gtest.h>

#include "ResourceFolder.h"
#include "engine/io/PropertyList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

TEST(ParticleSystemTest, TouchBurstRemovesItselfWhenFinished) {
    // Declared before the folder and so destroyed after it: the folder's destructor drains the
    // autorelease pool while the app still exists.
    testing::HeadlessApp app;
    testfixtures::ResourceFolder folder;
    folder.write("res/particle/touch.plist",
                 plist::toXml({{"totalParticles", 40}, {"emissionRate", 10}, {"life", 2.0}}));
    Scene* scene = Scene::create();
    app.run(scene);
    ParticleSystem* burst = ParticleSystem::create("res/particle/touch.plist");
    ASSERT_NE(burst, nullptr);
    // The settings the game gives its touch particles.
    burst->setDuration(0.05f);
    burst->setAutoRemoveOnFinish(true);
    // This and the life below replace the file's 10 and 2.0. With the file's life the particles
    // would outlast the final check.
    burst->setEmissionRate(50.f);
    burst->setLife(0.5f);
    burst->setLifeVar(0.f);
    burst->setStartColor({1.2f, 0.6f, 1.5f, 1.f});
    burst->setEndColor({0.6f, 0.9f, 0.7f, 0.f});
    burst->setStartSize(10.f);
    burst->setStartSizeVar(30.f);
    burst->setAngleVar(360.f);
    burst->setSpeed(90.f);
    burst->setBlendMode(BlendMode::Premultiplied);
    scene->addChild(burst, 99999);
    burst->resetSystem();
    // Four frames of 1/60 s are about 0.067 s, just past the duration of 0.05 s, in which 50 per
    // second gives two or three particles.
    app.frames(4);
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_FALSE(burst->isActive()) << "emission ends after 0.05 s";
    // Now at about 0.37 s, while a particle born near 0.05 s lives until about 0.55 s.
    app.advance(seconds(0.3));
    EXPECT_EQ(burst->getParent(), scene) << "live particles keep the system";
    // Now at about 0.77 s, later than any particle can live.
    app.advance(seconds(0.4));
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "removed once the last particle died";
}

TEST(ParticleSystemTest, MissingFileIsNullAndDamagedSettingKeepsItsDefault) {
    testfixtures::ResourceFolder folder;
    testing::LogRecorder log;
    EXPECT_EQ(ParticleSystem::create("res/particle/none.plist"), nullptr);
    EXPECT_TRUE(log.contains("res/particle/none.plist", LogLevel::Error));
    folder.write("res/particle/bad.plist", plist::toXml({{"emissionRate", "many"}, {"startColor", DataList{1, 2}}}));
    // A wrong setting is logged but does not make creation fail, unlike the missing file above.
    ParticleSystem* system = ParticleSystem::create("res/particle/bad.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 0.f);
    EXPECT_TRUE(log.contains("\"emissionRate\" must be a number", LogLevel::Error));
    EXPECT_TRUE(log.contains("\"startColor\" must be [r, g, b, a]", LogLevel::Error));
}

}  // namespace
}  // namespace engine
