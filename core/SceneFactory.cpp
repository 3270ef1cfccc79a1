/*
 * Keeps one builder function per scene id in a table indexed by the id's number.
 */
#include "core/SceneFactory.h"

#include <array>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "SceneFactory";

// The function-local table exists from its first use, whatever the start-up order; {} makes
// unregistered slots null, which create tests for.
std::array<SceneFactory::Builder, SceneFactory::kSceneIdCount>& builders() {
    static std::array<SceneFactory::Builder, SceneFactory::kSceneIdCount> table{};
    return table;
}

}  // namespace

void SceneFactory::registerBuilder(SceneId id, Builder builder) { builders()[static_cast<int>(id)] = builder; }

engine::Scene* SceneFactory::create(SceneId id) {
    Builder builder = builders()[static_cast<int>(id)];
    if (!builder) {
        engine::Log::error(kTag, "no scene is registered for id %d; staying where we are", static_cast<int>(id));
        return nullptr;
    }
    return builder();
}
