#include "engine/base/Rand48.h"

namespace engine {
namespace {

// The constants of the C library's 48-bit generator: x' = (a * x + c) mod 2^48.
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr int kStateBits = 48;
constexpr std::uint64_t kStateMask = (1ULL << kStateBits) - 1;
// srand48 puts the low 32 bits of the seed above this fixed low word.
constexpr std::uint64_t kSeedLowWord = 0x330EULL;
constexpr int kSeedShift = 16;
constexpr std::uint64_t kSeedMask = 0xFFFFFFFFULL;
// lrand48 returns the top 31 bits of the state.
constexpr int kIntShift = kStateBits - 31;
// drand48 is the state as a fraction of 2^48 (exact in a double).
constexpr double kStateRange = static_cast<double>(1ULL << kStateBits);

std::uint64_t advance(std::uint64_t& state) {
    state = (kMultiplier * state + kIncrement) & kStateMask;
    return state;
}

std::unique_ptr<RandomSource>& installedSource() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

}  // namespace

void Rand48::seed(std::int64_t seedValue) {
    state_ = ((static_cast<std::uint64_t>(seedValue) & kSeedMask) << kSeedShift) | kSeedLowWord;
}

std::int64_t Rand48::nextInt() { return static_cast<std::int64_t>(advance(state_) >> kIntShift); }

double Rand48::nextDouble() { return static_cast<double>(advance(state_)) / kStateRange; }

RandomSource& Rand48::current() {
    static Rand48 processGenerator;
    RandomSource* installed = installedSource().get();
    return installed ? *installed : processGenerator;
}

std::unique_ptr<RandomSource> Rand48::install(std::unique_ptr<RandomSource> source) {
    installedSource().swap(source);
    return source;
}

}  // namespace engine
