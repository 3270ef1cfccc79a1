/*
 * Subscribes to the director and stores a plain-value entry for each scene change, which can later
 * be listed or described as text.
 */
#include "engine/testing/SceneChangeRecorder.h"

#include <sstream>

#include "engine/testing/NodeQuery.h"

namespace engine::testing {

std::string SceneChangeRecorder::Entry::describe() const {
    std::ostringstream text;
    text << name;
    if (kind)
        text << " via " << Transition::kindName(*kind) << ' ' << duration.asSeconds() << " s";
    else
        text << " directly";
    return text.str();
}

void SceneChangeRecorder::attach(Director& director) {
    // The observer captures this recorder, so the recorder must stay alive and in place while the
    // director can still call it.
    director.setSceneChangeObserver([this](const SceneChange& change) { record(change); });
}

void SceneChangeRecorder::record(const SceneChange& change) {
    // The name is taken now because the scene may be gone when the entry is read.
    entries_.push_back({sceneName(*change.scene), change.scene.get(), change.kind, change.duration, change.first});
}

std::vector<std::string> SceneChangeRecorder::names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

std::string SceneChangeRecorder::sceneName(const Scene& scene) {
    const auto& children = scene.getChildren();
    return children.empty() ? className(scene) : className(*children.front());
}

}  // namespace engine::testing
