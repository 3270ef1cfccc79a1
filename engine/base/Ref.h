#pragma once
// Intrusive reference count shared by every engine object that lives in the scene graph.
// A new object starts with a count of 1 owned by its creator; `create()` functions hand that
// reference to the autorelease pool, which drops it at the end of the frame unless someone
// (a parent, a RefPtr member, the scheduler) has retained the object by then.

#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Queues one release for the end of the current frame; returns this for chaining.
    Ref* autorelease();

    [[nodiscard]] std::uint32_t referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    std::uint32_t refCount_ = 1;
};

}  // namespace engine
