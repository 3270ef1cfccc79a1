/*
 * Checks manual reference counting, the autorelease pool and the RefPtr smart pointer, using
 * objects that count their own destruction. A new object starts with one reference, owned by
 * whoever created it; release gives it up at once, autorelease leaves that to the pool's next
 * drain. RefPtr adds a reference of its own, so the creator's must still be released.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace {

// Counts its own destruction; optionally autoreleases another object from its destructor.
class Probe : public Ref {
public:
    // Both pointers are borrowed: the counter must outlive the probe, and the second probe must
    // still be alive when this one is destroyed.
    explicit Probe(int* destroyed, Probe* releaseOnDestroy = nullptr)
        : destroyed_(destroyed), releaseOnDestroy_(releaseOnDestroy) {}
    ~Probe() override {
        ++*destroyed_;
        if (releaseOnDestroy_) releaseOnDestroy_->autorelease();
    }

private:
    int* destroyed_;
    Probe* releaseOnDestroy_;
};

class Derived : public Probe {
public:
    using Probe::Probe;
};

class RefTest : public ::testing::Test {
protected:
    // The pool is shared by the process, so leftovers from elsewhere would upset the size checks.
    void SetUp() override { AutoreleasePool::instance().drain(); }
    // Queued probes point at the destroyed counter, so they have to go before the fixture does.
    void TearDown() override { AutoreleasePool::instance().drain(); }
    int destroyed = 0;
};

TEST_F(RefTest, CountStartsAtOneAndLastReleaseDeletes) {
    auto* probe = new Probe(&destroyed);
    EXPECT_EQ(probe->referenceCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->referenceCount(), 2u);
    probe->release();
    EXPECT_EQ(destroyed, 0);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    auto* dropped = new Probe(&destroyed);
    auto* kept = new Probe(&destroyed);
    EXPECT_EQ(dropped->autorelease(), dropped);
    kept->autorelease();
    // The count is now 2; the drain takes the pool's share and leaves 1.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(dropped));
    EXPECT_EQ(AutoreleasePool::instance().size(), 2u);

    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, QueuedTwiceReleasesTwice) {
    auto* probe = new Probe(&destroyed);
    // Two references for two queue entries. If the pool ignored the duplicate, the count would
    // stop at 1 and the probe would survive.
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, ObjectsQueuedWhileDrainingWaitForTheNextDrain) {
    auto* later = new Probe(&destroyed);
    auto* first = new Probe(&destroyed, later);
    first->autorelease();
    // Deletes first, whose destructor queues later in the pool being drained. That new entry stays
    // for the second drain.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(AutoreleasePool::instance().contains(later));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, RefPtrRetainsForItsLifetime) {
    auto* probe = new Probe(&destroyed);
    {
        RefPtr<Probe> held(probe);
        EXPECT_EQ(probe->referenceCount(), 2u);
        RefPtr<Probe> copy = held;
        EXPECT_EQ(probe->referenceCount(), 3u);
        // A move hands the reference over: the count stays at 3 and copy is left empty.
        RefPtr<Probe> moved = std::move(copy);
        EXPECT_EQ(probe->referenceCount(), 3u);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved, held);
        EXPECT_EQ(moved, probe);
    }
    EXPECT_EQ(probe->referenceCount(), 1u);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, RefPtrAssignmentReleasesTheOldObject) {
    RefPtr<Probe> held(new Probe(&destroyed));
    held->release();  // the RefPtr is now the only owner
    // The new probe is retained and the old one loses its last reference, so it is deleted here.
    held = new Probe(&destroyed);
    EXPECT_EQ(destroyed, 1);
    held->release();
    const RefPtr<Probe>& alias = held;
    // Releasing before retaining would delete the object, as held is its only owner.
    held = alias;  // self-assignment keeps the object
    EXPECT_EQ(destroyed, 1);
    held.reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(held.get(), nullptr);
}

TEST_F(RefTest, RefPtrConvertsFromDerived) {
    auto* derived = new Derived(&destroyed);
    RefPtr<Derived> exact(derived);
    RefPtr<Probe> base(exact);
    // One reference each for the creator, exact and base; converting copies and leaves exact its
    // own.
    EXPECT_EQ(derived->referenceCount(), 3u);
    derived->release();
    exact.reset();
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace engine
