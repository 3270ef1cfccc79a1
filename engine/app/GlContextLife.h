#pragma once
// Whether the runner's GL context exists. GL objects kept in caches (textures, programs) may be
// destroyed after it is gone, at exit; they then skip their GL delete calls. Set by the runner.

namespace engine {

class GlContextLife {
public:
    static void set(bool alive) { alive_ = alive; }
    [[nodiscard]] static bool alive() { return alive_; }

private:
    static inline bool alive_ = false;
};

}  // namespace engine
