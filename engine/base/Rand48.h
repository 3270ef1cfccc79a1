#pragma once
// The 48-bit linear congruential generator of the C library's srand48/lrand48/drand48, written out
// so that sequences are the same everywhere. One process-wide generator serves the game, as the C
// functions would; tests reseed it or install a scripted source.

#include <cstdint>
#include <memory>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::int64_t seedValue) = 0;  // srand48
    virtual std::int64_t nextInt() = 0;             // lrand48: 0 .. 2^31 - 1
    virtual double nextDouble() = 0;                // drand48: [0, 1)
};

class Rand48 final : public RandomSource {
public:
    Rand48() { seed(0); }
    void seed(std::int64_t seedValue) override;
    std::int64_t nextInt() override;
    double nextDouble() override;

    // The process-wide source (a Rand48 unless a test installed another).
    static RandomSource& current();
    static std::unique_ptr<RandomSource> install(std::unique_ptr<RandomSource> source);

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
