#pragma once
// The frame's pool of pending releases. The frame loop drains it last; tests drain it by hand.
// Objects queued twice are released twice, matching the number of autorelease() calls.

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases everything queued so far; objects queued while draining wait for the next drain.
    void drain();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
