/*
 * Compares Rand48 draw by draw with srand48, lrand48 and drand48 of the C library, and checks that
 * the process-wide random source can be swapped. The C functions keep one hidden state per
 * process, so each comparison seeds it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Rand48.h"

namespace engine {
namespace {

TEST(Rand48Test, SameSequencesAsTheCLibrary) {
    constexpr int kDraws = 200;
    // Seeds include negatives and values beyond 32 bits, whose high bits srand48 ignores.
    const long seeds[] = {0, 1, 42, -1, 1700000000, 0x123456789L, -987654321};
    for (long seed : seeds) {
        SCOPED_TRACE(seed);
        Rand48 ours;
        ours.seed(seed);
        srand48(seed);
        for (int draw = 0; draw < kDraws; ++draw) {
            // Interleave both kinds of draw: they share one state.
            if (draw % 3 == 2) {
                // Exact equality is fair for doubles here: a 48-bit state fits a double's 53-bit
                // mantissa without rounding.
                ASSERT_EQ(ours.nextDouble(), drand48()) << draw;
            } else {
                ASSERT_EQ(ours.nextInt(), lrand48()) << draw;
            }
        }
    }
}

TEST(Rand48Test, DefaultStateIsSeedZero) {
    Rand48 fresh;
    srand48(0);
    EXPECT_EQ(fresh.nextInt(), lrand48());
}

TEST(Rand48Test, ReseedingRepeatsTheSequence) {
    Rand48 generator;
    generator.seed(1234);
    const std::int64_t first = generator.nextInt();
    // Moves the state on, so that only the reseeding can bring the first value back.
    generator.nextInt();
    generator.seed(1234);
    EXPECT_EQ(generator.nextInt(), first);
}

// Constant answers, easily told from a real generator's.
class ScriptedSource final : public RandomSource {
public:
    void seed(std::int64_t) override {}
    std::int64_t nextInt() override { return 7; }
    double nextDouble() override { return 0.5; }
};

TEST(Rand48Test, InstalledSourceServesTheProcess) {
    auto previous = Rand48::install(std::make_unique<ScriptedSource>());
    EXPECT_EQ(Rand48::current().nextInt(), 7);
    // Hands the earlier source back; the cast below proves that a Rand48 serves again.
    Rand48::install(std::move(previous));
    ASSERT_NE(dynamic_cast<Rand48*>(&Rand48::current()), nullptr);
    Rand48::current().seed(99);
    srand48(99);
    EXPECT_EQ(Rand48::current().nextInt(), lrand48());
}

}  // namespace
}  // namespace engine
