#include "tabs/DeveloperScenes.h"

#include <array>

#include "core/LaunchData.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "tabs/DebugScenario.h"
#include "tabs/HelloWorld.h"
#include "tabs/Shooting.h"

namespace {

constexpr const char* kTag = "DeveloperScenes";

struct DeveloperScene {
    const char* name;
    engine::Scene* (*create)();
};

constexpr std::array<DeveloperScene, 3> kScenes = {{
    {"DebugScenario", &DebugScenario::createScene},
    {"Shooting", &Shooting::createScene},
    {"HelloWorld", &HelloWorld::createScene},
}};

// The first-launch step only where one of its files is missing (a fresh folder, or a run killed
// during those writes): a developer's data folder keeps its progress across runs even though no name
// was ever entered there, and the step keeps every file that holds progress.
void loadSaveData() {
    LaunchData::loadEveryLaunch();
    if (!LaunchData::firstLaunchFilesPresent()) LaunchData::initialiseFirstLaunch();
}

}  // namespace

std::vector<std::string> DeveloperScenes::names() {
    std::vector<std::string> all;
    for (const DeveloperScene& scene : kScenes) all.emplace_back(scene.name);
    return all;
}

bool DeveloperScenes::open(std::string_view name) {
    for (const DeveloperScene& scene : kScenes) {
        if (name != scene.name) continue;
        loadSaveData();
        if (engine::Scene* opened = scene.create()) engine::Director::instance().replaceScene(opened);
        return true;
    }
    std::string known;
    for (const std::string& each : names()) known += (known.empty() ? "" : ", ") + each;
    engine::Log::error(kTag, "no developer scene \"%.*s\" (known: %s); the game starts as usual",
                       static_cast<int>(name.size()), name.data(), known.c_str());
    return false;
}
