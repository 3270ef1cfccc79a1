#pragma once
// A random source that answers from a script: queued integers for nextInt and fractions for
// nextDouble, each in order. When a script runs dry the answers come from a real Rand48 seeded
// like the game seeds the process generator, so code under test keeps working. Seeds are recorded.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/base/Rand48.h"

namespace engine::testing {

class ScriptedRandomSource final : public RandomSource {
public:
    void seed(std::int64_t seedValue) override;
    std::int64_t nextInt() override;
    double nextDouble() override;

    void queueInts(std::initializer_list<std::int64_t> values) { ints_.insert(ints_.end(), values); }
    void queueDoubles(std::initializer_list<double> values) { doubles_.insert(doubles_.end(), values); }
    [[nodiscard]] const std::vector<std::int64_t>& seeds() const { return seeds_; }
    [[nodiscard]] std::size_t pendingInts() const { return ints_.size(); }
    [[nodiscard]] std::size_t pendingDoubles() const { return doubles_.size(); }

private:
    std::deque<std::int64_t> ints_;
    std::deque<double> doubles_;
    std::vector<std::int64_t> seeds_;
    Rand48 fallback_;
};

}  // namespace engine::testing
