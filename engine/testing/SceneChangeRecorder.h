#pragma once
// Records the Director's scene changes: the incoming scene, how it was shown (transition kind and
// duration, or none) and a readable name (the class of the scene's first child, which is the game's
// layer; the scene's own class when it has none). It holds no reference to the scenes.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"

namespace engine::testing {

class SceneChangeRecorder {
public:
    struct Entry {
        std::string name;
        // For identity checks only: the recorder holds no reference, so the scene may be gone.
        const Scene* scene = nullptr;
        std::optional<Transition::Kind> kind;
        Duration duration;
        bool first = false;
        // "LimeTalk via SlideInFromLeft 0.3 s", "TabTalks directly"
        [[nodiscard]] std::string describe() const;
    };

    void attach(Director& director);
    void record(const SceneChange& change);

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] const Entry* last() const { return entries_.empty() ? nullptr : &entries_.back(); }
    [[nodiscard]] std::vector<std::string> names() const;
    void clear() { entries_.clear(); }

    // The name the recorder gives a scene.
    [[nodiscard]] static std::string sceneName(const Scene& scene);

private:
    std::vector<Entry> entries_;
};

}  // namespace engine::testing
