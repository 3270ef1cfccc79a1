/*
 * Hands out queued numbers first and falls back to a real generator for each kind separately, so
 * running out of integers leaves queued doubles in use.
 */
#include "engine/testing/ScriptedRandomSource.h"

namespace engine::testing {

void ScriptedRandomSource::seed(std::int64_t seedValue) {
    seeds_.push_back(seedValue);
    // Seeding leaves the queued values in place.
    fallback_.seed(seedValue);
}

std::int64_t ScriptedRandomSource::nextInt() {
    if (ints_.empty()) return fallback_.nextInt();
    const std::int64_t value = ints_.front();
    ints_.pop_front();
    return value;
}

double ScriptedRandomSource::nextDouble() {
    if (doubles_.empty()) return fallback_.nextDouble();
    const double value = doubles_.front();
    doubles_.pop_front();
    return value;
}

}  // namespace engine::testing
