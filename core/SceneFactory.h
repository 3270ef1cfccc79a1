#pragma once
// The scenes the core switches to but does not build: the home tabs, the talk room and the story event
// stand on the floors above it. The core asks for one by its id; the program's entry point registers,
// once at start-up, how each is built (game/GameWiring.cpp). Main thread only; a builder registered
// again replaces the one before.

namespace engine {
class Scene;
}

enum class SceneId { Friends, Talks, Items, Quests, Mypage, LimeTalk, Event };

class SceneFactory {
public:
    using Builder = engine::Scene* (*)();
    static constexpr int kSceneIdCount = static_cast<int>(SceneId::Event) + 1;

    static void registerBuilder(SceneId id, Builder builder);
    // The new scene, or nullptr with an error line when nothing builds this id (or its builder failed).
    [[nodiscard]] static engine::Scene* create(SceneId id);
};
