/*
 * Changes the count with plain, unsynchronized arithmetic, so two threads must not retain or
 * release the same object at once; autorelease() leaves its release to the pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refCount_ > 0 && "retain() on an object that was already released");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release() without a matching retain()");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
